/*
 * Exercises a whole song's life: start-up, editing, saving, opening, the recent list and stored
 * settings. The Song fixture puts a SongDocument over an in-memory editor, a recording view,
 * scripted answers and real files in a temporary folder. Edits pass through the document, which
 * keeps the modified flag and updates the view; saving writes the tab's values as header lines
 * above the text, and opening takes them out again. Answers must be queued before the call that
 * asks, and a file dialog with no answer queued counts as cancelled.
 */
#include <song/RecordingSongView.h>
#include <song/SongDocument.h>
#include <song/SongSettings.h>

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <platform/MemorySettingsStore.h>

#include <support/TempFolder.h>

#include <gtest/gtest.h>

#include <memory>

namespace quillon::song
{
namespace
{

using notation::PromptAnswer;
using notation::PromptKind;
using quillon::testing::TempFolder;
using Lines = std::vector<std::string>;

// Real files, with a switch that makes every write fail the way a full disk does.
class SwitchableFiles : public FileAccess
{
public:
    bool FileExists(std::string_view path) const override { return m_files.FileExists(path); }
    bool FolderExists(std::string_view path) const override { return m_files.FolderExists(path); }
    std::optional<std::string> ReadAll(std::string_view path) const override
    {
        return m_files.ReadAll(path);
    }
    std::string WriteAll(std::string_view path, std::string_view bytes) override
    {
        // With an error text set, the write returns it without touching the disk, so the old file
        // is sure to be intact. An empty text lets writes through to the real files.
        return writeError.empty() ? m_files.WriteAll(path, bytes) : writeError;
    }

    std::string writeError;

private:
    StdFileAccess m_files;
};

// One running program's worth of song: the document over an editor, a view, a prompter, files
// in a temporary folder and scripted dialogs, started as the program starts.
struct Song
{
    explicit Song(std::size_t limit = kEditorCharacterLimit)
        : document({editor, view, prompter, files, dialogs}, folder.Root().string(), limit)
    {
        // The order matters: a tab must exist before it can be shown, and tabs count from 1.
        // NewSong then gives the shown tab and the song their starting values.
        document.CreateTabs();
        document.ShowTab(1);
        document.NewSong(false);
    }

    std::string Path(const std::string& name) const { return folder.Path(name); }
    // Types lines into the editor as the user would.
    void Type(Lines lines)
    {
        // EditorChanged tells the document about the new text; it marks the song as modified and
        // brings the panels and the background up to date.
        editor.SetLines(std::move(lines));
        document.EditorChanged();
    }
    // Reduces the messages to their kinds, for tests where the number and order of prompts matter
    // more than the words.
    std::vector<PromptKind> Kinds() const
    {
        std::vector<PromptKind> kinds;
        for (const auto& shown : prompter.Messages())
        {
            kinds.push_back(shown.kind);
        }
        return kinds;
    }

