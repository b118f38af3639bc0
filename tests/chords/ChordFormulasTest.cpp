#include <chords/ChordFormulas.h>
#include <chords/UserFormulaFile.h>

#include <song/FileAccess.h>

#include <gtest/gtest.h>

#include <map>

namespace quillon::chords
{
namespace
{

// Slots of ToneNames from ToneCount on are blank, so just the filled front part is copied for
// comparison.
std::vector<std::string> Names(const TCFormula& formula)
{
    return {formula.ToneNames.begin(), formula.ToneNames.begin() + formula.ToneCount};
}

TEST(FormulaLines, ParseSplitsThreeFieldsAndDropsTheFamilyWord)
{
    struct Case
    {
        std::string_view line;
        std::optional<FormulaLineParts> parts;
    };
    // Spaces around a field go and spaces inside it stay. The family word is optional. A line with
    // fewer than two commas or more than 13 degrees yields no parts; the last case has 14.
    const Case cases[] = {
        {"minor 7,    m7,  1-b3-5-b7 Min", FormulaLineParts{"minor 7", "m7", "1-b3-5-b7"}},
        {"Sus2,sus2      ,1-2-5-9 Maj", FormulaLineParts{"Sus2", "sus2", "1-2-5-9"}},
        {"  My chord ,  mc ,1-4 ", FormulaLineParts{"My chord", "mc", "1-4"}},
        {"No family, nf, 1-3-5", FormulaLineParts{"No family", "nf", "1-3-5"}},
        {"   ", std::nullopt},
        {"", std::nullopt},
        {"only one, comma", std::nullopt},
        {"Fourteen, 14, 1-2-3-4-5-6-7-9-10-11-12-13-b13-#13 Dom", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ParseFormulaLine(c.line), c.parts);
    }
}

TEST(FormulaLines, BuiltInListHoldsSeventyFiveLinesWithTheRepeatedThirteenth)
{
    const auto lines = BuiltInFormulaLines();
    ASSERT_EQ(lines.size(), 75u);
    EXPECT_EQ(lines[0], "Major,  Major,  1-3-5 Maj");
    // The duplicate stays in the list and counts towards the 75, so a lookup of "13" returns two
    // equal variants.
    EXPECT_EQ(lines[52], lines[50]);
    EXPECT_EQ(lines[74], "9#11,  9#11,   1-3-b7-9-#11 Dom");
    for (std::string_view line : lines)
    {
        SCOPED_TRACE(line);
        EXPECT_TRUE(ParseFormulaLine(line).has_value());
    }
    const auto list = BuildFormulaList(std::vector<std::string>{"Mine, m, 1-5"});
    ASSERT_EQ(list.size(), 76u);
    EXPECT_EQ(list.back(), "Mine, m, 1-5");
}

TEST(FormulaLines, EveryPickerEntryPointsAtTheFirstLineOfItsChordType)
{
    const auto list = BuildFormulaList();
    for (const ChordTypeEntry& entry : ChordTypeEntries())
    {
        SCOPED_TRACE(entry.caption);
        // formulaLine is a zero-based index into the list, so adding or removing a built-in line
        // ahead of it means renumbering the entries.
        const auto parts = ParseFormulaLine(list[static_cast<std::size_t>(entry.formulaLine)]);
        ASSERT_TRUE(parts.has_value());
        EXPECT_EQ(parts->longName, entry.longName);
    }
    EXPECT_EQ(ChordTypeEntries().size(), 44u);
    // Numbers reach 45 although there are 44 entries, because 24 is left out. The gap and the
    // numbers just outside the range give an empty name.
    EXPECT_EQ(ChordTypeName(5), "Maj7");
    EXPECT_EQ(ChordTypeName(45), "9#11");
    EXPECT_EQ(ChordTypeName(24), ""); // "minor 11b5" cannot be picked
    EXPECT_EQ(ChordTypeName(0), "");
    EXPECT_EQ(ChordTypeName(46), "");
    EXPECT_EQ(ScaleSuggestionText(*FindChordTypeEntry(7)), "Scale Suggestion: ");
    EXPECT_EQ(ScaleSuggestionText(*FindChordTypeEntry(37)), "Scale Suggestion: Blues");
}

TEST(ResolveFormula, NamesTonesWithSharpsFromAFlatRoot)
{
    const auto found = FindFormulas(BuildFormulaList(), "Maj7", "Eb");
    ASSERT_EQ(found.size(), 2u);
    // The flat root is respelled as D#, and 4, 7 and 11 semitones above it lie G, A# and D.
    EXPECT_EQ(Names(found[0]), (std::vector<std::string>{"D#", "G", "A#", "D"}));
    EXPECT_EQ(found[0].DegreeText, "1-3-5-7");
    EXPECT_EQ(found[0].ShortName, "Maj7");
    EXPECT_EQ(found[0].LongName, "Maj7");
    EXPECT_EQ(found[0].ToneNames[4], "");
}

TEST(ResolveFormula, TrimsTokensAndReportsUnknownOnesAsTheRoot)
{
    FormulaMessages messages;
    const TCFormula spaced = ResolveFormula(" 1 -  b3 - 5\t", "A", &messages);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Names(spaced), (std::vector<std::string>{"A", "C", "E"}));
    EXPECT_EQ(spaced.DegreeText, "1-b3-5");

