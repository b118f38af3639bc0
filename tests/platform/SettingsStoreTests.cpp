/*
 * Checks a settings store that keeps text under a section and a name, and the typed helpers that
 * read and write through it. The typed reads parse the stored text and return the caller's
 * fallback when the entry is missing or doesn't parse. One table drives them over good and garbled
 * values, and a last test writes with the helpers and reads back.
 */
#include <platform/MemorySettingsStore.h>

#include <gtest/gtest.h>

#include <string>

namespace quillon::platform
{
namespace
{

TEST(MemorySettingsStoreTest, NamesAndSectionsMatchWithoutCase)
{
    MemorySettingsStore store;
    store.WriteText("Options", "LastDir", "/songs");
    EXPECT_EQ(store.ReadText("options", "Lastdir"), "/songs");
    // A write that differs only in case replaces the entry instead of adding a second one.
    store.WriteText("OPTIONS", "lastdir", "/other");
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.Entries()[0].value, "/other");
    EXPECT_EQ(store.ReadText("Options", "Missing"), std::nullopt);
    EXPECT_EQ(store.ReadText("Midi", "LastDir"), std::nullopt);
}

// Reading a bool with both fallbacks tells a parsed value from a default: equal results mean the
// text was understood, different ones that the fallback came through. So "-11" and "42" are
// integers but not bools.
struct TypedReadCase
{
    const char* name;
    std::optional<std::string> stored;
    // No row stores 7, so a 7 here means the fallback was used.
    int integerResult;  // read with fallback 7
    bool boolResult;    // read with fallback true
    bool boolFromFalse; // read with fallback false: only a true value reads true
};

const TypedReadCase kTypedReadCases[] = {
    {"Missing", std::nullopt, 7, true, false},
    {"Zero", "0", 0, false, false},
    {"One", "1", 1, true, true},
    {"Negative", "-11", -11, true, false},
    {"Blanks", "  42 ", 42, true, false},
    {"PlusSign", "+5", 5, true, false},
    {"TrailingText", "12abc", 7, true, false},
    {"Empty", "", 7, true, false},
    {"TooBig", "99999999999", 7, true, false},
    {"WordTrue", "TRUE", 7, true, true},
    {"WordTrueLowerCase", "true", 7, true, true},
    {"WordTrueInBlanks", " True ", 7, true, true},
    {"WordFalse", "false", 7, false, false},
    {"Garbled", "yes", 7, true, false},
};

class TypedReadTest : public ::testing::TestWithParam<TypedReadCase>
{
};

TEST_P(TypedReadTest, GarbledValueGivesFallback)
{
    const TypedReadCase& c = GetParam();
    MemorySettingsStore store;
    // A missing entry is left unwritten, which is a different case from storing an empty text,
    // though both give the fallback.
    if (c.stored)
    {
        store.WriteText("S", "V", *c.stored);
    }
    EXPECT_EQ(ReadInteger(store, "S", "V", 7), c.integerResult);
    EXPECT_EQ(ReadBool(store, "S", "V", true), c.boolResult);
    EXPECT_EQ(ReadBool(store, "S", "V", false), c.boolFromFalse);
}

// GoogleTest builds test names from these, so each must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Values, TypedReadTest, ::testing::ValuesIn(kTypedReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsHelpersTest, WrittenValuesReadBack)
{
    MemorySettingsStore store;
    WriteInteger(store, "Midi", "Device", -1);
    WriteBool(store, "Options", "ShowHints", false);
    WriteString(store, "Font", "Name", "Courier New");
    // The fallbacks here differ from the written values, so a lost write can't pass unnoticed.
    EXPECT_EQ(ReadInteger(store, "midi", "device", 3), -1);
    EXPECT_FALSE(ReadBool(store, "options", "showhints", true));
    EXPECT_EQ(ReadString(store, "font", "name", ""), "Courier New");
    EXPECT_EQ(ReadString(store, "font", "size", "fallback"), "fallback");
}

} // namespace
} // namespace quillon::platform
