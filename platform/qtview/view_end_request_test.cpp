// Told to end from outside: the termination signals reach the program's end from the event
// loop, also while a message box is open, and the box goes unanswered once the program ended.
#include <signal.h>

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "qtview.h"

namespace qtview {
namespace {

struct SignalCase {
    int number;
};

class ViewEndRequestTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(ViewEndRequestTest, ASignalEndsTheProgramOnceFromAnOpenBox) {
    forms::App app;
    View view(app);
    std::vector<bool> requests;
    view.onEndRequest([&](bool mayAsk) {
        requests.push_back(mayAsk);
        app.endNow();
        return true;
    });
    const int number = GetParam().number;
    QTimer::singleShot(20, [number] {
        raise(number);
        raise(number);  // a second one meanwhile
    });
    bool afterTheBox = false;
    app.run([&] {
        app.msgBox("Do you want to quit?", forms::style::yesNo);
        afterTheBox = true;
    });
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(afterTheBox) << "the handler that showed the box must go no further";
    EXPECT_EQ(requests, std::vector<bool>{false});
}

INSTANTIATE_TEST_SUITE_P(Signals, ViewEndRequestTest,
                         ::testing::Values(SignalCase{SIGTERM}, SignalCase{SIGINT},
                                           SignalCase{SIGHUP}));

TEST(ViewEndRequest, ASignalBetweenEventsRunsTheEndFromTheLoop) {
    forms::App app;
    View view(app);
    int requests = 0;
    view.onEndRequest([&](bool) {
        ++requests;
        return true;
    });
    raise(SIGTERM);
    EXPECT_EQ(requests, 0) << "nothing runs in the handler itself";
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, 1);
}

// A signal while the program starts, before any view: it waits for the view's end request.
TEST(ViewEndRequest, ASignalCaughtEarlyReachesTheFirstViewsEnd) {
    catchTerminationSignalsEarly();
    raise(SIGHUP);
    forms::App app;
    View view(app);
    int requests = 0;
    view.onEndRequest([&](bool) {
        ++requests;
        return true;
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, 1);
}

}  // namespace
}  // namespace qtview
