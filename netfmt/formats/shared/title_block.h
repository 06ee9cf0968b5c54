#pragma once
// The title lines that several formats begin with: title and date, document and revision, the
// organization and the four address lines.

#include <string_view>

#include "netfmt_framework.h"

namespace netfmt {

// Writes seven lines to `channel` (the first output file unless given), each after
// `linePrefix`: the title filled or cut to 46 characters and "Revised: " with the date; the
// document likewise and "Revision: " with the revision; the organization; address1 to address4.
// `workStr` is the format's work symbol.
void WriteTitleLines(Formatter& formatter, std::string_view linePrefix, int workStr,
                     int channel = kFirstOutputChannel);

}  // namespace netfmt
