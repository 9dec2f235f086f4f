// The crash driver: runs the task book as the program does, over a store of many tasks with
// its journal, through an endless script of edits that a seed decides, so that a script can
// kill it at any moment and check that every edit it acknowledged is still there.
//
//   orvella_crash_driver make <folder> <tasks>
//       A store of <tasks> tasks spread over the years, an empty to-do list and completed list,
//       and "crash-base.txt" naming the number of tasks, from which the store is made again.
//   orvella_crash_driver run <folder> <seed>
//       Starts as the program does, prints "ready", then edits for ever: after each edit that
//       returned it prints "ok <n>" (n edits done) and flushes. Background saves start every few
//       edits ("save started") and are taken back when they end ("save finished"); now and
//       then the store is saved whole instead ("save whole").
//   orvella_crash_driver verify <folder> <seed> <n>
//       Starts as the program does and checks that the store holds the tasks of the first n
//       edits of the script (or of n + 1: that edit may have been kept before its "ok" was
//       printed), that grid.grd loaded whole and that no temporary file of a save is left.
//       Exit status 0 when it does, 1 with the first difference otherwise.

#include "data/Clock.h"
#include "data/DataFiles.h"
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "data/GridFile.h"
#include "data/TaskJournal.h"
#include "data/TaskStore.h"
#include "data/Utility.h"
#include "tasks/GridFileSaver.h"
#include "tasks/TaskBook.h"
#include "tasks/TaskFields.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace orvella {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBaseFile = "crash-base.txt";
constexpr const char* kTodoName = "gridNon.grd";
constexpr const char* kCompletedName = "gridComp.grd";

// The tasks are spread over these days (1 January 2000 to 31 December 2030).
const int kFirstDay = encodeDate(2000, 1, 1);
const int kLastDay = encodeDate(2030, 12, 31);
const int kDays = kLastDay - kFirstDay + 1;

// A failure of the driver itself or of what it checks; its text is printed and the driver
// ends with status 1.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// splitmix64: the same numbers from the same seed on every build.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n-1.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

std::string text(const TaskFields& c) {
    return "\"" + c.time + "\" \"" + c.category + "\" \"" + c.what + "\" \"" + c.done + "\" \"" + c.alarm +
           "\"";
}

std::string dateText(int date) {
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    char out[48];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d (%d)", y, m, d, date);
    return out;
}

const char* const kCategories[] = {"", "Home", "Work", "Health", "Family"};

std::string timeOf(Random& random) {
    const int hour = random.below(12) + 1;
    const int minute = random.below(12) * 5;
    char out[32];
    std::snprintf(out, sizeof out, "%d:%02d %s", hour, minute, random.below(2) ? "PM" : "AM");
    return out;
}

// --- the store the trials start from ------------------------------------------------------

// The tasks of the store made for `count`: the same for the same count, and task i the same
// for every count above i.
std::vector<std::pair<int, TaskFields>> baseTasks(int count) {
    std::vector<std::pair<int, TaskFields>> tasks;
    tasks.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Random random(0xC0FFEEULL + static_cast<std::uint64_t>(i) * 7919ULL);
        const int date = kFirstDay + random.below(kDays);
        TaskFields c;
        c.time = timeOf(random);
        c.category = kCategories[random.below(5)];
        c.what = "task " + std::to_string(i) + " of the store";
        c.done = random.below(4) == 0 ? "Yes" : "No";
        c.alarm = random.below(8) == 0 ? "Yes" : "No";
        tasks.emplace_back(date, std::move(c));
    }
    return tasks;
}

int readBaseCount(const std::string& folder) {
    std::ifstream in(joinPath(folder, kBaseFile));
    long long count = -1;
    if (!(in >> count) || count < 0 || count > kMaxGridRows)
        throw Failure(joinPath(folder, kBaseFile) +
                      " does not name the number of tasks the store was made with");
    return static_cast<int>(count);
}

