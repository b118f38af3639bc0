/*
 * Follows a voicing from its stored key line to the places it is used: the chart record, the
 * picture, the text copied into a song and the notes sent to the sound port. ReadKeyLine comes
 * first, and drawing, PlayChordLine and SoundVoicing work from the record it returns, while
 * copying takes finished text lines. Pictures are compared as lists of lines, dots and texts with
 * exact coordinates, so no window is needed.
 */
#include <chords/ChordChart.h>
#include <chords/VoicingActions.h>

#include <neck/DialogTestSupport.h>
#include <neck/SoundNotes.h>

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <song/TabStorage.h>

#include <gtest/gtest.h>

namespace quillon::chords
{
namespace
{

// Two digits for each string, the highest string first. The variant ending in 22 lowers the lowest
// string by two semitones.
constexpr std::string_view kStandard = "242424242424";
// The name, then six frets, six notes and six degrees, each from the lowest string up. An unplayed
// string has fret -1 and empty note and degree fields.
const std::string kCMajorKey = "C Major, -1, 3, 2, 0, 1, 0, , C, E, G, C, E, , 1, 3, 5, 1, 3";

TEST(ReadKeyLine, FillsTheChartRecord)
{
    const TCurrChordBox box = ReadKeyLine(kCMajorKey, "242424242422", 6, 4, 1);
    EXPECT_EQ(box.ChordName, "C Major");
    // Slots run from the highest string down, so the line's frets -1, 3, 2, 0, 1, 0 appear
    // reversed.
    EXPECT_EQ(box.SlotFrets, (std::array<int, 6>{0, 1, 0, 2, 3, -1}));
    // fret + tuning index + the slot's offset (40 35 31 26 21 16 for slots 0-5).
    EXPECT_EQ(box.SlotNotes, (std::array<int, 6>{64, 60, 55, 52, 48, -1}));
    // Notes and degrees keep the line's order, lowest string first, unlike the slots. With six
    // strings, entry i belongs to slot 5 - i.
    EXPECT_EQ(box.StringTones, (std::array<std::string, 6>{"", "C", "E", "G", "C", "E"}));
    EXPECT_EQ(box.StringDegrees, (std::array<std::string, 6>{"", "1", "3", "5", "1", "3"}));
    EXPECT_EQ(box.StringCount, 6);
    EXPECT_EQ(box.Reach, 4);
    EXPECT_EQ(box.DotType, 1);
    EXPECT_EQ(box.Valid, 1);

    // "X", a field that is no number, and fields the line does not have leave strings unplayed.
    const TCurrChordBox rough = ReadKeyLine("Odd, X, two, 5", kStandard, 6, 4, 0);
    EXPECT_EQ(rough.ChordName, "Odd");
    // The 5 is the third fret field, so it lands in slot 3; the bad fields before it do not shift
    // it.
    EXPECT_EQ(rough.SlotFrets, (std::array<int, 6>{-1, -1, -1, 5, -1, -1}));
    EXPECT_EQ(rough.StringTones[0], "");

    const TCurrChordBox blank = ReadKeyLine("   ", kStandard, 6, 4, 0);
    EXPECT_EQ(blank.ChordName, "");
    EXPECT_EQ(blank.Valid, 1);
}

TEST(ReadKeyLine, VoicingLineFromKeyLine)
{
    // The first fret follows the name after one space and later ones after two. The duration gets
    // a single space whether or not the code brings its own.
    EXPECT_EQ(VoicingLineFromKeyLine(kCMajorKey, 6, " .E"), "C Major, x,  3,  2,  0,  1,  0, .E");
    EXPECT_EQ(VoicingLineFromKeyLine("Eb 1-3-5, 1, 0, -1, , , , , , ", 3, "Q"),
              "Eb 1-3-5, 1,  0,  x, Q");
    // Frets the parser rejects: the line's name and frets are shown as they are.
    EXPECT_EQ(VoicingLineFromKeyLine("C Major, 30, 3, 2, 0, 1, 0, , C", 6, "Q"),
              "C Major, 30, 3, 2, 0, 1, 0,W");
    // This form is built from the record, so the slots are turned round again to start at the
    // lowest string. It uses a capital X and no padding.
    EXPECT_EQ(PlayChordLine(ReadKeyLine(kCMajorKey, kStandard, 6, 4, 0)),
              "PlayChord, X,3,2,0,1,0,Q");
}

TEST(DrawChordChart, GridAndDotsOfAnOpenChord)
{
    const TCurrChordBox box = ReadKeyLine(kCMajorKey, kStandard, 6, 4, 0);
    const ChordChartPicture picture = DrawChordChart(box, 200, 250);
    // Drawing area 200 x 240: grid x 60-180, y 48-216, six strings 24 apart, four rows of 42.
    ASSERT_EQ(picture.lines.size(), 6u + 1u + 5u);
    EXPECT_EQ(picture.lines[0], (ChartLine{60, 48, 60, 216}));
    EXPECT_EQ(picture.lines[5], (ChartLine{180, 48, 180, 216}));
    EXPECT_EQ(picture.lines[6], (ChartLine{180, 48, 180, 216})); // the right edge
    EXPECT_EQ(picture.lines[7], (ChartLine{60, 48, 180, 48}));   // the nut
    EXPECT_EQ(picture.lines[11], (ChartLine{60, 216, 180, 216}));
    EXPECT_EQ(picture.fontHeight, 12);
    // Not shifted: the highest fret (3) fits in four rows; the root dots are red.
    EXPECT_EQ(picture.dots, (std::vector<ChartDot>{{78, 147, 12, kChartRootColour},
                                                   {102, 105, 12, instrument::kBlack},
                                                   {150, 63, 12, kChartRootColour}}));
    // Marks sit 4 left of their string: X at 56 for the string at 60, O at 128 and 176 for those
    // at 132 and 180.
    EXPECT_EQ(picture.texts, (std::vector<ChartText>{{.x = 56, .y = 32, .text = "X"},
                                                     {.x = 128, .y = 32, .text = "O"},
                                                     {.x = 176, .y = 32, .text = "O"}}));
    // Painting again gives the same picture.
    EXPECT_EQ(DrawChordChart(box, 200, 250), picture);
    // Nothing but the background without a chord.
    EXPECT_TRUE(DrawChordChart(TCurrChordBox{}, 200, 250).lines.empty());
}

TEST(DrawChordChart, HighVoicingsShiftToTheFirstRow)
{
    const std::string high = "A m, 5, 7, 7, 5, 8, 5, A, E, A, C, G, A, 1, 5, 1, b3, b7, 1";
    const ChordChartPicture picture =
        DrawChordChart(ReadKeyLine(high, kStandard, 6, 4, 0), 200, 250);
    std::vector<int> rows;
    for (const ChartDot& dot : picture.dots)
    {
        // Undoes the placing: row 1 has y 63 and each further row adds 42, so y 147 gives row 3.
        rows.push_back((dot.y - 63) / 42 + 1);
    }
    // The highest fret, 8, does not fit in four rows, so the lowest, 5, becomes row 1 and each
    // fret is drawn in row fret - 4. The label beside row 1 names that fret.
    EXPECT_EQ(rows, (std::vector<int>{1, 3, 3, 1, 4, 1}));
    ASSERT_FALSE(picture.texts.empty());
    EXPECT_EQ(picture.texts.front(), (ChartText{.x = 0, .y = 63, .text = "    5"}));

    // A highest fret equal to the number of rows is not shifted.
    const std::string four = "B m, -1, 2, 4, 4, 3, 2, , B, F#, B, D, F#, , 1, 5, 1, b3, 5";
    const ChordChartPicture low = DrawChordChart(ReadKeyLine(four, kStandard, 6, 4, 0), 200, 250);
    // The first dot is fret 2, still drawn in the second row, 42 below the first.
    EXPECT_EQ(low.dots.front().y, 63 + 42);
    EXPECT_EQ(low.texts, (std::vector<ChartText>{{.x = 56, .y = 32, .text = "X"}}));

    // Reach 1 still draws two rows; a small box takes small dots and font.
    const ChordChartPicture small =
        DrawChordChart(ReadKeyLine(kCMajorKey, kStandard, 6, 1, 0), 90, 100);
    // Two rows need three fret lines.
    EXPECT_EQ(small.lines.size(), 6u + 1u + 3u);
    EXPECT_EQ(small.fontHeight, 8);
    EXPECT_EQ(small.dots.front().size, 6);
}

TEST(DrawChordChart, NotesAndDegreesOnBoxes)
{
    // Type 1 writes the note names and type 2 the degrees, and both replace the dots and the X and
    // O marks.
    for (int type : {1, 2})
    {
        SCOPED_TRACE(type);
        const ChordChartPicture picture =
            DrawChordChart(ReadKeyLine(kCMajorKey, kStandard, 6, 4, type), 200, 250);
        EXPECT_TRUE(picture.dots.empty());
        ASSERT_EQ(picture.texts.size(), 5u); // the unplayed string gets nothing
        // The first text belongs to the second string, because the unplayed lowest one is passed
        // over. It is the root, so it takes the root colour.
        EXPECT_EQ(picture.texts[0].text, type == 1 ? " C " : " 1 ");
        EXPECT_EQ(picture.texts[0].colour, kChartRootColour);
        EXPECT_EQ(picture.texts[0].box, kChartTextBox);
        EXPECT_EQ(picture.texts[1].text, type == 1 ? " E " : " 3 ");
        EXPECT_EQ(picture.texts[1].colour, instrument::kBlack);
        EXPECT_EQ(picture.texts[2].y, 32); // open strings above the nut
    }
    const ChordChartPicture copy =
        ChordChartForClipboard(ReadKeyLine(kCMajorKey, kStandard, 6, 4, 0), 200, 250);
    // The clipboard copy has the chord name as its last text, in the top left corner, so the
    // picture can be recognised outside the window.
    EXPECT_EQ(copy.texts.back(),
              (ChartText{.x = 0, .y = 0, .text = "C Major", .box = kChartCaptionBox}));
}

TEST(CopyVoicings, ThreeLinesGoAboveTheCaretLineInListOrder)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 15; ++i)
    {
        lines.push_back("line " + std::to_string(i));
    }
    notation::MemoryEditor editor(lines);
    editor.SetCaretPosition(editor.LineStart(10));
    notation::ScriptedPrompter prompter;
    int modified = 0;
    const std::vector<std::string> voicings = {"A", "B", "C", "D"};
    EXPECT_TRUE(CopySelectedVoicings(voicings, {true, false, true, true}, false, editor, prompter,
                                     [&modified] { ++modified; }));
    EXPECT_EQ(editor.Line(10), "A");
    EXPECT_EQ(editor.Line(11), "C");
    EXPECT_EQ(editor.Line(12), "D");
    EXPECT_EQ(editor.Line(13), "line 10");
    // The caret moves down with its line, so another copy goes below the lines just inserted and
    // keeps their order.
    EXPECT_EQ(editor.CaretLine(), 13);
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(prompter.Messages().empty());

