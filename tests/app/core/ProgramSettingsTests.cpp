/*
 * Checks how the program's settings are read from and written to a store, using one in memory.
 * Missing or unusable values must give the defaults, and written settings must read back equal.
 * The style and colour codes are checked next. The last part plays whole runs of the program for
 * the output device, where a choice may last for the session or be stored for the next start.
 */
#include <app/core/ProgramSettings.h>

#include <platform/MemorySettingsStore.h>

#include <gtest/gtest.h>

#include <string>

namespace quillon::app
{
namespace
{

using platform::MemorySettingsStore;

// The two folders differ so that a mix-up shows: the program folder supplies lastDir and workDir,
// the current folder installDir.
const SettingsFolders kFolders{.programFolder = "/opt/quillon", .currentFolder = "/home/me"};

TEST(ReadSettingsTest, FirstRunGivesTheDefaults)
{
    const MemorySettingsStore empty;
    const ProgramSettings s = ReadSettings(empty, kFolders);
    EXPECT_FALSE(s.advancedMode);
    EXPECT_TRUE(s.showHints);
    EXPECT_EQ(s.fontSize, 8);
    EXPECT_EQ(s.fontName, "Courier New");
    EXPECT_EQ(s.fontColor, 0);
    EXPECT_FALSE(FontStyleFromCode(s.fontStyle).bold);
    EXPECT_EQ(s.device, -1);
    EXPECT_EQ(s.lastDir, "/opt/quillon");
    EXPECT_EQ(s.workDir, "/opt/quillon");
    EXPECT_EQ(s.installDir, "/home/me");
    EXPECT_EQ(s.menuPatchName, "  1 Acoustic Grand");
    EXPECT_EQ(s.menuTuningName, "&Custom Tuning - E A D G B E");
    EXPECT_EQ(s.tuningSpelling, "242424242424");
    EXPECT_EQ(s.tunerNoteDuration, 300);
    EXPECT_EQ(s.fontHeight, -11);
    EXPECT_EQ(s.fontCharset, 1);
    for (const std::string& recent : s.recentFiles)
    {
        EXPECT_EQ(recent, "");
    }
    // DefaultSettings must agree with a read of an empty store, because other tests here use it as
    // the expected result.
    EXPECT_EQ(s, DefaultSettings(kFolders));
}

TEST(ReadSettingsTest, EveryValueWrittenReadsBack)
{
    // A field left at its default would pass even if it were never stored, so a new field needs a
    // different value here.
    ProgramSettings s = DefaultSettings(kFolders);
    s.prompts = false;
    s.tabPrompt = false;
    s.tabDurations = false;
    s.showChordChartMessage = false;
    s.showHints = false;
    s.advancedMode = true;
    s.lastDir = "/songs";
    s.lastFileName = "/songs/a b.qvg";
    s.loadLastFile = false;
    s.installDir = "/inst";
    s.tunerNoteDuration = 450;
    s.tabMode = false;
    s.tabChordNames = true;
    s.tabWidthLimited = true;
    s.tabWidthLimit = 100;
    s.workDir = "/work";
    s.scaleRestrictor = false;
    s.showMixerAfterFileOpen = false;
    s.lastTip = 3;
    s.device = 2;
    s.menuPatchName = " 25 Steel";
    s.menuPatchTag = 26;
    s.menuTuningName = "Drop D";
    s.tuningSpelling = "242424242422";
    // Empty entries between the names check that each file keeps its place in the list and is not
    // moved up.
    s.recentFiles = {"/a.qvg", "/b.qvg", "", "/d.qvg", "", "/f.qvg"};
    s.fontCharset = 0;
    s.fontColor = 0x0000FF;
    s.fontHeight = -13;
    s.fontSize = 12;
    s.fontStyle = 8;
    s.fontName = "DejaVu Sans Mono";
    s.dotId = 2;

    MemorySettingsStore store;
    // The device to write is an argument of its own, so a caller can pass nothing when the device
    // must not be stored.
    WriteSettings(store, s, s.device);
    EXPECT_EQ(ReadSettings(store, kFolders), s);
    EXPECT_EQ(store.ReadText("version", "currentversion"), "3.0");
}

TEST(ReadSettingsTest, ATabWidthOutsideTheBoxsRangeIsTheDefault)
{
    // A width out of range is not pulled to the nearest limit: 39 and 1001 both give 80, just as a
    // word does.
    for (const char* garbled : {"39", "1001", "wide"})
    {
        MemorySettingsStore store;
        store.WriteText("Options", "TabWidthLimit", garbled);
        EXPECT_EQ(ReadSettings(store, kFolders).tabWidthLimit, 80) << garbled;
    }
}

TEST(ReadSettingsTest, NamesDifferingInCaseAreOneValue)
{
    MemorySettingsStore store;
    store.WriteText("OPTIONS", "LASTDIR", "/typed/by/hand");
    store.WriteText("font", "COLOR", "255");
    const ProgramSettings s = ReadSettings(store, kFolders);
    EXPECT_EQ(s.lastDir, "/typed/by/hand");
    EXPECT_EQ(s.fontColor, 255);

    // Writing uses the program's own spelling of the names, so it must find the hand-typed entry
    // and replace it. A second entry differing only in case would leave two values for one
    // setting.
    WriteSettings(store, s, std::nullopt);
    int lastDirEntries = 0;
    for (const auto& e : store.Entries())
    {
        lastDirEntries += platform::EqualNoCase(e.name, "lastdir") ? 1 : 0;
    }
    EXPECT_EQ(lastDirEntries, 1);
}

// One unusable entry, stored alone, so that every other setting is missing and takes its default.
struct GarbledCase
{
    const char* name;
    const char* section;
    const char* value;
    const char* text;
};

// The four style bits add up to at most 15, so 16 is the first code out of range. ShowHints
// rejects 2 although it is a number.
const GarbledCase kGarbledCases[] = {
    {"DeviceWord", "Midi", "Device", "loud"},
    {"SizeZero", "Font", "Size", "0"},
    {"SizeHuge", "Font", "Size", "5000"},
    {"SizeWord", "Font", "Size", "big"},
    {"StyleOutOfRange", "Font", "Style", "16"},
    {"StyleNegative", "Font", "Style", "-1"},
    {"ColorNegative", "Font", "Color", "-5"},
    {"EmptyFontName", "Font", "Name", ""},
    {"ModeWord", "Options", "AdvancedMode", "maybe"},
    {"HintsNumber", "Options", "ShowHints", "2"},
};

class GarbledSettingTest : public ::testing::TestWithParam<GarbledCase>
{
};

TEST_P(GarbledSettingTest, TakesTheDefault)
{
    MemorySettingsStore store;
    store.WriteText(GetParam().section, GetParam().value, GetParam().text);
    // Comparing all the settings also shows that one bad value does not disturb the others.
    EXPECT_EQ(ReadSettings(store, kFolders), DefaultSettings(kFolders));
}

// The test framework allows only letters, digits and underscores in these names, and they must be
// unique.
INSTANTIATE_TEST_SUITE_P(Values, GarbledSettingTest, ::testing::ValuesIn(kGarbledCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontStyleTest, CodeBitsAreTheStylesInReverseOrder)
{
    struct Case
    {
        int code;
        FontStyle style;
    };
    // Bold is 8, italic 4, underline 2 and strike-out 1, so 9 is bold with strike-out.
    const Case cases[] = {
        {0, {}},
        {8, {.bold = true}},
        {4, {.italic = true}},
        {2, {.underline = true}},
        {1, {.strikeOut = true}},
        {9, {.bold = true, .strikeOut = true}},
        {15, {.bold = true, .italic = true, .underline = true, .strikeOut = true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FontStyleFromCode(c.code), c.style);
        EXPECT_EQ(FontStyleCode(c.style), c.code);
    }
    // A code past 15 gives the plain style.
    EXPECT_EQ(FontStyleFromCode(16), FontStyle{});
}

TEST(ColorCodeTest, RedIsTheLowByte)
{
    EXPECT_EQ(RgbFromColorCode(0x0000FF), (Rgb{.red = 255}));
    // The lowest byte, 0x56, is red and the highest, 0x12, is blue, the reverse of the usual
    // RRGGBB order.
    EXPECT_EQ(RgbFromColorCode(0x123456), (Rgb{.red = 0x56, .green = 0x34, .blue = 0x12}));
    EXPECT_EQ(ColorCodeFromRgb({.red = 1, .green = 2, .blue = 3}), 0x030201);
}

// One run of the program as far as the device is concerned: start-up reads the stored value,
// checks it against the system, may let the user choose, and writes at shut-down.
struct DeviceRunCase
{
    const char* name;
    // -2 marks "none" because -1 is a real value, the system default.
    int stored;           // -2: nothing stored
    int systemDevices;    // output devices the system reports
    bool reachesStep12;   // start-up got as far as allowing the value to be written
    int okChoice;         // -2: none; chosen with OK in the options dialog
    int sessionChoice;    // -2: none; chosen "for this session only" (after any OK choice)
    int expectedCurrent;  // device in use at shut-down
    bool expectedWarning; // "no sound hardware"
    int expectedNextRun;  // Device read by the next start-up
};

// In the row where a session choice follows an OK choice, the device goes 0, 1, -1. The later
// session choice also cancels the writing of the OK choice, so the next run reads the stored 0.
const DeviceRunCase kDeviceRunCases[] = {
    {"FirstRunKeepsDefault", -2, 2, true, -2, -2, -1, false, -1},
    {"StoredDeviceKept", 1, 2, true, -2, -2, 1, false, 1},
    {"MissingDeviceFallsBackSilently", 3, 2, true, -2, -2, -1, false, -1},
    // Devices are numbered from 0: the number of devices is one past the last.
    {"DeviceNumberedAsTheCountFallsBack", 2, 2, true, -2, -2, -1, false, -1},
    {"DeviceBelowTheDefaultFallsBack", -3, 2, true, -2, -2, -1, false, -1},
    {"NoHardwareWarnsAndWritesDefault", 1, 0, true, -2, -2, -1, true, -1},
    {"OkChoiceSurvivesRestart", 0, 2, true, 1, -2, 1, false, 1},
    {"SessionChoiceGoneAfterRestart", 0, 2, true, -2, 1, 1, false, 0},
    {"SessionChoiceAfterOkKeepsStored", 0, 2, true, 1, -1, -1, false, 0},
    {"StartUpCutShortWritesNothing", 1, 0, false, -2, -2, -1, true, 1},
};

class DeviceRunTest : public ::testing::TestWithParam<DeviceRunCase>
{
};

TEST_P(DeviceRunTest, WritesOnlyPermanentChoices)
{
    const DeviceRunCase& c = GetParam();
    MemorySettingsStore store;
    if (c.stored != -2)
    {
        platform::WriteInteger(store, "Midi", "Device", c.stored);
    }
    ProgramSettings s = ReadSettings(store, kFolders);
    DeviceSetting device(s.device);
    // The check comes before the choices, as at start-up, and may drop the stored device: 3 with
    // two devices becomes -1 without a warning. The warning is for no devices at all.
    EXPECT_EQ(device.CheckAgainstSystem(c.systemDevices), c.expectedWarning);
    if (c.reachesStep12)
    {
        // Without this call nothing is written: in the run cut short the device in use is -1, yet
        // the stored 1 survives for the next start.
        device.AllowWriting();
    }
    if (c.okChoice != -2)
    {
        device.Choose(c.okChoice);
    }
    if (c.sessionChoice != -2)
    {
        device.ChooseForSession(c.sessionChoice);
    }
    EXPECT_EQ(device.Current(), c.expectedCurrent);
    // ValueToWrite is passed rather than Current, which would make a session choice permanent.
    WriteSettings(store, s, device.ValueToWrite());
    EXPECT_EQ(ReadSettings(store, kFolders).device, c.expectedNextRun);
}

INSTANTIATE_TEST_SUITE_P(Runs, DeviceRunTest, ::testing::ValuesIn(kDeviceRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillon::app
