#pragma once

#include <song/FileAccess.h>
#include <song/TextEncoding.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::song
{

// The six header keys of a song file. A line that contains a key's text anywhere is that header.
inline constexpr std::string_view kSigLowerKey = "ZSIGLOWERZ";
inline constexpr std::string_view kSigUpperKey = "ZSIGUPPERZ";
inline constexpr std::string_view kTempoKey = "ZTEMPOZ";
inline constexpr std::string_view kPatchNameKey = "ZPATCHNAMEZ";
inline constexpr std::string_view kPatchKey = "ZPATCHZ";
inline constexpr std::string_view kTuningKey = "ZTUNINGZ";

// The editor's limit on the length of its text; the window refuses longer files.
inline constexpr std::size_t kEditorCharacterLimit = 128000;

// What the six header lines carry.
struct SongHeaders
{
    int sigUpper = 4;
    int sigLower = 4;
    int tempo = 120;
    std::string patchName;
    int patch = 24;
    std::string tuning = "242424242424";

    bool operator==(const SongHeaders&) const = default;
};

// The key a line is the header of: the key whose text begins first in it, so that a header whose
// value holds another key's text ("*ZPATCHNAMEZ: ZTEMPOZ") stays its own key's line. Empty when
// the line holds no key.
std::string_view HeaderKeyOf(std::string_view line);

// The header line of one key: "*ZTEMPOZ: " followed by the value.
std::string HeaderLine(std::string_view key, std::string_view value);

// The lines written to a song file: the editor lines with every line that contains a key
// replaced in place by that key's header line; keys no line holds are inserted at the top, so a
// new song starts ZSIGLOWERZ, ZSIGUPPERZ, ZTEMPOZ, ZPATCHNAMEZ, ZPATCHZ, ZTUNINGZ.
std::vector<std::string> WriteSongHeaders(std::vector<std::string> lines,
                                          const SongHeaders& headers);

// The values a song file's headers fall back to: the tab kind's sound and tuning.
struct HeaderDefaults
{
    int patch = 24;
    std::string tuning = "242424242424";
};

// The header lines read from a song file's lines. Each field is set only when its key occurs
// (the last occurrence wins); the time signature always has a value.
struct ReadHeaders
{
    std::optional<std::string> tuning{}; // twelve digits; an invalid value is repaired
    std::optional<int> patch{};          // 0-127
    std::optional<std::string> patchName{};
    std::optional<int> tempo{}; // 1-500
    int sigUpper = 4;           // 1-99
    int sigLower = 4;           // 1, 2, 4, ..., 64
    // FormatTimeSig of the two numbers, "0404".
    std::string TimeSignature() const;

    bool operator==(const ReadHeaders&) const = default;
};

struct HeaderReading
{
    std::vector<std::string> lines; // the lines without any header line
    ReadHeaders headers;
    std::vector<std::string> warnings; // texts to show, in order

    bool operator==(const HeaderReading&) const = default;
};

// Reads and removes every header line. The value of a header is the text after the line's first
// blank, trimmed. A patch that is not a number in its range reads as the default patch; a tempo
// above 500 reads as 500, one that is not a number of at least 1 as 120; a signature number that
// is not a number in its range reads as 4; a tuning that is not
// six two-digit indices 00-60 is replaced by the default tuning with a warning naming the line.
HeaderReading ReadSongHeaders(std::vector<std::string> lines, const HeaderDefaults& defaults);

// The text shown when a file is longer than the editor takes.
std::string TooLongMessage(std::string_view path, std::size_t limit);
// The text shown when a file holds NUL bytes, which no song text holds.
std::string NotTextMessage(std::string_view path);

// A file's text as opening reads it.
struct SongText
{
    std::string error; // empty on success; else the text to show and text is empty
    DecodedText text;
};

// Reads and decodes path. The error is missingText when there is no file, "Open Failed" when it
// cannot be read and NotTextMessage when it holds NUL bytes (binary data, or UTF-16 without its
// byte-order mark).
SongText ReadSongText(const FileAccess& files, std::string_view path, std::string_view missingText);

// A song file as opening reads it.
struct SongFileContents
{
    std::string error; // empty on success; else the text to show and nothing else is set
    std::vector<std::string> lines; // the tab's lines, header lines removed
    ReadHeaders headers;
    std::vector<std::string> warnings;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Reads path through files as ReadSongText does (missingText empty: path + " doesn't exist!"),
// reads its headers and refuses it with TooLongMessage when the lines left for the editor are
// longer than characterLimit characters (0 = no limit).
SongFileContents ReadSongFile(const FileAccess& files, std::string_view path,
                              const HeaderDefaults& defaults, std::size_t characterLimit = 0,
                              std::string_view missingText = {});

// The length in characters of the text the lines make in the editor (one break between lines).
std::size_t EditorTextLength(const std::vector<std::string>& lines);

} // namespace quillon::song
