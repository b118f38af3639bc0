/*
 * Keeps a byte stream in one heap block allocated up front, so growing only raises a counter and
 * zeroes the bytes it exposes. SetSize moves that counter in 1024-byte steps, and Write calls it
 * when data would run past the end. Seek and the shrinking branch clamp the position to the size,
 * which lets Read subtract the two without wrapping.
 */
#include <midi/unitVirtualMemory.h>

#include <midi/unitMidiGlobals.h>

#include <algorithm>
#include <cstring>

namespace quillon::midi
{

// A capacity of 0 still allocates one byte, but m_capacity stays 0, so a SetSize above 0 throws.
TVirtualMemoryStream::TVirtualMemoryStream(std::size_t capacity)
    // Left uninitialised on purpose: the pages of a large reservation are only touched as the
    // stream grows into them.
    : m_memory(std::make_unique_for_overwrite<std::byte[]>(capacity == 0 ? 1 : capacity)),
      m_capacity(capacity)
{
}

TVirtualMemoryStream::~TVirtualMemoryStream() = default;

void TVirtualMemoryStream::SetSize(std::size_t newSize)
{
    if (newSize > m_capacity)
    {
        throw EVirtualMemory(SizeExceedsCapacity);
    }
    if (newSize <= m_size)
    {
        // Shrinking gives back whole steps only, like decommitting pages.
        const std::size_t kept =
            std::min(m_capacity, (newSize + CommitStep - 1) / CommitStep * CommitStep);
        // With 4096 bytes committed, SetSize(1500) keeps 2048; SetSize(4000) changes nothing.
        m_size = kept;
        m_position = std::min(m_position, m_size);
        return;
    }
    const std::size_t committed =
        std::min(m_capacity, (newSize + CommitStep - 1) / CommitStep * CommitStep);
    // Also clears what an earlier shrink left behind, so regrown space reads as 0.
    std::memset(m_memory.get() + m_size, 0, committed - m_size);
    m_size = committed;
}

void TVirtualMemoryStream::Seek(std::size_t position)
{
    m_position = std::min(position, m_size);
}

void TVirtualMemoryStream::Write(std::span<const std::byte> bytes)
{
    const std::size_t end = m_position + bytes.size();
    if (end > m_size)
    {
        // May throw, so it runs before the copy and before the position moves.
        SetSize(end);
    }
    if (!bytes.empty())
    {
        std::memcpy(m_memory.get() + m_position, bytes.data(), bytes.size());
    }
    m_position = end;
}

std::size_t TVirtualMemoryStream::Read(std::span<std::byte> bytes)
{
    // Counts up to the committed size, not the last byte written: after 10 bytes written to an
    // empty stream, 1014 zero bytes can still be read if the capacity allows a full step.
    const std::size_t count = std::min(bytes.size(), m_size - m_position);
    if (count > 0)
    {
        std::memcpy(bytes.data(), m_memory.get() + m_position, count);
    }
    m_position += count;
    return count;
}

} // namespace quillon::midi
