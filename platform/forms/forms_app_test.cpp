// Forms by name: loading on touch, showing, activation, unloading, ending the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms.h"
#include "forms_test_layouts.h"

namespace forms {
namespace {

using testing::lessonWindow;
using testing::menuWindow;
using testing::stepsWindow;

// An app with three form kinds whose handlers log what runs.
class AppTest : public ::testing::Test {
  protected:
    AppTest() {
        app.setTitle("Learning Skemra");
        for (const FormDesign* design : {&lessonWindow, &stepsWindow, &menuWindow}) {
            // The callback runs each time a form is built, not once per definition, so handlers
            // attached here are present again when an unloaded form is loaded afresh. A handler
            // set directly on a loaded form belongs to that form object alone.
            app.define(*design, [this](Form& form) { logEvents(form); });
        }
    }

    void logEvents(Form& form) {
        // Each handler captures its own copy of the name, because the handlers run long after this
        // function has returned and its local is gone.
        const std::string name = form.name();
        form.events.load = [this, name] { log.push_back(name + ".Load"); };
        form.events.activate = [this, name] { log.push_back(name + ".Activate"); };
        form.events.deactivate = [this, name] { log.push_back(name + ".Deactivate"); };
        form.events.resize = [this, name] { log.push_back(name + ".Resize"); };
        form.events.queryUnload = [this, name](QueryUnloadEvent& e) {
            // The reason is logged as its number. The tests below pin the values: 0 for the
            // control menu, 1 for an unload by program code, 2 for session end, 3 for the task
            // manager.
            log.push_back(name + ".QueryUnload " + std::to_string(static_cast<int>(e.reason)));
            // The flag is read when the event runs, so a test can change its answer after the form
            // is loaded. The log line comes first, so a refused request still leaves its trace.
            e.cancel = cancelClose;
        };
        form.events.unload = [this, name](UnloadEvent&) { log.push_back(name + ".Unload"); };
    }

    App app;
    std::vector<std::string> log;
    bool cancelClose = false;
};

TEST_F(AppTest, TouchingAControlLoadsItsFormHiddenOnce) {
    EXPECT_FALSE(app.isLoaded("L1"));
    EXPECT_FALSE(app.isLoaded("L1"));  // asking does not load
    EXPECT_TRUE(log.empty());

    app.control("L1", "Scrn_Count", 1).setCaption("5");
    EXPECT_TRUE(app.isLoaded("L1"));
    EXPECT_FALSE(app.form("L1").visible());
    // Form and control names match regardless of case. If "l1" built a second form, the log would
    // hold a second Load.
    app.form("l1").control("FWD_1").setEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"L1.Load"}));
    EXPECT_EQ(&app.form("L1"), app.loadedForm("l1"));
}

TEST_F(AppTest, UnloadDiscardsWhatTheProgramChangedAndTheNextTouchBuildsAfresh) {
    app.control("L1", "Scrn_Count", 1).setCaption("5");
    app.control("L1", "Fwd_1").setEnabled(false);
    // The number is kept rather than a pointer, because the form does not survive the unload and a
    // new one could land at the same address.
    const std::uint32_t firstId = app.form("L1").id();

    EXPECT_TRUE(app.unload("L1"));
    EXPECT_FALSE(app.isLoaded("L1"));
    // This lookup is itself the touch that rebuilds the form, which gives the last Load in the log
    // below.
    EXPECT_EQ(app.control("L1", "Scrn_Count", 1).caption(), "0");
    EXPECT_TRUE(app.control("L1", "Fwd_1").enabled());
    EXPECT_NE(app.form("L1").id(), firstId);
    EXPECT_EQ(log,
              (std::vector<std::string>{"L1.Load", "L1.QueryUnload 1", "L1.Unload", "L1.Load"}));
}

TEST_F(AppTest, FirstShowRunsResizeThenActivateAndLaterShowsOnlyActivate) {
    app.show("Steps");
    app.show("L1");
    app.show("Steps");
    // L1 loads and resizes while Steps is still active; Steps gets its Deactivate only just before
    // L1's Activate. The third show finds Steps loaded and already sized, so it adds no Load or
    // Resize.
    EXPECT_EQ(log, (std::vector<std::string>{"Steps.Load", "Steps.Resize", "Steps.Activate",
                                             "L1.Load", "L1.Resize", "Steps.Deactivate",
                                             "L1.Activate", "L1.Deactivate", "Steps.Activate"}));
    EXPECT_EQ(app.activeForm(), &app.form("Steps"));
}

