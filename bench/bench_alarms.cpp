// The minute check and the pop-up summary's fill on a store of 1,000,000 tasks beside the
// same work on 10,000 tasks: both read only the day's rows, found by halving, so the large
// store may cost at most twice the small one.
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_BENCH=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target bench_alarms
//   build-bench/bench/bench_alarms --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "alarms/AlarmScheduler.h"
#include "alarms/PopupSummary.h"
#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/TaskStore.h"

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
const int kCheckedDay = kFirstDay + kDays / 2;

// A deterministic store of `tasks` tasks spread over twenty years; the checked day holds
// twelve tasks in either store, so both do the same work on it.
Table makeStore(int tasks) {
    std::mt19937 random(20261212u + static_cast<unsigned>(tasks));
    Table store = newStoreTable();
    store.setRowCount(1);
    store.reserveRows(tasks + 20);
    std::map<int, int> perDay;
    auto add = [&](int day, int hour, int minute, bool alarm) {
        const int r = store.appendRow();
        store.setCell(StoreCol::Key, r, makeStoreKey(day, 101 + perDay[day]++));
        store.setCell(StoreCol::Time, r,
                      std::to_string(hour % 12 == 0 ? 12 : hour % 12) + ":" + (minute < 10 ? "0" : "") +
                          std::to_string(minute) + (hour < 12 ? " AM" : " PM"));
        store.setCell(StoreCol::Category, r, "Work");
        store.setCell(StoreCol::What, r, "call Bob about the plan\r\nsecond line");
        store.setCell(StoreCol::Done, r, random() % 3 ? "No" : "Yes");
        store.setCell(StoreCol::Alarm, r, alarm ? "Yes" : "No");
    };
    for (int i = 0; i < tasks; ++i) {
        const int day = kFirstDay + static_cast<int>(static_cast<long long>(i) * kDays / tasks);
        if (day == kCheckedDay)
            continue;
        if (day > kCheckedDay && perDay.find(kCheckedDay) == perDay.end())
            for (int t = 0; t < 12; ++t)
                add(kCheckedDay, 8 + t, 5 * t, true);
        add(day, static_cast<int>(random() % 24), static_cast<int>(random() % 60), random() % 5 == 0);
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

void BM_MinuteCheck(benchmark::State& state) {
    const Table& store = storeOf(static_cast<int>(state.range(0)));
    const AllTasksVisible all;
    const FormatSettings fs = FormatSettings::enUS();
    DailyAlarmRecords daily{};
    daily[0].enabled = true;
    daily[0].hour = 7;
    daily[0].description = "Get up";
    daily[0].days.fill(true);
    AlarmScheduler scheduler;
    const AlarmSources sources{store, all, daily, scheduler.lbSnooze(), fs, true, 0};
    scheduler.Timer1Timer(sources, kCheckedDay + 0.25); // start-up catch-up
    double now = kCheckedDay + 0.25;
    for (auto _ : state) {
        // Every minute of the checked day, over and over.
        now += 1.0 / 1440.0;
        if (now >= kCheckedDay + 1)
            now = kCheckedDay + 1.0 / 1440.0;
        scheduler.Timer1Timer(sources, now);
        while (scheduler.raiseNext())
            scheduler.TurnOffAlarm();
    }
}

void BM_FillPopupBox(benchmark::State& state) {
    const Table& store = storeOf(static_cast<int>(state.range(0)));
    const AllTasksVisible all;
    for (auto _ : state) {
        std::vector<std::string> lines = FillPopupBox(store, kCheckedDay, all);
        benchmark::DoNotOptimize(lines);
    }
}

BENCHMARK(BM_MinuteCheck)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillPopupBox)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    for (const char* name : {"BM_MinuteCheck", "BM_FillPopupBox"})
        reporter.ratio(std::string(name) + " 1M / 10k", std::string(name) + "/1000000",
                       std::string(name) + "/10000", 2);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
