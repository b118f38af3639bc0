/*
 * Checks the input box's rules by themselves, as a plain value with a limit and a filter flag and
 * with no view or presenter.
 */
#include <app/core/InputSingleLine.h>

#include <gtest/gtest.h>

namespace quillon::app
{
namespace
{

TEST(InputSingleLineTest, FilterTakesLettersDigitsBlankDashBackspace)
{
    const InputSingleLineRules rules{.maxLength = 10, .filter = true};
    for (const char key : std::string("aZ09 -\b"))
    {
        EXPECT_TRUE(rules.AcceptsKey(key, "")) << key;
    }
    for (const char key : std::string("#./_!"))
    {
        EXPECT_FALSE(rules.AcceptsKey(key, "")) << key;
    }
    const InputSingleLineRules open{.maxLength = 10, .filter = false};
    EXPECT_TRUE(open.AcceptsKey('#', ""));
}

TEST(InputSingleLineTest, OverLongTextTakesOnlyBackspaceAndBlank)
{
    const InputSingleLineRules rules{.maxLength = 3, .filter = false};
    // Blanks at both ends do not count: seven characters here, but a length of 3, which is not
    // over the limit.
    EXPECT_TRUE(rules.AcceptsKey('d', "abc"));
    EXPECT_TRUE(rules.AcceptsKey('d', "  abc  "));
    EXPECT_FALSE(rules.AcceptsKey('e', "abcd"));
    EXPECT_TRUE(rules.AcceptsKey('\b', "abcd"));
    EXPECT_TRUE(rules.AcceptsKey(' ', "abcd"));
}

TEST(InputSingleLineTest, OkRemovesFilteredCharacters)
{
    // The slash and the sharp go while the blanks beside them stay, so "G #2" becomes "G 2".
    EXPECT_EQ((InputSingleLineRules{.maxLength = 20, .filter = true}.TextOnOk("Am7/G #2 b-5")),
              "Am7G 2 b-5");
    EXPECT_EQ((InputSingleLineRules{.maxLength = 20, .filter = false}.TextOnOk("Am7/G")), "Am7/G");
}

} // namespace
} // namespace quillon::app