    // The first selected line only; then the two warnings.
    EXPECT_TRUE(CopySelectedVoicings(voicings, {false, true, true, false}, true, editor, prompter,
                                     nullptr));
    EXPECT_EQ(editor.Line(13), "B");
    EXPECT_EQ(editor.Line(14), "line 10");
    // An empty list and a list with nothing selected both return false but get different warnings.
    EXPECT_FALSE(CopySelectedVoicings({}, {}, false, editor, prompter, nullptr));
    EXPECT_FALSE(CopySelectedVoicings(voicings, {false, false, false, false}, false, editor,
                                      prompter, nullptr));
    using notation::PromptKind;
    EXPECT_EQ(prompter.Messages(), (std::vector<notation::ScriptedPrompter::Shown>{
                                       {PromptKind::Warning, "No chords in list"},
                                       {PromptKind::Warning, "No chords selected"}}));

    notation::MemoryEditor empty;
    InsertVoicingLines(empty, voicings);
    // Inserting into an empty editor must leave no blank line before or after the voicings.
    EXPECT_EQ(empty.Lines(), voicings);
}

// An editor that takes back every change, as the program's does past its character limit.
class FullEditor : public notation::MemoryEditor
{
public:
    using MemoryEditor::MemoryEditor;
    // InsertLine returns nothing, so a caller can learn of the refusal only by looking at the
    // editor's text afterwards.
    void InsertLine(int, std::string_view) override {}
};

