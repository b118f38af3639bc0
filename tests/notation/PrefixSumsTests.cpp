/*
 * Compares a running-sum sequence with a plain vector that holds the same values. ExpectMatches
 * walks the vector, keeps its own sum and checks the lookups in both directions, from index to sum
 * and from position to index. The random test applies each edit to both sides and compares
 * straight after it, so a mismatch shows at the step that caused it.
 */
#include <notation/PrefixSums.h>

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

namespace quillon::notation
{
namespace
{

void ExpectMatches(const PrefixSums& sums, const std::vector<int>& values)
{
    ASSERT_EQ(sums.Size(), static_cast<int>(values.size()));
    int before = 0;
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
    {
        ASSERT_EQ(sums.SumBefore(i), before) << i;
        ASSERT_EQ(sums.Value(i), values[static_cast<std::size_t>(i)]) << i;
        // A zero value covers no position, so its running sum belongs to a later entry and can't
        // be looked up here.
        if (values[static_cast<std::size_t>(i)] > 0)
        {
            ASSERT_EQ(sums.IndexHolding(before), i) << before;
            ASSERT_EQ(sums.IndexHolding(before + values[static_cast<std::size_t>(i)] - 1), i);
        }
        before += values[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(sums.Total(), before);
    // An index past the end gives the total.
    EXPECT_EQ(sums.SumBefore(static_cast<int>(values.size()) + 5), before);
    EXPECT_EQ(sums.IndexHolding(before), sums.Size());
    EXPECT_EQ(sums.IndexHolding(-1), 0);
}

TEST(PrefixSumsTest, ZeroValuesHoldNothing)
{
    const PrefixSums sums({0, 3, 0, 0, 2});
    // Positions 0 to 2 fall in the 3 at index 1, and positions 3 and 4 in the 2 at index 4.
    EXPECT_EQ(sums.IndexHolding(0), 1);
    EXPECT_EQ(sums.IndexHolding(2), 1);
    EXPECT_EQ(sums.IndexHolding(3), 4);
    EXPECT_EQ(sums.SumBefore(4), 3);
    EXPECT_EQ(PrefixSums().IndexHolding(0), 0);
    EXPECT_EQ(PrefixSums().Total(), 0);
}

// Random edits of every size, in sequences long enough to split chunks and empty them again,
// against a plain vector.
TEST(PrefixSumsTest, RandomEditsMatchAPlainSequence)
{
    std::mt19937 random(12345);
    std::vector<int> values(1500);
    for (int& v : values)
    {
        v = static_cast<int>(random() % 40);
    }
    PrefixSums sums(values);
    ExpectMatches(sums, values);
    for (int step = 0; step < 400; ++step)
    {
        SCOPED_TRACE(step);
        const int size = static_cast<int>(values.size());
        // The extra one lets first equal size, which makes the edit an append.
        const int first = size == 0 ? 0 : static_cast<int>(random() % (size + 1));
        const int removed = static_cast<int>(random() % (step % 50 == 0 ? 700 : 4));
        std::vector<int> added(random() % (step % 40 == 0 ? 900 : 4));
        for (int& v : added)
        {
            v = static_cast<int>(random() % 40);
        }
        sums.Replace(first, removed, added);
        const auto at = values.begin() + first;
        // Replace gets the unclamped count, but erase must not run past the end.
        values.erase(at, at + std::min(removed, size - first));
        values.insert(values.begin() + first, added.begin(), added.end());
        ExpectMatches(sums, values);
    }
    sums.Replace(0, sums.Size(), {});
    ExpectMatches(sums, {});
    sums.Replace(0, 0, std::vector<int>{7});
    ExpectMatches(sums, {7});
}

} // namespace
} // namespace quillon::notation
