#pragma once
// The whole tutorial put together: every window of the program defined on its forms app, the
// lesson windows with the scripts of all thirteen lessons. The program and the tests that walk
// it as the program does use this one definition, so they cannot drift apart.

#include "shell.h"

namespace tutorial {

void DefineTutorialWindows(Tutorial& t);

}  // namespace tutorial
