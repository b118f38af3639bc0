#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon::song
{
class FileAccess;
}

namespace quillon::chords
{

// The user's own chord types, one formula line each, read once from the working folder.
inline constexpr std::string_view kUserFormulaFileName = "User_Chord_Formulas.txt";

enum class FormulaFileStatus
{
    Missing,    // no file: nothing to add, nothing to say
    Read,       // every line that is not blank is a formula line
    PartlyRead, // some lines were skipped; notes says which and why
    Unreadable, // the file is there but could not be read
};

struct UserFormulaFile
{
    FormulaFileStatus status = FormulaFileStatus::Missing;
    std::vector<std::string> lines; // the usable lines, in file order, as they stand
    std::vector<std::string> notes; // one sentence per skipped line (or for an unreadable file)

    bool operator==(const UserFormulaFile&) const = default;
};

// Reads the file's text: lines end with LF, CR LF or CR; a UTF-8 byte-order mark is dropped.
// Blank lines are passed over without a word; a line without two commas, or with more degrees
// than a formula holds, is skipped with a note naming its line number.
UserFormulaFile ParseUserFormulaText(std::string_view text);
// The file kUserFormulaFileName in folder (empty: the current folder), read through files.
UserFormulaFile ReadUserFormulaFile(const song::FileAccess& files, std::string_view folder);
// The calculator's formula list: the built-in lines, then the usable lines of the user file in
// folder; notes says what of the file was skipped.
struct FormulaListLoad
{
    std::vector<std::string> list;
    std::vector<std::string> notes;
};
FormulaListLoad LoadFormulaList(const song::FileAccess& files, std::string_view folder);

} // namespace quillon::chords
