// Turning every alias of a generated design through the loaded plug-in, in each shape, with
// the test catalog's arithmetic and with the FreeType catalog that pivotlet-host measures
// with: the time should grow linearly with the number of aliases.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "design_generator.h"
#include "editor_host.h"
#include "freetype_font_catalog.h"

namespace {

using pivotlet::bench::DesignShape;

void DiscardLog(const vaultlib::CString&) {}

template <typename Catalog>
void RotateDesignAliases(benchmark::State& state, DesignShape shape) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("pivotlet-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    {
        pivotlet::host::Plugin plugin(PIVOTLET_PLUGIN_PATH);
        const int count = static_cast<int>(state.range(0));
        for (auto _ : state) {
            state.PauseTiming();
            auto design = pivotlet::bench::GenerateDesign(shape, count);
            // A fresh catalog each time: its faces are matched inside the measured time.
            auto catalog = std::make_unique<Catalog>();
            pivotlet::host::EditorSession session(*catalog);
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

#define PIVOTLET_BENCHMARK(name, catalog, shape)    \
    void name(benchmark::State& state) {            \
        RotateDesignAliases<catalog>(state, shape); \
    }                                               \
    BENCHMARK(name)                                 \
        ->RangeMultiplier(10)                       \
        ->Range(1000, 100000)                       \
        ->Unit(benchmark::kMillisecond)             \
        ->Complexity(benchmark::oN)

PIVOTLET_BENCHMARK(BM_RotateGrid, fonts::FixedFontCatalog, DesignShape::kGrid);
PIVOTLET_BENCHMARK(BM_RotateOneWire, fonts::FixedFontCatalog, DesignShape::kOneWire);
PIVOTLET_BENCHMARK(BM_RotateManyPages, fonts::FixedFontCatalog, DesignShape::kManyPages);
PIVOTLET_BENCHMARK(BM_RotateGridFreeType, fonts::FreeTypeFontCatalog, DesignShape::kGrid);
PIVOTLET_BENCHMARK(BM_RotateOneWireFreeType, fonts::FreeTypeFontCatalog, DesignShape::kOneWire);
PIVOTLET_BENCHMARK(BM_RotateManyPagesFreeType, fonts::FreeTypeFontCatalog, DesignShape::kManyPages);

}  // namespace

BENCHMARK_MAIN();
