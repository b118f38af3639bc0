// The ASCII tablature of a long song: the columns from the window's lines and the text.

#include <tablature/AsciiTab.h>
#include <tablature/TabColumns.h>
#include <tablature/TabDrawing.h>
#include <tablature/TabPresenter.h>
#include <tablature/TablatureCommand.h>

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <platform/UiPump.h>
#include <tools/BarGrouping.h>
#include <tools/LineTransforms.h>

#include <support/BenchSongs.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using namespace quillon;

// The song grouped by bars as "Tablature..." shows it.
std::vector<std::string> GroupedSong(int lines)
{
    std::vector<std::string> song = bench::TypedSong(lines);
    notation::NoteLineContext context;
    platform::NullUiPump pump;
    // Grouping happens here, ahead of the callers' timing loops, so its cost appears only in
    // TablatureCommand, which runs the whole command.
    song = *tools::GroupLines(song, {context, "0404"}, pump);
    song.emplace_back();
    return song;
}

// Each pass builds the sheet from scratch, so the time covers both steps, the columns from the
// lines and the text from the columns. GraphicTablature builds its columns once instead, so the
// two figures don't measure the same span.
void AsciiTablature(benchmark::State& state, bool durations, tablature::AsciiTabOptions options)
{
    const std::vector<std::string> lines = GroupedSong(static_cast<int>(state.range(0)));
    const notation::NoteLineContext context;
    for (auto _ : state)
    {
        tablature::TabSheet sheet;
        sheet.title = "Long Song";
        sheet.tuningCaption = "E A D G B E";
        sheet.columns = tablature::BuildTabColumns(lines, context);
        sheet.durations = durations;
        const tablature::AsciiTab text = tablature::BuildAsciiTab(sheet, options);
        benchmark::DoNotOptimize(text.lines.data());
    }
    // Counts typed lines, not grouped ones: 10,000 per pass, whatever number of lines grouping
    // leaves.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The whole "Tablature..." command in ASCII mode: every line checked, the lines grouped, the
// window's text built, the editor text put back.
void TablatureCommand(benchmark::State& state)
{
    notation::MemoryEditor editor(bench::TypedSong(static_cast<int>(state.range(0))));
    int tempo = 120;
    notation::NoteLineContext context;
    context.editor = &editor;
    context.tempo = &tempo;
    platform::NullUiPump pump;
    notation::ScriptedPrompter prompter;
    song::ScriptedFileDialogs dialogs;
    song::StdFileAccess files;
    tablature::NullTabView view;
    const tablature::ApproximateFontMetrics fonts;
    platform::MemoryClipboard clipboard;
    tablature::TabPresenter presenter(view, prompter, dialogs, files, clipboard, nullptr, fonts);
    tablature::TabOptions options;
    tools::NullLineToolsWindow window;
    for (auto _ : state)
    {
        // The callback gets the lines from the command and opens them in the presenter. It
        // captures by reference, which holds because the presenter, context and options are
        // declared outside the loop. One editor and one presenter serve all passes, so each pass
        // starts from the text the previous one left.
        tablature::Tablature1Click(
            {context, "0404", pump, prompter, window},
            [&](const std::vector<std::string>& lines) {
                presenter.Open({lines, context, "242424242424", "/songs/Long Song.qvg", {}},
                               options);
            });
        benchmark::DoNotOptimize(presenter.Screen().memoLines.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The screen drawing and the printed pages of the same song.
void GraphicTablature(benchmark::State& state)
{
    // Lines and columns are prepared once; only drawing and paging are timed.
    const std::vector<std::string> lines = GroupedSong(static_cast<int>(state.range(0)));
    tablature::TabSheet sheet;
    sheet.title = "Long Song";
    sheet.columns = tablature::BuildTabColumns(lines, notation::NoteLineContext{});
    const tablature::ApproximateFontMetrics fonts;
    // The 300 here must match the last value given to PrintPages below, so that text is measured
    // at the scale the pages are laid out in.
    const tablature::ApproximateFontMetrics printerFonts(300);
    for (auto _ : state)
    {
        // The width of 1000 goes to both the metrics and the drawing and has to stay the same in
        // both; the height follows from the bar count.
        const tablature::TabDrawing screen =
            tablature::DrawTab(sheet, tablature::ScreenMetrics(1000), fonts, 1000,
                               tablature::PaintBoxHeight(sheet.columns.barCount));
        const auto pages = tablature::PrintPages(sheet, {2244, 3271, 300}, printerFonts);
        benchmark::DoNotOptimize(screen.items.data());
        benchmark::DoNotOptimize(pages.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(GraphicTablature)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(TablatureCommand)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AsciiTablature, Classic, true, {})->Arg(10000)->Unit(benchmark::kMillisecond);
// The commas inside the braces split the options into several macro arguments; this works because
// BENCHMARK_CAPTURE is variadic and joins them again. Both captures pass true for durations and
// differ only in the options.
BENCHMARK_CAPTURE(AsciiTablature, NamesWidth80, true, {.chordNames = true, .widthLimit = 80})
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace
