#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace quillon::notation
{

// A sequence of values (one per editor line: its length, its ticks) with the summary of any
// prefix, kept up to date as values change, so that a change and the summary of the values
// before an index cost about the same in a sequence of 200 values as in one of 100,000. The
// values are kept in chunks of a few hundred, each with its own summary: a change shifts values
// within one chunk and joins the chunks' summaries, never the whole sequence.
//
// Traits gives the types and how values are summed up:
//   using Value = ...;  using Summary = ...;   (Summary{} sums up no values)
//   static Summary Of(const Value& value);
//   static Summary Join(const Summary& before, const Summary& after);  (associative)
template <typename Traits> class ChunkedSequence
{
public:
    using Value = typename Traits::Value;
    using Summary = typename Traits::Summary;

    ChunkedSequence() = default;

    void Assign(std::vector<Value> values)
    {
        m_chunks.clear();
        m_size = static_cast<int>(values.size());
        for (std::size_t start = 0; start < values.size(); start += kChunkSize)
        {
            const auto from = values.begin() + static_cast<std::ptrdiff_t>(start);
            const auto count = std::min(kChunkSize, values.size() - start);
            m_chunks.push_back(MakeChunk(std::vector<Value>(
                std::make_move_iterator(from),
                std::make_move_iterator(from + static_cast<std::ptrdiff_t>(count)))));
        }
        JoinChunks();
    }

    // Values first..first+removed-1 (clamped to the sequence) give way to values, in order.
    void Replace(int first, int removed, std::span<const Value> values)
    {
        first = std::clamp(first, 0, Size());
        removed = std::clamp(removed, 0, Size() - first);
        const int kept = std::min(removed, static_cast<int>(values.size()));
        for (int i = 0; i < kept; ++i)
        {
            Store(first + i, values[static_cast<std::size_t>(i)]);
        }
        if (removed > kept)
        {
            Erase(first + kept, removed - kept);
        }
        else if (static_cast<int>(values.size()) > kept)
        {
            Insert(first + kept, values.subspan(static_cast<std::size_t>(kept)));
        }
        JoinChunks();
    }

    void Set(int index, const Value& value)
    {
        if (index >= 0 && index < Size())
        {
            Store(index, value);
            JoinChunks();
        }
    }

    int Size() const { return m_size; }
    // Value index, 0..Size()-1.
    const Value& At(int index) const
    {
        const auto [chunk, at] = Locate(index);
        return m_chunks[chunk].values[static_cast<std::size_t>(at)];
    }
    // Every value, in order.
    std::vector<Value> Values() const
    {
        std::vector<Value> all;
        all.reserve(static_cast<std::size_t>(m_size));
        for (const Chunk& chunk : m_chunks)
        {
            all.insert(all.end(), chunk.values.begin(), chunk.values.end());
        }
        return all;
    }
    // The summary of values 0..index-1; index is clamped to 0..Size().
    Summary SummaryBefore(int index) const
    {
        index = std::clamp(index, 0, Size());
        Summary sum{};
        for (const Chunk& chunk : m_chunks)
        {
            const int count = static_cast<int>(chunk.values.size());
            if (index < count)
            {
                return Traits::Join(sum,
                                    SumUp(std::span<const Value>(chunk.values.data(),
                                                                 static_cast<std::size_t>(index))));
            }
            sum = Traits::Join(sum, chunk.summary);
            index -= count;
        }
        return sum;
    }
    const Summary& Total() const { return m_total; }
    // The first index whose summary of values 0..index satisfies reached, Size() when none does.
    // reached must stay true for every longer prefix once it holds.
    template <typename Reached> int FirstReaching(Reached reached) const
    {
        Summary sum{};
        int index = 0;
        for (const Chunk& chunk : m_chunks)
        {
            const Summary next = Traits::Join(sum, chunk.summary);
            if (!reached(next))
            {
                sum = next;
                index += static_cast<int>(chunk.values.size());
                continue;
            }
            for (const Value& value : chunk.values)
            {
                sum = Traits::Join(sum, Traits::Of(value));
                if (reached(sum))
                {
                    return index;
                }
                ++index;
            }
            return index;
        }
        return index;
    }

private:
    // A chunk is split when it grows past twice this size, and merged into its neighbour when it
    // shrinks below half of it.
    static constexpr std::size_t kChunkSize = 256;

    struct Chunk
    {
        std::vector<Value> values;
        Summary summary{};
    };

    static Summary SumUp(std::span<const Value> values)
    {
        Summary sum{};
        for (const Value& value : values)
        {
            sum = Traits::Join(sum, Traits::Of(value));
        }
        return sum;
    }
    static Chunk MakeChunk(std::vector<Value> values)
    {
        Chunk chunk{.values = std::move(values)};
        chunk.summary = SumUp(chunk.values);
        return chunk;
    }
    void JoinChunks()
    {
        m_total = Summary{};
        for (const Chunk& chunk : m_chunks)
        {
            m_total = Traits::Join(m_total, chunk.summary);
        }
    }

    // The chunk that holds index (0..Size()-1, or Size() for the end) and index within it.
    std::pair<std::size_t, int> Locate(int index) const
    {
        std::size_t chunk = 0;
        while (chunk < m_chunks.size() && index >= static_cast<int>(m_chunks[chunk].values.size()))
        {
            index -= static_cast<int>(m_chunks[chunk].values.size());
            ++chunk;
        }
        return {chunk, index};
    }

    // The chunks' summaries stay right; the total is left to the caller.
    void Store(int index, const Value& value)
    {
        const auto [chunk, at] = Locate(index);
        Chunk& target = m_chunks[chunk];
        target.values[static_cast<std::size_t>(at)] = value;
        target.summary = SumUp(target.values);
    }

    void Insert(int index, std::span<const Value> values)
    {
        if (m_chunks.empty())
        {
            m_chunks.emplace_back();
        }
        auto [chunk, at] = Locate(index);
        if (chunk == m_chunks.size())
        {
            // The end of the sequence: the last chunk grows.
            chunk = m_chunks.size() - 1;
            at = static_cast<int>(m_chunks[chunk].values.size());
        }
        Chunk& target = m_chunks[chunk];
        target.values.insert(target.values.begin() + at, values.begin(), values.end());
        target.summary = SumUp(target.values);
        m_size += static_cast<int>(values.size());
        if (target.values.size() > 2 * kChunkSize)
        {
            Split(chunk);
        }
    }

    void Split(std::size_t chunk)
    {
        // Pieces of kChunkSize; the last takes the rest.
        std::vector<Value> all = std::move(m_chunks[chunk].values);
        std::vector<Chunk> pieces;
        std::size_t start = 0;
        while (start < all.size())
        {
            const std::size_t end =
                all.size() - start < 2 * kChunkSize ? all.size() : start + kChunkSize;
            pieces.push_back(MakeChunk(std::vector<Value>(
                std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(start)),
                std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(end)))));
            start = end;
        }
        m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(chunk));
        m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(chunk),
                        std::make_move_iterator(pieces.begin()),
                        std::make_move_iterator(pieces.end()));
    }

    void Erase(int index, int count)
    {
        while (count > 0)
        {
            const auto [chunk, at] = Locate(index);
            Chunk& target = m_chunks[chunk];
            const int here = std::min(count, static_cast<int>(target.values.size()) - at);
            const auto from = target.values.begin() + at;
            target.values.erase(from, from + here);
            target.summary = SumUp(target.values);
            m_size -= here;
            count -= here;
            if (target.values.empty())
            {
                m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(chunk));
            }
            else if (target.values.size() < kChunkSize / 2 && chunk + 1 < m_chunks.size())
            {
                // Small chunks would make every walk longer: the next one joins this one.
                Chunk& next = m_chunks[chunk + 1];
                target.values.insert(target.values.end(),
                                     std::make_move_iterator(next.values.begin()),
                                     std::make_move_iterator(next.values.end()));
                target.summary = Traits::Join(target.summary, next.summary);
                m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(chunk + 1));
                if (target.values.size() > 2 * kChunkSize)
                {
                    Split(chunk);
                }
            }
        }
    }

    std::vector<Chunk> m_chunks;
    int m_size = 0;
    Summary m_total{};
};

} // namespace quillon::notation
