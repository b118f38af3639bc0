/*
 * Applies a duration code picked for one occasion to lines of the editor. Both entry points end in
 * PickAndApply; only the menu's insists on a selection first.
 */
#include <tools/TemporaryDuration.h>

#include <neck/NoteValues.h>

namespace quillon::tools
{

namespace
{

// The picker's code goes to the lines once; the current duration code stays as it is.
void PickAndApply(const notation::NoteLineContext& context,
                  const TemporaryDurationServices& services)
{
    const std::optional<std::string> code =
        services.picker.PickOneTimeDuration(kTemporaryDurationCaption);
    // Cancel leaves here before the tool run starts, so no line changes and the tab is not marked
    // modified.
    if (!code)
    {
        return;
    }
    {
        // The enclosing block ends the run before the tab is marked and the editor gets the focus.
        const ToolRun run(services.window, *context.editor, services.pump);
        neck::RewriteLineDurations(context, *code, services.pump, services.prompter);
    }
    if (context.markModified)
    {
        context.markModified();
    }
    context.editor->SetFocus();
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
    PickAndApply(context, services);
}

void TemporaryDurationGesture(const notation::NoteLineContext& context,
                              const TemporaryDurationServices& services)
{
    PickAndApply(context, services);
}

} // namespace quillon::tools
