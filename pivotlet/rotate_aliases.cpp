/*
 * Carries one command from its menu call to its closing note. It looks up the editor's functions,
 * refuses the physical view or an incomplete editor, asks for confirmation, gathers the pages and
 * hands them to RotatePages with a RotationRun that keeps the counts and the report. The early
 * returns come before the run is made, so a refused or cancelled command leaves an existing report
 * alone.
 */
#include "rotate_aliases.h"

#include <vector>

#include "pivotlet_texts.h"
#include "rotate_pages.h"

namespace pivotlet {
namespace {

using vaultlib::DboPage;

constexpr int kPhysicalViewKind = 1;

// The wait cursor of the editor, shown while the command runs (also over its boxes).
class WaitCursor {
  public:
    explicit WaitCursor(EditorApplication& application) : application_(application) {
        application_.BeginWaitCursor();
    }
    ~WaitCursor() {
        // An exception that left a destructor would end the process, so a failing editor call is
        // swallowed here.
        try {
            application_.EndWaitCursor();
        } catch (...) {
        }
    }
    // A copy would end the same wait cursor a second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    EditorApplication& application_;
};

// The name of the editor function (or object) that the command cannot go without, when the
// editor does not export it; nullptr when everything is there.
const char* MissingHostFunction(const CommandContext& context, CommandKind command) {
    // Just the selection function that this command uses is required; the page command runs
    // without the one for pages, and the other way round.
    const bool designCommand = command == CommandKind::kDesignManager;
    if (context.application == nullptr) {
        return kGetEditorApplicationName;
    }
    if (designCommand && context.getNextSelectedPage == nullptr) {
        return kGetNextSelectedPageName;
    }
    if (!designCommand && context.getNextSelectedObject == nullptr) {
        return kGetNextSelectedObjectName;
    }
    return nullptr;
}

// Every page of every schematic, each schematic's pages in its page-name list order.
std::vector<DboPage*> AllPages(vaultlib::DboDesign& design) {
    std::vector<DboPage*> pages;
    vaultlib::DboState state;
    vaultlib::DboLibViewsIter views(&design);
    while (vaultlib::DboView* view = views.NextView(state)) {
        // Views that are not schematics give null here and are skipped.
        auto* schematic = dynamic_cast<vaultlib::DboSchematic*>(view);
        if (schematic == nullptr) {
            continue;
        }
        vaultlib::DboSchematicPagesIter schematicPages(schematic);
        while (DboPage* page = schematicPages.NextPage(state)) {
            pages.push_back(page);
        }
    }
    return pages;
}

std::vector<DboPage*> SelectedPages(const CommandContext& context, vaultlib::DboDesign& design) {
    std::vector<DboPage*> pages;
    // The editor keeps its place in this variable from call to call, starting at 0, until it
    // returns null.
    int cursor = 0;
    while (DboPage* page = context.getNextSelectedPage(&design, cursor)) {
        pages.push_back(page);
    }
    return pages.empty() ? AllPages(design) : pages;
}

}  // namespace

void RotateAliases(CommandContext& context, CommandKind command, vaultlib::DboDesign* design,
                   int viewKind, DboPage* page, int physicalView) {
    // Comes first because even the refusal below beeps through the application object found here,
    // which may still be null at that point.
    FindHostFunctions(context);
    if (physicalView != 0 || viewKind == kPhysicalViewKind) {
        if (context.application != nullptr) {
            context.application->MessageBeep(kSimpleBeep);
        }
        context.Log(texts::kPhysicalView);
        return;
    }
    if (const char* missing = MissingHostFunction(context, command)) {
        context.Log(Format(texts::kHostFunctionMissing, missing));
        return;
    }
    EditorApplication& application = *context.application;
    // Begun after the refusals, so they show no wait cursor; its destructor covers Cancel and
    // exceptions.
    WaitCursor waitCursor(application);

    std::vector<DboPage*> pages;
    if (design != nullptr) {
        if (application.MessageBox(texts::kConfirmDesign, kMbOkCancel) != kIdOk) {
            return;
        }
        context.Log(texts::kSettingUp);
        pages = SelectedPages(context, *design);
    } else if (page != nullptr) {
        if (application.MessageBox(texts::kConfirmPage, kMbOkCancel) != kIdOk) {
            return;
        }
        pages.push_back(page);
    }

    context.Log(texts::kBanner);
    RotationRun run(context);
    RotatePages(run, pages, design != nullptr ? PageMode::kDesign : PageMode::kPage);
    context.Log(texts::kComplete);
    application.MessageBeep(kSimpleBeep);
    application.MessageBox(texts::kSeeSessionLog, kMbOk);
    // Called after the note, so the two counts follow the completion message in the log.
    run.End();
}

}  // namespace pivotlet
