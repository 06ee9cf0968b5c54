/*
 * Holds the wording of menus, boxes, log and report as constants. Some are sent as they stand;
 * those with placeholders are printf-style patterns that the command code fills through Format, so
 * the number, order and types of the arguments there must follow a change here. The tests compare
 * the resulting texts character by character.
 */
#pragma once
// Every text that pivotlet sends to the editor or writes to its report.

#include "pivotlet.h"

namespace pivotlet::texts {

// The pointers refer to string literals, which live as long as the library, so an entry can be
// passed around without owning its text.
struct MenuEntry {
    const char* exportName;
    const char* menuText;
    const char* accelerator;
};

inline constexpr int kDatabaseVersion = 5;
// The export name must match the function defined in pivotlet_app.cpp; no compiler check ties the
// two together. The key after the tab in the menu text repeats the accelerator.
inline constexpr MenuEntry kDesignManagerEntry = {
    .exportName = "RotateDesignAliases", .menuText = "Rotate Aliases\tF9", .accelerator = "F9"};
inline constexpr MenuEntry kSchematicPageEntry = {
    .exportName = "RotatePageAliases", .menuText = "Rotate Aliases\tF9", .accelerator = "F9"};
inline constexpr const char* kNoSuchEntry = "ERROR--";

inline constexpr const char* kPhysicalView =
    "ERROR: Cannot perform edits while in the physical view";
inline constexpr const char* kHostFunctionMissing = "ERROR:Host function '%s' not found";
inline constexpr const char* kConfirmDesign =
    "All aliases, port names, and off page connector names placed at 270 degrees on the "
    "selected pages will be rotated to 90 degrees.";
inline constexpr const char* kConfirmPage =
    "All selected aliases, port names, and off page connector names placed at 270 degrees "
    "will be rotated to 90 degrees.";
inline constexpr const char* kSettingUp = "Setting up internal data structures, please wait...";
inline constexpr const char* kBanner =
    "\n****************************************************\n"
    " Rotating and moving 270 degree aliases, ports, and\n"
    " off page connector names to 90 degrees.\n\n"
    "****************************************************";
inline constexpr const char* kComplete = "Rotating 270 degree aliases and names complete\n\n";
inline constexpr const char* kSeeSessionLog = "See the session log for report tracking information";
inline constexpr const char* kAliasCount = "%d aliases rotated";
inline constexpr const char* kNameCount = "%d names rotated";
inline constexpr const char* kReportNotWritten = kReportNotWrittenMessage;

inline constexpr const char* kPageHeading = "\n%s\\%s:";
inline constexpr const char* kFixingAlias = "Fixing alias '%s' at %d,%d";
inline constexpr const char* kAboutHotspot =
    "WARNING:The alias will be rotated about its hotspot, rotating it about its midpoint would "
    "shift it off the wire.";
inline constexpr const char* kNotOnWire =
    "WARNING:The alias is not located on a wire, it will be rotated in place to 90 degrees "
    "about its midpoint.";
// New coordinates are computed in 64 bits, hence %lld, while the old ones are printed with %d.
inline constexpr const char* kNewLocation = "The new location for the rotated alias is %lld,%lld";
inline constexpr const char* kAliasNotRotated = "ERROR:Unable to rotate alias '%s' at %d,%d";
inline constexpr const char* kFixingName = "Fixing name '%s' at %d,%d";
inline constexpr const char* kNameNotRotated = "ERROR:Unable to rotate name '%s' at %d,%d";

// Fields are separated by tabs. An alias line ends with the old and the new location, a name line
// with a single one.
inline constexpr const char* kAliasLine = "Alias\t%s\t%s\t%s\t%s\t%d,%d\t%lld,%lld\n";
inline constexpr const char* kNameLine = "Name\t%s\t%s\t%s\t%s\t%d,%d\n";

}  // namespace pivotlet::texts
