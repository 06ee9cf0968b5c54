// Every caption of the menus and of the lesson windows' buttons fits its control, measured with
// the fonts and the drawing of the Qt view: the start-up window, the lesson menu and the contents
// menu with and without the component-database option, the exercise window, and the buttons
// and palette title of the thirteen lesson windows.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qtview.h"
#include "shell_test_support.h"
#include "tutorial_windows.h"

namespace tutorial {
namespace {

using testing_support::ShellTest;
using testing_support::TutorialDir;

bool DrawsACaption(const forms::Control& control) {
    switch (control.kind()) {
        case forms::ControlKind::Label:
        case forms::ControlKind::CommandButton:
        case forms::ControlKind::Command3D:
        case forms::ControlKind::Panel3D:
        case forms::ControlKind::CheckBox:
        case forms::ControlKind::OptionButton:
            return true;
        default:
            return false;
    }
}

bool IsButton(const forms::Control& control) {
    return control.kind() == forms::ControlKind::CommandButton ||
           control.kind() == forms::ControlKind::Command3D;
}

// Why the caption of `control` does not show whole, or nothing when it does.
std::string Overflow(const forms::Control& control) {
    const qtview::CaptionFit fit = qtview::captionFit(control);
    if (fit.fits()) {
        return {};
    }
    return control.form().name() + "." + control.displayName() + " needs " +
           std::to_string(fit.neededWidth) + " by " + std::to_string(fit.neededHeight) +
           " px, has " + std::to_string(fit.roomWidth) + " by " + std::to_string(fit.roomHeight) +
           ": \"" + control.caption() + "\"";
}

// The runs whose menus differ: lesson 13's button and markers follow the option, and the
// instructions say why the exercises are disabled.
struct OptionCase {
    std::string_view name;
    bool componentDatabase = false;
    bool workingFolder = true;
};
constexpr OptionCase OptionCases[] = {
    {.name = "WithTheComponentDatabase", .componentDatabase = true},
    {.name = "WithoutTheComponentDatabase", .componentDatabase = false},
    {.name = "WithoutAWorkingFolder", .componentDatabase = true, .workingFolder = false},
};

void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

class CaptionsFitTest : public ShellTest, public testing::WithParamInterface<OptionCase> {
  protected:
    // The program's own windows, started as the program starts, the editor running.
    Tutorial& StartProgram() {
        if (GetParam().componentDatabase) {
            files.addFile("C:\\SKEMRA\\QUILLOX.DLL", "option");
        }
        if (!GetParam().workingFolder) {
            files.setReadOnly(TutorialDir, true);
            files.addFolder("C:\\WINDOWS");
            files.setReadOnly("C:\\WINDOWS", true);
            dialogs().expect({.answer = forms::answer::yes});  // go on without exercises
        }
        StartEditorByHand();
        display = std::make_unique<desktop::Display>(windows, 96);
        desk = std::make_unique<desktop::Desktop>(
            desktop::Desktop{settings, windows, files, programs, *display, help});
        tutorial = std::make_unique<Tutorial>(
            app, *desk, formWindows, strings,
            ProgramStart{.appPath = std::string(TutorialDir), .commandLine = {}});
        DefineTutorialWindows(*tutorial);
        RunMain();
        EXPECT_EQ(dialogs().pending(), 0u);
        EXPECT_FALSE(app.ended());
        return *tutorial;
    }

    // Every caption of `form` that `checked` selects.
    void ExpectCaptionsFit(forms::Form& form, bool (*checked)(const forms::Control&)) {
        int seen = 0;
        for (const auto& control : form.controls()) {
            if (!DrawsACaption(*control) || !checked(*control) || control->caption().empty()) {
                continue;
            }
            ++seen;
            EXPECT_EQ(Overflow(*control), "");
        }
        EXPECT_GT(seen, 0) << form.name();
    }
    // The same after the pointer comes to rest on each control the window shows, so that each
    // description and hint the window gives is measured in its box.
    void ExpectDescriptionsFit(forms::Form& form) {
        std::vector<forms::Control*> shown;
        for (const auto& control : form.controls()) {
            if (control->shownOnForm() && forms::isGraphicElement(control->kind()) == false) {
                shown.push_back(control.get());
            }
        }
        for (forms::Control* control : shown) {
            SCOPED_TRACE("pointer on " + control->displayName());
            form.moveOver(*control);
            ExpectCaptionsFit(form, Shown);
        }
    }
    // What the window shows (the spare cells of the lesson menu's fifth row never show).
    static bool Shown(const forms::Control& control) { return control.shownOnForm(); }
    // A lesson window's buttons, the palette's hidden until it opens.
};

TEST_P(CaptionsFitTest, EveryCaptionOfTheMenusFitsItsControl) {
    Tutorial& t = StartProgram();
    ASSERT_TRUE(app.isLoaded(window::StartUp));
    ExpectCaptionsFit(app.form(window::StartUp), Shown);
    ExpectDescriptionsFit(app.form(window::StartUp));
    ExpectCaptionsFit(app.form(window::LessonMenu), Shown);
    ExpectDescriptionsFit(app.form(window::LessonMenu));
    ExpectCaptionsFit(app.form(window::ContentsMenu), Shown);
    ExpectDescriptionsFit(app.form(window::ContentsMenu));
    t.CurLesson = 1;
    ExpectCaptionsFit(app.form(window::Exercises), Shown);
}

TEST_P(CaptionsFitTest, EveryButtonOfTheLessonWindowsFitsItsCaption) {
    StartProgram();
    for (int lesson = 1; lesson <= 13; ++lesson) {
        SCOPED_TRACE(lesson);
        forms::Form& form = app.form(window::Lesson(lesson));
        ExpectCaptionsFit(form, IsButton);
        EXPECT_EQ(Overflow(form["More_Ctrls_Label"]), "");
        form.unload();
    }
}

INSTANTIATE_TEST_SUITE_P(Options, CaptionsFitTest, testing::ValuesIn(OptionCases),
                         [](const testing::TestParamInfo<OptionCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tutorial

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
