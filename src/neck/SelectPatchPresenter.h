#pragma once

#include <notation/DialogView.h>
#include <notation/NoteLineContext.h>

#include <string>
#include <string_view>

namespace quillon::midi
{
class TMidiOutputPort;
}
namespace quillon::platform
{
class UiPump;
class Clock;
} // namespace quillon::platform
namespace quillon::song
{
struct TTabStorage;
}

namespace quillon::neck
{

using notation::DialogResult;

// Everything the sound dialog shows that changes. The 128 sound labels and the sixteen headings
// are fixed (the instrument's sound tables); only the instruction line names the tab.
struct SelectPatchScreen
{
    // 'Double-click an instrument to use for the "Guitar" sound'.
    std::string instructions;

    bool operator==(const SelectPatchScreen&) const = default;
};

using SelectPatchView = notation::DialogView<SelectPatchScreen>;

// The rules of the sound dialog: a click previews a sound, a double click makes it the tab's
// sound, a Shift-click inserts an "*Instrument " line into the editor, Esc closes without change.
// Previews go to channel 0 (MIDI channel 1) through the main window's free-standing port.
//
// The port, pump and clock outlive the presenter; the tab and the editor context given to Open
// must stay valid until the dialog closes.
class SelectPatchPresenter
{
public:
    // Milliseconds a preview note sounds.
    static constexpr int kPreviewMs = 250;

    SelectPatchPresenter(SelectPatchView& view, midi::TMidiOutputPort& port, platform::UiPump& pump,
                         const platform::Clock& clock);

    // Called when the dialog is about to be shown for the tab. context is where an
    // "*Instrument " line goes (its editor) and how the tab is marked modified.
    void Open(song::TTabStorage& tab, notation::NoteLineContext context);

    // program 0-127; other numbers are ignored.
    void LabelClicked(int program);
    void LabelDoubleClicked(int program);
    // Shift with the left or the right mouse button.
    void LabelShiftClicked(int program);
    void EscapePressed();
    void CloseClicked();

    // Whether the tab's sound differs from the one it had when the dialog opened; the caller then
    // marks the tab modified.
    bool SoundChanged() const;

private:
    void Preview(int program);

    SelectPatchView& m_view;
    midi::TMidiOutputPort& m_port;
    platform::UiPump& m_pump;
    const platform::Clock& m_clock;
    song::TTabStorage* m_tab = nullptr;
    notation::NoteLineContext m_context;
    int m_soundAtOpen = -1;
};

} // namespace quillon::neck
