// The chart counts and the monthly counts of a published year beside one bare pass over the
// same store, in one run; and the writing of a year of web pages from a 100,000-task store.
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_BENCH=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target bench_views
//   build-bench/bench/bench_views --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "data/Clock.h"
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "data/TaskStore.h"
#include "organise/HolidayRules.h"
#include "output/ChartCounts.h"
#include "output/WebCalendar.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

namespace {

using namespace orvella;

const int kFirstDay = encodeDate(2010, 1, 1);
const int kDays = 7305; // twenty years

Table makeStore(int tasks) {
    std::mt19937 random(20261212u);
    static const char* categories[] = {"Work", "Home", "Garden", "", "Health", "Car"};
    Table store = newStoreTable();
    store.setRowCount(tasks + 1);
    std::map<int, int> perDay;
    for (int i = 1; i <= tasks; ++i) {
        const int day = kFirstDay + static_cast<int>(static_cast<long long>(i - 1) * kDays / tasks);
        store.setCell(StoreCol::Key, i, makeStoreKey(day, 101 + perDay[day]++));
        store.setCell(StoreCol::Time, i, std::to_string(1 + random() % 12) + ":30 PM");
        store.setCell(StoreCol::Category, i, categories[random() % 6]);
        store.setCell(StoreCol::What, i, "call Bob about the plan at http://example.com/plan");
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

// The baseline: one pass that reads each row's key as a date and the filter's two cells.
void BM_StorePass(benchmark::State& state) {
    const Table& store = storeOf(static_cast<int>(state.range(0)));
    const AllTasksVisible all;
    for (auto _ : state) {
        long long days = 0;
        std::size_t shown = 0;
        for (int r = 1; r < store.rowCount(); ++r) {
            days += parseStoreKey(store.cell(StoreCol::Key, r)).date;
            shown += all.visible(store.cell(StoreCol::Done, r), store.cell(StoreCol::Category, r));
        }
        benchmark::DoNotOptimize(days);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_StorePass)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Every count of the charts over the whole store.
void BM_ChartCounts(benchmark::State& state) {
    const Table& store = storeOf(static_cast<int>(state.range(0)));
    const AllTasksVisible all;
    const FormatSettings fs = FormatSettings::enUS();
    const FixedClock clock(kFirstDay + kDays);
    for (auto _ : state) {
        ChartCounts c = countChartTasks(store, all, kFirstDay, kFirstDay + kDays, fs, clock);
        benchmark::DoNotOptimize(c.charted);
    }
}
BENCHMARK(BM_ChartCounts)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The monthly counts of every year of the store: together one pass over it.
void BM_MonthlyCountsAllYears(benchmark::State& state) {
    const Table& store = storeOf(static_cast<int>(state.range(0)));
    const AllTasksVisible all;
    const FormatSettings fs = FormatSettings::enUS();
    const FixedClock clock(kFirstDay);
    const Table holidays = newHolidayTable();
    const WebCalendar calendar(store, all, holidays, fs, clock, WebCalOptions{});
    for (auto _ : state) {
        int total = 0;
        for (int year = 2010; year <= 2030; ++year)
            for (const int n : calendar.monthlyCounts(year))
                total += n;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MonthlyCountsAllYears)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Writing the thirteen pages of one year of a 100,000-task store (about 5,000 tasks a year).
void BM_PublishYear(benchmark::State& state) {
    const Table& store = storeOf(static_cast<int>(state.range(0)));
    const AllTasksVisible all;
    const FormatSettings fs = FormatSettings::enUS();
    const FixedClock clock(kFirstDay);
    const Table holidays = newHolidayTable();
    WebCalOptions o;
    o.withinDay = true;
    const WebCalendar calendar(store, all, holidays, fs, clock, o);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvella-bench-webcal";
    std::filesystem::create_directories(folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(calendar.writeYear(2015, "Bench", folder.string()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PublishYear)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
