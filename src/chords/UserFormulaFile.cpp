/*
 * Turns the user's formula file into the lines and notes the calculator starts with.
 * LoadFormulaList asks ReadUserFormulaFile for the file, which hands the text to
 * ParseUserFormulaText. Trouble does not end the load: a bad line or an unreadable file becomes a
 * note, and the list is built from whatever lines remain.
 */
#include <chords/UserFormulaFile.h>

#include <chords/ChordFormulas.h>
#include <notation/TextUtil.h>
#include <song/FileAccess.h>

namespace quillon::chords
{

namespace
{

// Long lines are quoted only in part, so the note stays readable in a message box.
constexpr std::size_t kQuotedCharacters = 40;

std::string Quoted(std::string_view line)
{
    // Trimmed before cutting, so the size check below sees a real cut and not just blanks that
    // were dropped.
    line = notation::Trim(line);
    std::string text(notation::CutToCharacters(line, kQuotedCharacters));
    if (text.size() < line.size())
    {
        text += "...";
    }
    return "\"" + text + "\"";
}

std::string SkipNote(std::size_t lineNumber, std::string_view line, FormulaLineStatus status)
{
    std::string note = std::string(kUserFormulaFileName) + ", line " + std::to_string(lineNumber) +
                       ": " + Quoted(line) + " was skipped: ";
    if (status == FormulaLineStatus::TooManyDegrees)
    {
        note += "a chord type can have at most " + std::to_string(kMaxFormulaTones) + " degrees.";
    }
    else
    {
        note += "a chord type needs a long name, a short name and its degrees, separated by "
                "commas (\"minor 7, m7, 1-b3-5-b7\").";
    }
    return note;
}

} // namespace

UserFormulaFile ParseUserFormulaText(std::string_view text)
{
    // Left in place, the mark would become part of the first line's long name.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    {
        text.remove_prefix(kByteOrderMark.size());
    }
    UserFormulaFile file;
    file.status = FormulaFileStatus::Read;
    FormulaLineParts parts;
    std::size_t lineNumber = 0;
    while (!text.empty())
    {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        // Blank and skipped lines count too, so the number in a note matches what a text editor
        // shows.
        ++lineNumber;
        if (end == std::string_view::npos)
        {
            text = {};
        }
        else
        {
            // CR LF is taken as one line end: "a\r\nb" drops three characters and leaves "b".
            // Taken as two, it would add an empty line and shift the later numbers.
            const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            text.remove_prefix(end + (crLf ? 2 : 1));
        }
        const FormulaLineStatus status = CheckFormulaLine(line, parts);
        if (status == FormulaLineStatus::Ok)
        {
            file.lines.emplace_back(line);
        }
        else if (status != FormulaLineStatus::Blank)
        {
            file.notes.push_back(SkipNote(lineNumber, line, status));
            file.status = FormulaFileStatus::PartlyRead;
        }
    }
    return file;
}

UserFormulaFile ReadUserFormulaFile(const song::FileAccess& files, std::string_view folder)
{
    std::string path(folder);
    // An empty folder gets no separator, since "/" in front of the name would point at the root
    // folder.
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
    {
        path += '/';
    }
    path += kUserFormulaFileName;
    // Asked before reading, so that an absent file stays silent while a failed read gives a note.
    if (!files.FileExists(path))
    {
        return {};
    }
    const std::optional<std::string> text = files.ReadAll(path);
    if (!text)
    {
        UserFormulaFile file;
        file.status = FormulaFileStatus::Unreadable;
        file.notes.push_back(std::string(kUserFormulaFileName) +
                             " could not be read; only the built-in chord types are available.");
        return file;
    }
    return ParseUserFormulaText(*text);
}

FormulaListLoad LoadFormulaList(const song::FileAccess& files, std::string_view folder)
{
    UserFormulaFile file = ReadUserFormulaFile(files, folder);
    return {BuildFormulaList(file.lines), std::move(file.notes)};
}

} // namespace quillon::chords
