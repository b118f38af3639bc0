#pragma once

#include <notation/Prompter.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillon::notation
{

// A Prompter for tests: records every message shown and answers questions from a queue.
// A question with no queued answer throws std::logic_error, so a test that did not expect the
// question fails loudly.
class ScriptedPrompter : public Prompter
{
public:
    struct Shown
    {
        PromptKind kind = PromptKind::Information;
        std::string text;
        std::string detail = {}; // shown under the text (WarningWithDetail, ErrorWithDetail)

        bool operator==(const Shown&) const = default;
    };

    // Queues the answer to the next question.
    void Answer(PromptAnswer answer) { m_answers.push_back(answer); }

    void Warning(std::string_view text) override { Record(PromptKind::Warning, text); }
    void Error(std::string_view text) override { Record(PromptKind::Error, text); }
    void Information(std::string_view text) override { Record(PromptKind::Information, text); }
    void WarningWithDetail(std::string_view text, std::string_view detail) override
    {
        Record(PromptKind::Warning, text, detail);
    }
    void ErrorWithDetail(std::string_view text, std::string_view detail) override
    {
        Record(PromptKind::Error, text, detail);
    }
    PromptAnswer AskYesNo(std::string_view text) override
    {
        Record(PromptKind::YesNo, text);
        return NextAnswer(text);
    }
    PromptAnswer AskYesNoCancel(std::string_view text) override
    {
        Record(PromptKind::YesNoCancel, text);
        return NextAnswer(text);
    }

    const std::vector<Shown>& Messages() const { return m_shown; }
    // Text of the last message, empty when none was shown.
    std::string LastText() const { return m_shown.empty() ? std::string() : m_shown.back().text; }
    std::size_t PendingAnswers() const { return m_answers.size(); }
    void Clear()
    {
        m_shown.clear();
        m_answers.clear();
    }

private:
    void Record(PromptKind kind, std::string_view text, std::string_view detail = {})
    {
        m_shown.push_back(Shown{kind, std::string(text), std::string(detail)});
    }
    PromptAnswer NextAnswer(std::string_view text)
    {
        if (m_answers.empty())
        {
            throw std::logic_error("ScriptedPrompter: no answer queued for: " + std::string(text));
        }
        const PromptAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    std::vector<Shown> m_shown;
    std::deque<PromptAnswer> m_answers;
};

} // namespace quillon::notation
