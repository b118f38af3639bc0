#pragma once

#include <string>
#include <string_view>

namespace quillon::platform
{

// The system clipboard's text. Text is UTF-8; a line break is '\n'.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    virtual void SetText(std::string_view text) = 0;
    virtual std::string Text() const = 0;
};

// A clipboard of its own, for tests and programs without a window.
class MemoryClipboard final : public Clipboard
{
public:
    void SetText(std::string_view text) override { m_text = std::string(text); }
    std::string Text() const override { return m_text; }

private:
    std::string m_text;
};

} // namespace quillon::platform
