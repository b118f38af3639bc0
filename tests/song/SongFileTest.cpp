/*
 * Checks how song header lines are written into a song's text and read back out of it.
 * WriteSongHeaders takes the lines and a SongHeaders and returns the lines with the headers filled
 * in; ReadSongHeaders takes such lines, strips the headers and returns their values, the remaining
 * lines and any warnings. Its second argument supplies a patch and a tuning to fall back on. A
 * table drives the reader alone, while the round-trip tests pass the writer's output straight to
 * the reader.
 */
#include <song/EnterTimeSigPresenter.h>
#include <song/SongFile.h>

#include <notation/Durations.h>
#include <notation/ScriptedPrompter.h>
#include <support/RecordingDialogView.h>

#include <gtest/gtest.h>

namespace quillon::song
{
namespace
{

using Lines = std::vector<std::string>;

// The upper number of the signature comes first here, although the lower one is written first into
// the text.
const SongHeaders kGuitarHeaders{4, 4, 120, "Acoustic Guitar (nylon)", 24, "242424242424"};

TEST(SongFileTest, NewSongGetsSixHeadersAtTheTopInOrder)
{
    const Lines written = WriteSongHeaders({"C , x, 3, 2, 0, 1, 0, Q"}, kGuitarHeaders);
    EXPECT_EQ(written, (Lines{
                           "*ZSIGLOWERZ: 4",
                           "*ZSIGUPPERZ: 4",
                           "*ZTEMPOZ: 120",
                           "*ZPATCHNAMEZ: Acoustic Guitar (nylon)",
                           "*ZPATCHZ: 24",
                           "*ZTUNINGZ: 242424242424",
                           "C , x, 3, 2, 0, 1, 0, Q",
                       }));
}

TEST(SongFileTest, HeaderLinesInTheTextAreReplacedInPlace)
{
    // A key counts wherever it stands in a line, so "x ZTEMPOZ y" is replaced as a whole, and both
    // tempo lines end up as 90. The four headers without a line go to the top in their usual
    // order.
    const SongHeaders headers{3, 8, 90, "Banjo (105)", 105, "222424242422"};
    const Lines written =
        WriteSongHeaders({"a", "*ZTEMPOZ: 60", "b", "x ZTEMPOZ y", "*ZPATCHZ: 1"}, headers);
    EXPECT_EQ(written, (Lines{
                           "*ZSIGLOWERZ: 8",
                           "*ZSIGUPPERZ: 3",
                           "*ZPATCHNAMEZ: Banjo (105)",
                           "*ZTUNINGZ: 222424242422",
                           "a",
                           "*ZTEMPOZ: 90",
                           "b",
                           "*ZTEMPOZ: 90",
                           "*ZPATCHZ: 105",
                       }));
}

TEST(SongFileTest, AValueHoldingAnotherKeysTextReadsBackAsWritten)
{
    // Because keys are matched inside a line, a patch name holding another key could be mistaken
    // for that header.
    for (const std::string patchName : {"ZTUNINGZ", "my ZTEMPOZ sound", "ZPATCHZ"})
    {
        SCOPED_TRACE(patchName);
        SongHeaders headers = kGuitarHeaders;
        headers.patchName = patchName;
        // 77 differs from the 120 a reader gives for an unusable tempo, so a lost tempo line would
        // show.
        headers.tempo = 77;
        const HeaderReading read =
            ReadSongHeaders(WriteSongHeaders({"a"}, headers), {24, "242424242424"});
        EXPECT_EQ(read.lines, (Lines{"a"}));
        EXPECT_EQ(read.headers.patchName, patchName);
        EXPECT_EQ(read.headers.tempo, 77);
        EXPECT_EQ(read.headers.tuning, "242424242424");
        EXPECT_EQ(read.headers.patch, 24);
    }
}

struct HeaderCase
{
    std::string_view name;
    Lines lines;
    // Members a case leaves out keep ReadHeaders' defaults, which therefore have to agree with the
    // patch 24 and tuning passed to the reader below.
    ReadHeaders expected;
    Lines remaining;
};

class ReadSongHeadersTest : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(ReadSongHeadersTest, ReadsAndRemovesHeaders)
{
    const HeaderCase& c = GetParam();
    const HeaderReading reading = ReadSongHeaders(c.lines, {24, "242424242424"});
    EXPECT_EQ(reading.headers, c.expected);
    EXPECT_EQ(reading.lines, c.remaining);
    // Bad tempo, patch and signature values in the table are replaced silently.
    EXPECT_TRUE(reading.warnings.empty());
}

// Tempo is treated differently at its two ends: 501 and 90000 are cut to 500, but 0 gives 120, as
// text does. A patch of 128 gives 24 and is not cut to a limit. A lower signature number of 3
// gives 4, while 16 is kept. The value starts after a blank following the colon, so
// "ZPATCHNAMEZ:Organ" reads as empty, and surplus blanks around "Violin (40)" are dropped.
const HeaderCase kHeaderCases[] = {
    {"NoHeaders", {"a", "b"}, {}, {"a", "b"}},
    {"AllSix",
     {"*ZSIGLOWERZ: 8", "*ZSIGUPPERZ: 6", "*ZTEMPOZ: 90", "*ZPATCHNAMEZ:  Violin (40) ",
      "*ZPATCHZ: 40", "*ZTUNINGZ: 222424242422", "a"},
     {"222424242422", 40, "Violin (40)", 90, 6, 8},
     {"a"}},
    {"HeaderInTheMiddle", {"a", "*ZTEMPOZ: 90", "b"}, {.tempo = 90}, {"a", "b"}},
    {"TempoNotANumber", {"*ZTEMPOZ: fast"}, {.tempo = 120}, {}},
    {"TempoZero", {"*ZTEMPOZ: 0"}, {.tempo = 120}, {}},
    {"TempoAboveTheTop", {"*ZTEMPOZ: 501"}, {.tempo = 500}, {}},
    {"TempoFarAboveTheTop", {"*ZTEMPOZ: 90000"}, {.tempo = 500}, {}},
    {"PatchNotANumber", {"*ZPATCHZ: x"}, {.patch = 24}, {}},
    {"PatchOutOfRange", {"*ZPATCHZ: 128"}, {.patch = 24}, {}},
    {"NoBlankGivesEmptyValue", {"*ZPATCHNAMEZ:Organ"}, {.patchName = ""}, {}},
    {"LastOccurrenceWins", {"*ZTEMPOZ: 80", "a", "*ZTEMPOZ: 100"}, {.tempo = 100}, {"a"}},
    {"SignatureNotANumber", {"*ZSIGUPPERZ: three", "*ZSIGLOWERZ: 3"}, {}, {}},
    {"SignatureInRange",
     {"*ZSIGUPPERZ: 12", "*ZSIGLOWERZ: 16"},
     {.sigUpper = 12, .sigLower = 16},
     {}},
    // The time-signature text holds two digits for the upper number.
    {"SignatureUpperOfTwoDigits", {"*ZSIGUPPERZ: 99"}, {.sigUpper = 99}, {}},
    {"SignatureUpperOfThreeDigits", {"*ZSIGUPPERZ: 100"}, {.sigUpper = 4}, {}},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique,
// which limits what a case may be called.
INSTANTIATE_TEST_SUITE_P(Headers, ReadSongHeadersTest, testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SongFileTest, TimeSignatureTextHasTwoDigitsEach)
{
    // Each number is padded to two digits, upper first, so 6 over 8 becomes "0608".
    EXPECT_EQ((ReadHeaders{.sigUpper = 6, .sigLower = 8}).TimeSignature(), "0608");
    EXPECT_EQ((ReadHeaders{.sigUpper = 12, .sigLower = 16}).TimeSignature(), "1216");
    EXPECT_EQ(ReadHeaders{}.TimeSignature(), "0404");
}

TEST(SongFileTest, InvalidTuningIsRepairedWithAWarningNamingTheLine)
{
    const struct
    {
        std::string_view line;
    } cases[] = {{"*ZTUNINGZ: 2424"},
                 {"*ZTUNINGZ: 24242424242x"},
                 {"*ZTUNINGZ: 992424242424"},
                 {"*ZTUNINGZ:"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        // The fallback tuning differs from the usual one to prove that the caller's value is used.
        const HeaderReading reading =
            ReadSongHeaders({"a", "b", std::string(c.line)}, {33, "242412121212"});
        EXPECT_EQ(reading.headers.tuning, "242412121212");
        ASSERT_EQ(reading.warnings.size(), 1u);
        EXPECT_NE(reading.warnings[0].find("line 3"), std::string::npos);
        EXPECT_NE(reading.warnings[0].find(std::string(c.line)), std::string::npos);
        EXPECT_NE(reading.warnings[0].find("242412121212"), std::string::npos);
        EXPECT_EQ(reading.lines, (Lines{"a", "b"}));
    }
}

TEST(SongFileTest, WrittenHeadersReadBack)
{
    // Each value differs from the reader's defaults, so a header that failed to read could not
    // pass unnoticed. "*comment" holds no key and stays in the song despite its star.
    const SongHeaders headers{7, 8, 133, "Electric Guitar (jazz) (26)", 26, "001019293848"};
    const HeaderReading reading =
        ReadSongHeaders(WriteSongHeaders({"a", "*comment"}, headers), {24, "242424242424"});
    EXPECT_EQ(reading.lines, (Lines{"a", "*comment"}));
    EXPECT_EQ(reading.headers,
              (ReadHeaders{"001019293848", 26, "Electric Guitar (jazz) (26)", 133, 7, 8}));
}

// Every numerator the time-signature dialog accepts comes back from the file as it was saved.
TEST(SongFileTest, EveryAcceptedNumeratorReadsBack)
{
    struct TimeSigView : notation::RecordingDialogView<EnterTimeSigView, EnterTimeSigScreen>
    {
        void FocusNumerator() override {}
    };
    // The bounds are the shared constants, so widening the range also widens this test.
    for (int upper = kMinSigUpper; upper <= kMaxStoredSigUpper; ++upper)
    {
        SCOPED_TRACE(upper);
        TimeSigView view;
        notation::ScriptedPrompter prompter;
        EnterTimeSigPresenter dialog(view, prompter);
        dialog.Open(4, 8);
        dialog.NumeratorChanged(std::to_string(upper));
        const TimeSigResult result = dialog.Result();
        ASSERT_EQ(result.error, "");
        SongHeaders headers;
        // The dialog answers with the four-digit text, which is split into numbers for the file
        // and compared with the text rebuilt after reading; 12 over 8 is "1208" on both sides.
        headers.sigUpper = notation::SigUpper(result.text);
        headers.sigLower = notation::SigLower(result.text);
        const HeaderReading reading =
            ReadSongHeaders(WriteSongHeaders({}, headers), {24, "242424242424"});
        EXPECT_EQ(reading.headers.TimeSignature(), result.text);
    }
}

TEST(SongFileTest, PatchNameOnceSpeltOtherwiseReadsAsSpeltNow)
{
    // The reader maps the old spelling "Electic" to "Electric" and keeps the rest of the name.
    const HeaderReading reading =
        ReadSongHeaders({"*ZPATCHNAMEZ: Electic Guitar (jazz) (26)"}, {24, "242424242424"});
    EXPECT_EQ(reading.headers.patchName, "Electric Guitar (jazz) (26)");
}

} // namespace
} // namespace quillon::song
