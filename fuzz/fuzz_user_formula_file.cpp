// Feeds arbitrary bytes to the reader of the user chord-formula file, then looks every chord type
// it yields up and resolves its formulas, and runs a small search of each kind on the first.

#include <chords/ChordFormulas.h>
#include <chords/PlayableShapes.h>
#include <chords/UserFormulaFile.h>
#include <chords/VoicingSearch.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillon::chords;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const UserFormulaFile file = ParseUserFormulaText(text);
    // Every kept line is a formula line; a file with skipped lines says so.
    if ((file.status == FormulaFileStatus::PartlyRead) == file.notes.empty())
    {
        std::abort();
    }
    const std::vector<std::string> list = BuildFormulaList(file.lines);
    const std::string_view root = RootSpellings()[size % RootSpellings().size()];
    for (std::size_t i = 0; i < file.lines.size() && i < 4; ++i)
    {
        const auto parts = ParseFormulaLine(file.lines[i]);
        if (!parts)
        {
            std::abort();
        }
        FormulaMessages messages;
        const auto formulas = FindFormulas(list, parts->longName, root, &messages);
        if (formulas.empty())
        {
            std::abort(); // the line itself always matches its own long name
        }
        for (const TCFormula& formula : formulas)
        {
            if (formula.ToneCount < 1 || formula.ToneCount > kMaxFormulaTones)
            {
                std::abort();
            }
        }
        if (i > 0)
        {
            continue; // one search per input keeps the runs quick
        }
        ChordSearchRequest request;
        request.Root = std::string(root);
        request.ChordType = parts->longName;
        request.Position = std::to_string(size % 12);
        request.FingerReach = 1 + static_cast<int>(i);
        request.StringCount = 3 + static_cast<int>(size % 4);
        const auto orderings = ToneOrderings(request, list);
        if (orderings.size() > static_cast<std::size_t>(kMaxOrderings))
        {
            std::abort();
        }
        const ChordSearchResult greedy = SearchChords(request, list, "242424242424", " Q");
        const ChordSearchResult playable =
            SearchPlayableShapes(request, list, "222424242222", " Q");
        if (greedy.voicingLines.size() != greedy.keyLines.size() ||
            playable.voicingLines.size() != playable.keyLines.size())
        {
            std::abort();
        }
    }
    return 0;
}
