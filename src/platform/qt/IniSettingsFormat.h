#pragma once

// The settings file where the settings live in a file (everywhere but the Windows registry and the
// macOS preferences): the text of Qt's INI format, read and written here so that a write that
// fails is seen. Qt's own INI writer buffers the file and does not count the failure to write out
// its last block (a full disk): the settings file would be replaced by an empty or cut one. The
// writer here flushes and checks before QSettings swaps the new file in, and otherwise leaves
// the old file as it was.

#include <QByteArray>
#include <QSettings>
#include <QString>

class QIODevice;

namespace quillon::platform
{

// The format, registered with QSettings on first use; files end in ".conf", as Qt's own do.
QSettings::Format IniSettingsFormat();

// The text of a settings map as Qt's INI format writes it: sections in name order, "[General]"
// for keys without a section, keys and values escaped as Qt escapes them.
QByteArray EncodeIniSettings(const QSettings::SettingsMap& map);
// Reads INI text as Qt's INI format reads it; ok becomes false for lines that are neither a
// section, a key and value nor a comment (they are skipped).
QSettings::SettingsMap DecodeIniSettings(const QByteArray& text, bool* ok = nullptr);

// The platform's reason for the last write of a settings file that failed on this thread, empty
// when none did.
QString LastIniWriteError();
void ClearIniWriteError();

} // namespace quillon::platform