    // Degree tokens are case sensitive, so B7 is not b7. It is reported, keeps its text in Degrees
    // and sounds as the root, hence the second C.
    const TCFormula capital = ResolveFormula("1-3-B7", "C", &messages);
    EXPECT_EQ(messages, FormulaMessages{"Failed getting subscript: deg := B7"});
    EXPECT_EQ(Names(capital), (std::vector<std::string>{"C", "E", "C"}));
    EXPECT_EQ(capital.Degrees[2], "B7");
}

TEST(ResolveFormula, RootSpellingsAndEveryToken)
{
    // The index counts semitones up from E, so C is 8 and D# is 11. Letter case and outer spaces
    // are ignored. An unknown or empty root also gives 0, so 0 alone does not show that E was
    // recognised.
    const std::map<std::string_view, int> roots = {
        {"E", 0},   {"f", 1},  {"Gb", 2},  {"F#", 2},  {"ab", 4}, {"A#", 6}, {"Bb", 6},
        {" C ", 8}, {"Db", 9}, {"D#", 11}, {"EB", 11}, {"H", 0},  {"", 0}};
    for (const auto& [root, index] : roots)
    {
        SCOPED_TRACE(root);
        EXPECT_EQ(RootIndex(root), index);
    }
    EXPECT_EQ(NormaliseRoot("Bb"), "A#");
    EXPECT_EQ(NormaliseRoot(" C# "), "C#");
    // This formula already has the 13 degrees that are allowed, so the other tokens need a second
    // call. Equal tones are not merged: #5 and b6 both give G#, 6 and bb7 both give A.
    const TCFormula all = ResolveFormula("1-b2-2-b3-3-4-b5-5-#5-b6-6-bb7-b7", "C", nullptr);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#",
                                                    "G#", "A", "A", "A#"}));
    // Degrees from the octave up fold back into the same twelve names, so b9 gives C# just as b2
    // does.
    const TCFormula upper = ResolveFormula("7-octave-b9-9-#9-10-11-#11-12-b13-13-#13", "C");
    EXPECT_EQ(Names(upper), (std::vector<std::string>{"B", "C", "C#", "D", "D#", "E", "F", "F#",
                                                      "G", "G#", "A", "A#"}));
}

TEST(FindFormulas, ThirteenHasSevenVariantsIncludingTheRepeat)
{
    const auto found = FindFormulas(BuildFormulaList(), "13", "C");
    ASSERT_EQ(found.size(), 7u);
    EXPECT_EQ(found[2], found[4]);
    EXPECT_EQ(found[6].DegreeText, "1-3-b7-13");
    EXPECT_TRUE(FindFormulas(BuildFormulaList(), "Nonsense", "C").empty());
}

TEST(FindFormulas, IgnoresLetterCaseAndAddsUserVariants)
{
    // The user line joins the built-in variants because its trimmed name matches without regard to
    // case. It comes last, and its degrees keep their written order.
    const auto list = BuildFormulaList(std::vector<std::string>{"Minor 7 , m7, 1-b7-b3"});
    const auto found = FindFormulas(list, "  MINOR 7", "C");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].DegreeText, "1-b3-5-b7");
    EXPECT_EQ(found[2].DegreeText, "1-b7-b3");
    EXPECT_EQ(found[2].LongName, "Minor 7");
}

TEST(BuildUserFormula, WarnsWhenMoreDegreesThanStrings)
{
    DegreeBoxChecks checks = DefaultDegreeChecks();
    const UserFormula triad = BuildUserFormula(checks, "Db", 6, "Guitar");
    EXPECT_EQ(triad.warning, "");
    EXPECT_EQ(triad.formula.DegreeText, "1-3-5");
    EXPECT_EQ(triad.formula.ShortName, "   1-3-5");
    EXPECT_EQ(triad.formula.LongName, "");
    EXPECT_EQ(Names(triad.formula), (std::vector<std::string>{"C#", "F", "G#"}));

    // Six strings leave room for the root and five more degrees. Ticks add up across the calls: 3
    // and 5 are set already, these three make five, and the next one goes over.
    checks.set(10).set(13).set(19); // b7, 9, 13: five besides the root
    const UserFormula five = BuildUserFormula(checks, "C", 6, "Guitar");
    EXPECT_EQ(five.warning, "");
    EXPECT_EQ(five.formula.DegreeText, "1-3-5-b7-9-13");

    checks.set(17); // 11: six besides the root
    const UserFormula six = BuildUserFormula(checks, "C", 6, "Guitar");
    EXPECT_EQ(six.warning, "No more than 5 scale degrees may be selected for Guitar");
    // Going over the limit leaves the formula empty instead of cutting it down to five degrees.
    EXPECT_EQ(six.formula.DegreeText, "");
    EXPECT_EQ(six.formula.ToneCount, 0);

    // Box 3 is b3; the root is added although its box is not ticked.
    DegreeBoxChecks noRoot;
    noRoot.set(3);
    EXPECT_EQ(BuildUserFormula(noRoot, "C", 6, "Guitar").formula.DegreeText, "1-b3");
}