int make(const std::string& folder, int count) {
    fs::create_directories(folder);
    std::map<int, int> nextSequence;
    Table store = newStoreTable();
    store.setRowCount(1);
    store.reserveRows(count + 2);
    for (const auto& [date, c] : baseTasks(count)) {
        int& sequence = nextSequence.try_emplace(date, kFirstSequence + 1).first->second;
        const int row = store.appendRow();
        store.setCell(StoreCol::Key, row, makeStoreKey(date, sequence++));
        store.setCell(StoreCol::Time, row, c.time);
        store.setCell(StoreCol::Category, row, c.category);
        store.setCell(StoreCol::What, row, c.what);
        store.setCell(StoreCol::Done, row, c.done);
        store.setCell(StoreCol::Alarm, row, c.alarm);
    }
    sortStore(store);
    normaliseStoreTable(store);
    saveGrid(store, joinPath(folder, kStoreFile));
    saveGrid(newTodoTable(), joinPath(folder, kTodoName));
    saveGrid(newCompletedTable(), joinPath(folder, kCompletedName));
    std::ofstream(joinPath(folder, kBaseFile)) << count << "\n";
    std::printf("made %s: %d tasks over %d days\n", folder.c_str(), count,
                static_cast<int>(nextSequence.size()));
    return 0;
}

// --- the script of edits ------------------------------------------------------------------

// One edit of the script. Tasks the script added are named by their id, which their What
// holds, so each can be found again on its day.
struct Edit {
    enum Kind { Add, Update, Move, Remove } kind = Add;
    int id = 0;
    int date = 0;      // the day of the task before the edit (the day it is added to)
    int toDate = 0;    // the day it is on after the edit
    TaskFields before; // the task before the edit (Update, Move, Remove)
    TaskFields after;  // the task after it (Add, Update, Move)
};

const char* kindName(Edit::Kind kind) {
    switch (kind) {
    case Edit::Add:
        return "add";
    case Edit::Update:
        return "update";
    case Edit::Move:
        return "move";
    case Edit::Remove:
        return "remove";
    }
    return "?";
}

// The script of a seed and the tasks it added so far: the next edit depends only on the seed
// and the edits before it, never on the book.
class Script {
public:
    explicit Script(std::uint64_t seed) : seed_(seed), random_(seed * 2654435761ULL + 1) {}

    Edit next() {
        Edit edit;
        const int roll = random_.below(10);
        if (live_.empty() || roll < 5 || (live_.size() < 5 && roll < 8)) {
            edit.kind = Edit::Add;
            edit.id = nextId_++;
            // Now and then a day that holds tasks of the script already.
            edit.date = !live_.empty() && random_.below(3) == 0 ? live_[pick()].date : randomDay();
            edit.toDate = edit.date;
            edit.after = newCells(edit.id, 0);
            live_.push_back({edit.id, edit.date, edit.after, 0});
            return edit;
        }
        const std::size_t at = pick();
        Live& task = live_[at];
        edit.id = task.id;
        edit.date = task.date;
        edit.before = task.cells;
        if (roll < 8) {
            edit.kind = Edit::Update;
            edit.toDate = task.date;
            edit.after = newCells(task.id, ++task.version);
        } else if (roll < 9) {
            edit.kind = Edit::Move;
            edit.toDate = randomDay();
            if (edit.toDate == task.date)
                edit.toDate = task.date == kLastDay ? task.date - 1 : task.date + 1;
            edit.after = newCells(task.id, ++task.version);
        } else {
            edit.kind = Edit::Remove;
            edit.toDate = task.date;
            live_[at] = live_.back();
            live_.pop_back();
            return edit;
        }
        task.date = edit.toDate;
        task.cells = edit.after;
        return edit;
    }

private:
    struct Live {
        int id;
        int date;
        TaskFields cells;
        int version;
    };
    std::size_t pick() { return static_cast<std::size_t>(random_.below(static_cast<int>(live_.size()))); }
    int randomDay() { return kFirstDay + random_.below(kDays); }
    TaskFields newCells(int id, int version) {
        TaskFields c;
        c.time = timeOf(random_);
        c.category = kCategories[random_.below(5)];
        c.what = "crash " + std::to_string(seed_) + " task " + std::to_string(id) + " version " +
                 std::to_string(version);
        c.done = random_.below(5) == 0 ? "Yes" : "No";
        c.alarm = "No";
        return c;
    }

    std::uint64_t seed_;
    Random random_;
    std::vector<Live> live_;
    int nextId_ = 1;
};

// --- starting as the program does ---------------------------------------------------------

