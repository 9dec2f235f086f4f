// Loading, saving and looking up the store of date tasks, each beside its baseline in the
// same run; the ratios at the end are what the targets are stated in.
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLA_BENCH=ON -DBUILD_TESTING=OFF
//   cmake --build build-bench --target bench_store
//   build-bench/bench/bench_store --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/GridSort.h"
#include "data/TaskJournal.h"
#include "data/TaskStore.h"
#include "tasks/CompletedList.h"
#include "tasks/Recurrence.h"
#include "tasks/TaskBook.h"
#include "tasks/TaskFields.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace orvella;

const int kFirstDay = encodeDate(2010, 1, 1);
const int kDays = 7305; // twenty years

// A deterministic store of `tasks` tasks spread over twenty years.
Table makeStore(int tasks) {
    std::mt19937 random(20260101u + static_cast<unsigned>(tasks));
    static const char* categories[] = {"Work", "Home", "Garden", "", "Health", "Car"};
    static const char* words[] = {"call",    "Bob",     "about",  "the",  "plan",   "meeting",
                                  "dentist", "invoice", "garden", "shop", "review", "report",
                                  "pick",    "up",      "kids",   "train"};
    Table store = newStoreTable();
    store.setRowCount(tasks + 1);
    std::map<int, int> perDay;
    for (int i = 1; i <= tasks; ++i) {
        const int day = kFirstDay + static_cast<int>(static_cast<long long>(i - 1) * kDays / tasks);
        const int seq = 101 + perDay[day]++;
        store.setCell(StoreCol::Key, i, makeStoreKey(day, seq));
        store.setCell(StoreCol::Time, i,
                      std::to_string(1 + random() % 12) + ":" + (random() % 2 ? "00" : "30") +
                          (random() % 2 ? " AM" : " PM"));
        store.setCell(StoreCol::Category, i, categories[random() % 6]);
        std::string what;
        for (int w = 2 + static_cast<int>(random() % 7); w > 0; --w)
            what += std::string(words[random() % 16]) + " ";
        if (random() % 10 == 0)
            what += "\r\nsecond line\r\n";
        store.setCell(StoreCol::What, i, what);
        store.setCell(StoreCol::Done, i, random() % 3 ? "No" : "Yes");
        store.setCell(StoreCol::Alarm, i, random() % 5 ? "No" : "Yes");
    }
    return store;
}

std::string pathFor(int tasks) {
    return (std::filesystem::temp_directory_path() / ("orvella-bench-" + std::to_string(tasks) + ".grd"))
        .string();
}

// The store of each size, written once to its file.
const Table& storeOf(int tasks) {
    static std::map<int, Table> stores;
    auto it = stores.find(tasks);
    if (it == stores.end()) {
        it = stores.emplace(tasks, makeStore(tasks)).first;
        saveGrid(it->second, pathFor(tasks));
    }
    return it->second;
}

void BM_RawReadAndScan(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    storeOf(tasks);
    for (auto _ : state) {
        std::string bytes;
        readWholeFile(pathFor(tasks), bytes);
        std::size_t lines = 0;
        const char* p = bytes.data();
        const char* end = p + bytes.size();
        while ((p = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p))))) {
            ++lines;
            ++p;
        }
        benchmark::DoNotOptimize(lines);
    }
}

void BM_Load(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    storeOf(tasks);
    for (auto _ : state) {
        auto* t = new Table;
        loadGrid(*t, pathFor(tasks));
        benchmark::DoNotOptimize(t->rowCount());
        state.PauseTiming(); // freeing the table is not part of loading it
        delete t;
        state.ResumeTiming();
    }
}

void BM_RawWrite(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    std::string bytes;
    readWholeFile(pathFor(tasks), bytes);
    if (bytes.empty())
        bytes = formatGrid(storeOf(tasks));
    for (auto _ : state)
        writeFileSafely(pathFor(tasks) + ".raw", bytes);
}

void BM_Save(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    const Table& store = storeOf(tasks);
    for (auto _ : state)
        saveGrid(store, pathFor(tasks) + ".save");
}

