#pragma once
// The tutorial on the test desktop with its real start-up window, menus and lesson windows,
// and the help file beside the program.

#include <fstream>
#include <sstream>
#include <vector>

#include "shell_test_support.h"
#include "viewer.h"

namespace tutorial::testing_support {

// The texts of the buttons that the menus share with the lesson windows, for as long as the
// lesson windows' own texts are not in the program.
inline constexpr resources::StringEntry SharedCaptions[] = {
    {12, "&Quit"},
    {15, "&Lesson Menu"},
    {19, "Con&tents Menu"},
    {20, "Quits Learning Skemra."},
    {79, "Press F1 for help."},
};

inline std::string ShippedHelpFile() {
    std::ifstream in(LESSONAR_HELP_FILE, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class ShellWindowsTest : public ShellTest {
  public:
    ShellWindowsTest() : texts(TextsWithSharedCaptions()), windowTexts(texts) {
        files.addFile(std::string(TutorialDir) + "\\LESSONAR.HLP", ShippedHelpFile());
    }

    void TearDown() override {
        EXPECT_TRUE(windowTexts.absentIds().empty())
            << "absent text "
            << (windowTexts.absentIds().empty() ? 0 : *windowTexts.absentIds().begin());
    }

    // A tutorial past its start-up, with the shell's windows defined.
    Tutorial& MakeWindowsTutorial(std::string workDir = "C:\\WORK") {
        if (!workDir.empty()) {
            files.addFolder(workDir);
        }
        display = std::make_unique<desktop::Display>(windows, 96);
        desk = std::make_unique<desktop::Desktop>(
            desktop::Desktop{settings, windows, files, programs, *display, help});
        tutorial = std::make_unique<Tutorial>(
            app, *desk, formWindows, windowTexts,
            ProgramStart{.appPath = std::string(TutorialDir), .commandLine = {}});
        viewer::DefineLessonWindows(*tutorial);
        DefineShellWindows(*tutorial);
        DefineStandInWindows(*tutorial);
        Tutorial& t = *tutorial;
        t.CrLf = "\r\n";
        t.CrLf2 = "\r\n\r\n";
        t.WorkDir = std::move(workDir);
        t.SrcDir = std::string(TutorialDir);
        t.StartUpOver = true;
        return t;
    }

    std::string Text(int id) const { return windowTexts.str(id); }
    forms::Form& Form(std::string_view name) { return app.form(name); }
    forms::Control& Control(std::string_view form, std::string_view name) {
        return app.control(form, name);
    }
    bool Shown(std::string_view form, std::string_view name) {
        return app.control(form, name).visible();
    }

    std::vector<resources::StringEntry> texts;
    resources::StringTable windowTexts;

  private:
    static std::vector<resources::StringEntry> TextsWithSharedCaptions() {
        const resources::StringTable compiled{resources::tutorialStringEntries()};
        std::vector<resources::StringEntry> entries(compiled.entries().begin(),
                                                    compiled.entries().end());
        for (const resources::StringEntry& shared : SharedCaptions) {
            if (!compiled.contains(shared.id)) {
                entries.push_back(shared);
            }
        }
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.id < b.id; });
        return entries;
    }
};

}  // namespace tutorial::testing_support
