#pragma once

// Long songs for the benchmarks of the line tools and the tablature.

#include <string>
#include <vector>

namespace quillon::bench
{

// lines note lines as a guitarist types them: chords and single notes of mixed lengths, ties,
// two-digit frets and a comment now and then.
inline std::vector<std::string> TypedSong(int lines)
{
    const std::vector<std::string> source = {"G , 3, 2, 0, 0, 0, 3, Q",
                                             "C , x, 3, 2, 0, 1, 0, E",
                                             "D , x, x, 0, 2, 3, 2, E",
                                             "Em , 0, 2, 2, 0, 0, 0, H",
                                             "* verse",
                                             "E , x, x, x, x, x, 12, S",
                                             "E , x, x, x, x, 10, x, S",
                                             "Am , x, 0, 2, 2, 1, 0, .Q",
                                             "F , 1, 3, 3, 2, 1, 1, Q-E"};
    std::vector<std::string> song;
    song.reserve(static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i)
    {
        song.push_back(source[static_cast<std::size_t>(i) % source.size()]);
    }
    return song;
}

} // namespace quillon::bench
