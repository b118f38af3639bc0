#pragma once

#include <atomic>
#include <functional>
#include <utility>

namespace quillon::platform
{

// Long loops on the UI thread call ProcessEvents() so pending window messages run (the window
// stays responsive, the Stop button and the Escape key work) and check StopRequested() after it.
// The stop request is set by the UI (a button, the Escape key) and cleared by whoever starts a
// loop.
class UiPump
{
public:
    virtual ~UiPump() = default;

    // Lets pending window messages run.
    virtual void ProcessEvents() = 0;

    void RequestStop() { m_stop.store(true); }
    void ClearStop() { m_stop.store(false); }
    bool StopRequested() const { return m_stop.load(); }

private:
    std::atomic<bool> m_stop{false};
};

// Runs nothing: for code that has no window.
class NullUiPump : public UiPump
{
public:
    void ProcessEvents() override {}
};

// Calls a hook on every ProcessEvents(), so a test can act in the middle of a loop (raise the stop
// request after the third pass, edit the text, ...).
class HookUiPump : public UiPump
{
public:
    using Hook = std::function<void(HookUiPump&)>;

    HookUiPump() = default;
    explicit HookUiPump(Hook hook) : m_hook(std::move(hook)) {}

    void SetHook(Hook hook) { m_hook = std::move(hook); }
    void ProcessEvents() override
    {
        ++m_calls;
        if (m_hook)
        {
            m_hook(*this);
        }
    }
    int Calls() const { return m_calls; }

private:
    Hook m_hook;
    int m_calls = 0;
};

} // namespace quillon::platform