TEST(CopyVoicings, LinesTheEditorRefusesLeaveTheSongUnmodified)
{
    FullEditor editor({"line 0"});
    notation::ScriptedPrompter prompter;
    int modified = 0;
    const std::vector<std::string> voicings = {"A", "B"};
    EXPECT_FALSE(CopySelectedVoicings(voicings, {true, true}, false, editor, prompter,
                                      [&modified] { ++modified; }));
    // Nothing reached the text, so the song must not be marked as changed, and the copy returns
    // false although two lines were selected.
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(editor.Lines(), std::vector<std::string>{"line 0"});
}

TEST(SoundVoicing, PlaysTheNotesWithTheTabsSoundForHalfASecond)
{
    neck::SoundRig rig;
    song::TTabStorage tab;
    tab.tuning = "242424242422";
    tab.patch = 25;
    tab.channel = 5;
    tab.volume = 90;
    tab.transpose = 2;
    const neck::NoteSounder sounder{rig.port, rig.pump, rig.clock};
    // Only the two lowest strings are played, both open, so the expected notes can be worked out
    // by hand.
    const std::string key = "D 5, 0, 0, -1, -1, -1, -1, D, A, , , , , 1, 5, , , , ";
    EXPECT_EQ(SoundVoicing(ReadKeyLine(key, tab.tuning, 6, 4, 0), tab, -1, sounder), "");
    const auto sent = rig.Sent();
    // Guards the line below, which steps back four messages from the end.
    ASSERT_GE(sent.size(), 4u);
    // The program change, then the open A (45 + 1) and the drop-D low string (40 - 2 + 1).
    const std::vector<neck::Message> notes(sent.end() - 4, sent.end());
    // Slots are played in order, so the A string comes before the lowest one: 0 + 24 + 21 + 1 =
    // 46, then 0 + 22 + 16 + 1 = 39. A stored transpose of 2 raises the notes by one semitone.
    // Both start at the tab's volume before either is released.
    EXPECT_EQ(notes, (std::vector<neck::Message>{
                         {0x95, 46, 90}, {0x95, 39, 90}, {0x85, 46, 0}, {0x85, 39, 0}}));
    EXPECT_EQ(std::find(sent.begin(), sent.end(), neck::Message{0xC5, 25, 0}) != sent.end(), true);
    // The notes are timed by the rig's clock, which must have reached the full sounding time when
    // the call returns.
    EXPECT_GE(rig.clock.NowMs(), kVoicingSoundMs);

    // A fret the parser rejects sounds nothing and comes back as its error.
    rig.device->ClearEvents();
    const std::string error =
        SoundVoicing(ReadKeyLine("Bad, 30, 0", kStandard, 6, 4, 0), tab, -1, sounder);
    // Fret 30 is over the limit of 24. The open string after it is valid but is not sounded
    // either, so a rejected voicing sends nothing at all.
    EXPECT_EQ(error, "Fret number ( 30 ) can be no higher than 24\r\rPlease fix errors before "
                     "proceeding.");
    EXPECT_TRUE(rig.Sent().empty());
}

} // namespace
} // namespace quillon::chords
