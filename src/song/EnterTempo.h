#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::song
{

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

// The rules of the tempo dialog. The dialog forwards each event and then shows Text() in its
// edit and RestoreCaption() on its restore button. The edit's text is the state: it may hold
// anything between key presses ("0", "1234"), and Ok() turns it into a tempo 1..500.
class EnterTempo
{
public:
    // The dialog opens on the song's tempo, which the restore button keeps.
    void Show(int songTempo);

    const std::string& Text() const { return m_text; }
    const std::string& RestoreCaption() const { return m_restoreCaption; }

    // Only the digits and Backspace ('\b') may be typed.
    static bool AcceptsKey(char key);
    // The edit's text changed: a non-zero number loses its leading zeros ("0500" -> "500").
    void TextChanged(std::string_view text);
    // After every key release: more than three characters become "500", nothing becomes "1".
    void KeyReleased();
    // The up-down control: up while below 500, down while at least 2.
    void StepUp();
    void StepDown();

    void Half();
    void Double();
    // A single click on a preset shows its tempo; a double click also accepts it.
    void PresetClick(int tempo);
    int PresetDoubleClick(int tempo);
    void Restore();

    // The tempo OK returns: the text as a number, at most 500, and at least 1.
    int Ok() const;

    // The text as a number, -1 when it is not one.
    int Value() const;

private:
    std::string m_text;
    std::string m_restoreCaption;
};

// What the caller applies after the dialog: the returned tempo when it differs from the song's.
std::optional<int> TempoToApply(std::optional<int> dialogResult, int songTempo);

} // namespace quillon::song
