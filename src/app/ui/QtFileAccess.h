#pragma once

#include <song/FileAccess.h>
#include <song/FileDialogs.h>

#include <QString>

class QWidget;

namespace quillon::app::ui
{

// The song files' access through Qt: QSaveFile writes the new content beside the old file and
// swaps it in only when every byte is written, flushed and synced, so a failed save (a full disk
// included) leaves the old file intact, byte for byte. Targets are refused as song::WriteRefusal
// says, as the command line refuses them.
class QtFileAccess final : public song::FileAccess
{
public:
    bool FileExists(std::string_view path) const override;
    bool FolderExists(std::string_view path) const override;
    std::optional<std::string> ReadAll(std::string_view path) const override;
    std::string WriteAll(std::string_view path, std::string_view bytes) override;
    std::string RemoveFile(std::string_view path) override;
    std::vector<std::string> FilesIn(std::string_view folder) const override;
    std::string MakeFolder(std::string_view path) override;
};

// The open and save dialogs as Qt file dialogs over a parent window.
class QtFileDialogs final : public song::FileDialogs
{
public:
    explicit QtFileDialogs(QWidget* parent) : m_parent(parent) {}
    std::string AskOpenPath(const song::FileDialogRequest& request) override;
    std::string AskSavePath(const song::FileDialogRequest& request) override;

    // A type-list entry as Qt's dialog takes it, "Description (*.a *.b)": the description's own
    // list of patterns, if it ends with one, gives way to the filter's patterns, so the entry
    // reads "Quillon Guitar files (*.qvg)" and not "... (*.qvg ) (*.qvg)".
    static QString NameFilter(const song::FileFilter& filter);

private:
    std::string Ask(const song::FileDialogRequest& request, bool save);
    QWidget* m_parent;
};

} // namespace quillon::app::ui
