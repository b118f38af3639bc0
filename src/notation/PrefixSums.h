#pragma once

#include <notation/ChunkedSequence.h>

#include <span>
#include <utility>
#include <vector>

namespace quillon::notation
{

// Running totals over a sequence of non-negative numbers (one per editor line: its length, its
// ticks), kept up to date as lines change, so that the total before a line and the line that
// holds a given total cost about the same in a song of 200 lines as at the editor's limit.
class PrefixSums
{
public:
    PrefixSums() = default;
    explicit PrefixSums(std::vector<int> values) { Assign(std::move(values)); }

    void Assign(std::vector<int> values) { m_values.Assign(std::move(values)); }
    // Values first..first+removed-1 (clamped to the sequence) give way to values, in order.
    void Replace(int first, int removed, std::span<const int> values)
    {
        m_values.Replace(first, removed, values);
    }
    void Set(int index, int value) { m_values.Set(index, value); }

    int Size() const { return m_values.Size(); }
    int Value(int index) const { return m_values.At(index); }
    // The sum of values 0..index-1; index is clamped to 0..Size().
    int SumBefore(int index) const { return m_values.SummaryBefore(index); }
    int Total() const { return m_values.Total(); }
    // The index i with SumBefore(i) <= sum < SumBefore(i + 1) (values of 0 never hold a sum);
    // Size() when sum is at least Total(), 0 when sum is negative.
    int IndexHolding(int sum) const;

private:
    struct Sum
    {
        using Value = int;
        using Summary = int;
        static int Of(int value) { return value; }
        static int Join(int before, int after) { return before + after; }
    };
    ChunkedSequence<Sum> m_values;
};

} // namespace quillon::notation
