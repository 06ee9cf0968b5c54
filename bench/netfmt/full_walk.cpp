/*
 * Fetches texts through the formatter's calls and adds their lengths to one WalkSum, kept as the
 * formatter's own state so that every hook reaches the same total. The hooks at the end tie the
 * three walks together.
 */
#include "full_walk.h"

namespace netfmt::bench {
namespace {

// The sum is looked up once per hook, so that the walk measures the framework's operations.
void add(Formatter& f, WalkSum& sum, int id) {
    sum.characters += f.SystemText(id).size();
}

int walkParts(Formatter& f) {
    WalkSum& sum = f.FormatState<WalkSum>();
    int nodes = f.DeclareSymbol("walk");
    f.SetSymbolText(nodes, "NODES");
    while (f.NextPart() == 1) {
        add(f, sum, 3);
        add(f, sum, 7);
        add(f, sum, 8);
        // The symbol is declared once, before the part loop, and each part restarts the iteration
        // with it.
        for (int more = f.IterateFirst(nodes); more == 1; more = f.IterateNext(nodes))
            add(f, sum, 0);
    }
    for (int more = f.RewindPipeText(); more == 1; more = f.NextPipeTextLine())
        add(f, sum, 21);
    return 0;
}
int walkNet(Formatter& f) {
    add(f, f.FormatState<WalkSum>(), 0);
    return 0;
}
int walkNode(Formatter& f) {
    WalkSum& sum = f.FormatState<WalkSum>();
    add(f, sum, 3);
    add(f, sum, 4);
    return 0;
}

}  // namespace

const FormatHooks kFullWalk = {
    .FormatBeforeNets = walkParts, .FormatNetBegin = walkNet, .FormatNode = walkNode};

}  // namespace netfmt::bench
