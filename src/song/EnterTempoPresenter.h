#pragma once

#include <notation/DialogView.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::song
{

using notation::DialogResult;

inline constexpr int kMinTempo = 1;
inline constexpr int kMaxTempo = 500;

// A named tempo of the tempo dialog: two labels sharing one tempo.
struct TempoPreset
{
    std::string_view name;
    std::string_view description;
    int tempo = 0; // beats per minute
};

inline constexpr std::array<TempoPreset, 9> kTempoPresets{{
    {"Larghissimo", "40 - Extremely Slow", 40},
    {"Larghetto", "50 - Very Slow", 50},
    {"Adagio", "60 - Slow", 60},
    {"Andante", "80 - Some quickness", 80},
    {"Moderato", "90 - Moderate", 90},
    {"Allegretto", "100 - Lively", 100},
    {"Allegro", "120 - Quick and lively", 120},
    {"Presto", "160 - Very quick", 160},
    {"Prestissimo", "200 - Extremely Quick", 200},
}};

// Everything the tempo dialog shows.
struct EnterTempoScreen
{
    std::string text;           // EditTempo
    std::string restoreCaption; // BitBtnRestoreSongTempo: the tempo at opening

    bool operator==(const EnterTempoScreen&) const = default;
};

using EnterTempoView = notation::DialogView<EnterTempoScreen>;

// The rules of the tempo dialog. The edit's text is the state: it may hold anything between key
// presses ("0", "1234"), and OK turns it into a tempo 1..500.
class EnterTempoPresenter
{
public:
    explicit EnterTempoPresenter(EnterTempoView& view) : m_view(view) {}

    // The dialog opens on the song's tempo, which the restore button keeps.
    void Open(int songTempo);

    // Only the digits and Backspace ('\b') may be typed.
    static bool AcceptsKey(char key);
    // The edit's text changed: a non-zero number loses its leading zeros ("0500" -> "500").
    void TextChanged(std::string_view text);
    // A key was released in the edit, which now holds text: more than three characters become
    // "500", nothing becomes "1".
    void KeyReleased(std::string_view text);
    // The up-down control and the arrow keys: up while below 500, down while at least 2.
    void UpClicked();
    void DownClicked();

    void HalfClicked();
    void DoubleClicked();
    // A single click on a preset shows its tempo; a double click also accepts it.
    void PresetClicked(int tempo);
    void PresetDoubleClicked(int tempo);
    void RestoreClicked();
    void OkClicked();
    void CancelClicked();

    const EnterTempoScreen& Screen() const { return m_screen; }
    // The tempo OK would return now: the text as a number, at most 500, and at least 1.
    int TempoOnOk() const;
    // The tempo of the last OK.
    int ChosenTempo() const { return m_chosen; }

private:
    // The text as a number, -1 when it is not one.
    int Value() const;
    void Show(std::string text);

    EnterTempoView& m_view;
    EnterTempoScreen m_screen;
    int m_chosen = 120;
};

// What the caller applies after the dialog: the returned tempo when it differs from the song's.
std::optional<int> TempoToApply(std::optional<int> dialogResult, int songTempo);

} // namespace quillon::song
