/*
 * Sorts net type letters into named and numbered ones and writes the net's output name to match.
 */
#include "net_output_name.h"

#include "system_symbol_ids.h"

namespace netfmt {

bool IsNamedNetType(int netType) {
    return netType == 'L' || netType == 'P' || netType == 'S';
}

bool IsNumberedNetType(int netType) {
    return netType == 'N' || netType == 'U';
}

void WriteNetOutputName(Formatter& formatter, int channel, int netType) {
    if (IsNamedNetType(netType)) {
        formatter.WriteSymbol(channel, symbols::kNetName);
    } else if (IsNumberedNetType(netType)) {
        formatter.WriteString(channel, "X");
        // With a number width of 5 the first net becomes "X00001".
        formatter.WriteSymbol(channel, symbols::kNetCounter);
    }
}

}  // namespace netfmt
