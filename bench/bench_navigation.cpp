// Next and Prior Highlighted Task on a store of 1,000,000 tasks, beside one plain pass over
// the store's Done cells (the cost of a single scan), in one run.
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_BENCH=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target bench_navigation
//   build-bench/bench/bench_navigation --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include "app/Navigation.h"
#include "data/DateTime.h"
#include "data/Table.h"
#include "data/TaskStore.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace orvella;

constexpr int kTasks = 1000000;
const int kFirstDay = encodeDate(2010, 1, 1);
const int kDays = 7305; // twenty years

// Hides the category "Hidden".
class HideHidden final : public TaskVisibility {
public:
    bool visible(const std::string&, const std::string& category) const override {
        return category != "Hidden";
    }
    bool active() const override { return true; }
};

// A sorted store of a million tasks over twenty years. With `farOnly`, every task is hidden
// but the first and the last, so the only highlighted dates lie at the two ends.
Table makeStore(bool farOnly) {
    Table store(StoreCol::Count, kTasks + 1);
    for (int i = 0; i < kTasks; ++i) {
        const int r = i + 1;
        const int date = kFirstDay + static_cast<int>(static_cast<long long>(i) * kDays / kTasks);
        store.setCell(StoreCol::Key, r, makeStoreKey(date, 101 + i % 137));
        store.setCell(StoreCol::Time, r, "9:00 AM");
        store.setCell(StoreCol::Category, r, farOnly && i != 0 && i != kTasks - 1 ? "Hidden" : "Work");
        store.setCell(StoreCol::What, r, "task");
        store.setCell(StoreCol::Done, r, i % 3 ? "No" : "Yes");
        store.setCell(StoreCol::Alarm, r, "No");
    }
    return store;
}

const Table& nearStore() {
    static const Table store = makeStore(false);
    return store;
}
const Table& farStore() {
    static const Table store = makeStore(true);
    return store;
}

const HideHidden filter;
const Highlights both{true, true};
const int middle = kFirstDay + kDays / 2;

void BM_Baseline_OneScanOfTheStore(benchmark::State& state) {
    const Table& store = nearStore();
    for (auto _ : state) {
        int done = 0;
        for (int r = 1; r < store.rowCount(); ++r)
            done += store.cell(StoreCol::Done, r)[0] == 'Y';
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(BM_Baseline_OneScanOfTheStore)->Unit(benchmark::kMillisecond);

void BM_GoForward_Near(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(goForward(nearStore(), middle, both, filter));
}
BENCHMARK(BM_GoForward_Near)->Unit(benchmark::kMicrosecond);

void BM_GoBack_Near(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(goBack(nearStore(), middle, both, filter));
}
BENCHMARK(BM_GoBack_Near)->Unit(benchmark::kMicrosecond);

// The next highlighted date is the store's last: the whole store is read.
void BM_GoForward_FarFromTheStart(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(goForward(farStore(), kFirstDay, both, filter));
}
BENCHMARK(BM_GoForward_FarFromTheStart)->Unit(benchmark::kMillisecond);

// From the last day back: the only other highlighted date is the first.
void BM_GoBack_FarFromTheEnd(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(goBack(farStore(), kFirstDay + kDays - 1, both, filter));
}
BENCHMARK(BM_GoBack_FarFromTheEnd)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
