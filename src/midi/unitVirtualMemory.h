#pragma once

// A byte stream over a fixed reservation: the base address never moves, so references into it
// stay valid while it grows. Event tracks keep their record arrays in one.

#include <cstddef>
#include <memory>
#include <span>

namespace quillon::midi
{

class TVirtualMemoryStream
{
public:
    // Growth happens in whole steps of this many bytes.
    static constexpr std::size_t CommitStep = 1024;

    // Reserves capacity bytes (address space; pages are touched only when used) and commits none.
    explicit TVirtualMemoryStream(std::size_t capacity);
    ~TVirtualMemoryStream();

    TVirtualMemoryStream(const TVirtualMemoryStream&) = delete;
    TVirtualMemoryStream& operator=(const TVirtualMemoryStream&) = delete;

    // The reservation in bytes.
    std::size_t Capacity() const { return m_capacity; }
    // The committed size in bytes: a multiple of CommitStep, or the capacity when that is smaller.
    std::size_t Size() const { return m_size; }
    // Commits at least newSize bytes (rounded up to CommitStep, clipped to the capacity) or
    // decommits the tail. Throws EVirtualMemory "Size exceeds capacity" when newSize > Capacity();
    // the stream is then unchanged. New bytes read as 0.
    void SetSize(std::size_t newSize);

    // Read/write position, 0 <= Position() <= Size().
    std::size_t Position() const { return m_position; }
    void Seek(std::size_t position);
    // Writes at the position, growing the stream as needed (EVirtualMemory past the capacity, in
    // which case nothing is written), and moves the position past the bytes.
    void Write(std::span<const std::byte> bytes);
    // Reads up to bytes.size() bytes from the position; returns the number read.
    std::size_t Read(std::span<std::byte> bytes);

    // The base of the reservation; stable for the stream's whole life.
    std::byte* Memory() { return m_memory.get(); }
    const std::byte* Memory() const { return m_memory.get(); }

private:
    std::unique_ptr<std::byte[]> m_memory;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
    std::size_t m_position = 0;
};

} // namespace quillon::midi