struct Started {
    GridReadReport report;
    bool damaged = false;
    int temporariesRemoved = 0;
    bool journalLeft = false;
    BookChange replayed;
};

class Program {
public:
    explicit Program(const std::string& folder)
        : folder_(folder), formats_(FormatSettings::enUS()), clock_(encodeDate(2026, 12, 12) + 0.5),
          saver_(clock_), journal_(joinPath(folder, kJournalFile)), book_(folder, saver_, formats_, clock_) {
        // A notice means a version of the store was kept aside as damaged or changed outside:
        // neither may happen to a store only this program writes.
        saver_.keeper(book_.storePath()).setNotice([this](const std::string& notice) {
            notices_.push_back(notice);
        });
    }

    // What the program does at its start, in its order.
    Started start() {
        Started started;
        started.temporariesRemoved = removeLeftoverTemporaries(folder_);
        Table store = newStoreTable();
        Table todo = newTodoTable();
        Table completed = newCompletedTable();
        started.report = saver_.keeper(book_.storePath()).load(store);
        started.damaged = saver_.keeper(book_.storePath()).damaged();
        saver_.keeper(book_.todoPath()).load(todo);
        if (fs::exists(book_.completedPath()))
            saver_.keeper(book_.completedPath()).load(completed);
        book_.adopt(std::move(store), std::move(todo), std::move(completed));
        book_.setJournal(&journal_);
        started.journalLeft = !journal_.empty();
        started.replayed = book_.replayJournal();
        return started;
    }

    TaskBook& book() { return book_; }
    const std::vector<std::string>& notices() const { return notices_; }
    void failOnNotice() const {
        if (!notices_.empty())
            throw Failure("the store's keeper told: " + notices_.front());
    }

private:
    std::string folder_;
    FormatSettings formats_;
    FixedClock clock_;
    GridFileSaver saver_;
    TaskJournal journal_;
    TaskBook book_;
    std::vector<std::string> notices_;
};

// The day row that holds the script's task, the day selected first as the window does.
int selectTask(TaskBook& book, const Edit& edit, long long n) {
    book.readFromStore(edit.date);
    const Table& day = book.day();
    for (int r = 1; r < day.rowCount(); ++r)
        if (dayRowTask(day, r) == edit.before)
            return r;
    throw Failure("edit " + std::to_string(n) + " (" + kindName(edit.kind) + "): the task " +
                  text(edit.before) + " is not on " + dateText(edit.date));
}

BookChange perform(TaskBook& book, const Edit& edit, long long n) {
    switch (edit.kind) {
    case Edit::Add:
        book.readFromStore(edit.date);
        return book.addDayTask(Task::of(edit.after, edit.date));
    case Edit::Update:
        return book.updateDayTask(selectTask(book, edit, n), Task::of(edit.after, edit.date));
    case Edit::Move:
        return book.rescheduleDayTask(selectTask(book, edit, n), Task::of(edit.after, edit.toDate),
                                      edit.toDate);
    case Edit::Remove:
        return book.removeDayTask(selectTask(book, edit, n), false);
    }
    return {};
}

void say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int run(const std::string& folder, std::uint64_t seed) {
    Program program(folder);
    const Started started = program.start();
    if (!started.replayed.ok())
        throw Failure("the start's replay of the journal failed: " + started.replayed.error);
    program.failOnNotice();
    TaskBook& book = program.book();
    // The saves follow their own numbers, so the script of edits is the same with or without
    // them.
    Random saves(seed ^ 0x5A5A5A5A5A5A5A5AULL);
    int untilSave = 1 + saves.below(30);
    std::atomic<bool> saveEnded{false};
    bool saving = false;
    book.setSaveFinished([&saveEnded] { saveEnded.store(true); });

    Script script(seed);
    say("ready");
    for (long long n = 1;; ++n) {
        const Edit edit = script.next();
        const BookChange change = perform(book, edit, n);
        if (!change.ok())
            throw Failure("edit " + std::to_string(n) + " (" + kindName(edit.kind) +
                          ") failed: " + change.error);
        std::printf("ok %lld\n", n);
        std::fflush(stdout);
        if (saveEnded.exchange(false) && saving) {
            saving = false;
            const BookChange finished = book.finishBackgroundSave();
            if (!finished.ok())
                throw Failure("the background save failed: " + finished.error);
            say("save finished");
        }
        program.failOnNotice();
        if (--untilSave <= 0) {
            untilSave = 1 + saves.below(30);
            if (saves.below(8) == 0) {
                // A whole save, as the program makes at its end or after a sort: it waits for
                // the running background save first.
                const BookChange whole = book.save();
                if (!whole.ok())
                    throw Failure("the whole save failed: " + whole.error);
                saving = false;
                say("save whole");
            } else if (book.startBackgroundSave()) {
                saving = true;
                say("save started");
            }
        }
    }
}

