/*
 * Checks how a line such as "C, x, 3, 2, 0, 1, 0, Q" becomes a TChordDat, which error text a bad
 * line gives, and how lines are built, inserted and cleared. ParseNoteLine returns an empty string
 * on success and fills the chord that is passed in. The text lists the strings from the lowest,
 * while the chord's arrays start at the highest, so the first of six fret fields lands in slot 5.
 * The editing tests share a fixture whose callbacks record which line was shown and how often the
 * text was marked as modified.
 */
#include <notation/MemoryEditor.h>
#include <notation/NoteLine.h>
#include <notation/TextUtil.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::notation
{
namespace
{

// Ends the messages about frets, volumes and fingerings. The messages about commas, the chord name
// and durations come without it.
const std::string kFix = "\r\rPlease fix errors before proceeding.";

// The caption is the prefix of messages such as "Guitar: Chord name required.", while kindName is
// the name that ClearedLine writes. No tempo is set, so durations in milliseconds are worked out
// at 120.
NoteLineContext Guitar(int strings = 6)
{
    NoteLineContext context;
    context.caption = "Guitar";
    context.kindName = "Guitar";
    context.stringCount = strings;
    context.volume = 100;
    return context;
}

struct ParseCase
{
    const char* name;
    // Decides how many commas a line needs: one after the name and one after each string, so seven
    // for six strings and five for four.
    int strings;
    std::string line;
    std::string error; // empty: the line parses
};

// The fields are checked from left to right and the duration last, so "30, a, ... Z" reports only
// the 30. A line's duration is cut to 20 characters before it is checked: eleven tied quarters
// take 21, and the cut leaves a dash at the end that makes the tie invalid. 4294967299 is 2^32 + 3
// and must be refused, not wrapped round to fret 3.
const ParseCase kParseCases[] = {
    {"Chord", 6, "C , x, 3, 2, 0, 1, 0,Q", ""},
    {"TooManyCommasForFourStrings", 4, "C , x, 3, 2, 0, 1, 0,Q",
     "Guitar: Error in line: Too many commas in the line."},
    {"NotEnoughCommas", 6, "C , x, 3, 2, 0, 1,Q",
     "Guitar: Error in line: Not enough commas in the line"},
    {"NoCommaAtAll", 6, "just words", "Guitar: Error in line: Not enough commas in the line"},
    {"FourStrings", 4, "G, 0, 2, 3, 2, H", ""},
    {"ThreeStrings", 3, "A, 2, 2, 0, E", ""},
    {"NameRequired", 6, " , x, x, x, x, x, x,Q", "Guitar: Chord name required."},
    {"EmptyDuration", 6, "Rest , x, x, x, x, x, x,",
     "Guitar: \"\" invalid. (W)hole,(H)alf,Q,E,S,T,F"},
    {"BadDuration", 6, "C, x, x, x, x, x, x, Z", "Guitar: \"Z\" invalid. (W)hole,(H)alf,Q,E,S,T,F"},
    {"DurationCutTo20MakesTieInvalid", 6, "C, x, x, x, x, x, x, Q-Q-Q-Q-Q-Q-Q-Q-Q-Q-Q",
     "Guitar: \"Q-Q-Q-Q-Q-Q-Q-Q-Q-Q-\" invalid. (W)hole,(H)alf,Q,E,S,T,F"},
    {"TieOf20Characters", 6, "C, x, x, x, x, x, x, Q-Q-Q-Q-Q-Q-Q-Q-.Q", ""},
    {"FretTooHigh", 6, "C, 25, x, x, x, x, x, Q",
     "Fret number ( 25 ) can be no higher than 24" + kFix},
    {"FretTooLow", 6, "C, x, -2, x, x, x, x, Q",
     "Fret number ( -2 ) can be no lower than -1" + kFix},
    {"FretNotANumber", 6, "C, x, x, a, x, x, x, Q", "Fret number ( a ) is not a number." + kFix},
    {"EmptyFret", 6, "C, x, x, x, , x, x, Q", "Fret number (  ) is not a number." + kFix},
    {"FirstBadFieldWins", 6, "C, 30, a, x, x, x, x, Z",
     "Fret number ( 30 ) can be no higher than 24" + kFix},
    {"ExtendedVolume", 6, "C, 3|E|0|1, x, x, x, x, x, Q",
     "Volume ( 0 ) must be between 1 and 127" + kFix},
    {"ExtendedFingeringCase", 6, "C, 3|E|100|t, x, x, x, x, x, Q",
     "Fingering ( t ) must be 1, 2, 3, 4, T or blank." + kFix},
    {"ExtendedDurationBlank", 6, "C, 3| Q|100|1, x, x, x, x, x, Q",
     "Duration  Q is not valid. (W)hole,(H)alf,Q,E,S,T,F"},
    {"ExtendedFretBlank", 6, "C, 3 |Q|100|1, x, x, x, x, x, Q",
     "Fret number ( 3 |Q|100|1 ) is not a number." + kFix},
    {"StarLineNeverFails", 6, "*** Bar 3 ***", ""},
    {"CommandLine", 6, "  *Tempo 90", ""},
    {"BlankLine", 6, "   ", ""},
    {"HexIsNotANumber", 6, "C, 0x1, x, x, x, x, x, Q",
     "Fret number ( 0x1 ) is not a number." + kFix},
    {"OverflowIsNotANumber", 6, "C, 4294967299, x, x, x, x, x, Q",
     "Fret number ( 4294967299 ) is not a number." + kFix},
};

class ParseNoteLineTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseNoteLineTest, ErrorText)
{
    const ParseCase& c = GetParam();
    const NoteLineContext context = Guitar(c.strings);
    TChordDat chord;
    // Line number -1 goes with a text that is passed in directly; no editor is set here.
    EXPECT_EQ(ParseNoteLine(context, -1, c.line, DurationUnit::Ticks, false, chord), c.error);
}

INSTANTIATE_TEST_SUITE_P(NoteLines, ParseNoteLineTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseNoteLine, FillsSlotsFromTheLowestString)
{
    const NoteLineContext context = Guitar();
    TChordDat chord;
    ASSERT_EQ(
        ParseNoteLine(context, -1, "C , x, 3, 2, 0, 1, 0,Q", DurationUnit::Ticks, false, chord),
        "");
    TChordDat expected;
    expected.Name = "C";
    // The fields x, 3, 2, 0, 1, 0 in reverse order, with -1 for the x.
    expected.Frets = {0, 1, 0, 2, 3, -1};
    // Each note is the open string plus the fret. The open strings are 64, 59, 55, 50, 45 and 40,
    // so fret 1 in slot 1 gives 60 and fret 3 in slot 4 gives 48.
    expected.Notes = {64, 60, 55, 52, 48, kNoNote};
    // The muted string gets the line's duration, volume and ticks as well.
    expected.StringDurations = {"Q", "Q", "Q", "Q", "Q", "Q"};
    expected.Volumes = {100, 100, 100, 100, 100, 100};
    expected.StringTicks = {192, 192, 192, 192, 192, 192};
    expected.Duration = "Q";
    expected.Ticks = 192;
    EXPECT_EQ(chord, expected);
}

TEST(ParseNoteLine, ExtendedFieldKeepsItsOwnDurationVolumeAndFingering)
{
    NoteLineContext context = Guitar();
    // Fields without a volume of their own must take this value, as slot 3 does below.
    context.volume = 90;
    TChordDat chord;
    ASSERT_EQ(ParseNoteLine(context, -1, "Am, x, 0|E|110|T, 2, 2|.Q|1| 3 , 1, 0, H",
                            DurationUnit::Milliseconds, false, chord),
              "");
    EXPECT_TRUE(chord.HasExtras);
    // The Ticks members hold milliseconds when that unit is asked for: a half note at tempo 120
    // lasts 1000.
    EXPECT_EQ(chord.Ticks, 1000);
    EXPECT_EQ(chord.StringDurations[4], "E");
    EXPECT_EQ(chord.StringTicks[4], 250);
    EXPECT_EQ(chord.Volumes[4], 110);
    EXPECT_EQ(chord.Fingerings[4], "T");
    EXPECT_EQ(chord.StringDurations[2], ".Q");
    EXPECT_EQ(chord.StringTicks[2], 750);
    EXPECT_EQ(chord.Volumes[2], 1);
    EXPECT_EQ(chord.Fingerings[2], " 3"); // the field was trimmed, its parts were not
    EXPECT_EQ(chord.StringDurations[3], "H");
    EXPECT_EQ(chord.StringTicks[3], 1000);
    EXPECT_EQ(chord.Volumes[3], 90);
    EXPECT_EQ(chord.Fingerings[3], "");
    EXPECT_EQ(chord.Notes[4], 45);

    // Fewer than three '|' is a plain field: the fret before the first '|' counts, nothing else.
    ASSERT_EQ(ParseNoteLine(context, -1, "C, 3|E|100, x, x, x, x, x, Q", DurationUnit::Ticks, false,
                            chord),
              "");
    // The chord still holds the previous line's result, so the flag has to be cleared by the parse
    // and not only set.
    EXPECT_FALSE(chord.HasExtras);
    EXPECT_EQ(chord.Frets[5], 3);
    EXPECT_EQ(chord.StringDurations[5], "Q");
    EXPECT_EQ(chord.Volumes[5], 90);
}

TEST(ParseNoteLine, StarAndBlankLinesTouchOnlyTheName)
{
    const NoteLineContext context = Guitar();
    TChordDat chord;
    // Values that a note line would overwrite, put there to show that a star line or a blank line
    // leaves them as they are.
    chord.Frets = {7, 7, 7, 7, 7, 7};
    chord.Duration = "keep";
    ASSERT_EQ(ParseNoteLine(context, -1, "  *** Bar 3 ***", DurationUnit::Ticks, false, chord), "");
    EXPECT_EQ(chord.Name, "  *** Bar 3 ***");
    EXPECT_EQ(chord.Frets[0], 7);
    EXPECT_EQ(chord.Duration, "keep");

    const std::string longStar = "*" + std::string(100, 'a');
    ASSERT_EQ(ParseNoteLine(context, -1, longStar, DurationUnit::Ticks, false, chord), "");
    // A star line keeps 80 characters, one more than a chord name.
    EXPECT_EQ(chord.Name, longStar.substr(0, 80));

    ASSERT_EQ(ParseNoteLine(context, -1, "", DurationUnit::Ticks, false, chord), "");
    // An empty line stores a single blank as the name, not an empty string.
    EXPECT_EQ(chord.Name, " ");
    EXPECT_EQ(chord.Duration, "keep");
}

TEST(ParseNoteLine, NameIsTrimmedAndCutTo79)
{
    const NoteLineContext context = Guitar();
    TChordDat chord;
    const std::string name(90, 'N');
    ASSERT_EQ(ParseNoteLine(context, -1, "  " + name + " , x, x, x, x, x, x, Q",
                            DurationUnit::Ticks, false, chord),
              "");
    EXPECT_EQ(chord.Name, name.substr(0, 79));
}

TEST(ParseNoteLine, LengthLimitsCountCharactersAndNeverSplitOne)
{
    const NoteLineContext context = Guitar();
    const std::string e = "\xc3\xa9"; // e acute in UTF-8
    struct Case
    {
        const char* name;
        std::string line;
        std::string expectedName;
    };
    std::string accented;
    for (int i = 0; i < 90; ++i)
    {
        accented += e;
    }
    const Case cases[] = {
        // 78 ASCII characters, then a two-byte character that straddles byte 79.
        {"ChordNameCutAfterTheWholeCharacter", std::string(78, 'a') + e + "b, x, x, x, x, x, x, Q",
         std::string(78, 'a') + e},
        {"ChordNameOfAccentedCharacters", accented + ", x, x, x, x, x, x, Q",
         accented.substr(0, 79 * e.size())},
        {"StarLineCutAfterTheWholeCharacter", "*" + std::string(78, '-') + e + e + e,
         "*" + std::string(78, '-') + e},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TChordDat chord;
        ASSERT_EQ(ParseNoteLine(context, -1, c.line, DurationUnit::Ticks, false, chord), "");
        EXPECT_EQ(chord.Name, c.expectedName);
    }
}

TEST(ParseNoteLine, ShortNeckLeavesUnusedSlotsAlone)
{
    const NoteLineContext context = Guitar(4);
    TChordDat chord;
    // Marks the two slots that a neck of four strings does not use.
    chord.Notes[0] = 1;
    chord.Notes[1] = 2;
    chord.Volumes[0] = 3;
    ASSERT_EQ(ParseNoteLine(context, -1, "G, 0, 2, 3, 2, E", DurationUnit::Ticks, false, chord),
              "");
    // The four fields 0, 2, 3, 2 fill slots 5 down to 2.
    EXPECT_EQ(chord.Frets, (std::array<int, 6>{-1, -1, 2, 3, 2, 0}));
    // Slots 0 and 1 keep their marks. The others are 40 + 0, 45 + 2, 50 + 3 and 55 + 2, so a short
    // neck has the tuning of the lower strings.
    EXPECT_EQ(chord.Notes, (std::array<int, 6>{1, 2, 57, 53, 47, 40}));
    EXPECT_EQ(chord.Volumes[0], 3);
    // Durations and ticks are the exception: they are written to the unused slots too.
    EXPECT_EQ(chord.StringDurations[0], "E");
    EXPECT_EQ(chord.StringTicks[0], 96);
}

TEST(ParseNoteLine, ReadsTheEditorLineWhenNoTextIsGiven)
{
    MemoryEditor editor({"C, x, 3, 2, 0, 1, 0, Q", "D, x, x, 0, 2, 3, 2, H"});
    NoteLineContext context = Guitar();
    context.editor = &editor;
    TChordDat chord;
    ASSERT_EQ(ParseNoteLine(context, 1, "", DurationUnit::Ticks, false, chord), "");
    EXPECT_EQ(chord.Name, "D");
    EXPECT_EQ(chord.Ticks, 384);
    // A text that is passed in wins over the editor's line of the same index.
    ASSERT_EQ(
        ParseNoteLine(context, 1, "E, 0, 2, 2, 1, 0, 0, W", DurationUnit::Ticks, false, chord), "");
    EXPECT_EQ(chord.Name, "E");
    ASSERT_EQ(ParseNoteLine(context, 5, " ", DurationUnit::Ticks, false, chord), "");
    EXPECT_EQ(chord.Name, " ");
}

TEST(ParseNoteLine, ShowErrorsSelectsTheFailingLineInBlack)
{
    MemoryEditor editor({"C, x, 3, 2, 0, 1, 0, Q", "bad line", "D, x, x, 0, 2, 3, 2, H"});
    NoteLineContext context = Guitar();
    context.editor = &editor;
    TChordDat chord;

    // A colour other than black, so that a change of colour can be seen.
    editor.SetTextColour(instrument::kRed);
    EXPECT_NE(ParseNoteLine(context, 1, "", DurationUnit::Ticks, false, chord), "");
    // Without showErrors the error is only returned; selection and colour stay as they were.
    EXPECT_EQ(editor.SelectionStart(), editor.SelectionEnd());
    EXPECT_EQ(editor.TextColour(), instrument::kRed);

    EXPECT_NE(ParseNoteLine(context, 1, "", DurationUnit::Ticks, true, chord), "");
    EXPECT_EQ(editor.TextColour(), kBlack);
    EXPECT_EQ(editor.SelectionStart(), editor.LineStart(1));
    // "bad line" has 8 characters, and the selection stops before the line break.
    EXPECT_EQ(editor.SelectionEnd(), editor.LineStart(1) + 8);
    EXPECT_EQ(editor.FocusRequests(), 1);
    EXPECT_EQ(editor.ScrollRequests(), 1);
}

TEST(ParseNoteLine, TempoZeroIsStoredAs120)
{
    int tempo = 0;
    NoteLineContext context = Guitar();
    context.tempo = &tempo;
    TChordDat chord;
    ASSERT_EQ(ParseNoteLine(context, -1, "C, x, 3, 2, 0, 1, 0, Q", DurationUnit::Milliseconds,
                            false, chord),
              "");
    EXPECT_EQ(chord.Ticks, 500);
    EXPECT_EQ(tempo, 120);
}

TEST(ParseNoteLine, AnyBytesAreSafe)
{
    const NoteLineContext context = Guitar();
    TChordDat chord;
    std::string tie = "Q";
    // Makes 1,001 pieces, just within the 1,002 that a tie is summed up to.
    for (int i = 0; i < 1000; ++i)
    {
        tie += "-E";
    }
    // The explicit lengths keep the zero bytes inside the strings; without them each string would
    // end at its first zero byte. The order matters too, as lines[6] is used again below.
    const std::vector<std::string> lines = {
        std::string(5000, ','),
        std::string(5000, 'x'),
        std::string("C\0, x, x, x, x, x, x, Q", 24),
        std::string("C, \0, x, x, x, x, x, Q", 23),
        std::string("C, 1|\0|\0|\0, x, x, x, x, x, Q", 29),
        "C, x, x, x, x, x, x, " + tie,
        "C, 1|" + tie + "|100|1, x, x, x, x, x, Q",
        std::string(300, 'n') + ", " + std::string(3000, '|') + ", x, x, x, x, x, Q",
        "\xff\xfe, -2147483648, 2147483647, -, +, ||||, x, \x80",
    };
    for (const std::string& line : lines)
    {
        SCOPED_TRACE(line.substr(0, 40));
        // Starts from a fresh chord, so the sizes checked below come from this line alone.
        chord = TChordDat{};
        (void)ParseNoteLine(context, -1, line, DurationUnit::Ticks, false, chord);
        // 80 is the star line's limit and the larger of the two for names; 20 is the limit for a
        // line's duration.
        EXPECT_LE(chord.Name.size(), 80u);
        EXPECT_LE(chord.Duration.size(), 20u);
    }
    // The long tie in the extended field is checked whole: it is valid.
    chord = TChordDat{};
    EXPECT_EQ(ParseNoteLine(context, -1, lines[6], DurationUnit::Ticks, false, chord), "");
    // One quarter and 1,000 eighths make 96,192 ticks. The limit of 20 characters applies to the
    // line's duration and not to one inside a field.
    EXPECT_EQ(chord.StringTicks[5], 192 + 1000 * 96);
}

struct FieldCase
{
    const char* name;
    std::string_view field;
    // In the order fret, duration, volume, fingering and whether the field has the extended form.
    TStringOrKeyDat data;
    std::string error;
};

// The data is filled in even when an error comes back: "30|Z|0|q" stores all four parts but
// reports only the fret. With two bars the duration is stored but the field still counts as plain;
// with one bar it is not stored at all. The largest int is the value of kNotANumber, so a fret
// typed as 2147483647 is refused as no number. A number may have a blank before it, as in " 64",
// but not after it, as in "3 ".
const FieldCase kFieldCases[] = {
    {"LowerX", "x", {-1, "", 0, "", false}, ""},
    {"UpperX", "X", {-1, "", 0, "", false}, ""},
    {"Open", "0", {0, "", 0, "", false}, ""},
    {"Highest", "24", {24, "", 0, "", false}, ""},
    {"MinusOne", "-1", {-1, "", 0, "", false}, ""},
    {"PlusSign", "+7", {7, "", 0, "", false}, ""},
    {"Extended", "3|E|100|T", {3, "E", 100, "T", true}, ""},
    {"ExtendedBlankFingering", "5|Q-E|127|", {5, "Q-E", 127, "", true}, ""},
    {"ExtendedIntegerWithLeadingBlank", "5|Q| 64| 2 ", {5, "Q", 64, " 2 ", true}, ""},
    {"TwoBarsIsPlain", "3|E|100", {3, "E", 0, "", false}, ""},
    {"OneBarIsPlain", "3|E", {3, "", 0, "", false}, ""},
    {"VolumeNotANumber",
     "3|E|abc|1",
     {3, "E", kNotANumber, "1", true},
     "Volume ( 2147483647 ) must be between 1 and 127" + kFix},
    {"VolumeTooHigh",
     "3|E|128|1",
     {3, "E", 128, "1", true},
     "Volume ( 128 ) must be between 1 and 127" + kFix},
    {"FretCheckedBeforeExtras",
     "30|Z|0|q",
     {30, "Z", 0, "q", true},
     "Fret number ( 30|Z|0|q ) can be no higher than 24" + kFix},
    {"TrailingBlankInsideExtended",
     "3 |Q|100|1",
     {kNotANumber, "Q", 100, "1", true},
     "Fret number ( 3 |Q|100|1 ) is not a number." + kFix},
    {"Empty", "", {kNotANumber, "", 0, "", false}, "Fret number (  ) is not a number." + kFix},
    {"Letter", "a", {kNotANumber, "", 0, "", false}, "Fret number ( a ) is not a number." + kFix},
    {"MaxIntIsNotANumber",
     "2147483647",
     {kNotANumber, "", 0, "", false},
     "Fret number ( 2147483647 ) is not a number." + kFix},
};

TEST(CheckFretField, ValuesAndErrors)
{
    for (const FieldCase& c : kFieldCases)
    {
        SCOPED_TRACE(c.name);
        TStringOrKeyDat data;
        // Must be gone afterwards: the rows that expect an empty fingering fail if CheckFretField
        // leaves old content behind.
        data.Fingering = "stale";
        EXPECT_EQ(CheckFretField(c.field, data), c.error);
        EXPECT_EQ(data, c.data);
    }
}

TEST(GetLineField, FieldsByNumber)
{
    const std::string line = " Am , x, 0 ,2,X, 1 ,0, E ";
    EXPECT_EQ(GetLineField(line, 0), "Am");
    // An x in either case is handed back as "-1", the number a muted string has in the chord.
    EXPECT_EQ(GetLineField(line, 1), "-1");
    EXPECT_EQ(GetLineField(line, 2), "0");
    EXPECT_EQ(GetLineField(line, 4), "-1");
    EXPECT_EQ(GetLineField(line, 7), "E");
    // The line has fields 0 to 7; a number outside that range gives an empty text.
    EXPECT_EQ(GetLineField(line, 8), "");
    EXPECT_EQ(GetLineField(line, -1), "");
    // Without a comma the whole line is field 0.
    EXPECT_EQ(GetLineField("no commas", 0), "no commas");
    EXPECT_EQ(CountCommas(line), 7);
}

TEST(IsStarLine, TrimmedFirstCharacter)
{
    EXPECT_TRUE(IsStarLine("*"));
    EXPECT_TRUE(IsStarLine("  \t*Tempo 90"));
    EXPECT_FALSE(IsStarLine("C, *"));
    EXPECT_FALSE(IsStarLine("   "));
}

TEST(BuildNoteLine, WritesFieldsFromTheLowestStringAndDropsExtras)
{
    const NoteLineContext context = Guitar();
    TChordDat chord;
    ASSERT_EQ(ParseNoteLine(context, -1, "C , x, 3|E|90|1, 2, 0, 1, 0,Q", DurationUnit::Ticks,
                            false, chord),
              "");
    // The duration, volume and fingering of the second field are lost, and the spacing is made
    // uniform.
    EXPECT_EQ(BuildNoteLine(chord), "C, x, 3, 2, 0, 1, 0, Q");

    TChordDat rebuilt;
    ASSERT_EQ(ParseNoteLine(context, -1, BuildNoteLine(chord), DurationUnit::Ticks, false, rebuilt),
              "");
    EXPECT_EQ(rebuilt.Frets, chord.Frets);

    const NoteLineContext uke = Guitar(4);
    ASSERT_EQ(ParseNoteLine(uke, -1, "C, 0, 0, 0, 3, Q-E", DurationUnit::Ticks, false, chord), "");
    // The count tells how many fields to write, starting from slot 5; the chord itself does not
    // say how many strings it was read for.
    EXPECT_EQ(BuildNoteLine(chord, 4), "C, 0, 0, 0, 3, Q-E");
}

TEST(LineTemplates, OneFieldPerString)
{
    NoteLineContext context = Guitar();
    EXPECT_EQ(TemplateLine("Rest", context), "Rest , x, x, x, x, x, x, Q");
    EXPECT_EQ(ClearedLine(context), "Guitar, x, x, x, x, x, x, Q");
    context.stringCount = 3;
    // The code brings its own leading blank, which becomes the space after the last comma.
    context.durationCode = " /E";
    context.kindName = "Banjo";
    EXPECT_EQ(TemplateLine("Rest", context), "Rest , x, x, x, /E");
    EXPECT_EQ(ClearedLine(context), "Banjo, x, x, x, /E");
}

// gtest builds a new fixture for each test, so the counters start afresh. The context points at
// the editor, which is declared first and therefore destroyed after it.
struct EditorFixture : ::testing::Test
{
    MemoryEditor editor;
    NoteLineContext context = Guitar();
    std::vector<int> shown;
    int modified = 0;

    void SetUp() override
    {
        context.editor = &editor;
        // Both callbacks capture this, so the context must not be used after the fixture is gone.
        context.showLineOnNeck = [this](int line) { shown.push_back(line); };
        context.markModified = [this] { ++modified; };
    }
};

using LineEditing = EditorFixture;

TEST_F(LineEditing, AddTemplateLineInsertsAtTheCaretLineAndSelectsIt)
{
    editor.SetLines({"A, x, 0, 2, 2, 2, 0, Q", "E, 0, 2, 2, 1, 0, 0, Q"});
    // The caret stands inside the second line, not at its start; the new line still goes in above
    // it and splits nothing.
    editor.SetCaretPosition(editor.LineStart(1) + 3);
    AddTemplateLine(context, "Rest");
    EXPECT_EQ(editor.Lines(),
              (std::vector<std::string>{"A, x, 0, 2, 2, 2, 0, Q", "Rest , x, x, x, x, x, x, Q",
                                        "E, 0, 2, 2, 1, 0, 0, Q"}));
    EXPECT_EQ(editor.SelectionStart(), editor.LineStart(1));
    // The template line is 26 characters long.
    EXPECT_EQ(editor.SelectionEnd(), editor.LineStart(1) + 26);
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(modified, 1);
    EXPECT_GE(editor.FocusRequests(), 1);

    MemoryEditor empty;
    context.editor = &empty;
    AddTemplateLine(context, "Rest");
    // In an empty editor the template becomes the only line, with no empty line left after it.
    EXPECT_EQ(empty.Lines(), std::vector<std::string>{"Rest , x, x, x, x, x, x, Q"});
}

TEST_F(LineEditing, ClearNoteLineRewritesOnlyThatLine)
{
    editor.SetLines({"A, x, 0, 2, 2, 2, 0, Q", "E, 0, 2, 2, 1, 0, 0, Q"});
    context.durationCode = " .H";
    ClearNoteLine(context, 0);
    EXPECT_EQ(editor.Lines(),
              (std::vector<std::string>{"Guitar, x, x, x, x, x, x, .H", "E, 0, 2, 2, 1, 0, 0, Q"}));
    EXPECT_EQ(editor.SelectionStart(), 0);
    EXPECT_EQ(shown, std::vector<int>{0});
    EXPECT_EQ(modified, 1);

    // Index 2 is past the end: nothing is rewritten, and modified is not counted up again.
    ClearNoteLine(context, 2);
    EXPECT_EQ(editor.LineCount(), 2);
    EXPECT_EQ(modified, 1);
}

struct CommandInsertCase
{
    const char* name;
    std::vector<std::string> lines;
    // Selections are character offsets into the whole text, while caretLine is a line index.
    int selectionStart;
    int selectionEnd;
    std::vector<std::string> expected;
    int caretLine;
};

TEST_F(LineEditing, InsertCommandLine)
{
    const std::string a = "A, x, 0, 2, 2, 2, 0, Q";
    const std::string e = "E, 0, 2, 2, 1, 0, 0, Q";
    // The offset at which the second line starts: the length of the first plus one for the line
    // break.
    const int second = static_cast<int>(a.size()) + 1;
    // A blank line is replaced by the command, while a note line stays and gets the command below
    // it. In both cases an empty line follows, and the caret goes there. The selection from second
    // + 3 to second + 30 reaches into the third line, but the command still goes below the second.
    const CommandInsertCase cases[] = {
        {"EmptyEditor", {}, 0, 0, {"*Tempo 90", ""}, 1},
        {"OnBlankLine", {a, "  ", e}, second, second, {a, "*Tempo 90", "", e}, 2},
        {"OnNoteLine", {a, e}, 2, 2, {a, "*Tempo 90", "", e}, 2},
        {"SelectionShrinksToItsFirstLine",
         {a, e, a},
         second + 3,
         second + 30,
         {a, e, "*Tempo 90", "", a},
         3},
        {"OnLastLine", {a}, 5, 5, {a, "*Tempo 90", ""}, 2},
    };
    for (const CommandInsertCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor.SetLines(c.lines);
        editor.Select(c.selectionStart, c.selectionEnd);
        // The fixture is shared by the rows, so the counter is reset to let each row expect
        // exactly one change.
        modified = 0;
        InsertCommandLine(context, "*Tempo 90");
        EXPECT_EQ(editor.Lines(), c.expected);
        EXPECT_EQ(editor.CaretPosition(), editor.LineStart(c.caretLine));
        EXPECT_EQ(editor.SelectionStart(), editor.SelectionEnd());
        EXPECT_EQ(modified, 1);
    }
}

} // namespace
} // namespace quillon::notation
