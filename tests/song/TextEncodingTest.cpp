/*
 * DecodeText turns raw bytes into UTF-8 lines plus the encoding it recognised, and EncodeText
 * turns such lines back into bytes and reports the encoding it really used. The decoding half runs
 * one parameterised test over a table of inputs. The encoding half compares exact bytes or, where
 * the encoding may change, feeds the result to DecodeText again. The rule that ties both together
 * is that written text reads back as the same lines, even if the encoding asked for has to give
 * way.
 */
#include <song/TextEncoding.h>

#include <notation/TextUtil.h>

#include <gtest/gtest.h>

namespace quillon::song
{
namespace
{

using Lines = std::vector<std::string>;

struct DecodeCase
{
    // Becomes part of the test's name, so it has to be unique and free of blanks and punctuation.
    std::string_view name;
    // Cases with zero bytes give an explicit length, because a std::string made from a plain
    // literal stops at the first zero.
    std::string bytes;
    Lines lines;
    TextEncoding encoding;
};

class DecodeTextTest : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeTextTest, GivesLinesAndEncoding)
{
    const DecodeCase& c = GetParam();
    const DecodedText decoded = DecodeText(c.bytes);
    EXPECT_EQ(decoded.lines, c.lines);
    EXPECT_EQ(decoded.encoding, c.encoding);
}

// Bytes that are valid neither as UTF-8 nor as marked UTF-16 fall back to Windows-1252, one
// character per byte. In BrokenUtf16IsSingleBytes the lone surrogate 00 DC spoils the UTF-16, so
// the mark FF FE before it becomes two ordinary characters of the line. A break ends a line rather
// than parting two: "a\r\nb\r\n" has two lines, not three, and a single break gives one empty
// line.
const DecodeCase kDecodeCases[] = {
    {"Empty", "", {}, TextEncoding::Utf8},
    {"CrLf", "a\r\nb\r\n", {"a", "b"}, TextEncoding::Utf8},
    {"LfWithoutFinalBreak", "a\nb", {"a", "b"}, TextEncoding::Utf8},
    {"LoneCr", "a\rb\r", {"a", "b"}, TextEncoding::Utf8},
    {"MixedWithEmptyLines", "a\r\n\r\n\nb\r\r\n", {"a", "", "", "b", ""}, TextEncoding::Utf8},
    {"OnlyABreak", "\r\n", {""}, TextEncoding::Utf8},
    {"Utf8", "caf\xC3\xA9\r\n", {"caf\xC3\xA9"}, TextEncoding::Utf8},
    {"Utf8WithMark", "\xEF\xBB\xBFx\r\n", {"x"}, TextEncoding::Utf8Bom},
    {"Windows1252", "caf\xE9 \x80\r\n", {"caf\xC3\xA9 \xE2\x82\xAC"}, TextEncoding::Windows1252},
    {"OverlongIsNotUtf8", "\xC0\xAF", {"\xC3\x80\xC2\xAF"}, TextEncoding::Windows1252},
    {"SurrogateIsNotUtf8",
     "\xED\xA0\x80",
     {"\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
     TextEncoding::Windows1252},
    {"TruncatedSequence", "ab\xE2\x82", {"ab\xC3\xA2\xE2\x80\x9A"}, TextEncoding::Windows1252},
    {"BinaryGarbage",
     std::string("\x00\x81\xFF\n\x9D", 5),
     {std::string("\x00\xC2\x81\xC3\xBF", 5), "\xC2\x9D"},
     TextEncoding::Windows1252},
    {"Utf16LittleEndian",
     std::string("\xFF\xFE" "C\0,\0 \0\xE9\0\r\0\n\0\x3C\xD8\xB5\xDF", 18),
     {"C, \xC3\xA9", "\xF0\x9F\x8E\xB5"},
     TextEncoding::Utf16Le},
    {"Utf16BigEndian", std::string("\xFE\xFF\0a\0\n\0b", 8), {"a", "b"}, TextEncoding::Utf16Be},
    {"Utf16MarkAlone", "\xFF\xFE", {}, TextEncoding::Utf16Le},
    {"BrokenUtf16IsSingleBytes",
     std::string("\xFF\xFE\x00\xDC", 4),
     {std::string("\xC3\xBF\xC3\xBE\0\xC3\x9C", 7)},
     TextEncoding::Windows1252},
    {"OddUtf16IsSingleBytes", std::string("\xFE\xFF\0", 3), {std::string("\xC3\xBE\xC3\xBF\0", 5)},
     TextEncoding::Windows1252},
};

INSTANTIATE_TEST_SUITE_P(Texts, DecodeTextTest, testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EncodeTextTest, WritesCrLfInTheEncodingItWasReadIn)
{
    const Lines lines = {"caf\xC3\xA9", "", "\xE2\x82\xAC 5"};
    EXPECT_EQ(EncodeText(lines, TextEncoding::Utf8).bytes, "caf\xC3\xA9\r\n\r\n\xE2\x82\xAC 5\r\n");
    EXPECT_EQ(EncodeText(lines, TextEncoding::Utf8Bom).bytes,
              "\xEF\xBB\xBF"
              "caf\xC3\xA9\r\n\r\n\xE2\x82\xAC 5\r\n");
    const EncodedText single = EncodeText(lines, TextEncoding::Windows1252);
    EXPECT_EQ(single.bytes, "caf\xE9\r\n\r\n\x80 5\r\n");
    EXPECT_EQ(single.usedEncoding, TextEncoding::Windows1252);
    // No lines give no bytes, not even a break.
    EXPECT_EQ(EncodeText({}, TextEncoding::Utf8).bytes, "");
}

TEST(EncodeTextTest, Windows1252TextWithOtherCharactersIsWrittenAsUtf8)
{
    // The last character has no byte in Windows-1252, so the whole text moves to UTF-8 instead of
    // losing it.
    const Lines lines = {"caf\xC3\xA9 \xE4\xB8\xAD"};
    const EncodedText encoded = EncodeText(lines, TextEncoding::Windows1252);
    EXPECT_EQ(encoded.usedEncoding, TextEncoding::Utf8);
    EXPECT_EQ(DecodeText(encoded.bytes).lines, lines);
}

TEST(EncodeTextTest, UnicodeTextIsWrittenBackAsUtf16WithItsMark)
{
    const Lines lines = {"C, \xC3\xA9", "\xF0\x9F\x8E\xB5", ""};
    const EncodedText little = EncodeText(lines, TextEncoding::Utf16Le);
    EXPECT_EQ(little.usedEncoding, TextEncoding::Utf16Le);
    EXPECT_EQ(little.bytes, std::string("\xFF\xFE"
                                        "C\0,\0 \0\xE9\0\r\0\n\0\x3C\xD8\xB5\xDF\r\0\n\0\r\0\n\0",
                                        26));
    const EncodedText big = EncodeText(lines, TextEncoding::Utf16Be);
    EXPECT_EQ(big.bytes.substr(0, 4), std::string("\xFE\xFF\0C", 4));
    EXPECT_EQ(DecodeText(big.bytes), (DecodedText{lines, TextEncoding::Utf16Be}));
}

// Text that would read back as other characters is written in an encoding that keeps it.
TEST(EncodeTextTest, WhatWouldNotReadBackTheSameIsWrittenSoThatItDoes)
{
    // In the first four cases the encoding asked for would produce bytes that DecodeText takes for
    // something else. The fourth would start with FF FE and so pass for UTF-16, turning "ab" into
    // a single character.
    const struct
    {
        std::string_view name;
        Lines lines;
        TextEncoding asked;
        TextEncoding used;
    } cases[] = {
        // "Ã©" in Windows-1252 is the UTF-8 of "é".
        {"Windows1252BytesThatAreUtf8",
         {"\xC3\x83\xC2\xA9"},
         TextEncoding::Windows1252,
         TextEncoding::Utf8},
        {"LeadingZeroWidthNoBreakSpace", {"\xEF\xBB\xBFx"}, TextEncoding::Utf8,
         TextEncoding::Utf8Bom},
        {"MarkBytesInWindows1252", {"\xC3\xAF\xC2\xBB\xC2\xBFx"}, TextEncoding::Windows1252,
         TextEncoding::Utf8},
        {"Utf16MarkAsWindows1252", {"\xC3\xBF\xC3\xBE" "ab"}, TextEncoding::Windows1252,
         TextEncoding::Utf8},
        {"PlainAscii", {"C, x, 3"}, TextEncoding::Windows1252, TextEncoding::Windows1252},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const EncodedText encoded = EncodeText(c.lines, c.asked);
        EXPECT_EQ(encoded.usedEncoding, c.used);
        EXPECT_EQ(DecodeText(encoded.bytes).lines, c.lines);
    }
}

TEST(EncodeTextTest, EveryWindows1252ByteSurvivesARoundTrip)
{
    std::string all;
    // The counter is an int so that it can reach 256 and end the loop. Zero, CR and LF are left
    // out, which leaves 253 bytes.
    for (int b = 1; b < 256; ++b)
    {
        if (b != '\r' && b != '\n')
        {
            all += static_cast<char>(b);
        }
    }
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToWindows1252(utf8), all);
    // The UTF-8 text has more bytes than the original, but still one character for each of them.
    EXPECT_EQ(notation::CharacterCount(utf8), all.size());
}

} // namespace
} // namespace quillon::song
