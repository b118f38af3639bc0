#pragma once

#include <string>
#include <vector>

namespace quillon::song
{

// One entry of a file dialog's type list: "Text files (*.txt)" showing the files "*.txt".
struct FileFilter
{
    std::string description;
    std::string pattern;

    bool operator==(const FileFilter&) const = default;
};

// What a file dialog starts with.
struct FileDialogRequest
{
    std::string fileName;         // proposed name, may be a full path or empty
    std::string startFolder;      // empty: the dialog's own choice
    std::string defaultExtension; // without the dot; added when the user types none
    std::vector<FileFilter> filters;
    bool askBeforeOverwrite = false; // save dialogs: confirm replacing an existing file
    bool hideReadOnly = false;       // no "open read-only" box
    std::string title = {};          // the dialog's caption; empty: its usual one

    bool operator==(const FileDialogRequest&) const = default;
};

// The open and save dialogs. Each returns the chosen full path (UTF-8), empty on Cancel.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    virtual std::string AskOpenPath(const FileDialogRequest& request) = 0;
    virtual std::string AskSavePath(const FileDialogRequest& request) = 0;
};

// FileDialogs for tests: records every request and answers from a queue (Cancel when empty).
class ScriptedFileDialogs : public FileDialogs
{
public:
    void Answer(std::string path) { m_answers.push_back(std::move(path)); }

    std::string AskOpenPath(const FileDialogRequest& request) override
    {
        m_openRequests.push_back(request);
        return Next();
    }
    std::string AskSavePath(const FileDialogRequest& request) override
    {
        m_saveRequests.push_back(request);
        return Next();
    }

    const std::vector<FileDialogRequest>& OpenRequests() const { return m_openRequests; }
    const std::vector<FileDialogRequest>& SaveRequests() const { return m_saveRequests; }

private:
    std::string Next()
    {
        if (m_answers.empty())
        {
            return {};
        }
        std::string answer = std::move(m_answers.front());
        m_answers.erase(m_answers.begin());
        return answer;
    }

    std::vector<std::string> m_answers;
    std::vector<FileDialogRequest> m_openRequests;
    std::vector<FileDialogRequest> m_saveRequests;
};

} // namespace quillon::song
