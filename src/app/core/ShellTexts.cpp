/*
 * Small text helpers for the program's shell: they shape paths, the command line, menu captions
 * and panel texts, and decide whether a dropped file is accepted. They share no state and return
 * new strings or a plain yes or no.
 */
#include <app/core/ShellTexts.h>

#include <notation/TextUtil.h>

#include <algorithm>
#include <array>

namespace quillon::app
{
namespace
{

// The result is a view into text, so it must not outlive it. Text of blanks only gives an empty
// view.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
    {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::string FileNameWithoutFolder(std::string_view path)
{
    // A path without a slash is returned whole; one that ends in a slash gives an empty name.
    const auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string JoinCommandLine(std::span<const std::string> parameters)
{
    constexpr std::size_t kMaxParameters = 20;
    std::string joined;
    const std::size_t count = std::min(parameters.size(), kMaxParameters);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i > 0)
        {
            joined += ' ';
        }
        joined += parameters[i];
    }
    // Empty parameters at either end leave stray blanks after joining: "" and "a" give " a", which
    // is trimmed to "a".
    return std::string(Trimmed(joined));
}

bool AcceptsDroppedFile(std::string_view path, std::string_view tabExtension, bool exists,
                        bool playing)
{
    if (!exists || playing)
    {
        return false;
    }
    const std::string name = FileNameWithoutFolder(path);
    // The folder is cut off first, so the dot in "my.songs/tune" is not taken for the start of an
    // extension.
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos)
    {
        return false;
    }
    // The dot is left out of the comparison, so tabExtension must come without one.
    return notation::EqualsNoCase(std::string_view(name).substr(dot + 1), tabExtension);
}

std::string RecentMenuCaption(std::string_view path)
{
    std::string caption;
    for (const char c : path)
    {
        caption += c;
        // "R&B" becomes "R&&B".
        if (c == '&')
        {
            caption += '&';
        }
    }
    return caption;
}

std::string InsertPanelText(bool overwrite)
{
    return overwrite ? "Overwrite" : "Insert";
}

std::string NoteNameForPanel(std::string_view noteName)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kSharps{{
        {"C#", "Db/C#"},
        {"D#", "Eb/D#"},
        {"F#", "Gb/F#"},
        {"G#", "Ab/G#"},
        {"A#", "Bb/A#"},
    }};
    for (const auto& [sharp, both] : kSharps)
    {
        // Only the first two characters are compared and the rest is carried over: "C#4" gives
        // "Db/C#4". Names shorter than two characters match no entry.
        if (noteName.substr(0, 2) == sharp)
        {
            return std::string(both) + std::string(noteName.substr(2));
        }
    }
    return std::string(noteName);
}

} // namespace quillon::app
