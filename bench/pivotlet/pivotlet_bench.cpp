// Turning every alias of a generated design through the loaded plug-in: the time should grow
// linearly with the number of wires and aliases.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "editor_host.h"

namespace {

using vaultlib::CPoint;

// A page of `count` wires in a grid, each with one alias at 270 degrees: most on long
// vertical wires (moved along them), every seventh on a horizontal wire (turned about its
// hotspot) and every eleventh dragged off its wire.
std::unique_ptr<vaultlib::DboDesign> GenerateDesign(int count) {
    auto design = std::make_unique<vaultlib::DboDesign>("BENCH");
    vaultlib::DboPage& page = design->AddSchematic("S1", "SCHEM1").AddPage("P1", "PAGE1");
    const int columns = 1 + static_cast<int>(std::sqrt(count));
    for (int i = 0; i < count; ++i) {
        const int x = (i % columns) * 100;
        const int y = (i / columns) * 1000;
        const std::string id = std::to_string(i);
        const bool horizontal = i % 7 == 0;
        vaultlib::DboWire& wire =
            page.AddWire("W" + id, {x, y}, horizontal ? CPoint{x + 80, y} : CPoint{x, y + 800});
        const CPoint at = i % 11 == 0 ? CPoint{x + 40, y + 900} : CPoint{x, y};
        vaultlib::DboAlias& alias = wire.AddAlias("A" + id, "NET" + id, at);
        alias.SetRotation(vaultlib::DboValue::kRotation270);
        vaultlib::DboState state;
        alias.GetFont(state).height = -11;
    }
    return design;
}

void DiscardLog(const vaultlib::CString&) {}

void BM_RotateDesignAliases(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "pivotlet-bench";
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    {
        pivotlet::host::Plugin plugin(PIVOTLET_PLUGIN_PATH);
        fonts::FixedFontCatalog catalog;
        pivotlet::host::EditorSession session(catalog);
        const int count = static_cast<int>(state.range(0));
        for (auto _ : state) {
            state.PauseTiming();
            auto design = GenerateDesign(count);
            state.ResumeTiming();
            plugin.rotateDesignAliases(design.get(), &DiscardLog, 0);
            state.PauseTiming();
            design.reset();
            state.ResumeTiming();
        }
        state.SetComplexityN(count);
        state.SetItemsProcessed(state.iterations() * count);
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_RotateDesignAliases)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
