/*
 * Acts on voicings already found: copies chosen lines into the text editor, or sounds one on the
 * tab's MIDI port. A copy filters the lines, inserts them through InsertVoicingLines and marks the
 * tab modified if they stayed in. Sounding passes through the note-line parser first, so the port
 * is not touched for a line it rejects.
 */
#include <chords/VoicingActions.h>

#include <midi/cmpMidiOutput.h>
#include <neck/SoundNotes.h>
#include <notation/NoteLine.h>
#include <notation/Prompter.h>
#include <notation/TextEditor.h>
#include <platform/UiPump.h>
#include <song/TabStorage.h>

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
    // Both sizes bound the loop, so lines past the end of a shorter selected list count as not
    // selected.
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
    // InsertVoicingLines reports nothing back; comparing line counts tells whether the text
    // stayed.
    const int linesBefore = editor.LineCount();
    InsertVoicingLines(editor, chosen);
    if (editor.LineCount() == linesBefore)
    {
        return false; // the editor took the change back (it would pass its limit) and said so
    }
    // Calling an empty std::function would throw.
    if (markModified)
    {
        markModified();
    }
    return true;
}

std::string SoundVoicing(const TCurrChordBox& box, const song::TTabStorage& tab, int songKey,
                         const neck::NoteSounder& sounder)
{
    notation::NoteLineContext context;
    context.stringCount = tab.StringCount();
    context.volume = tab.volume;
    notation::TChordDat chord;
    const std::string error = notation::ParseNoteLine(
        context, -1, PlayChordLine(box), notation::DurationUnit::Milliseconds, false, chord);
    if (!error.empty())
    {
        return error;
    }
    // Clamped to the MIDI ranges before the casts, because a stored value outside them must not
    // reach the port.
    sounder.port.SetBankPatch(static_cast<midi::TBankNo>(std::clamp(tab.bank, 0, 127)),
                              static_cast<midi::TPatchNo>(std::clamp(tab.patch, 0, 127)),
                              static_cast<midi::TChannel>(std::clamp(tab.channel, 0, 15)));
    sounder.pump.ClearStop();
    neck::SoundNotes(sounder, tab, songKey, chord.Notes, -1, -1, true, kVoicingSoundMs);
    return {};
}

} // namespace quillon::chords