// The to-do list and the completed list are saved whole at each of their changes, on the
// window's thread: a to-do list of 500 tasks and a completed list of 5,000 records (far longer
// than most), with the store's texts.
void BM_SaveSmallList(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const bool completed = state.range(1) != 0;
    const Table& store = storeOf(100'000);
    Table list = completed ? newCompletedTable() : newTodoTable();
    list.setRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        if (completed) {
            list.setCell(CompCol::CompDate, r, "12/12/2026");
            list.setCell(CompCol::Time, r, store.cell(StoreCol::Time, r));
            list.setCell(CompCol::Category, r, store.cell(StoreCol::Category, r));
            list.setCell(CompCol::OrigDate, r, "11/12/2026");
            list.setCell(CompCol::What, r, store.cell(StoreCol::What, r));
        } else {
            list.setCell(TodoCol::Category, r, store.cell(StoreCol::Category, r));
            list.setCell(TodoCol::What, r, store.cell(StoreCol::What, r));
            list.setCell(TodoCol::Done, r, store.cell(StoreCol::Done, r));
        }
    }
    for (auto _ : state)
        saveGrid(list, pathFor(rows) + (completed ? ".comp" : ".todo"));
}

void BM_WriteToStoreOneDay(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    Table store = storeOf(tasks);
    const AllTasksVisible all;
    const int day = kFirstDay + kDays / 2;
    Table dayGrid = newDayTable();
    copyDayFromStore(store, day, dayGrid, all);
    for (auto _ : state) {
        dayGrid.moveRow(1, dayGrid.rowCount() - 1); // the user reorders the day
        copyDayToStore(store, day, dayGrid, all);
        sortStore(store);
        saveGrid(store, pathFor(tasks) + ".day");
    }
}

void BM_RepeatDaily20Years(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    const Table& original = storeOf(tasks);
    std::vector<int> dates;
    for (int d = 0; d < 7400; ++d)
        dates.push_back(kFirstDay + d);
    const RepeatedTask task{"9:00:00 AM", "Work", "stand-up meeting", "No"};
    // The store as the program holds it: loaded from its file, with the room a load leaves.
    Table store;
    loadGrid(store, pathFor(tasks));
    const int rows = original.rowCount();
    for (auto _ : state) {
        appendRepeatRows(store, task, dates);
        sortStore(store);
        saveGrid(store, pathFor(tasks) + ".repeat");
        state.PauseTiming(); // take the repeat out again for the next round
        Table fresh;
        loadGrid(fresh, pathFor(tasks));
        store = std::move(fresh);
        if (store.rowCount() != rows)
            state.SkipWithError("store did not reload");
        state.ResumeTiming();
    }
}

void BM_DateTaskState168Cells(benchmark::State& state) {
    const Table& store = storeOf(static_cast<int>(state.range(0)));
    const AllTasksVisible all;
    const int first = kFirstDay + kDays / 3;
    for (auto _ : state)
        for (int cell = 0; cell < 168; ++cell)
            benchmark::DoNotOptimize(dateTaskState(store, first + cell, true, true, all));
}

// The peak resident memory of a child process that runs `work`, in bytes (a child starts with
// the pages of this process; the difference of two children is what `work` added at most).
template <class Work>
double childPeakResident(const Work& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid)
        return 0;
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void BM_LoadedStoreMemory(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    storeOf(tasks);
    const auto fileBytes = static_cast<double>(std::filesystem::file_size(pathFor(tasks)));
    double held = 0;
    double peak = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        auto* t = new Table;
        loadGrid(*t, pathFor(tasks));
        held = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd - before);
        delete t;
        state.PauseTiming();
        peak = childPeakResident([&tasks] {
                   Table table;
                   loadGrid(table, pathFor(tasks));
                   benchmark::DoNotOptimize(table.rowCount());
               }) -
               childPeakResident([] {});
        state.ResumeTiming();
    }
    state.counters["held_per_file_byte"] = held / fileBytes;
    state.counters["held_MB"] = held / 1e6;
    state.counters["load_peak_resident_MB"] = peak / 1e6;
    state.counters["file_MB"] = fileBytes / 1e6;
}

