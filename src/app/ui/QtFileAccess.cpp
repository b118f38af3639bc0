/*
 * Gives the song code its file access and file dialogs through Qt, turning string paths into
 * QString and back. Methods that change the disk return an empty string on success and the reason
 * otherwise, while a failed read gives nullopt. Saving writes a temporary file that replaces the
 * target at the final commit. Both dialog calls share one routine, which returns an empty path
 * when the user cancels.
 */
#include <app/ui/QtFileAccess.h>

#include <platform/qt/QtText.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace quillon::app::ui
{

using platform::ToQString;

bool QtFileAccess::FileExists(std::string_view path) const
{
    const QFileInfo info(ToQString(path));
    return !path.empty() && info.exists() && info.isFile();
}

bool QtFileAccess::FolderExists(std::string_view path) const
{
    const QFileInfo info(ToQString(path));
    return !path.empty() && info.exists() && info.isDir();
}

// An existing but empty file gives an empty string; nullopt means that it could not be opened or
// read.
std::optional<std::string> QtFileAccess::ReadAll(std::string_view path) const
{
    QFile file(ToQString(path));
    if (!file.open(QIODevice::ReadOnly))
    {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got before an error, so only the error state tells a cut read
    // from a whole one.
    if (file.error() != QFileDevice::NoError)
    {
        return std::nullopt;
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string QtFileAccess::WriteAll(std::string_view path, std::string_view bytes)
{
    // This comes before the file is opened, so a refused target is not touched.
    if (std::string refusal = song::WriteRefusal(path); !refusal.empty())
    {
        return refusal;
    }
    QSaveFile file(ToQString(path));
    // Unbuffered, so every write reaches the system while it is checked here. Buffered, the last
    // block waits in Qt's buffer, and commit() does not count a failure to write it out (a full
    // disk): the empty or cut temporary file would replace the old file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    {
        return file.errorString().toStdString();
    }
    const auto failed = [&file]
    {
        const std::string error = file.errorString().toStdString();
        // Once cancelled, the temporary file is dropped with the QSaveFile and the target stays as
        // it was.
        file.cancelWriting();
        return error;
    };
    // A write the disk takes only in part comes back short without a reason; the next one
    // meets the full disk and says so.
    const char* data = bytes.data();
    qint64 left = static_cast<qint64>(bytes.size());
    // With 10 bytes to write and 6 taken, data moves on by 6 and 4 are left for the next round. A
    // write of 0 counts as a failure, or the loop would never end. Empty input skips the loop and
    // commits an empty file.
    while (left > 0)
    {
        const qint64 written = file.write(data, left);
        if (written <= 0)
        {
            return failed();
        }
        data += written;
        left -= written;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError)
    {
        return failed();
    }
    if (!file.commit())
    {
        return file.errorString().toStdString();
    }
    return {};
}

// A file that is already gone counts as removed.
std::string QtFileAccess::RemoveFile(std::string_view path)
{
    QFile file(ToQString(path));
    if (!file.exists() || file.remove())
    {
        return {};
    }
    return file.errorString().toStdString();
}

// Hidden files are listed, subfolders are not; the paths are absolute and in name order.
std::vector<std::string> QtFileAccess::FilesIn(std::string_view folder) const
{
    std::vector<std::string> paths;
    const QDir dir(ToQString(folder));
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
    {
        paths.push_back(info.absoluteFilePath().toStdString());
    }
    return paths;
}

std::string QtFileAccess::MakeFolder(std::string_view path)
{
    // Qt's mkpath gives no reason; the standard library's does.
    return song::StdFileAccess().MakeFolder(path);
}

std::string QtFileDialogs::AskOpenPath(const song::FileDialogRequest& request)
{
    return Ask(request, false);
}

std::string QtFileDialogs::AskSavePath(const song::FileDialogRequest& request)
{
    return Ask(request, true);
}

QString QtFileDialogs::NameFilter(const song::FileFilter& filter)
{
    QString description = ToQString(filter.description).trimmed();
    if (description.endsWith(')'))
    {
        // A parenthesis at position 0 is left alone, since cutting there would leave no
        // description.
        if (const auto open = description.lastIndexOf('('); open > 0)
        {
            description = description.left(open).trimmed();
        }
    }
    // "*.a; *.b" becomes "*.a *.b": simplified() folds the two spaces around the old semicolon
    // into one.
    QString patterns = ToQString(filter.pattern);
    patterns.replace(';', ' ');
    return description + " (" + patterns.simplified() + ")";
}

std::string QtFileDialogs::Ask(const song::FileDialogRequest& request, bool save)
{
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.title.empty())
    {
        dialog.setWindowTitle(ToQString(request.title));
    }
    QStringList filters;
    for (const song::FileFilter& filter : request.filters)
    {
        filters.push_back(NameFilter(filter));
    }
    if (!filters.isEmpty())
    {
        dialog.setNameFilters(filters);
    }
    if (!request.defaultExtension.empty())
    {
        dialog.setDefaultSuffix(ToQString(request.defaultExtension));
    }
    if (!request.askBeforeOverwrite)
    {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!request.startFolder.empty() && QFileInfo(ToQString(request.startFolder)).isDir())
    {
        dialog.setDirectory(ToQString(request.startFolder));
    }
    if (!request.fileName.empty())
    {
        // This follows the start folder, so the existing folder of an absolute proposed name wins
        // over it.
        const QFileInfo proposed(ToQString(request.fileName));
        if (proposed.isAbsolute() && proposed.dir().exists())
        {
            dialog.setDirectory(proposed.dir());
        }
        dialog.selectFile(proposed.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    {
        return {};
    }
    return dialog.selectedFiles().front().toStdString();
}

} // namespace quillon::app::ui
