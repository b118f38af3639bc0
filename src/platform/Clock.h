#pragma once

#include <cstdint>

namespace quillon::platform
{

// A monotonic millisecond clock. The player measures elapsed time with it on every timer callback;
// tests replace it with FakeClock so scheduling can be checked to the millisecond.
class Clock
{
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary fixed origin; never decreases.
    virtual std::int64_t NowMs() const = 0;
};

// The system's steady clock. Thread-safe; one shared instance is enough for the whole program.
class SteadyClock final : public Clock
{
public:
    std::int64_t NowMs() const override;

    // Microseconds on the same origin, for timing measurements finer than the player's unit.
    static std::int64_t NowUs();
};

// A clock that moves only when told to. Not thread-safe: for tests that drive a FakeTimer.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(std::int64_t startMs = 0) : m_now(startMs) {}

    std::int64_t NowMs() const override { return m_now; }
    // deltaMs >= 0.
    void Advance(std::int64_t deltaMs) { m_now += deltaMs; }

private:
    std::int64_t m_now;
};

} // namespace quillon::platform
