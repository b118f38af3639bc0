#pragma once

#include <span>
#include <utility>
#include <vector>

namespace quillon::notation
{

// Running totals over a sequence of non-negative numbers (one per editor line: its length, its
// ticks), kept up to date as lines change, so that the total before a line and the line that
// holds a given total cost about the same in a song of 200 lines as at the editor's limit. The
// values are kept in chunks of a few hundred, each with its own total: a change shifts values
// within one chunk and walks the chunks' totals, never the whole sequence.
class PrefixSums
{
public:
    PrefixSums() = default;
    explicit PrefixSums(std::vector<int> values) { Assign(std::move(values)); }

    void Assign(std::vector<int> values);
    // Values first..first+removed-1 (clamped to the sequence) give way to values, in order.
    void Replace(int first, int removed, std::span<const int> values);
    void Set(int index, int value);

    int Size() const { return m_size; }
    int Value(int index) const;
    // The sum of values 0..index-1; index is clamped to 0..Size().
    int SumBefore(int index) const;
    int Total() const { return m_total; }
    // The index i with SumBefore(i) <= sum < SumBefore(i + 1) (values of 0 never hold a sum);
    // Size() when sum is at least Total(), 0 when sum is negative.
    int IndexHolding(int sum) const;

private:
    struct Chunk
    {
        std::vector<int> values;
        int total = 0;
    };
    // The chunk that holds index (0..Size()-1, or Size() for the end) and index within it.
    std::pair<std::size_t, int> Locate(int index) const;
    void Insert(int index, std::span<const int> values);
    void Erase(int index, int count);
    void Split(std::size_t chunk);

    std::vector<Chunk> m_chunks;
    int m_size = 0;
    int m_total = 0;
};

} // namespace quillon::notation
