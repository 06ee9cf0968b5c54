// The time of one Continue step of lessons 1 to 5: the script's row, the model's changes and,
// on the offscreen Qt view, the repaint of the lesson window. Each lesson's screens are played
// in turn; the counter "slowest_ms" is the slowest step seen, which must stay under one display
// frame (16 ms). Slide shows are played to their end on the test clock between steps, untimed.
#include <benchmark/benchmark.h>

#include <QWidget>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "lessons.h"
#include "qtview.h"
#include "shell.h"
#include "string_table.h"
#include "viewer.h"

namespace {

using namespace tutorial;

// A tutorial on the in-process desktop, drawn by the Qt view, its timers on the test clock.
struct Bench {
    desktop::Settings settings{{{"LESSONAR_WINDOWS_DIR", "/host/c/WINDOWS"}}};
    desktop::TestFileSystem files{
        desktop::DriveTable(std::map<char, std::string>{{'C', "/host/c"}})};
    desktop::InProcessWindowTable windows;
    desktop::TestProgramStarter programs{files};
    forms::App app;
    desktop::HelpEngine help{app, files};
    desktop::Display display{windows, 96};
    desktop::Desktop desk{settings, windows, files, programs, display, help};
    desktop::FormWindows formWindows{app, windows};
    resources::StringTable strings{resources::tutorialStringEntries()};
    Tutorial t{
        app, desk, formWindows, strings, {.appPath = "C:\\SKEMRA\\TUTORIAL", .commandLine = ""}};
    qtview::View view{app};

    Bench() {
        app.setClock(app.testClock());
        t.CrLf = "\r\n";
        t.CrLf2 = "\r\n\r\n";
        viewer::LessonScripts scripts = viewer::StepNumberScripts();
        lessons::AddLessonScripts(scripts, lessons::LessonsOneToFive());
        viewer::DefineLessonWindows(t, scripts);
        DefineStandInWindows(t);
    }

    forms::Form& Open(int lesson) {
        app.run([&] { app.unload(window::Lesson(lesson)); });
        t.ScrnNo = 0;
        app.run([&] { app.load(window::Lesson(lesson)); });
        view.sync();
        return app.form(window::Lesson(lesson));
    }
};

void ContinueStep(benchmark::State& state) {
    const int lesson = static_cast<int>(state.range(0));
    const int screens = static_cast<int>(
        lessons::LessonsOneToFive()[static_cast<std::size_t>(lesson - 1)]->screens.size());
    Bench bench;
    forms::Form* form = &bench.Open(lesson);
    int step = 0;
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.app.run([&] { form->clickOn(form->control("Fwd_1")); });
        bench.view.sync();
        // Grabbed into a pixmap, so that the whole window is painted each step.
        benchmark::DoNotOptimize(bench.view.window(window::Lesson(lesson))->grab());
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        state.PauseTiming();
        bench.app.testClock().advance(20000);
        if (++step == screens - 1) {
            form = &bench.Open(lesson);
            step = 0;
        }
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(ContinueStep)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qtview::Application qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