TEST(UserFormulaFile, KeepsGoodLinesAndNotesTheSkippedOnes)
{
    // The text mixes line endings and starts with a UTF-8 byte order mark, which must not become
    // part of the first name. The blank line gets no note but is counted, so the bad lines are
    // numbers 3 and 4.
    const std::string text = "\xEF\xBB\xBF"
                             "Power, 5, 1-5 Maj\r\n"
                             "\r\n"
                             "just a name\r"
                             "Fourteen, 14, 1-2-3-4-5-6-7-9-10-11-12-13-b13-#13\n"
                             "Quartal, q, 1-4-b7";
    const UserFormulaFile file = ParseUserFormulaText(text);
    EXPECT_EQ(file.status, FormulaFileStatus::PartlyRead);
    EXPECT_EQ(file.lines, (std::vector<std::string>{"Power, 5, 1-5 Maj", "Quartal, q, 1-4-b7"}));
    ASSERT_EQ(file.notes.size(), 2u);
    EXPECT_EQ(file.notes[0],
              "User_Chord_Formulas.txt, line 3: \"just a name\" was skipped: a chord type needs a "
              "long name, a short name and its degrees, separated by commas (\"minor 7, m7, "
              "1-b3-5-b7\").");
    EXPECT_EQ(file.notes[1], "User_Chord_Formulas.txt, line 4: \"Fourteen, 14, "
                             "1-2-3-4-5-6-7-9-10-11-12-1...\" was skipped: a chord type can have "
                             "at most 13 degrees.");

    EXPECT_EQ(ParseUserFormulaText("").status, FormulaFileStatus::Read);
    EXPECT_EQ(ParseUserFormulaText("a, b, 1\n\n").lines.size(), 1u);
}

class FakeFiles : public song::FileAccess
{
public:
    // A path has three states: no entry means a missing file, text means a readable one, and
    // nullopt means a file that exists but cannot be read. ReadAll returns nullopt for the last
    // two failures alike, so FileExists is needed to tell them apart.
    std::map<std::string, std::optional<std::string>> files;

    bool FileExists(std::string_view path) const override
    {
        return files.contains(std::string(path));
    }
    bool FolderExists(std::string_view) const override { return true; }
    std::optional<std::string> ReadAll(std::string_view path) const override
    {
        const auto it = files.find(std::string(path));
        return it == files.end() ? std::nullopt : it->second;
    }
    std::string WriteAll(std::string_view, std::string_view) override { return "read only"; }
};

TEST(UserFormulaFile, ReadsFromTheWorkingFolder)
{
    FakeFiles files;
    // A missing file is not an error; the result equals a default one.
    EXPECT_EQ(ReadUserFormulaFile(files, "/work"), UserFormulaFile{});
    files.files["/work/User_Chord_Formulas.txt"] = "Power, 5, 1-5";
    const UserFormulaFile file = ReadUserFormulaFile(files, "/work/");
    EXPECT_EQ(file.status, FormulaFileStatus::Read);
    EXPECT_EQ(file.lines, std::vector<std::string>{"Power, 5, 1-5"});
    files.files["/work/User_Chord_Formulas.txt"] = std::nullopt;
    const UserFormulaFile unreadable = ReadUserFormulaFile(files, "/work");
    EXPECT_EQ(unreadable.status, FormulaFileStatus::Unreadable);
    EXPECT_EQ(unreadable.notes,
              std::vector<std::string>{"User_Chord_Formulas.txt could not be read; only the "
                                       "built-in chord types are available."});

    // One good and one bad line: 75 built-in lines plus one make 76, and the skipped line is
    // passed on as a note.
    files.files["/work/User_Chord_Formulas.txt"] = "Power, 5, 1-5\nbroken\n";
    const FormulaListLoad load = LoadFormulaList(files, "/work");
    ASSERT_EQ(load.list.size(), 76u);
    EXPECT_EQ(load.list.back(), "Power, 5, 1-5");
    EXPECT_EQ(load.notes.size(), 1u);
}

} // namespace
} // namespace quillon::chords
