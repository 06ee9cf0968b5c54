// The end hook of the wire-list report.

#include "wire_list_end.h"

namespace netfmt::wire_list {

int FormatEnd(Formatter& f) {
    f.WriteString(kMessageChannel, "Done");
    f.WriteNewLine(kMessageChannel);
    return 0;
}

}  // namespace netfmt::wire_list
