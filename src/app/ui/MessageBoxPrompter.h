#pragma once

#include <notation/Prompter.h>

#include <QString>

class QWidget;

namespace quillon::app::ui
{

// The Prompter seam as modal message boxes over a parent window, captioned with the
// application's title.
class MessageBoxPrompter final : public notation::Prompter
{
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : m_parent(parent) {}

    void SetParent(QWidget* parent) { m_parent = parent; }
    // The boxes' caption: the application's title.
    void SetCaption(QString caption) { m_caption = std::move(caption); }
    const QString& Caption() const { return m_caption; }

    void Warning(std::string_view text) override;
    void Error(std::string_view text) override;
    void Information(std::string_view text) override;
    // The detail stands under the message in the box's smaller informative text.
    void WarningWithDetail(std::string_view text, std::string_view detail) override;
    void ErrorWithDetail(std::string_view text, std::string_view detail) override;
    notation::PromptAnswer AskYesNo(std::string_view text) override;
    notation::PromptAnswer AskYesNoCancel(std::string_view text) override;

    // The message text as a message box shows it: '\r' becomes a line break.
    static QString DisplayText(std::string_view text);

private:
    void ShowWithDetail(bool error, std::string_view text, std::string_view detail);

    QWidget* m_parent;
    QString m_caption = QStringLiteral("Quillon Music Software");
};

} // namespace quillon::app::ui
