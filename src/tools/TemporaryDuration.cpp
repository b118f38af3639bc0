#include <tools/TemporaryDuration.h>

#include <notation/LineRewrite.h>
#include <sequencing/PlaybackControl.h>

namespace quillon::tools
{

namespace
{

void PickAndApply(const notation::NoteLineContext& context, std::string_view caption,
                  const TemporaryDurationServices& services)
{
    if (const std::optional<std::string> code = services.picker.PickOneTimeDuration(caption))
    {
        ApplyOneTimeDuration(context, *code, services);
    }
}

} // namespace

void TemporaryDurationForSelection(const notation::NoteLineContext& context,
                                   const TemporaryDurationServices& services)
{
    if (!HasSelection(*context.editor))
    {
        services.prompter.Information(kNoNotesForDuration);
        return;
    }
    PickAndApply(context, kTemporaryDurationCaption, services);
}

void TemporaryDurationGesture(const notation::NoteLineContext& context,
                              const TemporaryDurationServices& services)
{
    PickAndApply(context, kTemporaryDurationCaption, services);
}

void TemporaryDurationFromLabel(const notation::NoteLineContext& context,
                                const TemporaryDurationServices& services)
{
    if (context.editor->LineCount() == 0 || context.editor->TextLength() == 0)
    {
        services.prompter.Information(sequencing::kEnterMusicFirst);
        return;
    }
    PickAndApply(context, kSingleClickDurationCaption, services);
}

void ApplyOneTimeDuration(const notation::NoteLineContext& context, std::string_view code,
                          const TemporaryDurationServices& services)
{
    notation::TextEditor& editor = *context.editor;
    if (context.markModified)
    {
        context.markModified();
    }
    if (editor.LineCount() == 0)
    {
        return;
    }
    const LineRange range = SelectedLines(editor);
    {
        ToolRun run(services.window, editor, services.pump);
        for (int line = range.first; line <= range.last; ++line)
        {
            if (line > range.first && StopAsked(services.pump, services.prompter))
            {
                break;
            }
            if (const auto text = notation::LineWithDuration(context, editor.Line(line), code))
            {
                editor.ReplaceLine(line, *text);
            }
        }
    }
    SelectWholeLines(editor, range);
    editor.SetFocus();
}

} // namespace quillon::tools
