// Where and how the editor is started: the installation rule for folder and option.
#include "shell.h"
#include "text_rules.h"

namespace tutorial {

EditorStartPlan PlanEditorStart(std::string_view tutorialDir, std::string_view workDir) {
    const bool installationFolder = text::EndsWithNoCase(workDir, "SKEMRA\\TUTORIAL");
    const bool sameDrive = tutorialDir.size() >= 3 && workDir.size() >= 3 &&
                           text::EqualsNoCase(tutorialDir.substr(0, 3), workDir.substr(0, 3));
    EditorStartPlan plan;
    plan.programPath = ParentFolder(tutorialDir) + "\\" + std::string(EditorProgramName);
    if (installationFolder && sameDrive) {
        plan.currentFolder = std::string(workDir);
    } else {
        plan.currentFolder = std::string(tutorialDir);
        plan.arguments = {"-i", std::string(workDir)};
    }
    return plan;
}

}  // namespace tutorial
