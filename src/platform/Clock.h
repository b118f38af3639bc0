#pragma once

#include <cstdint>

namespace quillon::platform
{

// A monotonic clock. The player measures elapsed time with it on every timer callback; tests
// replace it with FakeClock so scheduling can be checked to the millisecond. Microseconds, so the
// player can carry the part of a millisecond that one callback leaves over to the next.
class Clock
{
public:
    virtual ~Clock() = default;

    // Microseconds since an arbitrary fixed origin; never decreases.
    virtual std::int64_t NowUs() const = 0;
    std::int64_t NowMs() const { return NowUs() / 1000; }
};

// The system's steady clock (std::chrono::steady_clock). Thread-safe.
class SteadyClock final : public Clock
{
public:
    std::int64_t NowUs() const override;
};

// A clock that moves only when told to. Not thread-safe: for tests that drive a FakeTimer.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(std::int64_t startMs = 0) : m_nowUs(startMs * 1000) {}

    std::int64_t NowUs() const override { return m_nowUs; }
    // deltaMs >= 0.
    void Advance(std::int64_t deltaMs) { m_nowUs += deltaMs * 1000; }
    // deltaUs >= 0.
    void AdvanceUs(std::int64_t deltaUs) { m_nowUs += deltaUs; }

private:
    std::int64_t m_nowUs;
};

} // namespace quillon::platform
