// Opening the filter with long category lists: ticking the selection file's entries in a list
// of 3,000, 30,000 and 100,000 categories, beside the walk of the whole selection per entry
// that it replaces (run for the smaller lists only: it grows with the square of the list).
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_BENCH=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target bench_categories
//   build-bench/bench/bench_categories
#include "data/Categories.h"
#include "organise/TaskFilter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace orvella;

// A data folder whose category file lists `count` categories and whose selection file names
// every third one in other letter case.
std::string folderFor(int count) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvella-bench-categories-" + std::to_string(count));
    std::filesystem::create_directories(folder);
    std::vector<std::string> listed;
    std::vector<std::string> chosen;
    for (int i = 0; i < count; ++i) {
        listed.push_back("Category " + std::to_string(i));
        if (i % 3 == 0)
            chosen.push_back("CATEGORY " + std::to_string(i));
    }
    writeCategoryFile((folder / kCategoryFile).string(), listed);
    writeCategoryFile((folder / kCategorySelectionFile).string(), chosen);
    return folder.string();
}

void BM_LoadCategories(benchmark::State& state) {
    const std::string folder = folderFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TaskFilter filter;
        filter.loadCategories(folder);
        benchmark::DoNotOptimize(filter.entries().data());
    }
}

// The earlier way: for every entry, a search of the whole selection.
void BM_LoadCategoriesBaseline(benchmark::State& state) {
    const std::string folder = folderFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto listed =
            readCategoryFile(folder + "/" + kCategoryFile).value_or(std::vector<std::string>());
        const auto chosen =
            readCategoryFile(folder + "/" + kCategorySelectionFile).value_or(std::vector<std::string>());
        std::vector<FilterEntry> entries;
        for (const std::string& text : listed)
            entries.push_back({text, findCategory(chosen, text) >= 0});
        benchmark::DoNotOptimize(entries.data());
    }
}

} // namespace

BENCHMARK(BM_LoadCategories)->Arg(3'000)->Arg(30'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCategoriesBaseline)->Arg(3'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
