/*
 * Pins the edge cases of the text helpers, the in-memory editor and the scripted prompter. The
 * helpers mostly run from tables whose rows are traced by their text or name. The editor tests
 * treat the lines as one text joined by single line breaks, so every offset follows from the line
 * lengths. The prompter takes its answers before the questions are asked.
 */
#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <notation/TextUtil.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillon::notation
{
namespace
{

// Leading blanks, tabs included, and one sign are accepted, but anything after the digits rejects
// the whole text.
TEST(ReadInteger, SignedDecimalOnly)
{
    struct Case
    {
        std::string_view text;
        std::optional<int> value;
    };
    // The smallest int is written as a subtraction because 2147483648 doesn't fit an int, so
    // negating it would give a wider type. The last row passes its length, since a view made from
    // the bare literal would stop at the NUL and read as a valid 1.
    const Case cases[] = {
        {"0", 0},
        {"24", 24},
        {"  -1", -1},
        {"\t+7", 7},
        {"-2147483648", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"0x1A", std::nullopt},
        {"$1A", std::nullopt},
        {"1 ", std::nullopt},
        {"1a", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"--1", std::nullopt},
        {std::string_view("1\0", 2), std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(ReadInteger(c.text), c.value);
    }
    // Without a second argument, text that doesn't parse gives kNotANumber.
    EXPECT_EQ(ReadIntegerOr("abc"), kNotANumber);
    EXPECT_EQ(ReadIntegerOr("abc", 0), 0);
}

// Unlike ReadInteger, this one allows spaces after the number and refuses tabs on either side.
TEST(ReadIntegerField, SpacesAroundADecimalInteger)
{
    struct Case
    {
        std::string_view text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"120", 120},
        {"  12  ", 12},
        {"+7", 7},
        {" -3 ", -3},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"\t5", std::nullopt},
        {"5\t", std::nullopt},
        {"1 2", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(ReadIntegerField(c.text), c.value);
    }
}

TEST(Trim, BlanksAndControlCharacters)
{
    EXPECT_EQ(Trim(" \t\r\n a b \x01"), "a b");
    EXPECT_EQ(Trim(std::string_view("\0x\0", 3)), "x");
    EXPECT_EQ(Trim("   "), "");
    // Bytes above 0x7F are negative where char is signed, so a plain signed comparison with the
    // space would wrongly trim them.
    EXPECT_EQ(Trim("\xe9t\xe9"), "\xe9t\xe9");
}

TEST(TrimSpaces, OnlySpaces)
{
    EXPECT_EQ(TrimSpaces("  a b  "), "a b");
    // Trimming stops at the first character that isn't a space, so the tabs stay, and so would any
    // space inside them.
    EXPECT_EQ(TrimSpaces(" \ta\t "), "\ta\t");
    EXPECT_EQ(TrimSpaces("   "), "");
}

// A cut never splits a well-formed sequence: two characters of "a\xc3\xa9z" are three bytes.
// Malformed input still counts: a stray continuation byte is one character, and a lead byte with
// too few continuation bytes is one together with those it has.
TEST(CutToCharacters, CountsUtf8SequencesAsOneCharacter)
{
    struct Case
    {
        const char* name;
        std::string_view text;
        std::size_t count;
        std::string_view cut;
        std::size_t characters; // of the whole text
    };
    const Case cases[] = {
        {"Ascii", "abcdef", 3, "abc", 6},
        {"ShorterThanTheLimit", "ab", 5, "ab", 2},
        {"TwoByteKeptWhole", "a\xc3\xa9z", 2, "a\xc3\xa9", 3},
        {"ThreeByteKeptWhole", "\xe2\x82\xac\xe2\x82\xac", 1, "\xe2\x82\xac", 2},
        {"FourByteKeptWhole", "\xf0\x9f\x8e\xb8x", 1, "\xf0\x9f\x8e\xb8", 2},
        {"StrayContinuationBytesCountAlone", "\x80\x80\x80", 2, "\x80\x80", 3},
        {"TruncatedSequenceIsOneCharacter", "\xe2\x82x", 1, "\xe2\x82", 2},
        {"Windows1252BytesCountAlone", "\xe9t\xe9", 2, "\xe9t", 3},
        {"NulIsACharacter", std::string_view("a\0b", 3), 2, std::string_view("a\0", 2), 3},
        {"Empty", "", 4, "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CutToCharacters(c.text, c.count), c.cut);
        EXPECT_EQ(CharacterCount(c.text), c.characters);
    }
}

TEST(MemoryEditor, OffsetsCountOneCharacterPerLineBreak)
{
    MemoryEditor editor({"abc", "", "de"});
    // Three characters, a break, an empty line, a break and two characters make 7, with lines
    // starting at 0, 4 and 5.
    EXPECT_EQ(editor.TextLength(), 7);
    EXPECT_EQ(editor.LineStart(0), 0);
    EXPECT_EQ(editor.LineStart(1), 4);
    EXPECT_EQ(editor.LineStart(2), 5);
    // The index just past the last line gives the text length plus one, as if that line ended in a
    // break too.
    EXPECT_EQ(editor.LineStart(3), 8);
    EXPECT_EQ(editor.LineFromOffset(3), 0);
    EXPECT_EQ(editor.LineFromOffset(4), 1);
    EXPECT_EQ(editor.LineFromOffset(5), 2);
    EXPECT_EQ(editor.LineFromOffset(7), 2);
    EXPECT_EQ(editor.LineFromOffset(99), 2);
    EXPECT_EQ(editor.Text(), "abc\n\nde");

    // An editor with no lines answers with zeros and empty text, so callers need no check of their
    // own.
    MemoryEditor empty;
    EXPECT_EQ(empty.LineCount(), 0);
    EXPECT_EQ(empty.TextLength(), 0);
    EXPECT_EQ(empty.CaretLine(), 0);
    EXPECT_EQ(empty.Line(0), "");
}

TEST(MemoryEditor, SelectionAndCaret)
{
    MemoryEditor editor({"abc", "defg", "h"});
    editor.SelectLine(1);
    EXPECT_EQ(editor.SelectionStart(), 4);
    EXPECT_EQ(editor.SelectionEnd(), 8);
    EXPECT_EQ(editor.CaretPosition(), 8);
    EXPECT_EQ(editor.CaretLine(), 1);

    editor.Select(9, 2); // backwards: the caret is at 2
    EXPECT_EQ(editor.SelectionStart(), 2);
    EXPECT_EQ(editor.SelectionEnd(), 9);
    EXPECT_EQ(editor.CaretLine(), 0);

    // The text is 3 + 1 + 4 + 1 + 1 = 10 long, so the caret stops there, and setting it collapses
    // the selection.
    editor.SetCaretPosition(100);
    EXPECT_EQ(editor.CaretPosition(), 10);
    EXPECT_EQ(editor.SelectionStart(), editor.SelectionEnd());

    // Without the last line and its break the text is 8 long, so the caret is pulled back from 10.
    editor.DeleteLine(2);
    EXPECT_EQ(editor.CaretPosition(), 8);
    // Deleting or replacing a line that doesn't exist changes nothing.
    editor.DeleteLine(5);
    editor.ReplaceLine(5, "nothing");
    EXPECT_EQ(editor.Lines(), (std::vector<std::string>{"abc", "defg"}));
    // An index equal to the line count appends.
    editor.InsertLine(2, "end");
    editor.InsertLine(0, "start");
    EXPECT_EQ(editor.Lines(), (std::vector<std::string>{"start", "abc", "defg", "end"}));
}

TEST(ScriptedPrompter, RecordsAndAnswersInOrder)
{
    ScriptedPrompter prompter;
    prompter.Answer(PromptAnswer::No);
    prompter.Answer(PromptAnswer::Cancel);
    // A warning is recorded but takes no answer from the queue, so the first question still gets
    // No.
    prompter.Warning("w");
    EXPECT_EQ(prompter.AskYesNo("q1"), PromptAnswer::No);
    EXPECT_EQ(prompter.AskYesNoCancel("q2"), PromptAnswer::Cancel);
    prompter.Error("e");
    const std::vector<ScriptedPrompter::Shown> expected = {
        {PromptKind::Warning, "w"},
        {PromptKind::YesNo, "q1"},
        {PromptKind::YesNoCancel, "q2"},
        {PromptKind::Error, "e"},
    };
    EXPECT_EQ(prompter.Messages(), expected);
    // Both answers are used up by now, and a question without one throws instead of picking a
    // default.
    EXPECT_THROW(prompter.AskYesNo("unexpected"), std::logic_error);
}

} // namespace
} // namespace quillon::notation