// --- checking a store against the script ------------------------------------------------

using DayTasks = std::map<int, std::vector<TaskFields>>;

class Model {
public:
    explicit Model(int baseCount) {
        for (auto& [date, c] : baseTasks(baseCount))
            days_[date].push_back(std::move(c));
    }

    void apply(const Edit& edit) {
        if (edit.kind != Edit::Add)
            take(edit.date, edit.before);
        if (edit.kind != Edit::Remove)
            days_[edit.toDate].push_back(edit.after);
    }

    // Each day's tasks in one order, to compare with a store's.
    DayTasks sorted() const {
        DayTasks days = days_;
        for (auto& [date, tasks] : days)
            std::sort(tasks.begin(), tasks.end());
        std::erase_if(days, [](const auto& day) { return day.second.empty(); });
        return days;
    }

private:
    void take(int date, const TaskFields& c) {
        std::vector<TaskFields>& tasks = days_[date];
        const auto it = std::find(tasks.begin(), tasks.end(), c);
        if (it == tasks.end())
            throw Failure("the script lost track of " + text(c) + " on " + dateText(date));
        tasks.erase(it);
    }

    std::map<int, std::vector<TaskFields>> days_;
};

DayTasks storeDays(const Table& store) {
    DayTasks days;
    for (int r = 1; r < store.rowCount(); ++r) {
        const std::string& key = store.cell(StoreCol::Key, r);
        if (key.empty())
            continue;
        days[static_cast<int>(parseStoreKey(key).date)].push_back(
            {store.cell(StoreCol::Time, r), store.cell(StoreCol::Category, r), store.cell(StoreCol::What, r),
             store.cell(StoreCol::Done, r), store.cell(StoreCol::Alarm, r)});
    }
    for (auto& [date, tasks] : days)
        std::sort(tasks.begin(), tasks.end());
    return days;
}

// The first difference between what the store holds and what it should, or nothing.
std::optional<std::string> firstDifference(const DayTasks& actual, const DayTasks& expected) {
    auto a = actual.begin();
    auto e = expected.begin();
    while (a != actual.end() || e != expected.end()) {
        if (e == expected.end() || (a != actual.end() && a->first < e->first))
            return dateText(a->first) + " holds " + text(a->second.front()) + ", which it should not";
        if (a == actual.end() || e->first < a->first)
            return dateText(e->first) + " lacks " + text(e->second.front());
        for (std::size_t i = 0;; ++i) {
            const bool aEnd = i >= a->second.size();
            const bool eEnd = i >= e->second.size();
            if (aEnd && eEnd)
                break;
            if (eEnd || (!aEnd && a->second[i] < e->second[i]))
                return dateText(a->first) + " holds " + text(a->second[i]) + ", which it should not";
            if (aEnd || e->second[i] < a->second[i])
                return dateText(e->first) + " lacks " + text(e->second[i]);
        }
        ++a;
        ++e;
    }
    return std::nullopt;
}

std::vector<std::string> temporariesIn(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(kSaveTempMarker) != std::string::npos || name.find(".damaged-") != std::string::npos ||
            name.find(".outside-") != std::string::npos)
            found.push_back(name);
    }
    return found;
}

