// What the program's core does for one keystroke in the editor, as the main window calls it: the
// tab marked modified, the editor's background and status panels refreshed, the caret line's
// audition parsed, the line's start tick kept and, when the caret changes lines, the line's bar,
// beat and time. Near the end of a 200-line song and of a song at the editor's limit; the two
// should cost the same.
#include <app/core/CaretAudition.h>
#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <sequencing/LinePosition.h>
#include <song/FileAccess.h>
#include <song/FileDialogs.h>
#include <song/RecordingSongView.h>
#include <song/SongDocument.h>
#include <support/BenchSongs.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using namespace quillon;

// Lines as a guitarist types them up to just under the editor's limit, or lineCount of them when
// that comes first.
std::vector<std::string> SongLines(int lineCount)
{
    std::vector<std::string> song;
    std::size_t characters = 0;
    for (std::string& line : bench::TypedSong(lineCount < 0 ? 10000 : lineCount))
    {
        if (characters + line.size() + 1 > song::kEditorCharacterLimit)
        {
            break;
        }
        characters += line.size() + 1;
        song.push_back(std::move(line));
    }
    return song;
}

struct CoreRig
{
    explicit CoreRig(int lineCount) : document({editor, view, prompter, files, dialogs}, "/tmp")
    {
        document.CreateTabs();
        document.ShowTab(1);
        document.NewSong(false);
        editor.SetLines(SongLines(lineCount));
        ticks.Assign(editor.Lines());
        line = editor.LineCount() - 2;
        editor.SetCaretPosition(editor.LineStart(line) +
                                static_cast<int>(editor.Line(line).size()));
        caretLine = line;
    }

    // The window's handlers after the editor replaced lines first..first+removed-1 by added lines.
    void AfterKeystroke(int first, int removed, int added)
    {
        document.MarkModified();
        std::vector<std::string> changed;
        for (int i = first; i < first + added; ++i)
        {
            changed.push_back(editor.Line(i));
        }
        ticks.Replace(first, removed, changed);
        document.UpdateEditorBackground();
        document.RefreshEditorPanels();
        document.RefreshEditorPanels();
        if (editor.CaretLine() != caretLine)
        {
            caretLine = editor.CaretLine();
            benchmark::DoNotOptimize(
                ticks.Position(caretLine, document.TimeSignature(), document.Tempo()));
        }
        const song::TTabStorage& tab = document.Current();
        benchmark::DoNotOptimize(app::AuditionCaretLine(document.NoteContext(),
                                                        editor.Line(editor.CaretLine()), false,
                                                        tab.tuning, tab.transpose, 0));
        view.calls.clear();
    }

    void TypeAtCaret(const std::string& text)
    {
        const int caret = editor.CaretPosition();
        editor.ReplaceLine(line, editor.Line(line) + text);
        editor.SetCaretPosition(caret + static_cast<int>(text.size()));
        AfterKeystroke(line, 1, 1);
    }
    void BackspaceAtLineEnd()
    {
        const int caret = editor.CaretPosition();
        std::string text = editor.Line(line);
        text.pop_back();
        editor.ReplaceLine(line, text);
        editor.SetCaretPosition(caret - 1);
        AfterKeystroke(line, 1, 1);
    }
    void Enter()
    {
        editor.InsertLine(line + 1, "");
        editor.SetCaretPosition(editor.LineStart(line + 1));
        AfterKeystroke(line, 1, 2);
    }
    void BackspaceAtLineStart()
    {
        editor.DeleteLine(line + 1);
        editor.SetCaretPosition(editor.LineStart(line) +
                                static_cast<int>(editor.Line(line).size()));
        AfterKeystroke(line, 2, 1);
    }

    notation::MemoryEditor editor;
    song::RecordingSongView view;
    notation::ScriptedPrompter prompter;
    song::StdFileAccess files;
    song::ScriptedFileDialogs dialogs;
    song::SongDocument document;
    sequencing::LineStarts ticks;
    int line = 0;
    int caretLine = 0;
};

void Counters(benchmark::State& state, const CoreRig& rig)
{
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["lines"] = rig.editor.LineCount();
    state.counters["characters"] = rig.editor.TextLength();
}

// Arg: the song's note lines; -1 fills the editor to its limit.
void BM_CoreTypeACharacter(benchmark::State& state)
{
    CoreRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        rig.TypeAtCaret("x");
        rig.BackspaceAtLineEnd();
    }
    Counters(state, rig);
}
BENCHMARK(BM_CoreTypeACharacter)->Arg(200)->Arg(-1)->Unit(benchmark::kMicrosecond);

void BM_CoreEnterANewLine(benchmark::State& state)
{
    CoreRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        rig.Enter();
        rig.BackspaceAtLineStart();
    }
    Counters(state, rig);
}
BENCHMARK(BM_CoreEnterANewLine)->Arg(200)->Arg(-1)->Unit(benchmark::kMicrosecond);

} // namespace
