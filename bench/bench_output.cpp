// Filling the print table from the store beside one pass over the same store, in one run;
// the ratio at the end is what the target is stated in.
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_BENCH=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target bench_output
//   build-bench/bench/bench_output --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "data/TaskStore.h"
#include "output/PrintTable.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <random>
#include <string>

namespace {

using namespace orvella;

const int kFirstDay = encodeDate(2010, 1, 1);
const int kDays = 7305; // twenty years

// A deterministic store of `tasks` tasks spread over twenty years.
Table makeStore(int tasks) {
    std::mt19937 random(20260512u);
    static const char* categories[] = {"Work", "Home", "Garden", "", "Health", "Car"};
    static const char* words[] = {"call", "Bob",    "about",  "the",  "plan", "meeting", "dentist", "invoice",
                                  "shop", "review", "report", "pick", "up",   "kids",    "train",   "garden"};
    Table store = newStoreTable();
    store.setRowCount(tasks + 1);
    std::map<int, int> perDay;
    for (int i = 1; i <= tasks; ++i) {
        const int day = kFirstDay + static_cast<int>(static_cast<long long>(i - 1) * kDays / tasks);
        store.setCell(StoreCol::Key, i, makeStoreKey(day, 101 + perDay[day]++));
        store.setCell(StoreCol::Time, i, std::to_string(1 + random() % 12) + ":30 PM");
        store.setCell(StoreCol::Category, i, categories[random() % 6]);
        std::string what;
        for (int w = 2 + static_cast<int>(random() % 7); w > 0; --w)
            what += std::string(words[random() % 16]) + " ";
        store.setCell(StoreCol::What, i, what);
        store.setCell(StoreCol::Done, i, random() % 3 ? "No" : "Yes");
        store.setCell(StoreCol::Alarm, i, random() % 5 ? "No" : "Yes");
    }
    return store;
}

const Table& storeOf(int tasks) {
    static std::map<int, Table> stores;
    auto it = stores.find(tasks);
    if (it == stores.end())
        it = stores.emplace(tasks, makeStore(tasks)).first;
    return it->second;
}

// The baseline: one pass over the store that reads what the selection reads (the key as a
// date, the filter's two cells) and touches every cell.
void BM_StorePass(benchmark::State& state) {
    const Table& store = storeOf(static_cast<int>(state.range(0)));
    const AllTasksVisible all;
    for (auto _ : state) {
        std::size_t bytes = 0;
        long long days = 0;
        for (int r = 1; r < store.rowCount(); ++r) {
            days += parseStoreKey(store.cell(StoreCol::Key, r)).date;
            bytes += all.visible(store.cell(StoreCol::Done, r), store.cell(StoreCol::Category, r));
            for (int c = 0; c < StoreCol::Count; ++c)
                bytes += store.cell(c, r).size();
        }
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(days);
    }
}
BENCHMARK(BM_StorePass)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A second yardstick: copying the whole store table, the raw cost of copying its cells. A copy
// of a table shares its rows until it is written to, so every row of the copy is written to
// once (a cell of the row is asked for to change), which gives the copy its own cells.
void BM_StoreCopy(benchmark::State& state) {
    const Table& store = storeOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Table copy = store;
        for (int r = 0; r < copy.rowCount(); ++r)
            benchmark::DoNotOptimize(copy.cell(StoreCol::Key, r));
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_StoreCopy)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Every task selected: all tasks, no filter, the to-do list left out as in an export.
void BM_TransfertoGridPrint(benchmark::State& state) {
    const Table& store = storeOf(static_cast<int>(state.range(0)));
    const AllTasksVisible all;
    const FormatSettings formats = FormatSettings::enUS();
    PrintTable gridPrint;
    int rows = 0;
    for (auto _ : state) {
        TransfertoGridPrint(gridPrint, store, nullptr, PrintRange{false, 0, 0, false}, all, formats);
        benchmark::DoNotOptimize(gridPrint);
        rows = gridPrint.rowCount() - 1;
        // Between uses the print table is back to its header and one empty row.
        state.PauseTiming();
        emptyPrintTable(gridPrint);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_TransfertoGridPrint)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.ratio("TransfertoGridPrint / one pass over the store, 1M", "BM_TransfertoGridPrint/1000000",
                   "BM_StorePass/1000000", 3);
    reporter.ratio("TransfertoGridPrint / copy of the store, 1M", "BM_TransfertoGridPrint/1000000",
                   "BM_StoreCopy/1000000", 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