    // The document is built from the members above it, so it must stay last: they are initialised
    // before it and destroyed after it.
    TempFolder folder;
    notation::MemoryEditor editor;
    RecordingSongView view;
    notation::ScriptedPrompter prompter;
    SwitchableFiles files;
    ScriptedFileDialogs dialogs;
    SongDocument document;
};

// The header block a save puts above the text when the tab and the song still have their starting
// values. Tests append their lines to it and compare the whole file, so order, blanks and CR LF
// line ends all count.
const std::string kNewGuitarHead = "*ZSIGLOWERZ: 4\r\n"
                                   "*ZSIGUPPERZ: 4\r\n"
                                   "*ZTEMPOZ: 120\r\n"
                                   "*ZPATCHNAMEZ: Acoustic Guitar (nylon)\r\n"
                                   "*ZPATCHZ: 24\r\n"
                                   "*ZTUNINGZ: 242424242424\r\n";

TEST(SongDocumentTest, StartUpMakesOneGuitarTabAndANewSong)
{
    Song song;
    const SongDocument& doc = song.document;
    ASSERT_EQ(doc.TabCount(), 1);
    const TTabStorage& tab = doc.Tab(1);
    EXPECT_EQ(tab.caption, "Guitar");
    EXPECT_EQ(tab.kindName, "Guitar");
    EXPECT_EQ(tab.patch, 24);
    EXPECT_EQ(tab.patchName, "Acoustic Guitar (nylon)");
    EXPECT_EQ(tab.channel, 5);
    EXPECT_EQ(tab.defaultChannel, 5);
    // Strings are indexed from zero, so the highest index is 5 on a guitar with six strings.
    EXPECT_EQ(tab.highestStringIndex, 5);
    // One pair of digits per string. 24 in each pair stands for the usual tuning, which the view
    // shows as "E A D G B E".
    EXPECT_EQ(tab.tuning, "242424242424");
    EXPECT_EQ(tab.extension, "qvg");
    EXPECT_EQ(tab.durationSelection, 4);
    EXPECT_EQ(tab.bookmarks, (std::array<int, 10>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(tab.modified);

    EXPECT_EQ(doc.ApplicationTitle(), "Quillon Guitar");
    EXPECT_EQ(song.view.windowCaption, "Quillon Guitar  -  Untitled.qvg");
    // The document keeps the full path while the window caption shows the name alone. HasFile is
    // false because this path is just a proposal until the song has been saved or opened.
    EXPECT_EQ(doc.FileName(), song.Path("Untitled.qvg"));
    EXPECT_FALSE(doc.HasFile());
    EXPECT_EQ(doc.DurationCode(), " E");
    EXPECT_EQ(song.view.tempoLabel, "Tempo: 120");
    EXPECT_EQ(song.view.signatureUpper, "4");
    EXPECT_EQ(song.view.signatureLower, "4");
    EXPECT_EQ(song.view.patchLabel, "Instrument: Acoustic Guitar (nylon)");
    EXPECT_EQ(song.view.tuningCaption, "E A D G B E");
    EXPECT_EQ(song.view.mixer, (MixerPanel{"Guitar", "Instrument: Acoustic Guitar (nylon)", 6, 64,
                                           "242424242424", 100, 0, 0}));
    EXPECT_EQ(song.view.tabPage,
              (TabPage{1, "Guitar", std::nullopt, "Animate Guitar", 6, "Guitar"}));
    EXPECT_EQ(song.view.position, (std::array<int, 4>{0, 0, 0, 0}));
    // Silver marks an editor without lines; it turns white as soon as there is text.
    EXPECT_EQ(song.editor.BackgroundColour(), instrument::kSilver);
    EXPECT_TRUE(song.prompter.Messages().empty());
}

TEST(SongDocumentTest, TheTabArrayHoldsOneTabOfAKnownKind)
{
    Song song;
    // CreateTab returns the new tab's number, or 0 when it refuses. One tab is the limit, so a
    // known kind is refused here as well.
    EXPECT_EQ(song.document.CreateTab("GUITAR"), 0);
    EXPECT_EQ(song.document.CreateTab("BASS"), 0);
    EXPECT_EQ(song.document.TabCount(), 1);
    EXPECT_THROW(song.document.Tab(2), std::out_of_range);

    // A second set of parts is needed because the Song fixture has made its tab by the time a test
    // gets it.
    notation::MemoryEditor editor;
    RecordingSongView view;
    notation::ScriptedPrompter prompter;
    StdFileAccess files;
    ScriptedFileDialogs dialogs;
    SongDocument unknown({editor, view, prompter, files, dialogs}, "/tmp");
    // A kind that is not known adds no tab, and the document is left with none.
    unknown.CreateTabs("VIOLIN");
    EXPECT_EQ(unknown.TabCount(), 0);
    SongDocument bass({editor, view, prompter, files, dialogs}, "/tmp");
    EXPECT_EQ(bass.CreateTab("BASS"), 1);
    EXPECT_EQ(bass.Tab(1).caption, "Bass");
    EXPECT_EQ(bass.Tab(1).tuning, "242412121212");
    EXPECT_EQ(bass.Tab(1).channel, 11);
}

TEST(SongDocumentTest, NewSongResetsTheSongAndCallsItsHooks)
{
    Song song;
    SongDocument& doc = song.document;
    std::vector<std::string> signatures;
    int chordResets = 0;
    // Installed before the changes below, so the list would also catch a call made by
    // SetTimeSignature. The single "0404" at the end shows that NewSong is what triggers this
    // hook.
    doc.Hooks().writeSignatureToTempoMap = [&](std::string_view s) { signatures.emplace_back(s); };
    doc.Hooks().resetChordCalculator = [&] { ++chordResets; };

    song.Type({"C , x, 3, 2, 0, 1, 0, Q"});
    doc.SetTempo(90);
    doc.SetTimeSignature("0608");
    doc.SetSongKey(3);
    // The reference is used again after NewSong, so the reset must write into this same tab object
    // and not put a new one in its place.
    TTabStorage& tab = doc.Current();
    tab.volume = 50;
    tab.balance = 10;
    tab.patch = 40;
    tab.patchName = "Violin (40)";
    tab.channel = 2;
    tab.tuning = "222424242422";
    tab.delay = 7;
    tab.transpose = -2;
    tab.durationSelection = 1003;
    tab.scaleKey = "G";

    // The song has lines and is modified, so NewSong asks about saving first; No lets it go ahead
    // without writing.
    song.prompter.Answer(PromptAnswer::No);
    ASSERT_TRUE(doc.NewSong());
    EXPECT_EQ(doc.Tempo(), 120);
    EXPECT_EQ(doc.TimeSignature(), "0404");
    EXPECT_EQ(doc.SongKey(), 0);
    EXPECT_EQ(tab.volume, 100);
    EXPECT_EQ(tab.balance, 64);
    EXPECT_EQ(tab.patch, 24);
    EXPECT_EQ(tab.patchName, "Acoustic Guitar (nylon)");
    EXPECT_EQ(tab.channel, 5);
    EXPECT_EQ(tab.tuning, "242424242424");
    EXPECT_EQ(tab.delay, 0);
    EXPECT_EQ(tab.transpose, 0);
    EXPECT_EQ(tab.durationSelection, 4);
    EXPECT_EQ(tab.scaleKey, "C");
    EXPECT_FALSE(tab.modified);
    EXPECT_EQ(song.editor.LineCount(), 0);
    EXPECT_EQ(song.view.StatusPanel(1), "");
    EXPECT_EQ(song.view.scaleKey, "C");
    EXPECT_EQ(song.view.scaleType, "Major");
    EXPECT_EQ(signatures, (std::vector<std::string>{"0404"}));
    EXPECT_EQ(chordResets, 1);
}

struct QuestionCase
{
    std::string_view name;
    PromptAnswer answer;
    std::string saveAsPath; // what the Save As dialog answers after Yes; empty = Cancel
    // False means that NewSong returned false and left the text, the tempo and the modified flag
    // as they were.
    bool newSongGoesOn;
    bool fileWritten;
};

TEST(SongDocumentTest, NewSongOffersAModifiedSongForSaving)
{
    const QuestionCase cases[] = {
        {"Cancel keeps everything", PromptAnswer::Cancel, "", false, false},
        {"No discards", PromptAnswer::No, "", true, false},
        {"Yes saves with headers through Save As", PromptAnswer::Yes, "mine.qvg", true, true},
        {"Yes with Save As cancelled keeps everything", PromptAnswer::Yes, "", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Song song;
        song.Type({"E , 0, x, x, x, x, x, Q"});
        // A tempo other than the default shows in the saved header, and tells a kept song (100)
        // from a reset one (120).
        song.document.SetTempo(100);
        song.prompter.Answer(c.answer);
        // Without a queued path the Save As dialog is cancelled. After Yes that must stop NewSong,
        // since going on would lose the text the user asked to save.
        if (!c.saveAsPath.empty())
        {
            song.dialogs.Answer(song.Path(c.saveAsPath));
        }

        EXPECT_EQ(song.document.NewSong(), c.newSongGoesOn);
        ASSERT_EQ(song.prompter.Messages().size(), 1u);
        EXPECT_EQ(
            song.prompter.Messages()[0],
            (notation::ScriptedPrompter::Shown{
                PromptKind::YesNoCancel, "Save changes to " + song.Path("Untitled.qvg") + "?"}));
        // The folder starts empty, so a count of zero proves that neither a song nor a temporary
        // file was written.
        EXPECT_EQ(song.folder.Names().size(), c.fileWritten ? 1u : 0u);
        if (c.fileWritten)
        {
            EXPECT_EQ(song.folder.Read(c.saveAsPath),
                      "*ZSIGLOWERZ: 4\r\n*ZSIGUPPERZ: 4\r\n*ZTEMPOZ: 100\r\n"
                      "*ZPATCHNAMEZ: Acoustic Guitar (nylon)\r\n*ZPATCHZ: 24\r\n"
                      "*ZTUNINGZ: 242424242424\r\nE , 0, x, x, x, x, x, Q\r\n");
        }
        if (c.newSongGoesOn)
        {
            EXPECT_EQ(song.editor.LineCount(), 0);
            EXPECT_EQ(song.document.Tempo(), 120);
            EXPECT_EQ(song.view.windowCaption, "Quillon Guitar  -  Untitled.qvg");
        }
        else
        {
            EXPECT_EQ(song.editor.Lines(), (Lines{"E , 0, x, x, x, x, x, Q"}));
            EXPECT_EQ(song.document.Tempo(), 100);
            EXPECT_TRUE(song.document.Current().modified);
        }
    }
}

TEST(SongDocumentTest, YesSavesASavedSongInPlaceWithoutADialog)
{
    Song song;
    song.folder.Write("old.qvg", "a\r\n");
    song.dialogs.Answer(song.Path("old.qvg"));
    ASSERT_TRUE(song.document.OpenSong());
    song.Type({"b"});
    song.prompter.Answer(PromptAnswer::Yes);
    ASSERT_TRUE(song.document.NewSong());
    // The song came from a file that has the tab's extension, so its path is known and Yes saves
    // there without asking for a name.
    EXPECT_EQ(song.dialogs.SaveRequests().size(), 0u);
    EXPECT_EQ(song.folder.Read("old.qvg"), kNewGuitarHead + "b\r\n");
}

TEST(SongDocumentTest, SavedSongOpensWithTheSameLinesAndValues)
{
    Song song;
    SongDocument& doc = song.document;
    // "*Tempo 90" starts like a header but is not one, and the empty line could be dropped by
    // careless splitting. Both must survive. The song's tempo is 133, so reading the typed line as
    // a tempo would show.
    const Lines lines = {"*Tempo 90", "C , x, 3, 2, 0, 1, 0, Q", "", "G , 3, 2, 0, 0, 0, 3, H"};
    song.Type(lines);
    doc.SetTempo(133);
    doc.SetTimeSignature("0608");
    doc.Current().tuning = "222424242422";
    doc.Current().patch = 26;
    doc.Current().patchName = "Electric Guitar (jazz) (26)";

    song.dialogs.Answer(song.Path("song.qvg"));
    ASSERT_TRUE(doc.SaveSongAs());
    EXPECT_FALSE(doc.Current().modified);
    EXPECT_TRUE(doc.HasFile());
    EXPECT_EQ(song.view.StatusPanel(1), "");
    EXPECT_EQ(song.view.windowCaption, "Quillon Guitar  -  song.qvg");
    EXPECT_EQ(doc.LastDir(), song.folder.Root().string());
    EXPECT_EQ(doc.Recent().at(0), song.Path("song.qvg"));
    // The headers come first in their fixed order, followed by the text lines, among them the
    // empty one, each ended by CR LF.
    EXPECT_EQ(song.folder.Read("song.qvg"),
              "*ZSIGLOWERZ: 8\r\n*ZSIGUPPERZ: 6\r\n*ZTEMPOZ: 133\r\n"
              "*ZPATCHNAMEZ: Electric Guitar (jazz) (26)\r\n*ZPATCHZ: 26\r\n"
              "*ZTUNINGZ: 222424242422\r\n*Tempo 90\r\nC , x, 3, 2, 0, 1, 0, Q\r\n\r\n"
              "G , 3, 2, 0, 0, 0, 3, H\r\n");
    // The dialog starts from the document's present path, here the proposed Untitled.qvg, and has
    // to ask before it replaces a file.
    const FileDialogRequest& saveRequest = song.dialogs.SaveRequests().at(0);
    EXPECT_EQ(saveRequest.fileName, song.Path("Untitled.qvg"));
    EXPECT_EQ(saveRequest.defaultExtension, "qvg");
    EXPECT_TRUE(saveRequest.askBeforeOverwrite);
    EXPECT_EQ(saveRequest.filters,
              (std::vector<FileFilter>{{"Quillon Guitar files (*.qvg )", "*.qvg"},
                                       {"All Files (*.*)", "*.*"}}));

    // The save cleared the modified flag, so nothing is asked. The reset matters: without it the
    // values checked below could be left over instead of read from the file.
    ASSERT_TRUE(doc.NewSong());
    song.dialogs.Answer(song.Path("song.qvg"));
    ASSERT_TRUE(doc.OpenSong());
    EXPECT_EQ(song.editor.Lines(), lines);
    EXPECT_EQ(doc.Tempo(), 133);
    EXPECT_EQ(doc.TimeSignature(), "0608");
    EXPECT_EQ(doc.Current().tuning, "222424242422");
    EXPECT_EQ(doc.Current().patch, 26);
    EXPECT_EQ(doc.Current().patchName, "Electric Guitar (jazz) (26)");
    EXPECT_FALSE(doc.Current().modified);
    EXPECT_EQ(doc.FileName(), song.Path("song.qvg"));
    EXPECT_EQ(song.view.windowCaption, "Quillon Guitar  -  song.qvg");
    EXPECT_EQ(song.view.tempoLabel, "Tempo: 133");
    EXPECT_EQ(song.view.signatureUpper, "6");
    EXPECT_EQ(song.view.signatureLower, "8");
    EXPECT_EQ(song.view.patchLabel, "Instrument: Electric Guitar (jazz) (26)");
    // 22 lowers a string by two semitones against 24. The first and last pairs are 22, so both
    // outer E strings read D.
    EXPECT_EQ(song.view.tuningCaption, "D A D G B D");
    EXPECT_EQ(song.view.recentFiles[0], song.Path("song.qvg"));
    EXPECT_EQ(song.editor.BackgroundColour(), instrument::kWhite);
    // The save moved the last used folder to that of the file, and the open dialog starts there.
    EXPECT_EQ(song.dialogs.OpenRequests().at(0).startFolder, song.folder.Root().string());
    EXPECT_TRUE(song.prompter.Messages().empty());
}

TEST(SongDocumentTest, HeadersInsideTheTextAreReadRemovedAndWrittenBackAtTheTop)
{
    Song song;
    // Mixes CR LF with a bare LF and puts headers between text lines. "fast" is no number, so the
    // tempo stays at 120, while the patch is taken as 30.
    song.folder.Write("typed.qvg", "a\r\n*ZTEMPOZ: fast\r\nb\n*ZPATCHZ: 30\r\n");
    song.dialogs.Answer(song.Path("typed.qvg"));
    ASSERT_TRUE(song.document.OpenSong());
    EXPECT_EQ(song.editor.Lines(), (Lines{"a", "b"}));
    EXPECT_EQ(song.document.Tempo(), 120);
    EXPECT_EQ(song.document.TimeSignature(), "0404");
    EXPECT_EQ(song.document.Current().patch, 30);
    EXPECT_EQ(song.document.Current().tuning, "242424242424");

    ASSERT_TRUE(song.document.SaveSong());
    // The headers move to the top in the usual order. The file gave a patch number but no name, so
    // the name is still that of the starting instrument.
    EXPECT_EQ(song.folder.Read("typed.qvg"),
              "*ZSIGLOWERZ: 4\r\n*ZSIGUPPERZ: 4\r\n*ZTEMPOZ: 120\r\n"
              "*ZPATCHNAMEZ: Acoustic Guitar (nylon)\r\n*ZPATCHZ: 30\r\n"
              "*ZTUNINGZ: 242424242424\r\na\r\nb\r\n");
}

TEST(SongDocumentTest, InvalidTuningHeaderIsRepairedWithAWarning)
{
    Song song;
    song.folder.Write("bad.qvg", "*ZTUNINGZ: 24242424\r\nx\r\n");
    song.dialogs.Answer(song.Path("bad.qvg"));
    ASSERT_TRUE(song.document.OpenSong());
    EXPECT_EQ(song.document.Current().tuning, "242424242424");
    ASSERT_EQ(song.Kinds(), (std::vector<PromptKind>{PromptKind::Warning}));
    EXPECT_NE(song.prompter.LastText().find("line 1"), std::string::npos);
    EXPECT_EQ(song.editor.Lines(), (Lines{"x"}));
}

TEST(SongDocumentTest, OpenThatCannotGoAheadKeepsTheSong)
{
    const struct
    {
        std::string_view name;
        std::string answer; // the open dialog's answer, relative to the folder; empty = Cancel
        std::string expectedError;
    } cases[] = {
        {"Cancel", "", ""},
        {"Missing file", "gone.qvg", "gone.qvg doesn't exist!"},
        {"Too long", "long.qvg",
         "long.qvg is too long to open: the editor holds at most 20 "
         "characters."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The file's text counts as 21 characters, two lines of ten and one for the break between
        // them, so it is just over this limit of 20.
        Song song(20);
        song.folder.Write("long.qvg", "0123456789\r\n0123456789\r\n");
        song.Type({"kept"});
        // The question about saving comes before the open dialog. No permits the loss of the text,
        // but it may be dropped only once the new song has been read successfully.
        song.prompter.Answer(PromptAnswer::No);
        if (!c.answer.empty())
        {
            song.dialogs.Answer(song.Path(c.answer));
        }
        EXPECT_FALSE(song.document.OpenSong());
        EXPECT_EQ(song.editor.Lines(), (Lines{"kept"}));
        EXPECT_TRUE(song.document.Current().modified);
        EXPECT_EQ(song.document.Recent()[0], "");
        const auto& shown = song.prompter.Messages();
        // One message is the question about saving; the second, where expected, is the error. A
        // cancelled dialog adds none.
        ASSERT_EQ(shown.size(), c.expectedError.empty() ? 1u : 2u);
        if (!c.expectedError.empty())
        {
            EXPECT_EQ(shown[1].kind, PromptKind::Error);
            EXPECT_EQ(shown[1].text, song.folder.Root().string() + "/" + c.expectedError);
        }
    }
}

TEST(SongDocumentTest, ASongAsLongAsTheEditorTakesOpensAgainAfterASave)
{
    // Exactly the length of the text below: ten, one for the break and ten. The headers a save
    // adds take the file far above 21, so counting them would make the song impossible to open
    // again.
    Song song(21);
    song.Type({"0123456789", "0123456789"});
    song.dialogs.Answer(song.Path("full.qvg"));
    ASSERT_TRUE(song.document.SaveSongAs());
    song.dialogs.Answer(song.Path("full.qvg"));
    EXPECT_TRUE(song.document.OpenSong());
    EXPECT_EQ(song.editor.Lines(), (Lines{"0123456789", "0123456789"}));
    EXPECT_TRUE(song.prompter.Messages().empty());
}

TEST(SongDocumentTest, OpenAsksNothingWhenTheEditorIsEmpty)
{
    Song song;
    // The modified flag alone is not enough for the question: there must also be lines that could
    // be lost.
    song.document.SetTempo(99); // modified, but no lines
    song.folder.Write("a.qvg", "a\r\n");
    song.dialogs.Answer(song.Path("a.qvg"));
    EXPECT_TRUE(song.document.OpenSong());
    EXPECT_TRUE(song.prompter.Messages().empty());
}

TEST(SongDocumentTest, FailedWriteShowsTheErrorKeepsTheFlagAndTheOldFile)
{
    Song song;
    song.folder.Write("old.qvg", "old\r\n");
    song.dialogs.Answer(song.Path("old.qvg"));
    ASSERT_TRUE(song.document.OpenSong());
    song.Type({"new"});
    song.files.writeError = "No space left on device";
    EXPECT_FALSE(song.document.SaveSong());
    EXPECT_EQ(song.prompter.LastText(),
              "Cannot create file \"" + song.Path("old.qvg") + "\". No space left on device");
    // The flag and its "*" in the panel stay on after a failed save, so the user is still asked
    // before the text is lost.
    EXPECT_TRUE(song.document.Current().modified);
    EXPECT_EQ(song.view.StatusPanel(1), "*");
    EXPECT_EQ(song.folder.Read("old.qvg"), "old\r\n");

    // A real failure carries the platform's own words; Save As keeps the old file name.
    song.files.writeError.clear();
    // The folder does not exist, so the real write fails. The document takes over a new path only
    // after a successful write, which is why FileName still gives old.qvg.
    song.dialogs.Answer(song.Path("missing/new.qvg"));
    EXPECT_FALSE(song.document.SaveSongAs());
    EXPECT_NE(song.prompter.LastText().find("No such file or directory"), std::string::npos);
    EXPECT_EQ(song.document.FileName(), song.Path("old.qvg"));
    EXPECT_TRUE(song.document.Current().modified);
}

TEST(SongDocumentTest, CancelledSaveAsChangesNothing)
{
    Song song;
    song.Type({"a"});
    // No path is queued, so the dialog is cancelled. That is no error: no message appears and the
    // flag stays set.
    EXPECT_FALSE(song.document.SaveSongAs());
    EXPECT_TRUE(song.document.Current().modified);
    EXPECT_TRUE(song.folder.Names().empty());
    EXPECT_TRUE(song.prompter.Messages().empty());
}

TEST(SongDocumentTest, SaveGivesTheFileTheTabsExtension)
{
    Song song;
    song.folder.Write("notes.txt", "a\r\n");
    song.dialogs.Answer(song.Path("notes.txt"));
    ASSERT_TRUE(song.document.OpenSong());
    // Saving swaps .txt for the tab's extension, qvg. No notes.qvg exists yet, so no dialog is
    // needed; the document moves on to the new path and the .txt file keeps its content.
    ASSERT_TRUE(song.document.SaveSong());
    EXPECT_EQ(song.document.FileName(), song.Path("notes.qvg"));
    EXPECT_EQ(song.folder.Read("notes.qvg"), kNewGuitarHead + "a\r\n");
    EXPECT_EQ(song.folder.Read("notes.txt"), "a\r\n");
}

TEST(SongDocumentTest, SaveAsksBeforeTheTabsExtensionWouldReplaceAnotherFile)
{
    // notes.txt opened through "All Files": saving it as notes.qvg must not silently replace
    // the notes.qvg beside it. The save dialog proposes that name and asks before replacing.
    Song song;
    song.folder.Write("notes.txt", "a\r\n");
    song.folder.Write("notes.qvg", "an older song\r\n");
    song.dialogs.Answer(song.Path("notes.txt"));
    ASSERT_TRUE(song.document.OpenSong());

    EXPECT_FALSE(song.document.SaveSong()); // the dialog cancelled
    EXPECT_EQ(song.folder.Read("notes.qvg"), "an older song\r\n");
    ASSERT_EQ(song.dialogs.SaveRequests().size(), 1U);
    EXPECT_EQ(song.dialogs.SaveRequests()[0].fileName, song.Path("notes.qvg"));
    EXPECT_TRUE(song.dialogs.SaveRequests()[0].askBeforeOverwrite);

    // The same request with an answer queued: the chosen path equals the proposed one, and now the
    // older song is replaced.
    song.dialogs.Answer(song.Path("notes.qvg")); // replacing it, asked and agreed
    EXPECT_TRUE(song.document.SaveSong());
    EXPECT_EQ(song.folder.Read("notes.qvg"), kNewGuitarHead + "a\r\n");
    EXPECT_EQ(song.document.FileName(), song.Path("notes.qvg"));
}

// The list has six fixed places. A new path goes in front, moves the others down and pushes the
// last one out; a known path just swaps places with the first. With "d" at place 3, "a" lands
// there and "b" and "c" do not move.
TEST(SongDocumentTest, RecentListMovesNewPathsInAndSwapsKnownOnes)
{
    const struct
    {
        std::string_view name;
        std::string path;
        RecentFiles expected;
    } cases[] = {
        {"New path", "g", {"g", "a", "b", "c", "d", "e"}},
        {"Entry 3 swaps with entry 0", "d", {"d", "b", "c", "a", "e", "f"}},
        {"Entry 5 swaps with entry 0", "f", {"f", "b", "c", "d", "e", "a"}},
        {"Entry 0 stays", "a", {"a", "b", "c", "d", "e", "f"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Song song;
        song.document.SetRecentFiles({"a", "b", "c", "d", "e", "f"});
        song.document.AddRecentFile(c.path);
        EXPECT_EQ(song.document.Recent(), c.expected);
        EXPECT_EQ(song.view.recentFiles, c.expected);
    }
    Song song;
    song.document.AddRecentFile("x");
    // Unused places hold empty strings, so the list keeps its size of six.
    EXPECT_EQ(song.document.Recent(), (RecentFiles{"x", "", "", "", "", ""}));
}

TEST(SongDocumentTest, OpenRecentLoadsThePathItsMenuCaptionShows)
{
    Song song;
    song.folder.Write("r&b.qvg", "*ZTEMPOZ: 77\r\nline\r\n");
    const std::string path = song.Path("r&b.qvg");
    const std::string folder = song.Path("");
    song.document.SetRecentFiles({"other", "", "", path, "", ""});
    song.Type({"changed"});

    // A lone "&" is the menu's accelerator mark, not part of the name.
    EXPECT_FALSE(song.document.OpenRecent(folder + "r&b.qvg"));
    EXPECT_EQ(song.prompter.LastText(), "File not found: " + song.Path("rb.qvg"));
    EXPECT_EQ(song.editor.Lines(), (Lines{"changed"}));

    // The menu shows the name's own "&" doubled; with an accelerator mark before it as well.
    for (const std::string& caption : {folder + "r&&b.qvg", folder + "&r&&b.qvg"})
    {
        SCOPED_TRACE(caption);
        // The previous round loaded a song and left it unmodified, so the text is changed again to
        // make the question appear.
        song.Type({"changed"});
        song.prompter.Answer(PromptAnswer::No);
        EXPECT_TRUE(song.document.OpenRecent(caption));
        EXPECT_EQ(song.editor.Lines(), (Lines{"line"}));
        EXPECT_EQ(song.document.Tempo(), 77);
        EXPECT_EQ(song.document.FileName(), path);
        // The path starts at place 3 and swaps to the front in the first round; in the second it
        // is there already and stays.
        EXPECT_EQ(song.document.Recent()[0], path);
    }
    EXPECT_EQ(song.Kinds(), (std::vector<PromptKind>{PromptKind::Error, PromptKind::YesNoCancel,
                                                     PromptKind::YesNoCancel}));
}

TEST(SongDocumentTest, SongsAreWrittenBackInTheEncodingTheyWereReadIn)
{
    Song song;
    // The byte E9 followed by a line end is not valid UTF-8, so the file is read as Windows-1252.
    // The editor holds UTF-8, where the same letter takes the two bytes C3 A9.
    song.folder.Write("old.qvg", "caf\xE9\r\n");
    song.dialogs.Answer(song.Path("old.qvg"));
    ASSERT_TRUE(song.document.OpenSong());
    EXPECT_EQ(song.editor.Lines(), (Lines{"caf\xC3\xA9"}));
    EXPECT_EQ(song.document.Encoding(), TextEncoding::Windows1252);
    song.Type({"caf\xC3\xA9 \xE2\x82\xAC"});
    ASSERT_TRUE(song.document.SaveSong());
    // The euro sign takes three bytes in the editor and is the single byte 80 in Windows-1252, so
    // the save has to convert the text back and not copy it.
    EXPECT_EQ(song.folder.Read("old.qvg"), kNewGuitarHead + "caf\xE9 \x80\r\n");

    ASSERT_TRUE(song.document.NewSong());
    song.Type({"caf\xC3\xA9"});
    song.dialogs.Answer(song.Path("new.qvg"));
    ASSERT_TRUE(song.document.SaveSongAs());
    // NewSong drops the encoding of the file opened before, so a new song is written as UTF-8.
    EXPECT_EQ(song.folder.Read("new.qvg"), kNewGuitarHead + "caf\xC3\xA9\r\n");
}

TEST(SongDocumentTest, BinaryGarbageOpensAsTextLines)
{
    Song song;
    std::string garbage;
    for (int i = 0; i < 2000; ++i)
    {
        // The values run from 1 to 255 and leave out NUL, which would make the file be refused.
        // Steps of 7919 share no factor with 255, so 2000 bytes contain each of these values, CR
        // and LF among them.
        garbage += static_cast<char>(1 + (i * 7919 + 13) % 255);
    }
    song.folder.Write("noise.qvg", garbage);
    song.dialogs.Answer(song.Path("noise.qvg"));
    ASSERT_TRUE(song.document.OpenSong());
    EXPECT_GT(song.editor.LineCount(), 1);
    EXPECT_EQ(song.document.Encoding(), TextEncoding::Windows1252);
    for (const auto& line : song.editor.Lines())
    {
        // Whatever the bytes were, the editor must get valid UTF-8, and no line may keep part of a
        // line break.
        EXPECT_TRUE(IsValidUtf8(line));
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    }
}

TEST(SongDocumentTest, AFileWithNulBytesIsRefusedWithAClearMessage)
{
    Song song;
    song.Type({"kept"});
    // UTF-16 without its byte-order mark, and zeros where a crash left them.
    for (const std::string& bytes :
         {std::string("C\0,\0 \0x\0\r\0\n\0", 12), std::string("a\r\n\0\0\0\0", 7)})
    {
        // The lengths given above keep the NULs in the strings; without them the first would end
        // after one byte and the second after three.
        song.folder.Write("nul.qvg", bytes);
        song.dialogs.Answer(song.Path("nul.qvg"));
        // Needed in both rounds: the refusal keeps the song and its modified flag, so the next
        // attempt asks again.
        song.prompter.Answer(PromptAnswer::No);
        EXPECT_FALSE(song.document.OpenSong());
        EXPECT_EQ(song.prompter.LastText(),
                  "Cannot open \"" + song.Path("nul.qvg") +
                      "\": it holds NUL bytes, so it is not plain text (UTF-16 text needs its "
                      "byte-order mark).");
        EXPECT_EQ(song.editor.Lines(), (Lines{"kept"}));
    }
}

// Save and open again, as often as it takes: no character ever changes.
TEST(SongDocumentTest, SavingAndReopeningNeverChangesACharacter)
{
    // The encoding is decided for the whole file, headers included. In the second case FF in a
    // header rules out UTF-8, so the bytes C3 A9 in the text are two Windows-1252 characters,
    // which the editor holds as C3 83 C2 A9.
    const struct
    {
        std::string_view name;
        std::string bytes;
        TextEncoding encoding;
        std::string patchName;
        Lines lines;
    } cases[] = {
        {"Windows1252OnlyOnAHeaderLine",
         "*ZPATCHNAMEZ: Caf\xE9\r\nC , x, 3, 2, 0, 1, 0, Q\r\n",
         TextEncoding::Windows1252,
         "Caf\xC3\xA9",
         {"C , x, 3, 2, 0, 1, 0, Q"}},
        {"Windows1252ThatLooksLikeUtf8AfterTheHeader",
         "*ZPATCHNAMEZ: \xFF\r\n\xC3\xA9\r\n",
         TextEncoding::Windows1252,
         "\xC3\xBF",
         {"\xC3\x83\xC2\xA9"}},
        {"Utf16WithItsMark",
         std::string("\xFF\xFE*\0Z\0P\0A\0T\0C\0H\0N\0A\0M\0E\0Z\0:\0 \0\xE9\0\r\0\n\0"
                     "a\0\r\0\n\0",
                     40),
         TextEncoding::Utf16Le,
         "\xC3\xA9",
         {"a"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Song song;
        song.folder.Write("song.qvg", c.bytes);
        // The first round reads the prepared bytes; the later ones read what the document itself
        // saved, so a change made by saving would show there.
        for (int round = 0; round < 3; ++round)
        {
            song.dialogs.Answer(song.Path("song.qvg"));
            ASSERT_TRUE(song.document.OpenSong());
            EXPECT_EQ(song.document.Current().patchName, c.patchName);
            EXPECT_EQ(song.editor.Lines(), c.lines);
            if (round == 0)
            {
                EXPECT_EQ(song.document.Encoding(), c.encoding);
            }
            ASSERT_TRUE(song.document.SaveSong());
        }
    }
    // A UTF-16 song stays UTF-16.
    Song song;
    song.folder.Write("wide.qvg", cases[2].bytes);
    song.dialogs.Answer(song.Path("wide.qvg"));
    ASSERT_TRUE(song.document.OpenSong());
    ASSERT_TRUE(song.document.SaveSong());
    // The byte-order mark comes first, then the "*" of the first header as two bytes with the low
    // one in front.
    EXPECT_EQ(song.folder.Read("wide.qvg").substr(0, 4), std::string("\xFF\xFE*\0", 4));
}

TEST(SongDocumentTest, EditorLinesAreSavedAsTextWithoutHeaders)
{
    Song song;
    song.folder.Write("Song.qvg", "*ZTEMPOZ: 90\r\na\r\nb\r\n");
    song.dialogs.Answer(song.Path("Song.qvg"));
    ASSERT_TRUE(song.document.OpenSong());
    // Sets a selection and a scroll position that differ from the start, to show that the export
    // does not disturb the editor.
    song.editor.Select(2, 3);
    song.editor.SetFirstVisibleLine(1);

    song.dialogs.Answer(song.Path("out.txt"));
    ASSERT_TRUE(song.document.SaveEditorLinesAsText());
    // The tempo header of the opened file is missing here, because this export writes the editor's
    // lines and nothing else.
    EXPECT_EQ(song.folder.Read("out.txt"), "a\r\nb\r\n");
    const FileDialogRequest& request = song.dialogs.SaveRequests().at(0);
    // The proposed name joins the song's name without its extension, an underscore and the tab's
    // caption.
    EXPECT_EQ(request.fileName, song.Path("Song_Guitar.txt"));
    EXPECT_EQ(request.defaultExtension, "txt");
    EXPECT_EQ(request.filters, (std::vector<FileFilter>{{"Text files (*.txt)", "*.txt"},
                                                        {"All Files (*.*)", "*.*"}}));
    EXPECT_EQ(song.editor.SelectionStart(), 2);
    EXPECT_EQ(song.editor.SelectionEnd(), 3);
    EXPECT_EQ(song.editor.FirstVisibleLine(), 1);
    // Exporting is not saving: the song's own state is not touched, and a song without changes
    // stays so.
    EXPECT_FALSE(song.document.Current().modified);

    EXPECT_FALSE(song.document.SaveEditorLinesAsText()); // Cancel
    EXPECT_EQ(song.folder.Names(), (std::vector<std::string>{"Song.qvg", "out.txt"}));
}

TEST(SongDocumentTest, EditorPanelsAndBackgroundFollowTheText)
{
    Song song;
    song.document.RefreshEditorPanels();
    // An empty editor has a line count of 0, yet the panel shows one line, the one the caret is
    // on.
    EXPECT_EQ(song.view.StatusPanel(0), "Line:  1 of 1");
    EXPECT_EQ(song.editor.BackgroundColour(), instrument::kSilver);
    song.Type({"E , 0, x, x, x, x, x, Q"});
    EXPECT_EQ(song.editor.BackgroundColour(), instrument::kWhite);
    EXPECT_EQ(song.view.StatusPanel(0), "Line:  1 of 1");
    EXPECT_EQ(song.view.StatusPanel(1), "*");
    // The line has 23 characters and no line break after it, so no break is counted.
    EXPECT_EQ(song.view.StatusPanel(2), "Bytes: 23");
    // A song of seven lines has seven, the caret on the last one.
    song.Type(std::vector<std::string>(7, "E , 0, x, x, x, x, x, Q"));
    song.editor.SetCaretPosition(song.editor.TextLength());
    // Moving the caret changes no text, so the panels have to be refreshed by an explicit call
    // before the line number is right.
    song.document.RefreshEditorPanels();
    EXPECT_EQ(song.view.StatusPanel(0), "Line:  7 of 7");
    song.Type({});
    EXPECT_EQ(song.editor.BackgroundColour(), instrument::kSilver);
}

TEST(SongDocumentTest, ShowTabRestoresTheTabsTextAndPositions)
{
    Song song;
    song.Type({"a", "b", "c"});
    song.editor.SetCaretPosition(song.editor.LineStart(2));
    // Copies the text and then the caret and scroll position into the tab. The editor is emptied
    // afterwards, so what ShowTab brings back must come from this stored copy.
    song.document.StoreEditorText(1);
    song.document.StoreEditorPositions(1);
    song.editor.SetLines({});
    song.document.ShowTab(1);
    EXPECT_EQ(song.editor.Lines(), (Lines{"a", "b", "c"}));
    // Lines count from zero, so the caret is back on the third line, "c".
    EXPECT_EQ(song.editor.CaretLine(), 2);
    EXPECT_EQ(song.editor.BackgroundColour(), instrument::kWhite);
    EXPECT_EQ(song.view.durationSelection, 4);
}

TEST(SongDocumentTest, NoteContextReadsTheCurrentTab)
{
    Song song;
    song.document.Current().volume = 90;
    song.document.Current().transpose = 2;
    // Taken after the two changes above, because volume and transpose are values in the context.
    // Tempo and editor are pointers, so writing through them reaches the document itself.
    notation::NoteLineContext context = song.document.NoteContext();
    EXPECT_EQ(context.caption, "Guitar");
    EXPECT_EQ(context.kindName, "Guitar");
    EXPECT_EQ(context.stringCount, 6);
    EXPECT_EQ(context.volume, 90);
    EXPECT_EQ(context.channel, 5);
    EXPECT_EQ(context.transpose, 2);
    EXPECT_EQ(context.durationCode, " E");
    EXPECT_EQ(context.editor, &song.editor);
    ASSERT_NE(context.tempo, nullptr);
    *context.tempo = 0; // the parser stores its 120 for a zero tempo
    EXPECT_EQ(song.document.Tempo(), 0);
    // Checked before the call, since the context must bring a function along; calling it sets the
    // flag of the current tab.
    ASSERT_TRUE(context.markModified);
    context.markModified();
    EXPECT_TRUE(song.document.Current().modified);
}

TEST(SongFileReadingTest, CommandLineReadsAFileAsOpeningDoes)
{
    TempFolder folder;
    // The tempo appears twice, 120 in the head and 95 after it; the later line wins.
    folder.Write("s.qvg", kNewGuitarHead + "*ZTEMPOZ: 95\r\na\r\n");
    StdFileAccess files;
    const SongFileContents contents =
        ReadSongFile(files, folder.Path("s.qvg"), {24, "242424242424"});
    EXPECT_EQ(contents.error, "");
    EXPECT_EQ(contents.lines, (Lines{"a"}));
    EXPECT_EQ(contents.headers.tempo, 95);
    EXPECT_EQ(contents.headers.patchName, "Acoustic Guitar (nylon)");
    EXPECT_EQ(contents.headers.TimeSignature(), "0404");

    // The limit is the editor's: the header lines a save adds do not count.
    EXPECT_EQ(ReadSongFile(files, folder.Path("s.qvg"), {}, 1).error, "");
    folder.Write("long.qvg", kNewGuitarHead + "ab\r\n");
    EXPECT_EQ(ReadSongFile(files, folder.Path("long.qvg"), {}, 1).error,
              TooLongMessage(folder.Path("long.qvg"), 1));
    EXPECT_EQ(ReadSongFile(files, folder.Path("none.qvg"), {}).error,
              folder.Path("none.qvg") + " doesn't exist!");
}

TEST(SongSettingsTest, LastDirAndRecentFilesRoundTrip)
{
    Song song;
    platform::MemorySettingsStore store;
    // The store is empty, so the last folder falls back to the one passed in and the recent list
    // to six empty places.
    ReadSongSettings(store, song.document, "/opt/quillon");
    EXPECT_EQ(song.document.LastDir(), "/opt/quillon");
    EXPECT_EQ(song.document.Recent(), RecentFiles{});

    song.document.SetLastDir("/songs");
    song.document.SetRecentFiles({"/songs/a.qvg", "/songs/b.qvg", "", "", "", ""});
    WriteSongSettings(store, song.document);
    // A second document that has not seen these values, so they can have come only through the
    // store.
    Song other;
    ReadSongSettings(store, other.document, "/opt/quillon");
    EXPECT_EQ(other.document.LastDir(), "/songs");
    EXPECT_EQ(other.document.Recent(), song.document.Recent());
    EXPECT_EQ(platform::ReadString(store, "options", "LASTDIR", ""), "/songs");
}

} // namespace
} // namespace quillon::song
