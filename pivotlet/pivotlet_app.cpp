// The plug-in's application object and its seven exports.
#include "pivotlet.h"
#include "pivotlet_texts.h"
#include "rotate_aliases.h"

namespace pivotlet {
namespace {

// The one application object of the library, made when the library is loaded. It holds
// the state of the command that runs: one command runs at a time, on the editor's thread.
class PivotletApp {
  public:
    CommandContext& StartCommand(SessionLogCallback sessionLog) {
        command_ = CommandContext{.sessionLog = sessionLog};
        return command_;
    }

  private:
    CommandContext command_;
};

PivotletApp theApp;

int EntryData(const texts::MenuEntry& entry, int entryIndex, CString& exportName, CString& menuText,
              CString& accelerator) {
    if (entryIndex != 0) {
        exportName = texts::kNoSuchEntry;
        return 1;
    }
    exportName = entry.exportName;
    menuText = entry.menuText;
    accelerator = entry.accelerator;
    return 0;
}

}  // namespace
}  // namespace pivotlet

using pivotlet::CString;

#define PIVOTLET_EXPORT extern "C" __attribute__((visibility("default")))

PIVOTLET_EXPORT int GetDatabaseVersion() {
    return pivotlet::texts::kDatabaseVersion;
}

PIVOTLET_EXPORT int GetDesignManagerEntries() {
    return 1;
}

// The page editor's count is the same function as the Design Manager's.
PIVOTLET_EXPORT int GetSchematicPageEntries() __attribute__((alias("GetDesignManagerEntries")));

PIVOTLET_EXPORT int GetDesignManagerEntryData(int entryIndex, CString& exportName,
                                              CString& menuText, CString& accelerator) {
    return pivotlet::EntryData(pivotlet::texts::kDesignManagerEntry, entryIndex, exportName,
                               menuText, accelerator);
}

PIVOTLET_EXPORT int GetSchematicPageEntryData(int entryIndex, CString& exportName,
                                              CString& menuText, CString& accelerator) {
    return pivotlet::EntryData(pivotlet::texts::kSchematicPageEntry, entryIndex, exportName,
                               menuText, accelerator);
}

PIVOTLET_EXPORT void RotateDesignAliases(vaultlib::DboDesign* design,
                                         pivotlet::SessionLogCallback sessionLog, int viewKind) {
    pivotlet::CommandContext& context = pivotlet::theApp.StartCommand(sessionLog);
    pivotlet::RotateAliases(context, pivotlet::CommandKind::kDesignManager, design, viewKind,
                            nullptr, 0);
}

PIVOTLET_EXPORT void RotatePageAliases(vaultlib::DboPage* page,
                                       pivotlet::SessionLogCallback sessionLog, int physicalView) {
    pivotlet::CommandContext& context = pivotlet::theApp.StartCommand(sessionLog);
    pivotlet::RotateAliases(context, pivotlet::CommandKind::kPageEditor, nullptr, 0, page,
                            physicalView);
}
