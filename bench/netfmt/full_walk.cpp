#include "full_walk.h"

namespace netfmt::bench {
namespace {

void add(Formatter& f, int id) {
    f.FormatState<WalkSum>().characters += f.SystemText(id).size();
}

int walkParts(Formatter& f) {
    int nodes = f.DeclareSymbol("walk");
    f.SetSymbolText(nodes, "NODES");
    while (f.NextPart() == 1) {
        add(f, 3);
        add(f, 7);
        add(f, 8);
        for (int more = f.IterateFirst(nodes); more == 1; more = f.IterateNext(nodes))
            add(f, 0);
    }
    for (int more = f.RewindPipeText(); more == 1; more = f.NextPipeTextLine())
        add(f, 21);
    return 0;
}
int walkNet(Formatter& f) {
    add(f, 0);
    return 0;
}
int walkNode(Formatter& f) {
    add(f, 3);
    add(f, 4);
    return 0;
}

}  // namespace

const FormatHooks kFullWalk = {
    .FormatBeforeNets = walkParts, .FormatNetBegin = walkNet, .FormatNode = walkNode};

}  // namespace netfmt::bench
