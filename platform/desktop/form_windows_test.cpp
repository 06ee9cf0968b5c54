/*
 * Drives the bridge between forms and the window table from both ends, using a real forms
 * application and the in-process table. The fixture defines two forms whose handlers record
 * activations and typed characters, and each test creates its own bridge on top. Some tests change
 * a form and read the table; others act on the table as another program would and read the form.
 * The rest send keystrokes and end the program.
 */
#include <gtest/gtest.h>

#include "desktop.h"
#include "forms.h"

namespace desktop {
namespace {

constexpr forms::ControlDesign stepsControls[] = {
    {.kind = forms::ControlKind::TextBox, .name = "TextBox", .width = 3000, .height = 3000},
};
// keyPreview is set because the form has a text box, while the test listens for keys on the form
// itself.
constexpr forms::FormDesign stepsDesign{.name = "Steps",
                                        .caption = "Skemra Exercises",
                                        .clientWidth = 3900,
                                        .clientHeight = 6165,
                                        .keyPreview = true,
                                        .controls = stepsControls};
constexpr forms::FormDesign menuDesign{.name = "Sel_menu",
                                       .caption = "Learning Skemra - Lesson menu",
                                       .clientWidth = 9000,
                                       .clientHeight = 6000};

class FormsAsWindows : public ::testing::Test {
  protected:
    // The forms are only defined here, not loaded, so each test decides whether loading happens
    // before or after the bridge is made.
    FormsAsWindows() {
        app.define(menuDesign, [this](forms::Form& form) {
            form.events.activate = [this] { ++menuActivations; };
        });
        app.define(stepsDesign, [this](forms::Form& form) {
            form.events.keyPress = [this](forms::KeyPressEvent& key) {
                typed += static_cast<char>(key.keyAscii);
            };
        });
    }

    // The bridge is a local of each test and is destroyed before these members, which its
    // destructor still uses.
    forms::App app;
    InProcessWindowTable table;
    int menuActivations = 0;
    std::string typed;
};

TEST_F(FormsAsWindows, LoadedFormsAreWindowsOfTheTutorialsClass) {
    app.load("Sel_menu");  // loaded before the bridge: picked up at the start
    FormWindows windows(app, table);
    Handle menu = table.findWindow(tutorialWindowClass, "Learning Skemra - Lesson menu");
    EXPECT_NE(menu, 0u);
    // The form is found in spite of the different case, while formOf gives the name as it was
    // designed.
    EXPECT_EQ(windows.windowOf("sel_menu"), menu);
    EXPECT_EQ(windows.formOf(menu), "Sel_menu");
    EXPECT_FALSE(table.isWindowVisible(menu));  // loaded, not shown: found all the same
    EXPECT_EQ(table.programName(table.windowProcess(menu)), "LESSONAR");
    // Asking for the window of a form that is not loaded gives 0, and the next check shows that
    // asking did not load it.
    EXPECT_EQ(windows.windowOf("Steps"), 0u);
    EXPECT_FALSE(app.isLoaded("Steps"));

    // Renamed while hidden behind a lesson: no longer found by its menu title.
    app.form("Sel_menu").setCaption("Learning Skemra");
    EXPECT_EQ(table.findWindow(tutorialWindowClass, "Learning Skemra - Lesson menu"), 0u);
    EXPECT_EQ(table.findWindow(tutorialWindowClass, "Learning Skemra"), menu);

    app.unload("Sel_menu");
    EXPECT_FALSE(table.isWindow(menu));
}

TEST_F(FormsAsWindows, ShownActiveMinimisedAndTopmostFormsAsTheTableSeesThem) {
    FormWindows windows(app, table);
    app.show("Sel_menu");
    Handle menu = windows.windowOf("Sel_menu");
    EXPECT_TRUE(table.isWindowVisible(menu));
    // Showing the form activates it, and activeFormChanged then fronts its window.
    EXPECT_EQ(table.getForegroundWindow(), menu);

    forms::Form& steps = app.show("Steps");
    Handle stepsWindow = windows.windowOf("Steps");
    EXPECT_EQ(table.getForegroundWindow(), stepsWindow);
    steps.setTopmost(true);
    EXPECT_TRUE(table.isTopmost(stepsWindow));
    // The window is visible but not iconic while the form is minimised, and that difference alone
    // makes push call showWindow.
    steps.setWindowState(forms::WindowState::Minimised);
    EXPECT_TRUE(table.isIconic(stepsWindow));
    steps.setWindowState(forms::WindowState::Normal);
    EXPECT_FALSE(table.isIconic(stepsWindow));
    steps.hide();
    EXPECT_FALSE(table.isWindowVisible(stepsWindow));
}

TEST_F(FormsAsWindows, WhatOthersDoToTheWindowsReachesTheForms) {
    FormWindows windows(app, table);
    app.show("Sel_menu");
    forms::Form& steps = app.show("Steps");
    Handle menu = windows.windowOf("Sel_menu");
    Handle stepsWindow = windows.windowOf("Steps");
    // Taken after both forms were shown, so that activations from showing them do not count below.
    int before = menuActivations;

    // Called from outside the bridge, so its count is zero and windowChanged passes the change on
    // to the form.
    table.showWindow(stepsWindow, ShowCommand::ShowMinimized);
    EXPECT_EQ(steps.windowState(), forms::WindowState::Minimised);
    table.showWindow(stepsWindow, ShowCommand::ShowNormal);
    EXPECT_EQ(steps.windowState(), forms::WindowState::Normal);

    table.setForegroundWindow(menu);
    EXPECT_EQ(app.activeForm(), &app.form("Sel_menu"));
    // Exactly one activation: the bridge's guard keeps the form's activation from fronting the
    // window again.
    EXPECT_EQ(menuActivations, before + 1);

    table.showWindow(stepsWindow, ShowCommand::Hide);
    EXPECT_FALSE(steps.visible());
    table.showWindow(stepsWindow, ShowCommand::ShowNormal);
    EXPECT_TRUE(steps.visible());
}

TEST_F(FormsAsWindows, KeysToAFormsWindowAreKeyEventsOfTheForm) {
    FormWindows windows(app, table);
    app.show("Steps");
    ASSERT_EQ(table.getForegroundWindow(), windows.windowOf("Steps"));
    // In SendKeys notation a bare ~ means Enter, so the braces are needed to send the character
    // itself.
    EXPECT_TRUE(sendKeys(table, "ab{~}", KeyWait::Wait));
    EXPECT_EQ(typed, "ab~");
}

TEST_F(FormsAsWindows, EndingTheProgramRemovesItsWindows) {
    FormWindows windows(app, table);
    app.show("Sel_menu");
    // Ended from inside a run of the application, as an event handler would do it.
    app.run([this] { app.endNow(); });
    EXPECT_TRUE(app.ended());
    // Without a title the search matches any window of the class, so 0 means that none is left.
    EXPECT_EQ(table.findWindow(tutorialWindowClass, std::nullopt), 0u);
}

}  // namespace
}  // namespace desktop
