/*
 * Turns song files into editor lines plus header values, and editor lines plus header values back
 * into file lines. Opening runs ReadSongFile, which has ReadSongText check, read and decode the
 * file, hands the lines to ReadSongHeaders and measures what remains against the character limit.
 * Writing goes through WriteSongHeaders. Both directions let HeaderKeyOf decide which header a
 * line is, so a line written for one key is read back as that key. The functions keep no state
 * between calls, and a failed open travels back as text in the error field.
 */
#include <song/SongFile.h>

#include <instrument/Sounds.h>
#include <instrument/Tuning.h>
#include <notation/TextUtil.h>
#include <song/EnterTimeSigPresenter.h>

#include <algorithm>
#include <array>

namespace quillon::song
{

namespace
{

// Replacement and insertion run in this order; each inserted line goes above the previous one.
constexpr std::array<std::string_view, 6> kKeyOrder = {kTuningKey, kPatchKey,    kPatchNameKey,
                                                       kTempoKey,  kSigUpperKey, kSigLowerKey};

// Strips spaces and tabs only; other control characters stay. The first search already proved that
// a kept character exists, so the second one cannot fail: for a tab, a space, "120" and a space,
// first is 2, the last kept position is 4 and the length is 3.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
    {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Both bounds are inclusive. Text that is no number and a number out of range give the same empty
// result, so callers choose the fallback with value_or.
std::optional<int> ParseInRange(std::string_view text, int low, int high)
{
    const auto value = notation::ReadIntegerField(text);
    if (!value || *value < low || *value > high)
    {
        return std::nullopt;
    }
    return value;
}

std::string HeaderValue(const SongHeaders& headers, std::string_view key)
{
    if (key == kTuningKey)
    {
        return headers.tuning;
    }
    if (key == kPatchKey)
    {
        return std::to_string(headers.patch);
    }
    if (key == kPatchNameKey)
    {
        return headers.patchName;
    }
    if (key == kTempoKey)
    {
        return std::to_string(headers.tempo);
    }
    if (key == kSigUpperKey)
    {
        return std::to_string(headers.sigUpper);
    }
    // Every key not tested above ends here, so a key added to kKeyOrder needs its own branch or it
    // is written with the lower signature number.
    return std::to_string(headers.sigLower);
}

// The text after the first blank of the line, trimmed; empty when the line has no blank.
std::string_view ValueOf(std::string_view line)
{
    // Only a space ends the key part, not a tab. "*ZTEMPOZ: 96" splits after the colon and gives
    // "96".
    const auto blank = line.find(' ');
    return blank == std::string_view::npos ? std::string_view{} : Trim(line.substr(blank));
}

} // namespace

std::string_view HeaderKeyOf(std::string_view line)
{
    std::string_view first;
    std::size_t firstPos = std::string_view::npos;
    for (const std::string_view key : kKeyOrder)
    {
        const std::size_t pos = line.find(key);
        // A key that is absent has position npos, which is never below firstPos, so it cannot win.
        // With no key in the line, first stays empty.
        if (pos < firstPos)
        {
            first = key;
            firstPos = pos;
        }
    }
    return first;
}

std::string HeaderLine(std::string_view key, std::string_view value)
{
    return "*" + std::string(key) + ": " + std::string(value);
}

std::vector<std::string> WriteSongHeaders(std::vector<std::string> lines,
                                          const SongHeaders& headers)
{
    for (const std::string_view key : kKeyOrder)
    {
        const std::string header = HeaderLine(key, HeaderValue(headers, key));
        bool found = false;
        for (auto& line : lines)
        {
            // There is no break after a match: duplicates of a header are all rewritten with the
            // same value. A line rewritten here starts with "*" and its own key, so a later pass
            // leaves it alone even when its value contains that later key.
            if (HeaderKeyOf(line) == key)
            {
                line = header;
                found = true;
            }
        }
        if (!found)
        {
            // Inserting at the front reverses kKeyOrder: in a song without headers the tuning goes
            // in first and ends up sixth, below the lower signature number.
            lines.insert(lines.begin(), header);
        }
    }
    return lines;
}

std::string ReadHeaders::TimeSignature() const
{
    return FormatTimeSig(sigUpper, sigLower);
}

// Makes one pass per key, taking that key's lines out and closing the gaps in place, so the
// remaining lines keep their order. A field left unset means the key was absent, while a bad value
// gets a fallback.
HeaderReading ReadSongHeaders(std::vector<std::string> lines, const HeaderDefaults& defaults)
{
    // Line numbers of the file, so a warning can name the line the user sees in an editor.
    std::vector<int> lineNumbers(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        lineNumbers[i] = static_cast<int>(i) + 1;
    }

    HeaderReading reading;
    ReadHeaders& headers = reading.headers;
    for (const std::string_view key : kKeyOrder)
    {
        std::optional<std::string> lastLine;
        int lastNumber = 0;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            if (HeaderKeyOf(lines[i]) == key)
            {
                // Overwritten on each match, which makes the last occurrence win; the earlier ones
                // are dropped too.
                lastLine = std::move(lines[i]);
                lastNumber = lineNumbers[i];
                continue;
            }
            // Skips moving a string onto itself, which could lose its text. The numbers move along
            // with their lines so that the two vectors stay parallel.
            if (kept != i)
            {
                lines[kept] = std::move(lines[i]);
                lineNumbers[kept] = lineNumbers[i];
            }
            ++kept;
        }
        lines.resize(kept);
        lineNumbers.resize(kept);

        // This is a view into lastLine, so it is valid only within this pass; anything kept from
        // it must be copied.
        const std::string_view value = lastLine ? ValueOf(*lastLine) : std::string_view{};
        if (key == kTuningKey)
        {
            if (lastLine)
            {
                if (instrument::ParseTuningText(value))
                {
                    headers.tuning = std::string(value);
                }
                else
                {
                    headers.tuning = defaults.tuning;
                    reading.warnings.push_back(
                        "The tuning in line " + std::to_string(lastNumber) +
                        " of the song file, \"" + *lastLine +
                        "\", is not six two-digit numbers from 00 to 60. The tuning " +
                        defaults.tuning + " is used instead.");
                }
            }
        }
        else if (key == kPatchKey)
        {
            if (lastLine)
            {
                headers.patch = ParseInRange(value, 0, 127).value_or(defaults.patch);
            }
        }
        else if (key == kPatchNameKey)
        {
            if (lastLine)
            {
                headers.patchName = instrument::CurrentSoundCaption(value);
            }
        }
        else if (key == kTempoKey)
        {
            if (lastLine)
            {
                // Above the top reads as the top, as a *Tempo line does.
                const auto tempo = notation::ReadIntegerField(value);
                // So 700 gives 500, while 0 or a word gives 120.
                headers.tempo = tempo && *tempo >= 1 ? std::min(*tempo, 500) : 120;
            }
        }
        else if (key == kSigUpperKey)
        {
            // Unlike the fields above, this is set without a lastLine check: a missing key leaves
            // value empty, which ends in the fallback 4.
            headers.sigUpper = ParseInRange(value, kMinSigUpper, kMaxStoredSigUpper).value_or(4);
        }
        else
        {
            const auto lower = notation::ReadIntegerField(value);
            headers.sigLower = lower && SigLowerIndex(*lower) >= 0 ? *lower : 4;
        }
    }
    reading.lines = std::move(lines);
    return reading;
}

std::size_t EditorTextLength(const std::vector<std::string>& lines)
{
    // Counts the breaks between lines: "ab" and "c" give 1 + 2 + 1 = 4. The test for an empty list
    // keeps the unsigned subtraction from wrapping around.
    std::size_t length = lines.empty() ? 0 : lines.size() - 1;
    for (const auto& line : lines)
    {
        length += notation::CharacterCount(line);
    }
    return length;
}

std::string TooLongMessage(std::string_view path, std::size_t limit)
{
    return std::string(path) + " is too long to open: the editor holds at most " +
           std::to_string(limit) + " characters.";
}

std::string NotTextMessage(std::string_view path)
{
    return "Cannot open \"" + std::string(path) +
           "\": it holds NUL bytes, so it is not plain text (UTF-16 text needs its byte-order "
           "mark).";
}

// An empty error means success to the caller, so missingText must hold some text.
SongText ReadSongText(const FileAccess& files, std::string_view path, std::string_view missingText)
{
    if (!files.FileExists(path))
    {
        return {std::string(missingText), {}};
    }
    const auto bytes = files.ReadAll(path);
    if (!bytes)
    {
        return {"Open Failed", {}};
    }
    DecodedText decoded = DecodeText(*bytes);
    // The check runs on decoded lines, not on the raw bytes, because properly marked UTF-16 text
    // has zero bytes in its plain Latin letters.
    for (const std::string& line : decoded.lines)
    {
        if (line.find('\0') != std::string::npos)
        {
            return {NotTextMessage(path), {}};
        }
    }
    return {{}, std::move(decoded)};
}

SongFileContents ReadSongFile(const FileAccess& files, std::string_view path,
                              const HeaderDefaults& defaults, std::size_t characterLimit,
                              std::string_view missingText)
{
    SongFileContents contents;
    SongText read = ReadSongText(files, path,
                                 missingText.empty() ? std::string(path) + " doesn't exist!"
                                                     : std::string(missingText));
    if (!read.error.empty())
    {
        contents.error = std::move(read.error);
        return contents;
    }
    // The limit is the editor's: the header lines, which a save adds, do not count.
    HeaderReading reading = ReadSongHeaders(std::move(read.text.lines), defaults);
    // A text of exactly characterLimit characters is still accepted. A refusal returns before any
    // other field is filled, so header warnings are dropped with it.
    if (characterLimit != 0 && EditorTextLength(reading.lines) > characterLimit)
    {
        contents.error = TooLongMessage(path, characterLimit);
        return contents;
    }
    contents.lines = std::move(reading.lines);
    contents.headers = std::move(reading.headers);
    contents.warnings = std::move(reading.warnings);
    contents.encoding = read.text.encoding;
    return contents;
}

} // namespace quillon::song
