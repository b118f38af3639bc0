/*
 * Loads a song file into a one-tab session and builds that session into MIDI data without a
 * window. LoadSongFile puts the text in both the tab and the editor, and BuildSongFile must run
 * after it because BuildSongTracks reads the editor text back first. What the build would show on
 * screen is collected from the prompter and returned as plain strings.
 */
#include <sequencing/SongFileBuild.h>

#include <instrument/InstrumentKinds.h>
#include <notation/ScriptedPrompter.h>
#include <song/SongFile.h>

#include <algorithm>

namespace quillon::sequencing
{

std::string LoadSongFile(const song::FileAccess& files, std::string_view path,
                         SongFileSession& session)
{
    // Throws when the session's song has no tab.
    TabSource& tab = session.song.tabs.at(0).source;
    if (const instrument::KindInfo* kind = instrument::FindKind("GUITAR"))
    {
        const instrument::KindInstance instance = instrument::GetKindInstance(kind->kind, 1);
        tab.caption = instance.tabName;
        tab.kindName = std::string(kind->kindName);
        tab.stringCount = kind->highestStringIndex + 1;
        tab.tuning = std::string(kind->defaultTuning);
        tab.patch = instance.patch;
        tab.channel = instance.channel;
    }
    if (!files.FileExists(path))
    {
        return "Cannot read the song file \"" + std::string(path) + "\".";
    }
    // The kind's patch and tuning, set above, are the header defaults, so the tab must be filled
    // before this call.
    song::SongFileContents contents = song::ReadSongFile(
        files, path, song::HeaderDefaults{.patch = tab.patch, .tuning = tab.tuning});
    // On an error the editor and the tab's lines stay as they were, but the tab's sound settings
    // have already been replaced.
    if (!contents.error.empty())
    {
        return contents.error;
    }
    const song::ReadHeaders& headers = contents.headers;
    if (headers.tuning)
    {
        tab.tuning = *headers.tuning;
    }
    if (headers.patch)
    {
        tab.patch = *headers.patch;
    }
    if (headers.tempo)
    {
        session.song.tempo = *headers.tempo;
    }
    session.song.timeSignature = headers.TimeSignature();
    session.warnings = std::move(contents.warnings);
    // Copied before the next statement moves the lines into the editor.
    session.song.tabs[0].lines = contents.lines;
    session.editor.SetLines(std::move(contents.lines));
    return {};
}

SongFileBuild BuildSongFile(SongFileSession& session, midi::TMidiData& data,
                            const PlaySettings& settings)
{
    notation::ScriptedPrompter prompter;
    NullSequencingView view;
    TrackBuildContext context{.song = session.song,
                              .midiData = data,
                              .prompter = prompter,
                              .view = view,
                              .trackOutputs = nullptr,
                              .settings = settings};
    SongFileBuild build;
    build.result = BuildSongTracks(context);
    build.fullTracks = context.fullTracks;
    for (const auto& shown : prompter.Messages())
    {
        // Text and detail become separate entries, so one shown message can add two.
        build.messages.push_back(shown.text);
        if (!shown.detail.empty())
        {
            build.messages.push_back(shown.detail);
        }
    }
    return build;
}

std::string OneLineMessage(std::string text)
{
    // Each character is replaced singly, so "\r\n" becomes two blanks and the length is unchanged.
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

} // namespace quillon::sequencing
