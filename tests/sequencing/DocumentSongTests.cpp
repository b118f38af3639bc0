/*
 * Runs the track builder on a real document, reached through the adapter the program uses, and
 * checks both directions. Tab settings, tempo, song key and editor lines must flow from the
 * document into the MIDI tracks and the view. A tempo written through the adapter must land back
 * in the document.
 */
#include "SequencingTestSupport.h"

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <sequencing/DocumentSong.h>
#include <sequencing/TrackGeneration.h>
#include <song/RecordingSongView.h>
#include <song/SongDocument.h>

#include <gtest/gtest.h>

namespace quillon::sequencing
{
namespace
{

// The program's own document, started as the program starts it.
struct Program
{
    Program()
    {
        document.CreateTabs();
        document.ShowTab(1);
        document.NewSong(false);
    }

    notation::MemoryEditor editor;
    song::RecordingSongView songView;
    notation::ScriptedPrompter prompter;
    song::StdFileAccess files;
    song::ScriptedFileDialogs dialogs;
    // Declared after the services it is given, because members are constructed in declaration
    // order and destroyed in reverse.
    song::SongDocument document{{editor, songView, prompter, files, dialogs}, "/tmp"};
    DocumentSong song{document};
};

TEST(DocumentSongTest, BuildReadsTheDocumentsTabAndEditor)
{
    Program program;
    song::TTabStorage& tab = program.document.Current();
    tab.transpose = 2;
    tab.channel = 3;
    program.document.SetTempo(90);
    program.document.SetSongKey(-1);
    program.editor.SetLines({"E , x, x, x, x, x, 0,Q", "E , x, x, x, x, x, 1,Q"});
    program.editor.Select(2, 4);
    // Cleared last, so that the final check sees only what the build and the tempo write do to the
    // flag.
    tab.modified = false;

    midi::TMidiData data;
    testing::RecordingView view;
    TrackBuildContext context{
        .song = program.song, .midiData = data, .prompter = program.prompter, .view = view};
    ASSERT_EQ(BuildSongTracks(context), kBuildSucceeded);

    EXPECT_EQ(program.document.Current().textList.size(), 2u);
    EXPECT_EQ(data.Tracks(1)->GetTrackName(), tab.caption);
    // Fret 0 on string 1 is key 64; transpose 2 and song key -1 make it 65. Channel 3 gives status
    // 0x93, and the second quarter starts 192 ticks later.
    EXPECT_EQ(testing::ChannelEvents(data, 1, 0x90),
              (std::vector<testing::Ev>{{0, 0x93, 65, tab.volume}, {192, 0x93, 66, tab.volume}}));
    EXPECT_EQ(view.tempoLabel, "Tempo: 90");
    EXPECT_EQ(program.editor.Lines(), program.document.Current().textList);

    // The players change the song tempo through the adapter without marking the tab.
    program.song.Tempo() = 60;
    EXPECT_EQ(program.document.Tempo(), 60);
    EXPECT_FALSE(program.document.Current().modified);
}

} // namespace
} // namespace quillon::sequencing
