/*
 * Checks that a window table shared by several programs through a broker process answers like the
 * in-process one and survives trouble. Tests join the same desktop over several connections, make
 * windows and send keys through one, and look at the result through another or in a recording
 * owner. Changes and keys from other programs wait until the receiving side delivers them, so many
 * tests pump a connection inside a polling loop. Where real processes matter, probe programs are
 * started that write the keys they get to log files. The last tests stop, kill or confuse the
 * broker, or damage the files it left, and then ask the tables again.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

#include "desktop.h"
#include "forms.h"
#include "keys.h"
#include "shared_test_support.h"

namespace desktop {
namespace {

using testing::eventually;
using testing::RunningProgram;
using testing::TestDesktop;

// Stores keys with the window they were meant for, so one string shows both: {F1} typed to window
// 5 is kept as "5:{F1}". Repeated change notices for a window are kept too, which lets tests count
// them.
struct RecordingOwner : WindowOwner {
    std::vector<std::string> received;
    std::vector<Handle> changed;
    void receiveKeys(Handle target, std::span<const forms::KeyStroke> keys) override {
        received.push_back(std::to_string(target) + ":" + forms::formatKeys(keys));
    }
    void windowChanged(Handle window) override { changed.push_back(window); }
};

// Parent and owner are separate links with the parent first, so a window that has just an owner
// passes 0 for the parent, as the dialog in playScript does.
WindowSpec spec(std::string className, std::string title, Handle parent = 0, Handle owner = 0) {
    return WindowSpec{.className = std::move(className),
                      .title = std::move(title),
                      .parent = parent,
                      .owner = owner};
}

// A file that does not exist gives an empty string, because the iterator of a stream that failed
// to open is at its end at once. Tests use this to poll a log before the probe has written it.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One script of window calls, played on the in-process table and on the shared table (each
// program on a connection of its own): every answer must be the same.
std::vector<std::string> playScript(WindowTable& editorSide, WindowTable& tutorialSide,
                                    const std::function<void()>& deliver) {
    std::vector<std::string> log;
    // Turns an answer of whatever type into a "name=value" line. The handle list is tested first
    // because it fits neither of the other branches; handles 3 and 1 under "top" become "top=3 1
    // ". Booleans fall through to std::to_string and read 1 or 0.
    auto note = [&log](const std::string& what, auto value) {
        if constexpr (std::is_same_v<decltype(value), std::vector<Handle>>) {
            std::string text;
            for (Handle h : value) {
                text += std::to_string(h) + " ";
            }
            log.push_back(what + "=" + text);
        } else if constexpr (std::is_convertible_v<decltype(value), std::string>) {
            log.push_back(what + "=" + std::string(value));
        } else {
            log.push_back(what + "=" + std::to_string(value));
        }
    };
    RecordingOwner editorOwner;
    RecordingOwner tutorialOwner;
    ProcessId editor = editorSide.attachProcess("SKEMRA", &editorOwner);
    ProcessId tutorial = tutorialSide.attachProcess("LESSONAR", &tutorialOwner);
    // Process numbers and handles go into the log as they are, so the two tables must also hand
    // out the same numbers in the same order, not just behave alike.
    note("processes", std::to_string(editor) + "," + std::to_string(tutorial));
    note("name", tutorialSide.programName(editor));
    // Builds a small tree for the questions below: the frame holds an area and a bar, the area
    // holds two documents, the dialog is owned by the frame without being its child, and the last
    // window belongs to the other program.
    Handle frame = editorSide.createWindow(editor, spec("NvSkemraFrame", "Norvane Skemra"));
    Handle area = editorSide.createWindow(editor, spec("MDIClient", "", frame));
    Handle design = editorSide.createWindow(editor, spec("AfxFrameOrView", "HIERARCH", area));
    Handle other = editorSide.createWindow(editor, spec("AfxFrameOrView", "Dclock", area));
    Handle bar = editorSide.createWindow(editor, spec("AfxControlBar", "", frame));
    Handle dialog = editorSide.createWindow(editor, spec("#32770", "Open", 0, frame));
    Handle steps = tutorialSide.createWindow(tutorial, spec("LessonarForm", "Skemra Exercises"));
    // The first two lookups spell the names in another case than the windows were created with.
    // The third pairs the class of one window with the title of another, a combination that none
    // of the windows has.
    note("find class", tutorialSide.findWindow("nvskemraframe", std::nullopt));
    note("find title", tutorialSide.findWindow(std::nullopt, "skemra exercises"));
    note("find both", tutorialSide.findWindow("LessonarForm", "Norvane Skemra"));
    note("top", tutorialSide.topLevelWindows());
    // Asks six relations of seven windows and of handle 0, which gives 48 answers and covers the
    // ends of the chains, where there is no neighbour to return.
    for (int relation = 0; relation <= 5; ++relation) {
        for (Handle window : {frame, area, design, other, bar, dialog, steps, Handle{0}}) {
            note("rel" + std::to_string(relation) + " " + std::to_string(window),
                 tutorialSide.getWindow(window, static_cast<WindowRelation>(relation)));
        }
    }
    note("desktop child",
         tutorialSide.getWindow(tutorialSide.getDesktopWindow(), WindowRelation::Child));
    note("parent", tutorialSide.getParent(design));
    note("class", tutorialSide.getClassName(bar));
    note("text length", tutorialSide.getWindowTextLength(design));
    note("owner process", tutorialSide.windowProcess(dialog));
    // The ten commands act on the same frame one after another, so each starts from the state the
    // previous one left. A difference in one command can therefore show again in the lines that
    // follow it.
    for (int command = 0; command <= 9; ++command) {
        note("show" + std::to_string(command),
             tutorialSide.showWindow(frame, static_cast<ShowCommand>(command)));
        note("visible", tutorialSide.isWindowVisible(design));
        note("iconic", tutorialSide.isIconic(frame));
        note("foreground", tutorialSide.getForegroundWindow());
    }
    note("front steps", tutorialSide.setForegroundWindow(steps));
    note("topmost", tutorialSide.setTopmost(steps, true));
    note("is topmost", editorSide.isTopmost(steps));
    // Asked before and after the dialog comes to the front, because the answer for the frame may
    // depend on which of its owned windows was active last.
    note("popup", tutorialSide.getLastActivePopup(frame));
    note("front dialog", tutorialSide.setForegroundWindow(dialog));
    note("popup", tutorialSide.getLastActivePopup(frame));
    // Raises the second document among its siblings; asking for the area's first child right after
    // makes a change of stacking order visible in the log.
    note("to top", tutorialSide.bringWindowToTop(other));
    note("first document", tutorialSide.getWindow(area, WindowRelation::Child));
    note("title", tutorialSide.setWindowText(steps, "Learning Skemra"));
    note("text", editorSide.getWindowText(steps));
    note("keys", sendKeys(tutorialSide, "%(F)OD", KeyWait::NoWait));
    // Both programs run on this one thread here, so nothing may wait for the other.
    note("keys to child", tutorialSide.setForegroundWindow(design) &&
                              sendKeys(tutorialSide, "{ESC 2}", KeyWait::NoWait));
    // The keys sent above were not waited for and are still queued. Without this delivery the loop
    // below would have nothing to log on the shared table.
    deliver();
    for (const std::string& keys : editorOwner.received) {
        note("editor got", keys);
    }
    // Destroys the parent but then asks about its child, so the log shows whether the children go
    // with it.
    editorSide.destroyWindow(area);
    note("area gone", tutorialSide.isWindow(design));
    editorSide.detachProcess(editor);
    note("after detach", tutorialSide.topLevelWindows());
    // The frame's program has been detached, so this handle is out of date; both tables must treat
    // such a handle alike.
    note("stale", tutorialSide.getClassName(frame));
    // On the shared table, changes made by the other program reach an owner with a delivery.
    // Without this second one the counts below would miss those since the first.
    deliver();
    note("tutorial changes", tutorialOwner.changed.size());
    note("editor changes", editorOwner.changed.size());
    // Both owners are locals of this function, so both programs are detached before it returns;
    // otherwise the table could later call an owner that no longer exists.
    tutorialSide.detachProcess(tutorial);
    return log;
}

TEST(SharedWindowTable, AnswersAsTheInProcessTableDoes) {
    TestDesktop desktop;
    auto editorSide = desktop.join();
    auto tutorialSide = desktop.join();
    // The script takes one callback for delivery, but the two programs have separate connections
    // here, so both have to be pumped in it.
    std::vector<std::string> shared = playScript(*editorSide, *tutorialSide, [&] {
        editorSide->deliverPendingKeys();
        tutorialSide->deliverPendingKeys();
    });

    InProcessWindowTable local;
    // The same table plays both sides, which is how two programs in one process use it.
    std::vector<std::string> inProcess =
        playScript(local, local, [&] { local.deliverPendingKeys(); });
    // The loop below walks both logs with one index, so logs of different length must end the test
    // before it.
    ASSERT_EQ(shared.size(), inProcess.size());
    // Gathers the differing lines instead of stopping at the first, so one failure prints them all
    // as pairs, such as "iconic=1 | iconic=0".
    std::vector<std::string> differences;
    for (std::size_t i = 0; i < shared.size(); ++i) {
        if (shared[i] != inProcess[i]) {
            differences.push_back(inProcess[i] + " | " + shared[i]);
        }
    }
    EXPECT_EQ(differences, std::vector<std::string>{}) << "in-process | shared";
}

TEST(SharedWindowTable, AProgramMakesAndDestroysOnlyWindowsOfItsOwn) {
    TestDesktop desktop;
    auto editorSide = desktop.join();
    auto tutorialSide = desktop.join();
    ProcessId editor = editorSide->attachProcess("SKEMRA", nullptr);
    Handle frame = editorSide->createWindow(editor, spec("NvSkemraFrame", "Norvane Skemra"));
    // The process number is a real one, but it was attached over the other connection. Create
    // answers 0, and the destroy and detach below must leave the frame in place.
    EXPECT_EQ(tutorialSide->createWindow(editor, spec("NvSkemraFrame", "Not the editor's")), 0u);
    tutorialSide->destroyWindow(frame);
    EXPECT_TRUE(tutorialSide->isWindow(frame));
    tutorialSide->detachProcess(editor);
    EXPECT_TRUE(tutorialSide->isWindow(frame));
    // The same call that had no effect from the other side works over the connection that attached
    // the program, so the refusal above was due to who asked.
    editorSide->destroyWindow(frame);
    EXPECT_FALSE(tutorialSide->isWindow(frame));
}

TEST(SharedWindowTable, ChangesByOthersArriveAsEventsOwnChangesAtOnce) {
    TestDesktop desktop;
    auto mine = desktop.join();
    auto theirs = desktop.join();
    RecordingOwner owner;
    ProcessId process = mine->attachProcess("LESSONAR", &owner);
    Handle window = mine->createWindow(process, spec("LessonarForm", "Learning Skemra"));

    // No delivery is made between this call and the check, so the notice must come from inside the
    // call. The list then holds one entry, which also shows that creating the window sent no
    // notice.
    mine->showWindow(window, ShowCommand::Minimize);
    EXPECT_EQ(owner.changed, std::vector<Handle>{window}) << "own change, before the call returns";

    theirs->showWindow(window, ShowCommand::ShowNormal);
    // The other side's change travels through the broker and may arrive at any moment, so delivery
    // is repeated until the second entry is there: one for the own change, one for this.
    EXPECT_TRUE(eventually([&] {
        mine->deliverPendingKeys();
        return owner.changed.size() == 2;
    }));
    EXPECT_FALSE(mine->isIconic(window));
    EXPECT_EQ(mine->getForegroundWindow(), window);
}

// An event loop watches the event descriptor; events that came in while the program waited
// for an answer must still wake it.
TEST(SharedWindowTable, TheEventDescriptorWakesForEventsReadWithAnAnswer) {
    TestDesktop desktop;
    auto mine = desktop.join();
    auto theirs = desktop.join();
    RecordingOwner owner;
    ProcessId process = mine->attachProcess("LESSONAR", &owner);
    Handle window = mine->createWindow(process, spec("LessonarForm", "Learning Skemra"));
    // A timeout of 0 makes poll look without waiting, so this tells whether an event loop would
    // wake right now.
    auto readable = [&] {
        pollfd watch{.fd = mine->eventDescriptor(), .events = POLLIN, .revents = 0};
        return poll(&watch, 1, 0) == 1;
    };
    EXPECT_FALSE(readable());
    theirs->showWindow(window, ShowCommand::Hide);
    EXPECT_EQ(mine->findWindow(std::nullopt, "Learning Skemra"), window);  // reads the event too
    // The event has already been taken off the connection together with the answer, so the
    // connection alone would look idle. An event loop that slept on it would not learn of the
    // change until something else arrived.
    EXPECT_TRUE(readable());
    EXPECT_TRUE(owner.changed.empty()) << "delivered only by the event loop";
    mine->deliverPendingKeys();
    EXPECT_EQ(owner.changed, std::vector<Handle>{window});
    // Once the events are delivered the descriptor has to be quiet again, or an event loop
    // watching it would keep spinning without work.
    EXPECT_FALSE(readable());
}

// Kept at namespace scope because the constexpr design below refers to this array, and the forms
// are built from that design in every test of the fixture.
constexpr forms::ControlDesign menuControls[] = {
    {.kind = forms::ControlKind::Label, .name = "Hint", .width = 2000, .height = 300},
};
constexpr forms::FormDesign menuDesign = {.name = "Sel_menu",
                                          .caption = "Learning Skemra - Lesson menu",
                                          .clientWidth = 4000,
                                          .clientHeight = 3000,
                                          .controls = menuControls};

// The tutorial's lesson menu shown on a shared desktop, with another program beside it.
class SharedForms : public ::testing::Test {
  protected:
    // The members below are already built when this body runs, so formWindows is in place before
    // the form is first shown and can give it a window on the table. The lookup comes last, since
    // there is no handle before the form is shown.
    SharedForms() {
        app.define(menuDesign);
        app.run([&] { app.show("Sel_menu"); });
        menu = formWindows.windowOf("Sel_menu");
    }

    // The order of the members matters: join needs the desktop, and formWindows takes the app and
    // the dereferenced connection. Destruction runs the other way round, so formWindows goes
    // before what it uses and the desktop goes last.
    TestDesktop desktop;
    std::unique_ptr<SharedWindowTable> mine = desktop.join();
    std::unique_ptr<SharedWindowTable> theirs = desktop.join();
    forms::App app;
    FormWindows formWindows{app, *mine};
    // Stays 0 if the form got no window, which is why the tests check it first.
    Handle menu = 0;
};

// Another program minimises one of the tutorial's windows; before the tutorial has heard of
// it, its code changes a control of that form. The change must not undo the minimising.
TEST_F(SharedForms, AFormChangeDoesNotUndoWhatAnotherProgramDidMeanwhile) {
    ASSERT_NE(menu, 0u);
    theirs->showWindow(menu, ShowCommand::Minimize);
    // The own connection has not delivered anything since the minimising, so the form still
    // believes it has its earlier state while this change goes out. Passing that old state on to
    // the table would restore the window.
    app.run([&] { app.form("Sel_menu")["Hint"].setCaption("Choose a lesson"); });
    EXPECT_TRUE(theirs->isIconic(menu));

    // Now the state travels the other way, from the table into the form. The last check makes sure
    // that the form, on taking it over, does not write something else back.
    mine->deliverPendingKeys();
    EXPECT_EQ(app.form("Sel_menu").windowState(), forms::WindowState::Minimised);
    EXPECT_TRUE(theirs->isIconic(menu));
}

// The broker is stopped while the tutorial's forms change: the changes that could not reach
// the table reach it once the broker answers again.
TEST_F(SharedForms, FormChangesMadeWhileTheBrokerWasStoppedReachTheTableAfterwards) {
    ASSERT_NE(menu, 0u);
    const pid_t broker = testing::theBrokerOf(desktop.folder());
    // A stopped broker keeps its sockets open but does not answer, so the program sees silence
    // rather than a lost connection, as it would after a kill.
    ASSERT_EQ(kill(broker, SIGSTOP), 0);

    app.run([&] {
        app.form("Sel_menu").setCaption("Learning Skemra - Lesson menu (2)");
        app.form("Sel_menu").hide();
    });
    // Has to come before the polling, because the other connection asks the same broker and would
    // get no answer from it either.
    ASSERT_EQ(kill(broker, SIGCONT), 0);
    // The repeated waitAndDeliver gives the tutorial's side the chance to send what it could not
    // send before. Both the title and the hiding are awaited, as they need not arrive together.
    EXPECT_TRUE(eventually([&] {
        mine->waitAndDeliver(10);
        return !theirs->isWindowVisible(menu) &&
               theirs->getWindowText(menu) == "Learning Skemra - Lesson menu (2)";
    }));
    EXPECT_FALSE(app.form("Sel_menu").visible()) << "the table does not undo the change";
}

TEST(SharedWindowTable, ProgramsNamedOldestFirstAcrossConnections) {
    TestDesktop desktop;
    auto first = desktop.join();
    auto second = desktop.join();
    // The two programs register their name in different case and are asked for in a third
    // spelling, so the match must ignore case. SKEMRA, attached last, must not be in the list.
    ProcessId a = first->attachProcess("LESSONAR", nullptr);
    ProcessId b = second->attachProcess("lessonar", nullptr);
    second->attachProcess("SKEMRA", nullptr);
    EXPECT_EQ(first->programsNamed("Lessonar"), (std::vector<ProcessId>{a, b}));
    // Closes the connection without detaching its programs. The broker has to notice that and drop
    // them itself, which takes a moment, so the result is polled.
    second.reset();
    EXPECT_TRUE(eventually([&] { return first->programsNamed("LESSONAR").size() == 1; }));
}

// Runs probe programs as processes of their own beside the table of the test. The files in the
// runtime folder are the channel between them: the probe writes its log and a ".blocked" mark
// there, and the test writes a ".go" file to let it continue.
class SharedDesktopProcesses : public ::testing::Test {
  protected:
    std::string log(const std::string& name) const { return desktop.runtime() / name; }
    // Starts a probe and returns once its window can be found, so a test may look it up at once.
    // All probes share one program name and one window class; the title is what tells them apart.
    // The mode words go at the end of the command line, so {"forward", "Dclock - Notepad"} adds
    // two arguments.
    std::unique_ptr<RunningProgram> startProbe(const std::string& title, const std::string& logName,
                                               std::vector<std::string> mode = {}) {
        std::vector<std::string> arguments{PARTICIPANT_PROBE_PROGRAM, "SKEMRA", "NvSkemraFrame",
                                           title, log(logName)};
        arguments.insert(arguments.end(), mode.begin(), mode.end());
        auto program = std::make_unique<RunningProgram>(arguments);
        // EXPECT and not ASSERT, since googletest's ASSERT macros return without a value and this
        // function has to return the program. On a timeout the probe's error file is printed.
        EXPECT_TRUE(eventually([&] { return table->findWindow("NvSkemraFrame", title) != 0; }))
            << readFile(log(logName) + ".error");
        return program;
    }

    TestDesktop desktop;
    std::unique_ptr<SharedWindowTable> table = desktop.join();
};

TEST_F(SharedDesktopProcesses, FindsAnotherProgramsWindowAndKnowsItsProgram) {
    auto editor = startProbe("Norvane Skemra", "editor.log");
    Handle frame = table->findWindow("nvskemraframe", std::nullopt);
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(table->getWindowText(frame), "Norvane Skemra");
    EXPECT_EQ(table->programName(table->windowProcess(frame)), "SKEMRA");
    // The class fits but the title does not: a window must match both when both are given.
    EXPECT_EQ(table->findWindow("NvSkemraFrame", "Other title"), 0u);
}

TEST_F(SharedDesktopProcesses, KeysWithWaitingAreProcessedWhenTheCallReturns) {
    auto editor = startProbe("Norvane Skemra", "editor.log");
    ASSERT_TRUE(table->setForegroundWindow(table->findWindow("NvSkemraFrame", std::nullopt)));
    ASSERT_TRUE(sendKeys(*table, "{ESC 6}%FCN{ESC}", KeyWait::Wait));
    // Read without polling, since a call that waited must not return before the keys are handled.
    // The repeat count arrives expanded: {ESC 6} is logged as six separate {ESC}.
    EXPECT_EQ(readFile(log("editor.log")), "{ESC}{ESC}{ESC}{ESC}{ESC}{ESC}%FCN{ESC}\n");
}

TEST_F(SharedDesktopProcesses, KeysWithoutWaitingReturnAtOnce) {
    auto editor = startProbe("Norvane Skemra", "editor.log", {"block"});
    ASSERT_TRUE(table->setForegroundWindow(table->findWindow("NvSkemraFrame", std::nullopt)));
    // The editor holds on to the keys until told to go on: only a call that does not wait
    // can return meanwhile.
    ASSERT_TRUE(sendKeys(*table, "%(F)OD", KeyWait::NoWait));
    EXPECT_TRUE(eventually([&] { return std::filesystem::exists(log("editor.log.blocked")); }));
    // The mark shows that the editor has received the keys, and the log that it has not finished
    // them, although sendKeys returned before.
    EXPECT_EQ(readFile(log("editor.log")), "");
    std::ofstream(log("editor.log.go")) << "go\n";
    // Waiting for a later key is enough to know that the earlier ones are done too, as keys are
    // handled in the order they were sent. The log shows them in one notation: %(F)OD as %FOD and
    // {Enter} as {ENTER}.
    ASSERT_TRUE(sendKeys(*table, "{Enter}", KeyWait::Wait));
    EXPECT_EQ(readFile(log("editor.log")), "%FOD\n{ENTER}\n");
}

// A key that opens a message box is processed once the box waits for its answer: a sender that
// waited for it can then type the answer.
TEST_F(SharedDesktopProcesses, KeysWithWaitingReturnWhenTheirHandlerWaitsForAnAnswer) {
    auto editor = startProbe("Norvane Skemra", "editor.log", {"ask"});
    ASSERT_TRUE(table->setForegroundWindow(table->findWindow("NvSkemraFrame", std::nullopt)));
    ASSERT_TRUE(sendKeys(*table, "%Q", KeyWait::Wait));
    ASSERT_TRUE(sendKeys(*table, "Y", KeyWait::Wait));
    // One line holding both the key and its answer shows that Y went to the open box; handled as
    // an ordinary key, it would be a line of its own.
    EXPECT_TRUE(eventually([&] { return readFile(log("editor.log")) == "%Q Y\n"; }));
}

// A handler that lets pending events run before its box opens is not done with its keys yet:
// the answer typed by a sender that waited for them must find the box there.
TEST_F(SharedDesktopProcesses, KeysWithWaitingAreNotProcessedWhileTheirHandlerLetsEventsRun) {
    auto editor = startProbe("Norvane Skemra", "editor.log", {"yield"});
    ASSERT_TRUE(table->setForegroundWindow(table->findWindow("NvSkemraFrame", std::nullopt)));
    ASSERT_TRUE(sendKeys(*table, "%Q", KeyWait::Wait));
    ASSERT_TRUE(sendKeys(*table, "Y", KeyWait::Wait));
    EXPECT_TRUE(eventually([&] { return readFile(log("editor.log")) == "%Q Y\n"; }))
        << readFile(log("editor.log"));
}

// A handler that sends keys on and waits for them does not wait for its own keys.
TEST_F(SharedDesktopProcesses, AHandlerThatSendsKeysWithWaitingGoesOn) {
    // Started first, so the window that the editor forwards to exists before the editor gets any
    // keys.
    auto viewer = startProbe("Dclock - Notepad", "viewer.log");
    auto editor = startProbe("Norvane Skemra", "editor.log", {"forward", "Dclock - Notepad"});
    ASSERT_TRUE(table->setForegroundWindow(table->findWindow("NvSkemraFrame", std::nullopt)));
    ASSERT_TRUE(sendKeys(*table, "abc", KeyWait::NoWait));
    EXPECT_TRUE(eventually([&] { return readFile(log("editor.log")) == "abc\n"; }));
    // Read just once, which relies on the editor writing its own line after its waited send to the
    // viewer has come back.
    EXPECT_EQ(readFile(log("viewer.log")), "abc\n");
}

// The keys that a handler sends on are part of its work: a sender that waited for the keys it
// sent the handler goes on only once the handler is done.
TEST_F(SharedDesktopProcesses, KeysWithWaitingWaitForAHandlerThatSendsKeysOn) {
    auto viewer = startProbe("Dclock - Notepad", "viewer.log", {"block"});
    auto editor = startProbe("Norvane Skemra", "editor.log", {"forward", "Dclock - Notepad"});
    ASSERT_TRUE(table->setForegroundWindow(table->findWindow("NvSkemraFrame", std::nullopt)));
    std::atomic<bool> returned = false;
    // The main thread is about to block in sendKeys, so the viewer has to be released from another
    // one.
    std::thread release([&] {
        eventually([&] { return std::filesystem::exists(log("viewer.log.blocked")); });
        // A sender let go too early would come back while the viewer holds the keys.
        for (int wait = 0; wait < 60 && !returned; ++wait) {
            // Holds the viewer for up to 60 rounds of 5 ms, 300 ms in all, and stops early once
            // the sender is back, which would be the failure looked for.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::ofstream(log("viewer.log.go")) << "go\n";
    });
    ASSERT_TRUE(sendKeys(*table, "abc", KeyWait::Wait));
    returned = true;
    // Checked before the join and without polling: a sender let go too soon would find the editor
    // still in its handler, with its line not yet written.
    EXPECT_EQ(readFile(log("editor.log")), "abc\n");
    release.join();
    EXPECT_EQ(readFile(log("viewer.log")), "abc\n");
}

// Two programs whose key handlers send each other keys with waiting, while a third waits for
// the first: each waits only for what the other can finish, and all three go on.
TEST(SharedWindowTable, HandlersThatSendEachOtherKeysWithWaitingDoNotWaitForEachOther) {
    // Sends its first keys on to the other window and waits for them; later keys are just
    // recorded. The course with "x" is: the first records x and sends it, the second records x and
    // sends it back, the first records x again inside its waiting call and finishes it, then the
    // second finishes, then the first.
    struct Forwarding : WindowOwner {
        SharedWindowTable* table = nullptr;
        Handle to = 0;  // where keys are sent on, waiting; 0 to keep them
        // Shared by all three threads, hence atomic. The handler samples it after its waited send
        // came back, when the typist must still be waiting for that handler.
        const std::atomic<bool>* typistBack = nullptr;
        bool typistBackBeforeDone = false;
        std::vector<std::string> received;
        void receiveKeys(Handle, std::span<const forms::KeyStroke> keys) override {
            received.push_back(forms::formatKeys(keys));
            // The size test is what ends the exchange: the keys that come back make the list
            // longer than one, so they are not sent on again.
            if (to != 0 && received.size() == 1) {
                // Keys go to the foreground window, so the target has to be brought to the front
                // before each send.
                table->setForegroundWindow(to);
                table->sendKeys(keys, KeyWait::Wait);
                typistBackBeforeDone = *typistBack;
            }
            received.push_back("done");
        }
    };
    TestDesktop desktop;
    auto typist = desktop.join();
    auto firstSide = desktop.join();
    auto secondSide = desktop.join();
    Forwarding first;
    Forwarding second;
    first.table = firstSide.get();
    second.table = secondSide.get();
    Handle firstWindow = firstSide->createWindow(firstSide->attachProcess("LESSONAR", &first),
                                                 spec("LessonarForm", "Learning Skemra"));
    Handle secondWindow = secondSide->createWindow(secondSide->attachProcess("SKEMRA", &second),
                                                   spec("NvSkemraFrame", "Norvane Skemra"));
    std::atomic<bool> typistBack = false;
    // The targets can be set only now that both windows exist, and are set before the loop threads
    // start, so those threads see them without a lock.
    first.to = secondWindow;
    second.to = firstWindow;
    first.typistBack = second.typistBack = &typistBack;
    ASSERT_TRUE(typist->setForegroundWindow(firstWindow));
    // Each program's loop runs until its handlers are done and the typist has gone on (or, if
    // they never are, for ten seconds).
    std::atomic<bool> stop = false;
    auto loop = [&stop](SharedWindowTable& table, const Forwarding& owner) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Each handler adds one entry for its keys and one "done", so it is finished when half the
        // entries are "done": {x, x, done} gives 2 against 3, {x, x, done, done} gives 4 against
        // 4. An empty list would balance as well, so it is ruled out first.
        const auto done = [&owner] {
            return !owner.received.empty() &&
                   2 * std::count(owner.received.begin(), owner.received.end(), "done") ==
                       static_cast<std::ptrdiff_t>(owner.received.size());
        };
        while (!(stop && done()) && std::chrono::steady_clock::now() < deadline) {
            table.waitAndDeliver(10);
        }
    };
    std::thread firstLoop(loop, std::ref(*firstSide), std::cref(first));
    std::thread secondLoop(loop, std::ref(*secondSide), std::cref(second));
    // An ASSERT would leave the function while the two threads are still running, and destroying a
    // joinable std::thread ends the whole process.
    EXPECT_TRUE(sendKeys(*typist, "x", KeyWait::Wait));
    typistBack = true;
    stop = true;
    // The owners' lists are written by the loop threads without a lock, so they may be read here
    // only after both joins.
    firstLoop.join();
    secondLoop.join();
    // The second's keys reached the first while its handler waited; the typist went on after.
    EXPECT_FALSE(first.typistBackBeforeDone);
    EXPECT_EQ(first.received, (std::vector<std::string>{"x", "x", "done", "done"}));
    EXPECT_EQ(second.received, (std::vector<std::string>{"x", "done"}));
}

TEST_F(SharedDesktopProcesses, KeysGoToTheProgramOfTheForegroundWindowOnly) {
    auto editor = startProbe("Norvane Skemra", "editor.log");
    auto viewer = startProbe("Dclock - Notepad", "viewer.log");
    table->setForegroundWindow(table->findWindow(std::nullopt, "Dclock - Notepad"));
    ASSERT_TRUE(sendKeys(*table, "abc", KeyWait::Wait));
    EXPECT_EQ(readFile(log("viewer.log")), "abc\n");
    EXPECT_EQ(readFile(log("editor.log")), "");
}

TEST_F(SharedDesktopProcesses, KeysToOwnWindowWithWaitingReachOwnOwner) {
    RecordingOwner owner;
    ProcessId process = table->attachProcess("LESSONAR", &owner);
    Handle window = table->createWindow(process, spec("LessonarForm", "Learning Skemra"));
    table->setForegroundWindow(window);
    // Sender and receiver use the same connection, and this test has no event loop. The keys must
    // therefore reach the owner inside this call, or it would wait for itself.
    ASSERT_TRUE(sendKeys(*table, "{F1}", KeyWait::Wait));
    EXPECT_EQ(owner.received, std::vector<std::string>{std::to_string(window) + ":{F1}"});
}

TEST_F(SharedDesktopProcesses, AParticipantThatDiesLeavesNoWindows) {
    auto editor = startProbe("Norvane Skemra", "editor.log");
    auto viewer = startProbe("Dclock - Notepad", "viewer.log");
    // The probe gets no chance to detach or close its windows, so their removal depends on the
    // broker noticing the lost connection.
    editor->killNow();
    EXPECT_TRUE(
        eventually([&] { return table->findWindow("NvSkemraFrame", "Norvane Skemra") == 0; }));
    EXPECT_NE(table->findWindow(std::nullopt, "Dclock - Notepad"), 0u) << "the others stay";
    EXPECT_EQ(table->topLevelWindows().size(), 1u);
}

TEST_F(SharedDesktopProcesses, AWaitingSenderIsReleasedWhenTheReceiverDies) {
    auto editor = startProbe("Norvane Skemra", "editor.log", {"block"});
    table->setForegroundWindow(table->findWindow("NvSkemraFrame", std::nullopt));
    // The main thread is blocked in sendKeys, so the kill comes from a second thread. It waits for
    // the mark first, so that the receiver dies while it holds the keys and not before it got
    // them.
    std::thread killer([&] {
        eventually([&] { return std::filesystem::exists(log("editor.log.blocked")); });
        editor->killNow();
    });
    // The call still reports success, because the keys were handed over; the death of the receiver
    // just ends the waiting.
    EXPECT_TRUE(sendKeys(*table, "x", KeyWait::Wait));
    killer.join();
    EXPECT_TRUE(table->connected());
}

TEST_F(SharedDesktopProcesses, AProgramThatEndsNormallyLeavesToo) {
    auto editor = startProbe("Norvane Skemra", "editor.log");
    table->setForegroundWindow(table->findWindow("NvSkemraFrame", std::nullopt));
    sendKeys(*table, "{F12}", KeyWait::NoWait);
    // The probe ends by itself on {F12}, and the exit code 0 tells this apart from the killed case
    // above.
    EXPECT_EQ(editor->wait(), 0);
    EXPECT_TRUE(eventually([&] { return table->topLevelWindows().empty(); }));
}

// A program that cannot join again at once (stopped) keeps its windows on the next broker
// while its process is there, gets them back when it goes on, and loses them when it dies.
TEST_F(SharedDesktopProcesses, AKilledBrokersNextKeepsTheWindowsOfAProgramThatIsStillThere) {
    auto editor = startProbe("Norvane Skemra", "editor.log");
    auto viewer = startProbe("Dclock - Notepad", "viewer.log");
    const Handle frame = table->findWindow("NvSkemraFrame", "Norvane Skemra");
    const Handle notepad = table->findWindow("NvSkemraFrame", "Dclock - Notepad");
    // Both probes are stopped before the broker is killed. A running one would join the next
    // broker at once, and the test would not see whether its windows are kept without it.
    ASSERT_EQ(kill(editor->pid(), SIGSTOP), 0);
    ASSERT_EQ(kill(viewer->pid(), SIGSTOP), 0);
    ASSERT_EQ(kill(testing::theBrokerOf(desktop.folder()), SIGKILL), 0);

    // The handle must be the same as before, since programs go on using the handles they already
    // hold.
    EXPECT_TRUE(
        eventually([&] { return table->findWindow("NvSkemraFrame", "Norvane Skemra") == frame; }));
    EXPECT_EQ(table->programsNamed("SKEMRA").size(), 2u) << "a second editor would see both";

    ASSERT_EQ(kill(editor->pid(), SIGCONT), 0);
    // SIGKILL also ends a stopped process, so the viewer dies without ever having joined the next
    // broker.
    viewer->killNow();
    EXPECT_TRUE(eventually([&] {
        return table->findWindow(std::nullopt, "Dclock - Notepad") == 0;
    })) << "the windows of a program that died go";
    EXPECT_NE(notepad, 0u);
    // The editor has its window back, keys and all.
    ASSERT_TRUE(table->setForegroundWindow(frame));
    // The editor may not have joined again when the first keys are sent, so sending is repeated
    // until its log shows some. The keys can thus be logged more than once, which is why the check
    // below searches the log instead of comparing it whole.
    EXPECT_TRUE(eventually([&] {
        return sendKeys(*table, "%FO", KeyWait::Wait) && readFile(log("editor.log")).size() > 0;
    }));
    EXPECT_NE(readFile(log("editor.log")).find("%FO\n"), std::string::npos);
    sendKeys(*table, "{F12}", KeyWait::NoWait);
    EXPECT_EQ(editor->wait(), 0);
    EXPECT_TRUE(eventually([&] { return table->findWindow("NvSkemraFrame", std::nullopt) == 0; }));
}

TEST(SharedDesktopBroker, TwoProgramsOfOneProcessGetTheirWindowsAndKeysFromTheNextBroker) {
    TestDesktop desktop;
    auto tutorialSide = desktop.join();
    auto editorSide = desktop.join();
    RecordingOwner editorOwner;
    ProcessId editor = editorSide->attachProcess("SKEMRA", &editorOwner);
    ProcessId tutorial = tutorialSide->attachProcess("LESSONAR", nullptr);
    Handle frame = editorSide->createWindow(editor, spec("NvSkemraFrame", "Norvane Skemra"));
    Handle area = editorSide->createWindow(editor, {.className = "MDIClient", .parent = frame});
    Handle steps = tutorialSide->createWindow(tutorial, spec("LessonarForm", "Skemra Exercises"));
    const pid_t broker = testing::theBrokerOf(desktop.folder());
    ASSERT_EQ(kill(broker, SIGKILL), 0);

    // Both notice in their event loops and race to start the next broker.
    std::thread other([&] {
        while (editorSide->findWindow(std::nullopt, "Skemra Exercises") != steps) {
            editorSide->waitAndDeliver(20);
        }
    });
    while (tutorialSide->findWindow("NvSkemraFrame", std::nullopt) != frame) {
        tutorialSide->waitAndDeliver(20);
    }
    other.join();
    EXPECT_TRUE(tutorialSide->connected());
    EXPECT_TRUE(editorSide->connected());
    // Both sides may have tried to start a broker, but one alone may remain, or the programs would
    // sit on separate desktops.
    EXPECT_EQ(testing::brokersOf(desktop.folder()).size(), 1u);
    // Not just the windows but also the links between them and the process numbers must outlast
    // the broker.
    EXPECT_EQ(tutorialSide->getWindow(frame, WindowRelation::Child), area);
    EXPECT_EQ(tutorialSide->windowProcess(steps), tutorial);
    EXPECT_EQ(tutorialSide->programName(editor), "SKEMRA");

    ASSERT_TRUE(tutorialSide->setForegroundWindow(area));
    ASSERT_TRUE(sendKeys(*tutorialSide, "{ESC}", KeyWait::NoWait));
    // The fronting reaches the editor as an event too, which may come before the key.
    EXPECT_TRUE(eventually([&] {
        editorSide->waitAndDeliver(10);
        return !editorOwner.received.empty();
    }));
    EXPECT_EQ(editorOwner.received, std::vector<std::string>{std::to_string(area) + ":{ESC}"});
    EXPECT_NE(editorSide->createWindow(editor, spec("#32770", "Open")), 0u)
        << "the program is its own again";
}

// The table files that a killed broker left, damaged before the next broker reads them.
struct DamagedTableCase {
    // Becomes part of the test's name, where googletest accepts letters, digits and underscores
    // but no spaces.
    const char* name;
    // Damages the files; `newest` is the one written last (it holds the new title).
    void (*damage)(const std::string& newest, const std::string& older);
    const char* titleAfter;  // of the frame, as the next broker has it; empty: gone
};

// Opening for reading and writing keeps the old contents, so the bytes replace the beginning and
// the rest of the file stays. Plain output mode would empty the file first; this mode needs a file
// that already exists.
void overwrite(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << bytes;
}

// The broker leaves two table files: the newest has the title "Changed", the older one still has
// the title from before. Damage to the newest alone must therefore bring back "Norvane Skemra",
// one step behind, and not lose the window.
const DamagedTableCase damagedTableCases[] = {
    {.name = "Whole",
     .damage = [](const std::string&, const std::string&) {},
     .titleAfter = "Changed"},
    {.name = "TheNewestTornInTheMiddle",
     .damage =
         [](const std::string& newest, const std::string&) {
             std::filesystem::resize_file(newest, std::filesystem::file_size(newest) / 2);
         },
     .titleAfter = "Norvane Skemra"},
    {.name = "TheNewestWithAWrongByte",
     .damage = [](const std::string& newest,
                  const std::string&) { overwrite(newest, std::string(30, 'x')); },
     .titleAfter = "Norvane Skemra"},
    {.name = "BothGarbage",
     .damage =
         [](const std::string& newest, const std::string& older) {
             // Opened without the read mode, so the old contents are cut away and nothing of
             // either table is left.
             std::ofstream(newest, std::ios::binary) << "garbage";
             std::ofstream(older, std::ios::binary) << std::string(100, '\xff');
         },
     .titleAfter = ""},
};

// Googletest finds this through the namespace of the type and prints the case name in messages;
// without it the struct would appear as raw bytes.
void PrintTo(const DamagedTableCase& damaged, std::ostream* out) {
    *out << damaged.name;
}

class DamagedTableFiles : public ::testing::TestWithParam<DamagedTableCase> {};

TEST_P(DamagedTableFiles, TheNextBrokerTakesWhatIsWholeAndTheProgramGoesOn) {
    TestDesktop desktop;
    auto table = desktop.join();
    RecordingOwner owner;
    ProcessId editor = table->attachProcess("SKEMRA", &owner);
    Handle frame = table->createWindow(editor, spec("NvSkemraFrame", "Norvane Skemra"));
    // The change made after creating the window is what makes the two files differ, so that the
    // title tells which one the next broker read.
    ASSERT_TRUE(table->setWindowText(frame, "Changed"));
    ASSERT_EQ(kill(testing::theBrokerOf(desktop.folder()), SIGKILL), 0);

    std::string files[2] = {desktop.folder() + "/desktop.table-a",
                            desktop.folder() + "/desktop.table-b"};
    // Titles stand in the files as plain text, so the newest is found by searching for the new
    // one. Which of the two names it has is not fixed.
    bool firstIsNewest = readFile(files[0]).find("Changed") != std::string::npos;
    GetParam().damage(files[firstIsNewest ? 0 : 1], files[firstIsNewest ? 1 : 0]);

    // A connection alone is not enough: the desktop handle shows that the new broker answers
    // questions as well.
    EXPECT_TRUE(eventually([&] {
        table->waitAndDeliver(10);
        return table->connected() && table->getDesktopWindow() != 0;
    }));
    EXPECT_EQ(table->getWindowText(frame), GetParam().titleAfter);
    EXPECT_EQ(table->findWindow("NvSkemraFrame", std::nullopt) != 0,
              std::string(GetParam().titleAfter) != "");
    // Attaches anew because the old process number may be gone with the tables; in every case the
    // program must be able to make windows again.
    ProcessId again = table->attachProcess("SKEMRA", &owner);
    EXPECT_NE(table->createWindow(again, spec("NvSkemraFrame", "Norvane Skemra")), 0u);
}

INSTANTIATE_TEST_SUITE_P(SharedDesktopBroker, DamagedTableFiles,
                         ::testing::ValuesIn(damagedTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SharedDesktopBroker, ConcurrentJoinsShareOneBroker) {
    TestDesktop desktop;
    // The vector has its full size before the threads start, so it does not move and each thread
    // fills a slot of its own without a lock.
    std::vector<std::unique_ptr<SharedWindowTable>> tables(6);
    std::vector<std::thread> joiners;
    for (auto& table : tables) {
        // The loop variable is a reference, so the captured name stands for the element in the
        // vector and stays valid after this round of the loop.
        joiners.emplace_back([&] { table = desktop.join(); });
    }
    for (std::thread& joiner : joiners) {
        joiner.join();
    }
    ProcessId process = tables[0]->attachProcess("LESSONAR", nullptr);
    Handle window = tables[0]->createWindow(process, spec("LessonarForm", "Learning Skemra"));
    // Had the race started two brokers, some of the tables would not know a window made through
    // the first one.
    for (auto& table : tables) {
        EXPECT_EQ(table->findWindow(std::nullopt, "Learning Skemra"), window);
    }
}

TEST(SharedDesktopBroker, ASocketLeftByADeadBrokerIsReplaced) {
    TestDesktop desktop;
    // The folder is made by hand, open to its owner alone, because here the socket must be in it
    // before the first join.
    std::filesystem::create_directory(desktop.folder());
    std::filesystem::permissions(desktop.folder(), std::filesystem::perms::owner_all);
    // A socket file that nobody listens on, as a broker that was killed leaves it.
    int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = desktop.folder() + "/desktop.socket";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // bind creates the socket file with permissions cut by the umask, so it is narrowed to the
    // owner. The umask belongs to the whole process and is put back right after.
    mode_t previous = umask(077);
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    umask(previous);
    // Closing the descriptor does not remove the file, so the path stays while connecting to it is
    // refused.
    close(stale);
    auto table = desktop.join();
    EXPECT_EQ(table->getDesktopWindow() != 0, true);
}

TEST(SharedDesktopBroker, ABrokenParticipantIsDroppedAndTheOthersGoOn) {
    TestDesktop desktop;
    auto table = desktop.join();
    ProcessId process = table->attachProcess("LESSONAR", nullptr);
    table->createWindow(process, spec("LessonarForm", "Learning Skemra"));

    // Talks to the broker's socket directly, since the table class would send nothing but
    // well-formed messages.
    int raw = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = desktop.folder() + "/desktop.socket";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const char garbage[] = "\xff\xff\xff\x7f not a message";
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would end the test program.
    ASSERT_GT(send(raw, garbage, sizeof garbage, MSG_NOSIGNAL), 0);
    char answer = 0;
    // recv blocks until the broker reacts. A result of 0 is the end of the stream, while 1 would
    // mean that it answered the broken message.
    EXPECT_EQ(recv(raw, &answer, 1, 0), 0) << "the broker closes the broken connection";
    close(raw);

    EXPECT_NE(table->findWindow(std::nullopt, "Learning Skemra"), 0u);
}

TEST(SharedDesktopBroker, TheBrokerEndsAfterTheLastParticipantLeft) {
    TestDesktop desktop;
    // Joins and leaves in one statement, without attaching a program, so a connection alone counts
    // as a participant.
    desktop.join().reset();
    std::string socketPath = desktop.folder() + "/desktop.socket";
    EXPECT_TRUE(eventually([&] { return !std::filesystem::exists(socketPath); }));
    std::vector<std::string> left;
    // The folder is listed as soon as the socket file is gone, so the broker must have removed its
    // table files by then.
    for (const auto& entry : std::filesystem::directory_iterator(desktop.folder())) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"desktop.lock"})
        << "no table is kept after a broker that ended as it should";
    auto again = desktop.join();  // started afresh on demand
    EXPECT_TRUE(again->connected());
}

}  // namespace
}  // namespace desktop