TEST_F(AppTest, ActivationRunsOnlyWhenTheActiveFormOfTheProgramChanges) {
    Form& steps = app.show("Steps");
    log.clear();
    app.activate(steps);  // back from another program: still the program's active form
    EXPECT_TRUE(log.empty());

    Form& lesson = app.show("L1");
    log.clear();
    lesson.hide();  // the program's next visible form becomes active
    EXPECT_EQ(app.activeForm(), &steps);
    EXPECT_EQ(log, (std::vector<std::string>{"L1.Deactivate", "Steps.Activate"}));

    // L1 is still loaded at this point but hidden, so it cannot take over and no form is active.
    steps.unload();
    EXPECT_EQ(app.activeForm(), nullptr);
}

TEST_F(AppTest, ACloseRequestFromOutsideCarriesItsReasonAndCanBeCancelled) {
    Form& lesson = app.show("L1");
    log.clear();
    cancelClose = true;
    EXPECT_FALSE(lesson.requestClose(UnloadReason::FromControlMenu));
    EXPECT_TRUE(app.isLoaded("L1"));
    cancelClose = false;
    EXPECT_TRUE(lesson.requestClose(UnloadReason::TaskManager));
    EXPECT_FALSE(app.isLoaded("L1"));
    // The refused request stops after QueryUnload 0. The accepted one goes through QueryUnload 3
    // to Unload.
    EXPECT_EQ(log, (std::vector<std::string>{"L1.QueryUnload 0", "L1.QueryUnload 3", "L1.Unload"}));
}

TEST_F(AppTest, EndNowEndsAtOnceWithoutUnloadHandlers) {
    app.show("L1");
    app.show("Steps");
    log.clear();
    bool ranOn = false;
    app.control("Steps", "Next_Step").events.click = [&] {
        app.endNow();
        ranOn = true;  // never reached: the program has ended
    };
    // The click returns normally to the test although its handler was cut short, so the end does
    // not travel past the event dispatch.
    app.form("Steps").clickOn(app.form("Steps")["Next_Step"]);

    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(ranOn);
    // The message is evaluated only when the check fails, that is when the log has an entry, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_FALSE(app.isLoaded("L1"));
    EXPECT_FALSE(app.isLoaded("Steps"));
    EXPECT_EQ(app.activeForm(), nullptr);
    EXPECT_THROW(app.form("L1"), ProgramEnded);
}

TEST_F(AppTest, AHandlerThatTrapsItsOwnFailuresCannotStopTheEnd) {
    bool trapped = false;
    // This touch loads L1 hidden, and the later show uses the same form, so the click handler is
    // still attached.
    app.control("L1", "Fwd_1").events.click = [&] {
        try {
            app.endNow();
        } catch (const std::exception&) {
            trapped = true;  // a step that gives up on failure and goes on
        }
    };
    app.show("L1");
    app.form("L1").clickOn(app.form("L1")["Fwd_1"]);
    EXPECT_TRUE(app.ended());
    // This holds only while whatever endNow() throws does not derive from std::exception. With
    // such a base the handler above would swallow the end and carry on.
    EXPECT_FALSE(trapped);
}

TEST_F(AppTest, EndNowInsideLoadStopsTheLoadingCode) {
    bool after = false;
    app.define(menuWindow, [&](Form& form) {
        form.events.load = [&] {
            app.endNow();
            after = true;
        };
    });
    app.run([&] { app.show("Sel_menu"); });
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(after);
}

TEST_F(AppTest, AHandlerMayUnloadItsOwnFormAndGoOn) {
    std::string captionAfter;
    app.define(lessonWindow, [&](Form& form) {
        form["Fwd_1"].events.click = [&form, &captionAfter, this] {
            app.unload("L1");
            captionAfter = form["Fwd_1"].caption();  // the form lives until the event ends
        };
    });
    Form& lesson = app.show("L1");
    // The form may be gone once this returns, so the checks that follow go through the app and the
    // copied caption, not through the reference.
    lesson.clickOn(lesson["Fwd_1"]);
    EXPECT_EQ(captionAfter, "Co&ntinue");
    EXPECT_FALSE(app.isLoaded("L1"));
}

