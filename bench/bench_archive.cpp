// Clearing a date range of 7,400 tasks from a store of 1,000,000 (with the save of both task
// files the clear makes) beside one save of that store, in the same run.
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_BENCH=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target bench_archive
//   build-bench/bench/bench_archive --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "data/Clock.h"
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "data/GridFile.h"
#include "data/TaskStore.h"
#include "safety/TaskArchive.h"
#include "tasks/CompletedList.h"
#include "tasks/TaskBook.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>

namespace {

using namespace orvella;

// Days count from this one: store() gives each day 100 tasks, so the 1,000,000 tasks fill 10,000
// days starting here.
const int kFirstDay = encodeDate(2010, 1, 1);
constexpr int kTasks = 1'000'000;
constexpr int kPerDay = 100;
// 74 days of 100 tasks: the 7,400 rows of a daily task repeated over twenty years.
constexpr int kRangeDays = 74;
// Day 4000 of 10,000, so the inclusive range up to kRangeFrom + 73 lies wholly inside the store
// and always holds exactly 74 × 100 = 7,400 rows.
const int kRangeFrom = kFirstDay + 4000;

// Hands each save the book asks for to saveGrid, so the clear writes real grid files, just as
// BM_SaveStore does.
class GridSaver final : public FileSaver {
public:
    void save(const Table& table, const std::string& path) override { saveGrid(table, path); }
};

// Made on the first call and reused after that; main removes it once every benchmark has run.
std::string folder() {
    static const std::string path = [] {
        const auto p = std::filesystem::temp_directory_path() / "orvella-bench-archive";
        std::filesystem::create_directories(p);
        return p.string();
    }();
    return path;
}

// A deterministic sorted store: 100 tasks on each of 10,000 days.
const Table& store() {
    // Built once with a fixed seed, so every run sees the same rows. The loop fills rows 1 to
    // kTasks. Each key pairs the day with 101 plus the row's place in that day. For example, rows
    // 1 to 100 get day kFirstDay with numbers 101 to 200, and row 101 starts the next day, so rows
    // come sorted by day.
    static const Table made = [] {
        std::mt19937 random(20261212u);
        static const char* categories[] = {"Work", "Home", "Garden", "", "Health", "Car"};
        static const char* words[] = {"call", "Bob", "about", "the", "plan", "meeting", "dentist", "invoice"};
        Table t = newStoreTable();
        t.setRowCount(kTasks + 1);
        for (int i = 1; i <= kTasks; ++i) {
            const int day = kFirstDay + (i - 1) / kPerDay;
            t.setCell(StoreCol::Key, i, makeStoreKey(day, 101 + (i - 1) % kPerDay));
            t.setCell(StoreCol::Time, i, std::to_string(1 + random() % 12) + ":00 PM");
            t.setCell(StoreCol::Category, i, categories[random() % 6]);
            std::string what;
            for (int w = 2 + static_cast<int>(random() % 6); w > 0; --w)
                what += std::string(words[random() % 8]) + " ";
            t.setCell(StoreCol::What, i, what);
            t.setCell(StoreCol::Done, i, random() % 3 ? "No" : "Yes");
            t.setCell(StoreCol::Alarm, i, random() % 5 ? "No" : "Yes");
        }
        return t;
    }();
    return made;
}

void BM_SaveStore(benchmark::State& state) {
    const Table& s = store();
    const std::string path = folder() + "/save.grd";
    for (auto _ : state)
        saveGrid(s, path);
}

void BM_ClearRange7400(benchmark::State& state) {
    const FixedClock clock(kFirstDay);
    const FormatSettings formats = FormatSettings::enUS();
    const AllTasksVisible all;
    GridSaver saver;
    const PrintRange range{true, kRangeFrom, kRangeFrom + kRangeDays - 1, false};
    for (auto _ : state) {
        // Building the book and adopting the full store is left out of the timing. Each pass then
        // starts from the same 1,000,000 rows, so every clear removes the same 7,400.
        state.PauseTiming();
        TaskBook book(folder(), saver, formats, clock);
        book.adopt(store(), newTodoTable(), newCompletedTable());
        TaskArchive archive(folder(), book);
        state.ResumeTiming();
        archive.clear(range, all);
        state.PauseTiming();
        // The store should be left with 1,000,001 − 7,400 = 992,601 rows. The check runs with
        // timing paused, so it adds nothing to the measured time.
        if (book.store().rowCount() != kTasks + 1 - kPerDay * kRangeDays)
            state.SkipWithError("the clear removed another number of rows");
        state.ResumeTiming();
    }
}

BENCHMARK(BM_SaveStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearRange7400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // Neither benchmark takes an argument, so their plain names are the run names. A target of 2
    // lets the clear with its saves cost at most twice one save.
    reporter.ratio("clear of 7,400 rows from 1,000,000 / one save of the store", "BM_ClearRange7400",
                   "BM_SaveStore", 2);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(folder());
    return 0;
}
