#include <notation/PrefixSums.h>

#include <algorithm>
#include <numeric>

namespace quillon::notation
{

namespace
{

// A chunk is split when it grows past twice this size, and merged into its neighbour when it
// shrinks to nothing.
constexpr std::size_t kChunkSize = 256;

int Sum(std::span<const int> values)
{
    return std::accumulate(values.begin(), values.end(), 0);
}

} // namespace

void PrefixSums::Assign(std::vector<int> values)
{
    m_chunks.clear();
    m_size = static_cast<int>(values.size());
    m_total = 0;
    for (std::size_t start = 0; start < values.size(); start += kChunkSize)
    {
        Chunk chunk;
        const auto from = values.begin() + static_cast<std::ptrdiff_t>(start);
        chunk.values.assign(
            from, from + static_cast<std::ptrdiff_t>(std::min(kChunkSize, values.size() - start)));
        chunk.total = Sum(chunk.values);
        m_total += chunk.total;
        m_chunks.push_back(std::move(chunk));
    }
}

void PrefixSums::Replace(int first, int removed, std::span<const int> values)
{
    first = std::clamp(first, 0, Size());
    removed = std::clamp(removed, 0, Size() - first);
    const int kept = std::min(removed, static_cast<int>(values.size()));
    for (int i = 0; i < kept; ++i)
    {
        Set(first + i, values[static_cast<std::size_t>(i)]);
    }
    if (removed > kept)
    {
        Erase(first + kept, removed - kept);
    }
    else if (static_cast<int>(values.size()) > kept)
    {
        Insert(first + kept, values.subspan(static_cast<std::size_t>(kept)));
    }
}

std::pair<std::size_t, int> PrefixSums::Locate(int index) const
{
    std::size_t chunk = 0;
    while (chunk < m_chunks.size() && index >= static_cast<int>(m_chunks[chunk].values.size()))
    {
        index -= static_cast<int>(m_chunks[chunk].values.size());
        ++chunk;
    }
    return {chunk, index};
}

int PrefixSums::Value(int index) const
{
    const auto [chunk, at] = Locate(index);
    return m_chunks[chunk].values[static_cast<std::size_t>(at)];
}

void PrefixSums::Set(int index, int value)
{
    if (index < 0 || index >= Size())
    {
        return;
    }
    const auto [chunk, at] = Locate(index);
    int& stored = m_chunks[chunk].values[static_cast<std::size_t>(at)];
    m_chunks[chunk].total += value - stored;
    m_total += value - stored;
    stored = value;
}

void PrefixSums::Insert(int index, std::span<const int> values)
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
    const int added = Sum(values);
    target.total += added;
    m_total += added;
    m_size += static_cast<int>(values.size());
    if (target.values.size() > 2 * kChunkSize)
    {
        Split(chunk);
    }
}

void PrefixSums::Split(std::size_t chunk)
{
    // Pieces of kChunkSize; the last takes the rest.
    std::vector<int> all = std::move(m_chunks[chunk].values);
    std::vector<Chunk> pieces;
    std::size_t start = 0;
    while (start < all.size())
    {
        const std::size_t end =
            all.size() - start < 2 * kChunkSize ? all.size() : start + kChunkSize;
        Chunk piece;
        piece.values.assign(all.begin() + static_cast<std::ptrdiff_t>(start),
                            all.begin() + static_cast<std::ptrdiff_t>(end));
        piece.total = Sum(piece.values);
        pieces.push_back(std::move(piece));
        start = end;
    }
    m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(chunk));
    m_chunks.insert(m_chunks.begin() + static_cast<std::ptrdiff_t>(chunk),
                    std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
}

void PrefixSums::Erase(int index, int count)
{
    while (count > 0)
    {
        const auto [chunk, at] = Locate(index);
        Chunk& target = m_chunks[chunk];
        const int here = std::min(count, static_cast<int>(target.values.size()) - at);
        const auto from = target.values.begin() + at;
        const int removed = Sum(std::span<const int>(&*from, static_cast<std::size_t>(here)));
        target.values.erase(from, from + here);
        target.total -= removed;
        m_total -= removed;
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
            target.values.insert(target.values.end(), next.values.begin(), next.values.end());
            target.total += next.total;
            m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(chunk + 1));
            if (target.values.size() > 2 * kChunkSize)
            {
                Split(chunk);
            }
        }
    }
}

int PrefixSums::SumBefore(int index) const
{
    index = std::clamp(index, 0, Size());
    int sum = 0;
    for (const Chunk& chunk : m_chunks)
    {
        const int count = static_cast<int>(chunk.values.size());
        if (index < count)
        {
            return sum +
                   Sum(std::span<const int>(chunk.values.data(), static_cast<std::size_t>(index)));
        }
        sum += chunk.total;
        index -= count;
    }
    return sum;
}

int PrefixSums::IndexHolding(int sum) const
{
    if (sum < 0)
    {
        return 0;
    }
    int index = 0;
    for (const Chunk& chunk : m_chunks)
    {
        if (sum >= chunk.total)
        {
            sum -= chunk.total;
            index += static_cast<int>(chunk.values.size());
            continue;
        }
        for (const int value : chunk.values)
        {
            if (sum < value)
            {
                break;
            }
            sum -= value;
            ++index;
        }
        return index;
    }
    return index;
}

} // namespace quillon::notation