BENCHMARK(BM_RawReadAndScan)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWrite)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveSmallList)->Args({500, 0})->Args({5'000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteToStoreOneDay)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatDaily20Years)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateTaskState168Cells)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadedStoreMemory)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- a real add and a real delete of one task on a day in the middle of the store, in memory
// (the save is left out): the way the window did it, and the task book's operation. Each
// round puts the store back (untimed) for the next.

const int kMiddleDay = kFirstDay + kDays / 2;
const TaskFields kBenchTask{"9:15 AM", "Work", "benchmark task", "No", "No"};

// Saves nothing: the figures are of the change in memory.
class NoSaver final : public FileSaver {
public:
    void save(const Table&, const std::string&) override {}
};

int rowOfBenchTask(const Table& day) {
    for (int r = 1; r < day.rowCount(); ++r)
        if (day.cell(DayCol::What, r) == kBenchTask.what)
            return r;
    return -1;
}

// File in the first free row, sort the day by time, write the day back, sort the store.
void windowAdd(Table& store, Table& day, const TaskVisibility& all, const FormatSettings& fs,
               const Clock& clock) {
    fileDayTask(day, kBenchTask);
    sortGridRows(day, 0, true, true, fs, clock);
    copyDayToStore(store, kMiddleDay, day, all);
    sortStore(store);
}

// Remove the row, count its repeats in the whole store, write the day back, sort the store.
void windowDelete(Table& store, Table& day, int row, const TaskVisibility& all) {
    const TaskFields removed = dayRowTask(day, row);
    removeGridRow(day, row);
    benchmark::DoNotOptimize(countRepeats(store, kMiddleDay, removed.category, removed.what, removed.done));
    copyDayToStore(store, kMiddleDay, day, all);
    sortStore(store);
}

void BM_AddWindow(benchmark::State& state) {
    Table store = storeOf(static_cast<int>(state.range(0)));
    const AllTasksVisible all;
    const FormatSettings fs = FormatSettings::enUS();
    const FixedClock clock(kMiddleDay);
    Table day = newDayTable();
    copyDayFromStore(store, kMiddleDay, day, all);
    for (auto _ : state) {
        windowAdd(store, day, all, fs, clock);
        state.PauseTiming();
        windowDelete(store, day, rowOfBenchTask(day), all);
        state.ResumeTiming();
    }
}

void BM_DeleteWindow(benchmark::State& state) {
    Table store = storeOf(static_cast<int>(state.range(0)));
    const AllTasksVisible all;
    const FormatSettings fs = FormatSettings::enUS();
    const FixedClock clock(kMiddleDay);
    Table day = newDayTable();
    copyDayFromStore(store, kMiddleDay, day, all);
    for (auto _ : state) {
        state.PauseTiming();
        windowAdd(store, day, all, fs, clock);
        const int row = rowOfBenchTask(day);
        state.ResumeTiming();
        windowDelete(store, day, row, all);
    }
}

// A task book on a copy of the store, with the middle day selected.
struct BenchBook {
    explicit BenchBook(int tasks) : book(".", saver, fs, clock) {
        book.adopt(storeOf(tasks), newTodoTable(), newCompletedTable());
        book.readFromStore(kMiddleDay);
        // The repeat index is built once, at the first delete of a run; the figures are of
        // the deletes after it.
        benchmark::DoNotOptimize(book.repeatsOf(1));
    }
    NoSaver saver;
    FormatSettings fs = FormatSettings::enUS();
    FixedClock clock{static_cast<double>(kMiddleDay)};
    TaskBook book;
};

void BM_AddTaskBook(benchmark::State& state) {
    BenchBook b(static_cast<int>(state.range(0)));
    const Task task = Task::of(kBenchTask, kMiddleDay);
    for (auto _ : state) {
        b.book.addDayTask(task);
        state.PauseTiming();
        b.book.removeDayTask(rowOfBenchTask(b.book.day()), false);
        state.ResumeTiming();
    }
}

void BM_DeleteTaskBook(benchmark::State& state) {
    BenchBook b(static_cast<int>(state.range(0)));
    const Task task = Task::of(kBenchTask, kMiddleDay);
    for (auto _ : state) {
        state.PauseTiming();
        b.book.addDayTask(task);
        const int row = rowOfBenchTask(b.book.day());
        state.ResumeTiming();
        benchmark::DoNotOptimize(b.book.repeatsOf(row)); // the question a delete asks
        b.book.removeDayTask(row, false);
    }
}

// --- the journal: one changed day appended and flushed, beside the full save of the store; and
// the task book's add with its journal record instead of the save.

void BM_JournalAppend(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    const Table& store = storeOf(tasks);
    TaskJournal journal(pathFor(tasks) + ".jnl");
    for (auto _ : state) {
        journal.append("writeToStore", store, {kMiddleDay});
        state.PauseTiming();
        journal.clear();
        state.ResumeTiming();
    }
}

void BM_AddTaskBookJournal(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    BenchBook b(tasks);
    TaskJournal journal(pathFor(tasks) + ".jnl");
    b.book.setJournal(&journal);
    const Task task = Task::of(kBenchTask, kMiddleDay);
    for (auto _ : state) {
        b.book.addDayTask(task);
        state.PauseTiming();
        b.book.removeDayTask(rowOfBenchTask(b.book.day()), false);
        journal.clear();
        state.ResumeTiming();
    }
}

// --- the replay at start of a journal a crash left: records of one-day edits on days spread
// over the store, read and applied over the loaded store, beside the load alone.

const int kReplayRecords = 10'000;

std::string replayJournalFor(int tasks) {
    return pathFor(tasks) + ".replay.jnl";
}

// Writes once the journal of kReplayRecords one-day edits of the store, on days picked at
// random over its twenty years: a task's text changed, a task added, or a task removed. Each
// record holds every row of its day, as the program writes it.
void writeReplayJournal(int tasks) {
    static std::map<int, bool> written;
    if (written[tasks])
        return;
    written[tasks] = true;
    const Table& store = storeOf(tasks);
    std::mt19937 random(4711u);
    const char* operations[] = {"updateDayTask", "addDayTask", "removeDayTask"};
    std::string bytes;
    for (int i = 0; i < kReplayRecords; ++i) {
        const int date = kFirstDay + static_cast<int>(random() % kDays);
        Table day = newStoreTable();
        const int last = firstStoreRowFrom(store, static_cast<long long>(date) + 1);
        for (int r = firstStoreRowFrom(store, date); r < last; ++r) {
            const int row = day.appendRow();
            for (int c = 0; c < StoreCol::Count; ++c)
                day.setCell(c, row, store.cell(c, r));
        }
        const int edit = i % 3;
        if (edit == 0 && day.rowCount() > 1)
            day.cell(StoreCol::What, 1) += " changed";
        if (edit == 1) {
            const int row = day.appendRow();
            day.setCell(StoreCol::Key, row, makeStoreKey(date, 900 + i % 50));
            day.setCell(StoreCol::Time, row, kBenchTask.time);
            day.setCell(StoreCol::Category, row, kBenchTask.category);
            day.setCell(StoreCol::What, row, kBenchTask.what);
            day.setCell(StoreCol::Done, row, kBenchTask.done);
            day.setCell(StoreCol::Alarm, row, kBenchTask.alarm);
        }
        if (edit == 2 && day.rowCount() > 1)
            day.removeRow(1);
        bytes += TaskJournal::record(operations[edit], day, {date});
    }
    writeFileSafely(replayJournalFor(tasks), bytes);
}

void BM_LoadReplay(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    storeOf(tasks);
    writeReplayJournal(tasks);
    const TaskJournal journal(replayJournalFor(tasks));
    for (auto _ : state) {
        auto* t = new Table;
        loadGrid(*t, pathFor(tasks));
        const JournalReplay replay = journal.replay(*t);
        benchmark::DoNotOptimize(t->rowCount());
        state.PauseTiming(); // freeing the table is not part of loading it
        delete t;
        if (replay.records != kReplayRecords || replay.tornTail)
            state.SkipWithError("the journal did not replay whole");
        state.ResumeTiming();
    }
    state.counters["store_MB"] = static_cast<double>(std::filesystem::file_size(pathFor(tasks))) / 1e6;
    state.counters["journal_MB"] =
        static_cast<double>(std::filesystem::file_size(replayJournalFor(tasks))) / 1e6;
}

// The least any replay that reads every record does: the load, and the journal's records read
// as grids one by one, unchecked and applied to nothing.
void BM_LoadReadRecords(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    storeOf(tasks);
    writeReplayJournal(tasks);
    for (auto _ : state) {
        auto* t = new Table;
        loadGrid(*t, pathFor(tasks));
        std::string bytes;
        readWholeFile(replayJournalFor(tasks), bytes);
        Table block;
        int records = 0;
        for (std::string_view rest = bytes; !rest.empty(); ++records) {
            // "OJ1 <operation> <dates> <length> <checksum>\n" <payload> "\n"
            const std::size_t lineEnd = rest.find('\n');
            const std::string_view front = rest.substr(0, rest.rfind(' ', lineEnd));
            const std::size_t length = std::stoul(std::string(front.substr(front.rfind(' ') + 1)));
            block.setSize(0, 0);
            parseGrid(block, rest.substr(lineEnd + 1, length), "");
            rest.remove_prefix(lineEnd + 1 + length + 1);
        }
        benchmark::DoNotOptimize(t->rowCount());
        state.PauseTiming();
        delete t;
        if (records != kReplayRecords)
            state.SkipWithError("the journal's records were not all read");
        state.ResumeTiming();
    }
}

// --- the store file written in the background. What the window's thread pays: an edit, a
// change and a delete with their journal records; starting the save (the snapshot) and taking
// its result; the first change while the save runs. And the save on its own thread, beside the
// whole save on the window's thread (BM_Save).

// Writes the grid files, as the program does.
class GridWriter final : public FileSaver {
public:
    void save(const Table& table, const std::string& path) override { saveGrid(table, path); }
};

// A task book over a copy of the store with its journal, saving into a folder of its own.
struct SavingBook {
    explicit SavingBook(int tasks)
        : folder(makeFolder(tasks)), journal(folder + "/" + kJournalFile), book(folder, saver, fs, clock) {
        book.adopt(storeOf(tasks), newTodoTable(), newCompletedTable());
        book.setJournal(&journal);
        book.readFromStore(kMiddleDay);
        benchmark::DoNotOptimize(book.repeatsOf(1));
    }
    static std::string makeFolder(int tasks) {
        const auto folder =
            std::filesystem::temp_directory_path() / ("orvella-bench-book-" + std::to_string(tasks));
        std::filesystem::create_directories(folder);
        return folder.string();
    }
    // Waits (untimed) for the running save and takes its result.
    void settle() {
        while (book.backgroundSaveRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        book.finishBackgroundSave();
    }

    std::string folder;
    GridWriter saver;
    FormatSettings fs = FormatSettings::enUS();
    FixedClock clock{static_cast<double>(kMiddleDay)};
    TaskJournal journal;
    TaskBook book;
};

using Clocked = std::chrono::steady_clock;

double secondsSince(Clocked::time_point start) {
    return std::chrono::duration<double>(Clocked::now() - start).count();
}

void BM_UpdateTaskBookJournal(benchmark::State& state) {
    SavingBook b(static_cast<int>(state.range(0)));
    b.book.addDayTask(Task::of(kBenchTask, kMiddleDay));
    Task task = Task::of(kBenchTask, kMiddleDay);
    int round = 0;
    for (auto _ : state) {
        task.done = ++round % 2 ? "Yes" : "No";
        b.book.updateDayTask(rowOfBenchTask(b.book.day()), task);
        state.PauseTiming();
        b.journal.clear();
        state.ResumeTiming();
    }
}

void BM_DeleteTaskBookJournal(benchmark::State& state) {
    SavingBook b(static_cast<int>(state.range(0)));
    const Task task = Task::of(kBenchTask, kMiddleDay);
    for (auto _ : state) {
        state.PauseTiming();
        b.book.addDayTask(task);
        const int row = rowOfBenchTask(b.book.day());
        b.journal.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(b.book.repeatsOf(row)); // the question a delete asks
        b.book.removeDayTask(row, false);
    }
}

// The window's part of one background save: starting it and taking its result.
void BM_BackgroundSaveWindowPart(benchmark::State& state) {
    SavingBook b(static_cast<int>(state.range(0)));
    const Task task = Task::of(kBenchTask, kMiddleDay);
    for (auto _ : state) {
        b.book.addDayTask(task);
        b.book.removeDayTask(rowOfBenchTask(b.book.day()), false);
        auto start = Clocked::now();
        b.book.startBackgroundSave();
        double seconds = secondsSince(start);
        while (b.book.backgroundSaveRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        start = Clocked::now();
        b.book.finishBackgroundSave();
        state.SetIterationTime(seconds + secondsSince(start));
    }
}

// The background save on its own thread, from its start to its end.
void BM_BackgroundSaveItsThread(benchmark::State& state) {
    SavingBook b(static_cast<int>(state.range(0)));
    const Task task = Task::of(kBenchTask, kMiddleDay);
    std::atomic<bool> finished{false};
    Clocked::time_point end;
    b.book.setSaveFinished([&] {
        end = Clocked::now();
        finished = true;
    });
    for (auto _ : state) {
        b.book.addDayTask(task);
        b.book.removeDayTask(rowOfBenchTask(b.book.day()), false);
        finished = false;
        const auto start = Clocked::now();
        b.book.startBackgroundSave();
        while (!finished)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        b.book.finishBackgroundSave();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

// The first change while a save runs: the store takes a row list of its own. The save's thread
// makes that list ready first; a change in the first moments of a save copies it itself.
void BM_FirstChangeWhileSaving(benchmark::State& state) {
    SavingBook b(static_cast<int>(state.range(0)));
    const Task task = Task::of(kBenchTask, kMiddleDay);
    for (auto _ : state) {
        state.PauseTiming();
        b.book.addDayTask(task);
        b.book.startBackgroundSave();
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(1)));
        state.ResumeTiming();
        b.book.addDayTask(task);
        state.PauseTiming();
        b.settle();
        for (int i = 0; i < 2; ++i)
            b.book.removeDayTask(rowOfBenchTask(b.book.day()), false);
        b.settle();
        b.journal.clear();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LoadReplay)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadReadRecords)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Save)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalAppend)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddTaskBookJournal)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateTaskBookJournal)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteTaskBookJournal)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackgroundSaveWindowPart)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackgroundSaveItsThread)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstChangeWhileSaving)
    ->Args({1'000'000, 200})
    ->Args({1'000'000, 0})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_AddWindow)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddTaskBook)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteWindow)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteTaskBook)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.ratio("load / raw read and scan, 100k", "BM_Load/100000", "BM_RawReadAndScan/100000", 4);
    reporter.ratio("save / raw write, 100k", "BM_Save/100000", "BM_RawWrite/100000", 2);
    reporter.ratio("writeToStore one day / save, 100k", "BM_WriteToStoreOneDay/100000", "BM_Save/100000",
                   1.3);
    reporter.ratio("repeat over 7,400 days / save, 100k", "BM_RepeatDaily20Years/100000", "BM_Save/100000",
                   1.5);
    reporter.ratio("dateTaskState 1M / 10k", "BM_DateTaskState168Cells/1000000",
                   "BM_DateTaskState168Cells/10000", 2);
    reporter.ratio("task book add / window add, 1M", "BM_AddTaskBook/1000000", "BM_AddWindow/1000000", 0.05);
    reporter.ratio("task book delete / window delete, 1M", "BM_DeleteTaskBook/1000000",
                   "BM_DeleteWindow/1000000", 0.05);
    reporter.absolute("task book add, 1M", "BM_AddTaskBook/1000000", 2);
    reporter.absolute("task book delete, 1M", "BM_DeleteTaskBook/1000000", 2);
    reporter.ratio("one journal record / full save, 1M", "BM_JournalAppend/1000000", "BM_Save/1000000", 0.01);
    reporter.absolute("task book add with its journal record, 1M", "BM_AddTaskBookJournal/1000000", 5);
    reporter.absolute("task book add with its journal record, 100k", "BM_AddTaskBookJournal/100000", 3);
    reporter.absolute("task book edit with its journal record, 1M", "BM_UpdateTaskBookJournal/1000000", 5);
    reporter.absolute("task book edit with its journal record, 100k", "BM_UpdateTaskBookJournal/100000", 3);
    reporter.absolute("task book delete with its journal record, 1M", "BM_DeleteTaskBookJournal/1000000", 5);
    reporter.absolute("task book delete with its journal record, 100k", "BM_DeleteTaskBookJournal/100000", 3);
    reporter.absolute("background save, the window's part (start and result), 1M",
                      "BM_BackgroundSaveWindowPart/1000000/iterations:8/manual_time", 2);
    reporter.ratio("background save on its thread / whole save, 1M",
                   "BM_BackgroundSaveItsThread/1000000/iterations:4/manual_time", "BM_Save/1000000", 2);
    reporter.absolute("first change while a background save runs, 1M", "BM_FirstChangeWhileSaving/1000000",
                      5);
    reporter.ratio("load and replay of 10,000 journal records / load, 1M", "BM_LoadReplay/1000000",
                   "BM_Load/1000000", 2);
    reporter.ratio("load and reading the 10,000 records as grids / load, 1M", "BM_LoadReadRecords/1000000",
                   "BM_Load/1000000", 0);
    reporter.ratio("load and replay / load and reading the records as grids, 1M", "BM_LoadReplay/1000000",
                   "BM_LoadReadRecords/1000000", 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const int n : {500, 5'000, 10'000, 100'000, 1'000'000}) {
        for (const char* suffix :
             {"", ".raw", ".save", ".day", ".repeat", ".jnl", ".replay.jnl", ".todo", ".comp"})
            std::filesystem::remove(pathFor(n) + suffix);
        std::filesystem::remove_all(SavingBook::makeFolder(n));
    }
    return 0;
}
