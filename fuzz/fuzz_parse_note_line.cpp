// Feeds arbitrary bytes to the note-line parser, the duration reader and the command readers.
// The first byte picks the string count, the unit and whether errors are shown in an editor.

#include <notation/CommandLines.h>
#include <notation/Durations.h>
#include <notation/MemoryEditor.h>
#include <notation/NoteLine.h>
#include <notation/TextUtil.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillon::notation;
    if (size == 0)
    {
        return 0;
    }
    const std::uint8_t mode = data[0];
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);

    MemoryEditor editor({line, "C, x, 3, 2, 0, 1, 0, Q"});
    int tempo = (mode & 0x40) ? 0 : 1 + (mode % 300);
    NoteLineContext context;
    context.stringCount = 3 + (mode & 3);
    context.tempo = &tempo;
    context.editor = &editor;
    const DurationUnit unit = (mode & 4) ? DurationUnit::Milliseconds : DurationUnit::Ticks;
    const bool showErrors = (mode & 8) != 0;

    TChordDat chord;
    const std::string error =
        ParseNoteLine(context, (mode & 16) ? 0 : -1, (mode & 16) ? std::string_view() : line, unit,
                      showErrors, chord);
    // Limits count characters; a character never takes more than four bytes.
    if (CharacterCount(chord.Name) > kMaxStarLineNameLength ||
        chord.Name.size() > 4 * kMaxStarLineNameLength ||
        CharacterCount(chord.Duration) > kMaxLineDurationLength ||
        chord.Duration.size() > 4 * kMaxLineDurationLength)
    {
        std::abort();
    }
    if (error.empty() && !IsStarLine(line) && !chord.Name.empty() && chord.Name != " ")
    {
        // A line that parses rebuilds into a line that parses to the same frets.
        TChordDat again;
        if (!ParseNoteLine(context, -1, BuildNoteLine(chord, context.stringCount), unit, false,
                           again)
                 .empty() ||
            again.Frets != chord.Frets)
        {
            std::abort();
        }
    }

    const int length = DurationValue(line, unit, tempo);
    if (length < 0)
    {
        std::abort();
    }
    TStringOrKeyDat field;
    (void)CheckFretField(line, field, context);
    (void)GetLineField(line, mode % 9);
    (void)GetLineDuration(line);
    (void)TempoArgument(context, std::string_view(line));
    (void)InstrumentArgument(context, std::string_view(line));
    (void)BalanceArgument(context, std::string_view(line));
    (void)IsCommandLine(line, "VOLUME");
    return 0;
}
