/*
 * Two form designs are built as constants and registered with the app when the fixture is
 * constructed. A test calls showForm with a design's name first, since a form that is not loaded
 * has no window, and then reaches its widgets through windowOf and childOf or takes its picture
 * with imageOf. Positions and sizes in the designs are twips, 15 to a pixel.
 */
#pragma once
// Small form kinds for the view's tests, shaped like the tutorial's windows, and a fixture that
// shows them through a view.

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include "qtview.h"

namespace qtview::testing {

using forms::ControlDesign;
using forms::ControlKind;
namespace colours = forms::colours;

// A teal window with a cyan picture box holding a label, an image, a highlight frame, a
// button, and a yellow callout label that overlaps the button.
inline constexpr ControlDesign kSampleControls[] = {
    {.kind = ControlKind::PictureBox,
     .name = "Panel",
     .left = 300,
     .top = 300,
     .width = 2400,
     .height = 1500,
     .backColour = colours::cyan,
     .borderStyle = 1},
    {.kind = ControlKind::Label,
     .name = "Caption",
     .container = "Panel",
     .left = 150,
     .top = 150,
     .width = 2100,
     .height = 600,
     .caption = "A label on the panel",
     .backColour = colours::cyan,
     .foreColour = colours::black,
     .font = {.face = "MS Sans Serif", .size = 9.75, .bold = true},
     .wordWrap = true},
    {.kind = ControlKind::Image,
     .name = "Skm01",
     .left = 3000,
     .top = 300,
     .width = 1500,
     .height = 1200,
     .enabled = false,
     .picture = "Skm01",
     .pictureDescription = "Skemra\nThe design manager"},
    {.kind = ControlKind::Image,
     .name = "Pointer1",
     .left = 2700,
     .top = 1500,
     .width = 480,
     .height = 480,
     .picture = "Pointer1",
     .pictureDescription = "[pointer up-right]"},
    {.kind = ControlKind::Shape,
     .name = "Hilite1",
     .left = 2940,
     .top = 240,
     .width = 1620,
     .height = 1320,
     .borderWidth = 3,
     .borderColour = colours::red},
    {.kind = ControlKind::CommandButton,
     .name = "Go",
     .left = 3000,
     .top = 2700,
     .width = 1500,
     .height = 450,
     .caption = "&Go",
     .backColour = colours::windowBackground},
    {.kind = ControlKind::Label,
     .name = "Callout",
     .left = 2550,
     .top = 2550,
     .width = 1200,
     .height = 900,
     .caption = "Callout",
     .backColour = colours::yellow,
     .foreColour = colours::black,
     .borderStyle = 1,
     .alignment = forms::Alignment::Centre},
};

// The client area of 4800 by 3600 twips becomes 320 by 240 pixels, the size to reckon with when a
// test picks pixels from the window's picture.
inline constexpr forms::FormDesign kSampleForm = {
    .name = "Sample",
    .caption = "Sample form",
    .left = 1500,
    .top = 1500,
    .clientWidth = 4800,
    .clientHeight = 3600,
    .borderStyle = forms::BorderStyle::FixedSingle,
    .maxButton = false,
    .backColour = colours::teal,
    .foreColour = colours::windowText,
    .keyPreview = true,
    .controls = kSampleControls,
};

// A sizable window with a read-only text box whose scroll bar clicks a message hook watches.
inline constexpr int kWatchedMessages[] = {0xA1, 0xA2, 0xA3, 0xA5};
// The hook has no place or size of its own and finds the text box by name through hookTarget, so
// the two names must change together.
inline constexpr ControlDesign kExerciseControls[] = {
    {.kind = ControlKind::CheckBox,
     .name = "On_Top_Check",
     .left = 135,
     .top = 105,
     .width = 1545,
     .height = 240,
     .caption = "On Top",
     .value = 1},
    {.kind = ControlKind::TextBox,
     .name = "TextBox",
     .left = 60,
     .top = 840,
     .width = 3825,
     .height = 1500,
     .backColour = colours::white,
     .foreColour = colours::black,
     .borderStyle = 0,
     .mousePointer = forms::MousePointer::Arrow,
     .multiLine = true,
     .locked = true,
     .scrollBars = forms::ScrollBars::Vertical},
    {.kind = ControlKind::MessageHook,
     .name = "MessageProc1",
     .hookTarget = "TextBox",
     .watchedMessages = kWatchedMessages},
};

// The client area comes to 260 by 200 pixels. No left or top is given, so the position is whatever
// FormDesign defaults to.
inline constexpr forms::FormDesign kExerciseForm = {
    .name = "Steps",
    .caption = "Skemra Exercises",
    .clientWidth = 3900,
    .clientHeight = 3000,
    .borderStyle = forms::BorderStyle::Sizable,
    .maxButton = false,
    .backColour = colours::white,
    .controls = kExerciseControls,
};

// Lets posted Qt events run (activation, painting, deferred deletes).
inline void settle() {
    // Handling one round of events may post more, so several rounds run. Deferred deletes are sent
    // explicitly because processEvents does not deliver them when no event loop is running.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Gives each test its own app, view and temporary folder. The view needs a QApplication, so one
// must exist before the fixture is constructed.
class ViewTest : public ::testing::Test {
  protected:
    ViewTest() {
        app.define(kSampleForm);
        app.define(kExerciseForm);
    }

    forms::Form& showForm(std::string_view name) {
        forms::Form* shown = nullptr;
        // The form is shown inside App::run, as the program's own code would do it, and the
        // pointer is handed out through the capture; it is read only after run returns.
        app.run([&] { shown = &app.show(name); });
        // Without this the window might not yet be activated or painted when the test looks at it.
        settle();
        return *shown;
    }

    QWidget& windowOf(std::string_view name) {
        QWidget* window = view.window(name);
        EXPECT_NE(window, nullptr) << name;
        return *window;
    }

    // Searches the whole widget tree below the window, so a control inside a container is found
    // too. Labels, images and shapes are painted by their container and have no widget to find;
    // check those through imageOf.
    template <class Widget = QWidget>
    Widget& childOf(std::string_view form, const char* name) {
        auto* child = windowOf(form).findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }

    QImage imageOf(std::string_view name) { return snapshot(windowOf(name)); }

    // The view holds on to the app, so the app must be declared first: members are destroyed in
    // reverse order, and the view has to go while the app still exists.
    forms::App app;
    View view{app};
    QTemporaryDir folder;
};

}  // namespace qtview::testing
