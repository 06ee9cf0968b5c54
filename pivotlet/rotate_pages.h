#pragma once
// The work of a command: on each page, the aliases and the names of ports and off-page
// connectors that stand at 270 degrees are turned to 90 degrees, each logged and reported.

#include <vector>

#include "rotation_run.h"

namespace pivotlet {

enum class PageMode {
    kDesign,  // every alias and name of each page
    kPage,    // the objects selected on the one page
};

void RotatePages(RotationRun& run, const std::vector<vaultlib::DboPage*>& pages, PageMode mode);
int RotateAlias(RotationRun& run, vaultlib::DboAlias& alias);
int RotateName(RotationRun& run, vaultlib::DboDisplayProp& property);

}  // namespace pivotlet
