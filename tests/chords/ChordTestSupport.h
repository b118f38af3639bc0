#pragma once

// What the chord tests share: a stored key line's frets and tone names, lowest string first.

#include <chords/ChordChart.h>

#include <string>
#include <vector>

namespace quillon::chords
{

inline std::vector<int> KeyFrets(const std::string& keyLine, int strings = 6)
{
    const TCurrChordBox box = ReadKeyLine(keyLine, "242424242424", strings, 4, 0);
    std::vector<int> frets;
    for (int s = 0; s < strings; ++s)
    {
        frets.push_back(box.SlotFrets[static_cast<std::size_t>(5 - s)]);
    }
    return frets;
}

inline std::vector<std::string> KeyTones(const std::string& keyLine, int strings = 6)
{
    const TCurrChordBox box = ReadKeyLine(keyLine, "242424242424", strings, 4, 0);
    return {box.StringTones.begin(), box.StringTones.begin() + strings};
}

} // namespace quillon::chords
