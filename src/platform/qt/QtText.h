#pragma once

#include <QString>

#include <string_view>

namespace quillon::platform
{

// The program's UTF-8 text as a QString. A view need not end in a null byte, so its length is
// passed along.
inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace quillon::platform
