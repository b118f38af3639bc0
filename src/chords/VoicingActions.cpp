#include <chords/VoicingActions.h>

#include <instrument/Tuning.h>
#include <midi/cmpMidiOutput.h>
#include <neck/ResponsiveWait.h>
#include <notation/NoteLine.h>
#include <notation/Prompter.h>
#include <notation/TextEditor.h>
#include <platform/UiPump.h>

#include <algorithm>
#include <vector>

namespace quillon::chords
{

void InsertVoicingLines(notation::TextEditor& editor, std::span<const std::string> lines)
{
    int line = editor.LineCount() == 0 ? 0 : editor.CaretLine();
    editor.BeginUpdate();
    for (const std::string& text : lines)
    {
        editor.InsertLine(line, text);
        ++line;
    }
    editor.EndUpdate();
    editor.SetCaretPosition(editor.LineStart(line));
}

bool CopySelectedVoicings(std::span<const std::string> voicingLines,
                          const std::vector<bool>& selected, bool firstOnly,
                          notation::TextEditor& editor, notation::Prompter& prompter,
                          const std::function<void()>& markModified)
{
    if (voicingLines.empty())
    {
        prompter.Warning("No chords in list");
        return false;
    }
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < voicingLines.size() && i < selected.size(); ++i)
    {
        if (selected[i])
        {
            chosen.push_back(voicingLines[i]);
            if (firstOnly)
            {
                break;
            }
        }
    }
    if (chosen.empty())
    {
        prompter.Warning("No chords selected");
        return false;
    }
    InsertVoicingLines(editor, chosen);
    if (markModified)
    {
        markModified();
    }
    return true;
}

std::string SoundVoicing(const TCurrChordBox& box, const VoicingSound& sound,
                         midi::TMidiOutputPort& port, platform::UiPump& pump,
                         const platform::Clock& clock)
{
    notation::NoteLineContext context;
    context.stringCount = sound.stringCount;
    context.volume = sound.volume;
    notation::TChordDat chord;
    const std::string error = notation::ParseNoteLine(
        context, -1, PlayChordLine(box), notation::DurationUnit::Milliseconds, false, chord);
    if (!error.empty())
    {
        return error;
    }
    const auto channel = static_cast<midi::TChannel>(std::clamp(sound.channel, 0, 15));
    port.SetBankPatch(static_cast<midi::TBankNo>(std::clamp(sound.bank, 0, 127)),
                      static_cast<midi::TPatchNo>(std::clamp(sound.patch, 0, 127)), channel);
    const instrument::TuningIndices offsets = instrument::TuningOffsets(sound.tuning);
    std::vector<std::uint8_t> keys;
    for (int slot = 0; slot < notation::kSlotCount; ++slot)
    {
        const auto index = static_cast<std::size_t>(slot);
        if (chord.Frets[index] < 0 || chord.Notes[index] == notation::kNoNote)
        {
            continue;
        }
        const int note = chord.Notes[index] + offsets[index] + sound.transpose + sound.songKey;
        if (note >= 0 && note <= 127)
        {
            keys.push_back(static_cast<std::uint8_t>(note));
        }
    }
    const auto velocity = static_cast<std::uint8_t>(std::clamp(sound.volume, 1, 127));
    pump.ClearStop();
    for (std::uint8_t key : keys)
    {
        port.NoteOn(channel, key, velocity);
    }
    neck::WaitResponsive(pump, clock, kVoicingSoundMs);
    for (std::uint8_t key : keys)
    {
        port.NoteOff(channel, key, 0);
    }
    return {};
}

} // namespace quillon::chords
