// Feeds arbitrary bytes to everything opening and playing a song file does: decoding, the editor's
// limit, the header lines, every line through the parser, the tracks built plain and with the
// metronome and a count-in, the MIDI file written to memory, every line's position, and a save
// read back again, which must give the same lines and values.

#include <midi/cmpMidiData.h>
#include <instrument/InstrumentKinds.h>
#include <notation/NoteLine.h>
#include <sequencing/LinePosition.h>
#include <sequencing/SongFileBuild.h>
#include <song/MemoryFileAccess.h>
#include <song/SongFile.h>
#include <song/TextEncoding.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using namespace quillon;

constexpr std::string_view kPath = "/songs/song.qvg";
constexpr std::string_view kSavedPath = "/songs/saved.qvg";

// What the song document holds after opening: the guitar tab's defaults where a header is missing.
song::SongHeaders DocumentValues(const song::ReadHeaders& read, const instrument::KindInstance& guitar,
                                 std::string_view defaultTuning)
{
    return song::SongHeaders{
        .sigUpper = read.sigUpper,
        .sigLower = read.sigLower,
        .tempo = read.tempo.value_or(120),
        .patchName = read.patchName.value_or(guitar.patchName),
        .patch = read.patch.value_or(guitar.patch),
        .tuning = read.tuning.value_or(std::string(defaultTuning)),
    };
}

void Check(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const instrument::KindInfo* kind = instrument::FindKind("GUITAR");
    Check(kind != nullptr);
    const instrument::KindInstance guitar = instrument::GetKindInstance(kind->kind, 1);
    const song::HeaderDefaults defaults{guitar.patch, std::string(kind->defaultTuning)};

    song::MemoryFileAccess files;
    files.Put(kPath, bytes);
    const song::SongFileContents opened =
        song::ReadSongFile(files, kPath, defaults, song::kEditorCharacterLimit);
    if (!opened.error.empty())
    {
        return 0; // refused with a message, as the window refuses it
    }

    // Every line through the parser, as the window's line checks do.
    int tempo = opened.headers.tempo.value_or(120);
    notation::NoteLineContext context;
    context.kindName = std::string(kind->kindName);
    context.caption = guitar.tabName;
    context.stringCount = kind->highestStringIndex + 1;
    context.tempo = &tempo;
    for (const std::string& line : opened.lines)
    {
        notation::TChordDat chord;
        (void)notation::ParseNoteLine(context, -1, line, notation::DurationUnit::Ticks, false,
                                      chord);
    }

    // Playing: the tracks built plain and with the metronome and a count-in, each written as a
    // MIDI file, and every line's position after the build.
    sequencing::SongFileSession session;
    Check(sequencing::LoadSongFile(files, kPath, session).empty());
    Check(session.song.tabs[0].lines == opened.lines);
    const sequencing::PlaySettings settings[] = {
        {},
        {.metronome = true,
         .countIn = true,
         .countInBars = std::to_string(1 + static_cast<int>(size % 8))},
    };
    for (const sequencing::PlaySettings& play : settings)
    {
        midi::TMidiData midiData;
        const sequencing::SongFileBuild build = sequencing::BuildSongFile(session, midiData, play);
        if (build.result == sequencing::kBuildSucceeded)
        {
            std::ostringstream file;
            midiData.SaveToStream(file);
            Check(file.str().rfind("MThd", 0) == 0);
        }
        const auto positions = sequencing::GetLinePositions(
            midiData, session.song.timeSignature, session.song.tabs[0].lines, session.song.tempo);
        Check(positions.size() == session.song.tabs[0].lines.size());
    }

    // The window's kept line starts: a line taken out and put back leaves them as counted afresh.
    {
        const std::vector<std::string>& lines = session.song.tabs[0].lines;
        sequencing::LineStarts kept;
        sequencing::LineStarts fresh;
        kept.Assign(lines);
        fresh.Assign(lines);
        const int count = static_cast<int>(lines.size());
        const int k = count > 0 ? static_cast<int>(size % lines.size()) : 0;
        if (count > 0)
        {
            kept.Replace(k, 1, {});
            kept.Replace(k, 0, std::span<const std::string>(lines).subspan(k, 1));
        }
        for (const int i : {k, k + 1, count})
        {
            Check(kept.StartTick(i) == fresh.StartTick(i));
        }
        Check(kept.Position(count, session.song.timeSignature, session.song.tempo) ==
              fresh.Position(count, session.song.timeSignature, session.song.tempo));
    }

    // Saving and opening again changes nothing.
    const song::SongHeaders values =
        DocumentValues(opened.headers, guitar, kind->defaultTuning);
    const std::vector<std::string> written = song::WriteSongHeaders(opened.lines, values);
    const song::EncodedText encoded = song::EncodeText(written, opened.encoding);
    Check(song::DecodeText(encoded.bytes).lines == written);
    Check(files.WriteAll(kSavedPath, encoded.bytes).empty());
    const song::SongFileContents reopened =
        song::ReadSongFile(files, kSavedPath, defaults, song::kEditorCharacterLimit);
    Check(reopened.error.empty());
    Check(reopened.lines == opened.lines);
    Check(DocumentValues(reopened.headers, guitar, kind->defaultTuning) == values);
    Check(reopened.warnings.empty());
    return 0;
}
