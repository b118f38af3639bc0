/*
 * Hands documents and program starts to the desktop through Qt, and reads and sets the
 * application's clipboard. Both QtShell methods return an empty string on success and otherwise a
 * sentence that names what failed.
 */
#include <platform/qt/QtShell.h>

#include <platform/qt/QtText.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace quillon::platform
{

std::string QtShell::OpenDocument(std::string_view pathOrAddress)
{
    const QString text = ToQString(pathOrAddress);
    // A file that exists is a file, whatever it looks like; anything else must be an address.
    const QUrl url = QFileInfo::exists(text)
                         ? QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath())
                         : QUrl(text, QUrl::StrictMode);
    // Strict parsing makes a malformed address invalid. A mistyped path such as notes.txt parses
    // but has no scheme, so it is turned away here too.
    if (!url.isValid() || url.scheme().isEmpty())
    {
        return "\"" + std::string(pathOrAddress) + "\" is neither a file nor an address.";
    }
    if (!QDesktopServices::openUrl(url))
    {
        return "No program could open \"" + std::string(pathOrAddress) + "\".";
    }
    return {};
}

std::string QtShell::StartProgram(const ProgramCall& call)
{
    const QString program = ToQString(call.program);
    // findExecutable searches PATH for a bare name; the second test accepts a path to an
    // executable file.
    if (QStandardPaths::findExecutable(program).isEmpty() && !QFileInfo(program).isExecutable())
    {
        return "The program \"" + call.program + "\" was not found.";
    }
    QStringList arguments;
    for (const std::string& argument : call.arguments)
    {
        arguments.push_back(ToQString(argument));
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A detached program outlives this local QProcess, so only the start itself can be reported.
    if (!process.startDetached())
    {
        return "The program \"" + call.program +
               "\" could not be started: " + process.errorString().toStdString();
    }
    return {};
}

void QtClipboard::SetText(std::string_view text)
{
    QGuiApplication::clipboard()->setText(ToQString(text));
}

std::string QtClipboard::Text() const
{
    return QGuiApplication::clipboard()->text().toStdString();
}

} // namespace quillon::platform
