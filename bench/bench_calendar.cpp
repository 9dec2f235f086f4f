// iCalendar import and export of 100,000 events beside libical's own work on the same file,
// in one run; the ratios at the end are what the targets are stated in.
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_BENCH=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target bench_calendar
//   build-bench/bench/bench_calendar --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "output/CalendarExport.h"
#include "output/CalendarImport.h"
#include "tasks/CompletedList.h"
#include "tasks/GridFileSaver.h"
#include "tasks/Task.h"
#include "tasks/TaskBook.h"

#include <libical/ical.h>

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace orvella;

constexpr const char* kZone = "Europe/Berlin";
const int kFirstDay = encodeDate(2010, 1, 1);
const int kDays = 7305; // twenty years

// Deterministic date tasks spread over twenty years: times, categories, one- and three-line
// notes, some done, some with an alarm.
const std::vector<Task>& tasksOf(int count) {
    static std::map<int, std::vector<Task>> made;
    auto it = made.find(count);
    if (it != made.end())
        return it->second;
    std::mt19937 random(20261212u);
    static const char* categories[] = {"Work", "Home", "Garden", "", "Health", "Car"};
    static const char* words[] = {"call", "Bob",    "about",  "the",  "plan", "meeting", "dentist", "invoice",
                                  "shop", "review", "report", "pick", "up",   "kids",    "train",   "garden"};
    std::vector<Task> tasks;
    tasks.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Task t;
        t.date = kFirstDay + static_cast<int>(static_cast<long long>(i) * kDays / count);
        t.time = std::to_string(1 + random() % 12) + ":" + (random() % 2 ? "30" : "00") +
                 (random() % 2 ? " AM" : " PM");
        t.category = categories[random() % 6];
        for (int w = 2 + static_cast<int>(random() % 7); w > 0; --w)
            t.what += std::string(words[random() % 16]) + (w > 1 ? " " : "");
        if (random() % 4 == 0)
            t.what += "\r\nsecond line, with a comma\r\nthird; with a semicolon\r\n";
        t.done = random() % 3 ? "No" : "Yes";
        t.alarm = random() % 5 ? "No" : "Yes";
        tasks.push_back(std::move(t));
    }
    return made.emplace(count, std::move(tasks)).first->second;
}

CalendarExportOptions options() {
    CalendarExportOptions o;
    o.zone = kZone;
    o.alarmMinutes = 15;
    o.stamp = encodeDate(2026, 12, 12) + 0.5;
    return o;
}

const std::string& fileOf(int count) {
    static std::map<int, std::string> made;
    auto it = made.find(count);
    if (it == made.end())
        it = made.emplace(count, calendarText(tasksOf(count), {}, options(), FormatSettings::enUS())).first;
    return it->second;
}

// The baseline of the import: libical's parse of the file into components.
void BM_LibicalParse(benchmark::State& state) {
    const std::string& text = fileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        icalcomponent* calendar = icalparser_parse_string(text.c_str());
        benchmark::DoNotOptimize(calendar);
        icalcomponent_free(calendar);
    }
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_LibicalParse)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The whole import up to the tasks: the outline check, libical's parse, the zones and the
// tasks with their preview.
void BM_ImportCalendar(benchmark::State& state) {
    const std::string& text = fileOf(static_cast<int>(state.range(0)));
    const FormatSettings formats = FormatSettings::enUS();
    std::size_t tasks = 0;
    for (auto _ : state) {
        CalendarImport import(kZone, formats);
        if (!import.read(text, "bench.ics"))
            state.SkipWithError(import.error().c_str());
        tasks = import.dateTasks().size();
        benchmark::DoNotOptimize(tasks);
    }
    state.counters["tasks"] = static_cast<double>(tasks);
}
BENCHMARK(BM_ImportCalendar)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The whole import as the command runs it: reading, choosing what is not there yet in an
// empty book, and adding it with the one save of the store to a grid file.
void BM_ImportIntoBook(benchmark::State& state) {
    const std::string& text = fileOf(static_cast<int>(state.range(0)));
    const FormatSettings formats = FormatSettings::enUS();
    const FixedClock clock(encodeDate(2026, 12, 12) + 0.5);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvella-bench-calendar";
    std::filesystem::create_directories(folder);
    GridFileSaver saver;
    for (auto _ : state) {
        state.PauseTiming();
        TaskBook book(folder.string(), saver, formats, clock);
        book.adopt(newStoreTable(), newTodoTable(), newCompletedTable());
        state.ResumeTiming();
        CalendarImport import(kZone, formats);
        if (!import.read(text, "bench.ics"))
            state.SkipWithError(import.error().c_str());
        const CalendarImport::Selection selection = import.select(0, book.store(), book.todo());
        const BookChange change = book.addTasks(selection.dateTasks, selection.todoTasks);
        benchmark::DoNotOptimize(change);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportIntoBook)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The baseline of the export: libical's serialisation of the same components, parsed once.
void BM_LibicalSerialise(benchmark::State& state) {
    const std::string& text = fileOf(static_cast<int>(state.range(0)));
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    for (auto _ : state) {
        char* out = icalcomponent_as_ical_string_r(calendar);
        benchmark::DoNotOptimize(out);
        free(out); // NOLINT: libical hands its strings to the caller to free
    }
    icalcomponent_free(calendar);
}
BENCHMARK(BM_LibicalSerialise)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The export of the same tasks to text.
void BM_ExportCalendar(benchmark::State& state) {
    const std::vector<Task>& tasks = tasksOf(static_cast<int>(state.range(0)));
    const FormatSettings formats = FormatSettings::enUS();
    const CalendarExportOptions o = options();
    for (auto _ : state) {
        std::string text = calendarText(tasks, {}, o, formats);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ExportCalendar)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.ratio("import / libical's parse, 100,000 events", "BM_ImportCalendar/100000",
                   "BM_LibicalParse/100000", 2);
    reporter.ratio("import into the book with its save / libical's parse, 100,000 events",
                   "BM_ImportIntoBook/100000", "BM_LibicalParse/100000", 2);
    reporter.ratio("export / libical's serialisation, 100,000 events", "BM_ExportCalendar/100000",
                   "BM_LibicalSerialise/100000", 1);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