// The menu below comes up when the exercise window goes, and its Activate closes the exercise
// window once more (as the tutorial's menus do): the second unload finds the form gone.
TEST_F(AppTest, TheNextFormsActivateMayUnloadTheFormBeingUnloaded) {
    app.show("Sel_menu");
    app.show("Steps");
    // Set only after both shows, so it first runs when Steps goes. It replaces the fixture's
    // handler and therefore has to write the log line itself.
    app.form("Sel_menu").events.activate = [this] {
        log.push_back("Sel_menu.Activate");
        app.unload("Steps");
    };
    log.clear();
    app.run([&] { app.unload("Steps"); });
    EXPECT_FALSE(app.isLoaded("Steps"));
    EXPECT_EQ(app.activeForm(), app.loadedForm("Sel_menu"));
    // One QueryUnload and one Unload show that the nested call ran no handlers a second time.
    EXPECT_EQ(log, (std::vector<std::string>{"Steps.QueryUnload 1", "Steps.Unload",
                                             "Sel_menu.Activate"}));
    app.run([&] { app.show("Steps"); });  // the registry is whole: the form loads afresh
    EXPECT_EQ(app.activeForm(), app.loadedForm("Steps"));
}

TEST_F(AppTest, EndSessionAsksEveryFormWithItsReason) {
    app.show("L1");
    // Naming the form loads it without showing it, so the test also covers a hidden form.
    app.form("Steps");
    log.clear();
    EXPECT_TRUE(app.endSession());
    // Every form is asked before the first one is unloaded, which is why a refusal can still leave
    // all of them loaded.
    EXPECT_EQ(log, (std::vector<std::string>{"L1.QueryUnload 2", "Steps.QueryUnload 2", "L1.Unload",
                                             "Steps.Unload"}));
    EXPECT_TRUE(app.loadedForms().empty());
}

TEST_F(AppTest, ACancelAtSessionEndKeepsEveryForm) {
    app.show("L1");
    app.form("Steps");
    cancelClose = true;
    EXPECT_FALSE(app.endSession());
    EXPECT_TRUE(app.isLoaded("L1"));
    EXPECT_TRUE(app.isLoaded("Steps"));
    EXPECT_EQ(log.back(), "L1.QueryUnload 2");  // the first refusal ends the round
}

TEST_F(AppTest, UnknownNamesAreReportedByName) {
    EXPECT_THROW(app.form("L14"), NoSuchName);
    try {
        app.control("L1", "Scrn_Count", 0);
        FAIL() << "Scrn_Count(0) does not exist";
    } catch (const NoSuchName& e) {
        EXPECT_NE(std::string(e.what()).find("Scrn_Count(0)"), std::string::npos);
    }
    EXPECT_THROW(app.control("L1", "Scrn_Count"), NoSuchName);  // an array needs its index
    // Two elements although index 0 is missing: the size counts existing controls, and indexes
    // need not start at zero.
    EXPECT_EQ(app.form("L1").controlArray("scrn_count").size(), 2u);
}

TEST_F(AppTest, ListenersSeeLoadsChangesAndSettledEvents) {
    struct Recorder : AppListener {
        int loaded = 0, unloaded = 0, changes = 0, settled = 0;
        void formLoaded(Form&) override { ++loaded; }
        void formUnloaded(Form&) override { ++unloaded; }
        void formChanged(Form&) override { ++changes; }
        void eventsSettled() override { ++settled; }
    } recorder;
    app.addListener(recorder);
    Form& lesson = app.show("L1");
    // Taken after the show, so the later rise must come from the click or the caption change, not
    // from loading.
    const std::uint64_t before = lesson.revision();
    lesson.clickOn(lesson["Fwd_1"]);
    lesson["DBox"].setCaption("text");
    EXPECT_GT(lesson.revision(), before);
    app.unload("L1");
    EXPECT_EQ(recorder.loaded, 1);
    EXPECT_EQ(recorder.unloaded, 1);
    EXPECT_GT(recorder.changes, 0);
    EXPECT_GE(recorder.settled, 3);
    // The recorder is a local while the app belongs to the fixture and outlives it, so it must be
    // taken off the list before the test body ends.
    app.removeListener(recorder);
}

TEST_F(AppTest, DoEventsRunsPostedWorkAndLetsHandlersReEnter) {
    int depth = 0;
    int deepest = 0;
    // A named std::function lets the lambda refer to itself and post itself again; captured by
    // reference, it must stay alive until the queue has been run.
    std::function<void()> work = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        if (depth < 3) {
            app.post(work);
            // The nested call runs the newly posted work while this one is still open, so depth
            // goes 1, 2, 3 and the third run posts nothing. If the work waited for the outer call,
            // deepest would stay 1.
            app.doEvents();
        }
        --depth;
    };
    app.post(work);
    app.doEvents();
    EXPECT_EQ(deepest, 3);
}

}  // namespace
}  // namespace forms
