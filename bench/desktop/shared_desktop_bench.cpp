// The cost of one window call on the user's shared desktop (a round trip to the broker),
// beside the same call on the in-process table.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "desktop.h"

namespace {

// A desktop folder of the benchmark's own, removed at the end.
struct BenchDesktop {
    BenchDesktop() {
        std::string pattern = (std::filesystem::temp_directory_path() / "desktop-bench-XXXXXX");
        runtime = mkdtemp(pattern.data());
        settings = desktop::Settings({{"XDG_RUNTIME_DIR", runtime}});
    }
    ~BenchDesktop() {
        std::error_code ignored;  // the broker may still be ending in there
        std::filesystem::remove_all(runtime, ignored);
    }
    std::string runtime;
    desktop::Settings settings;
};

// The windows of an editor with a few designs open and of the tutorial.
void Populate(desktop::WindowTable& table) {
    desktop::ProcessId editor = table.attachProcess("SKEMRA", nullptr);
    desktop::ProcessId tutorial = table.attachProcess("LESSONAR", nullptr);
    desktop::Handle frame = table.createWindow(
        editor, desktop::WindowSpec{.className = "NvSkemraFrame", .title = "Norvane Skemra"});
    desktop::Handle area =
        table.createWindow(editor, desktop::WindowSpec{.className = "MDIClient", .parent = frame});
    for (int i = 0; i < 8; ++i) {
        table.createWindow(editor, desktop::WindowSpec{.className = "AfxFrameOrView",
                                                       .title = "DESIGN" + std::to_string(i),
                                                       .parent = area});
    }
    for (int i = 0; i < 16; ++i) {
        table.createWindow(tutorial, desktop::WindowSpec{.className = "LessonarForm",
                                                         .title = "Form " + std::to_string(i),
                                                         .visible = false});
    }
}

template <typename Call>
void Measure(benchmark::State& state, bool shared, Call call) {
    BenchDesktop folder;
    desktop::InProcessWindowTable local;
    std::unique_ptr<desktop::SharedWindowTable> remote;
    if (shared) {
        std::string error;
        remote = desktop::SharedWindowTable::join(folder.settings, &error);
        if (!remote) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    desktop::WindowTable& table = shared ? static_cast<desktop::WindowTable&>(*remote) : local;
    Populate(table);
    for (auto _ : state) {
        call(table);
    }
}

void FindWindowByTitle(benchmark::State& state) {
    Measure(state, state.range(0) != 0, [](desktop::WindowTable& table) {
        benchmark::DoNotOptimize(table.findWindow(std::nullopt, "Learning Skemra - Lesson menu"));
    });
}
BENCHMARK(FindWindowByTitle)->Arg(0)->Arg(1)->ArgName("shared");

void WalkTheEditorsChildren(benchmark::State& state) {
    Measure(state, state.range(0) != 0, [](desktop::WindowTable& table) {
        desktop::Handle frame = table.findWindow("NvSkemraFrame", std::nullopt);
        desktop::Handle child = table.getWindow(frame, desktop::WindowRelation::Child);
        for (desktop::Handle w = child; w != 0;
             w = table.getWindow(w, desktop::WindowRelation::Next)) {
            benchmark::DoNotOptimize(table.getClassName(w));
        }
    });
}
BENCHMARK(WalkTheEditorsChildren)->Arg(0)->Arg(1)->ArgName("shared");

// A call that changes the table: on the shared desktop the broker also writes the table to its
// file before it answers.
void ShowAndHideAForm(benchmark::State& state) {
    Measure(state, state.range(0) != 0, [](desktop::WindowTable& table) {
        desktop::Handle form = table.findWindow("LessonarForm", "Form 3");
        table.showWindow(form, desktop::ShowCommand::ShowNoActivate);
        table.showWindow(form, desktop::ShowCommand::Hide);
    });
}
BENCHMARK(ShowAndHideAForm)->Arg(0)->Arg(1)->ArgName("shared");

}  // namespace

BENCHMARK_MAIN();