int verify(const std::string& folder, std::uint64_t seed, long long n) {
    const int baseCount = readBaseCount(folder);
    const auto begun = std::chrono::steady_clock::now();
    Program program(folder);
    const Started started = program.start();
    const auto startMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun)
            .count();
    // A script that kills this start tells by this line whether the start was over.
    say("started");
    std::vector<std::string> problems;
    if (!started.report.whole() || started.damaged)
        problems.push_back("grid.grd did not load whole (" + std::to_string(started.report.skippedLines) +
                           " lines skipped" + (started.report.stoppedEarly ? ", stopped early" : "") + ")");
    if (!started.replayed.ok())
        problems.push_back("the start's replay of the journal failed: " + started.replayed.error);
    for (const std::string& notice : program.notices())
        problems.push_back("the store's keeper told: " + notice);
    for (const std::string& name : temporariesIn(folder))
        problems.push_back("after the start the folder still holds " + name);
    if (started.replayed.ok() && !TaskJournal(joinPath(folder, kJournalFile)).empty())
        problems.push_back("the start left records in grid.jnl after it wrote the store");
    if (!program.book().store().rowCount())
        problems.push_back("the store is empty");

    // The script up to n and n + 1.
    Model model(baseCount);
    Script script(seed);
    Edit edit;
    for (long long i = 1; i <= n; ++i) {
        edit = script.next();
        model.apply(edit);
    }
    const DayTasks actual = storeDays(program.book().store());
    std::optional<std::string> difference = firstDifference(actual, model.sorted());
    long long matched = n;
    if (difference) {
        const Edit extra = script.next();
        Model further = model;
        further.apply(extra);
        if (!firstDifference(actual, further.sorted()))
            matched = n + 1;
        else
            problems.push_back(
                "the store is not the store after edit " + std::to_string(n) +
                (n > 0 ? std::string(" (") + kindName(edit.kind) + " of task " + std::to_string(edit.id) + ")"
                       : std::string()) +
                " nor after edit " + std::to_string(n + 1) + " (" + kindName(extra.kind) + " of task " +
                std::to_string(extra.id) + "): " + *difference);
    }
    // The store file the start wrote loads as the same store.
    if (problems.empty()) {
        Table saved = newStoreTable();
        const GridReadReport again = loadGrid(saved, program.book().storePath());
        if (!again.whole())
            problems.push_back("grid.grd written by the start did not load whole");
        else if (const auto resaved = firstDifference(storeDays(saved), actual))
            problems.push_back("grid.grd written by the start differs from the store: " + *resaved);
    }
    if (!problems.empty()) {
        for (const std::string& problem : problems)
            std::printf("FAIL %s seed %llu edit %lld: %s\n", folder.c_str(),
                        static_cast<unsigned long long>(seed), n, problem.c_str());
        return 1;
    }
    std::printf("verified %s seed %llu: the store holds edits 1..%lld, start took %lld ms%s%s%s\n",
                folder.c_str(), static_cast<unsigned long long>(seed), matched,
                static_cast<long long>(startMs), started.journalLeft ? ", journal replayed" : "",
                started.temporariesRemoved ? ", temporaries removed: " : "",
                started.temporariesRemoved ? std::to_string(started.temporariesRemoved).c_str() : "");
    return 0;
}

long long number(const char* arg, const char* what) {
    try {
        std::size_t used = 0;
        const long long value = std::stoll(arg, &used);
        if (used == std::string(arg).size() && value >= 0)
            return value;
    } catch (const std::exception&) {
    }
    throw Failure(std::string("not a number for ") + what + ": " + arg);
}

int usage() {
    std::fputs("usage: orvella_crash_driver make <folder> <tasks>\n"
               "       orvella_crash_driver run <folder> <seed>\n"
               "       orvella_crash_driver verify <folder> <seed> <n>\n",
               stderr);
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 4)
        return usage();
    const std::string command = argv[1];
    const std::string folder = argv[2];
    try {
        if (command == "make" && argc == 4)
            return make(folder, static_cast<int>(number(argv[3], "tasks")));
        if (command == "run" && argc == 4)
            return run(folder, static_cast<std::uint64_t>(number(argv[3], "seed")));
        if (command == "verify" && argc == 5)
            return verify(folder, static_cast<std::uint64_t>(number(argv[3], "seed")), number(argv[4], "n"));
    } catch (const Failure& e) {
        std::printf("FAIL %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::printf("FAIL %s: %s\n", folder.c_str(), e.what());
        return 1;
    }
    return usage();
}

} // namespace
} // namespace orvella

int main(int argc, char** argv) {
    return orvella::main(argc, argv);
}
