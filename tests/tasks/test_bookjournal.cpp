/*
 * Tests how a TaskBook with a TaskJournal handles its store. Each change goes into journal records
 * rather than a rewrite of the store file. A later start replays those records and saves once, and
 * a full save empties the journal. A background save writes a snapshot taken when it starts, runs
 * one at a time, is waited on by a whole save, starts by itself once the journal grows large,
 * keeps the journal when it fails, and keeps both versions when another program has changed the
 * file. JournalBook and GatedBook set up a store file on disk with a journal beside it and day D
 * selected. CountingSaver and GatedSaver watch the saves.
 */
#include "data/DataFiles.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/TaskJournal.h"
#include "tasks/GridFileSaver.h"
#include "tasks/TaskBook.h"
#include "tests/support/CountingSaver.h"
#include "tests/support/StoreBuilder.h"
#include "tests/support/Surroundings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvella {
namespace {

using test::CountingSaver;
using test::DayTask;
using test::rowsOf;
using test::storeOfTasks;
using test::Surroundings;

// The fixtures' clocks stand at D's encoded value, so D is the test's current day.
const int D = encodeDate(2004, 2, 12);

// The records in a journal file: lines that start one.
int recordsIn(const std::string& bytes) {
    // Only a marker at the very start of the bytes or right after a newline counts; the search
    // goes on 4 bytes past each match. For example, "OJ1 a\nOJ1 b\n" gives 2 and "x OJ1 " gives 0.
    int records = 0;
    for (std::size_t at = 0; (at = bytes.find("OJ1 ", at)) != std::string::npos; at += 4)
        records += at == 0 || bytes[at - 1] == '\n';
    return records;
}

Task newTask(int date, const std::string& what) {
    Task task;
    task.date = date;
    task.time = "10:00 AM";
    task.what = what;
    task.done = "No";
    task.alarm = "No";
    return task;
}

// A book over a saved store with a journal beside it, the day D selected.
struct JournalBook {
    // The store holds four tasks with sequence numbers 101 to 104: one before D, two on D and one
    // after, so day D shows "first" and "second".
    JournalBook() {
        saveGrid(storeOfTasks({{D - 1, "before"}, {D, "first"}, {D, "second"}, {D + 1, "after"}}),
                 where.data.file(kStoreFile));
        start();
    }
    // Reloads the store file from disk with fresh to-do and completed tables and attaches the
    // journal again, as a program start would. The save counts are cleared last, so a test counts
    // only the saves that come after it.
    void start() {
        Table store;
        loadGrid(store, where.data.file(kStoreFile));
        book.adopt(std::move(store), newTodoTable(), newCompletedTable());
        book.setJournal(&journal);
        book.readFromStore(D);
        saver.saves.clear();
    }
    // The rows of the store file as it is on the disk.
    std::vector<test::StoreRowCells> savedRows() const {
        Table saved;
        loadGrid(saved, where.data.file(kStoreFile));
        return rowsOf(saved);
    }
    std::string journalBytes() const {
        // A missing journal file reads as empty, which recordsIn counts as 0.
        return where.data.exists(kJournalFile) ? where.data.read(kJournalFile) : std::string();
    }

    // Members are built in the order declared, so where exists before journal and book take its
    // paths, and saver exists before book takes it.
    Surroundings where{static_cast<double>(D)};
    CountingSaver saver;
    TaskJournal journal{where.data.file(kJournalFile)};
    TaskBook book{where.data.path(), saver, where.formats, where.clock};
};

TEST(TaskBookJournal, AChangeOfSomeDaysIsOneRecordAndNoStoreSave) {
    struct Case {
        const char* name;
        std::function<BookChange(TaskBook&)> operation;
        int records = 1; // one for each operation
    };
    const Case cases[] = {
        {"add", [](TaskBook& b) { return b.addDayTask(newTask(D, "added")); }},
        {"update", [](TaskBook& b) { return b.updateDayTask(1, newTask(D, "updated")); }},
        {"clone", [](TaskBook& b) { return b.cloneDayTask(2); }},
        {"reschedule", [](TaskBook& b) { return b.rescheduleDayTask(1, newTask(D + 5, "moved"), D + 5); }},
        {"repeat",
         [](TaskBook& b) {
             return b.addRepeated(newTask(D, "weekly"), newTask(D, "weekly"), {D + 7, D + 14});
         }},
        {"remove", [](TaskBook& b) { return b.removeDayTask(1, false); }},
        {"remove with repeats",
         [](TaskBook& b) {
             // This case runs two operations, adding the repeats and then removing the day's last
             // row together with its repeats, so two records are expected.
             b.addRepeated(newTask(D, "daily"), newTask(D, "daily"), {D + 1, D + 2});
             return b.removeDayTask(b.day().rowCount() - 1, true);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalBook j;
        const BookChange change = c.operation(j.book);
        EXPECT_TRUE(change.ok()) << change.error;
        EXPECT_EQ(j.saver.count(kStoreFile), 0);
        EXPECT_EQ(recordsIn(j.journalBytes()), c.records);
        EXPECT_TRUE(j.book.storeUnsaved());

        // The program ends here without a save: the next start replays the journal over the
        // store file, writes the file once and empties the journal.
        const Table changed = j.book.store();
        // start() reloads the store file, which no change has touched, so the replay alone has to
        // bring back `changed`.
        j.start();
        const BookChange replayed = j.book.replayJournal();
        EXPECT_TRUE(replayed.ok()) << replayed.error;
        EXPECT_EQ(rowsOf(j.book.store()), rowsOf(changed));
        EXPECT_EQ(j.saver.count(kStoreFile), 1);
        EXPECT_TRUE(j.journal.empty());
        // Checking the disk copy as well shows that the single save wrote the replayed store.
        EXPECT_EQ(j.savedRows(), rowsOf(changed));
    }
}

TEST(TaskBookJournal, AFullSaveEmptiesTheJournal) {
    struct Case {
        const char* name;
        std::function<BookChange(TaskBook&)> operation;
    };
    const Case cases[] = {
        {"save", [](TaskBook& b) { return b.save(); }},
        {"sort", [](TaskBook& b) { return b.SortGridStore(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalBook j;
        j.book.addDayTask(newTask(D, "added"));
        EXPECT_FALSE(j.journal.empty());
        // The add went only to the journal, and start() cleared the counts, so exactly one store
        // save is expected, from the operation.
        c.operation(j.book);
        EXPECT_EQ(j.saver.count(kStoreFile), 1);
        EXPECT_TRUE(j.journal.empty());
        EXPECT_FALSE(j.book.storeUnsaved());
        EXPECT_EQ(j.savedRows(), rowsOf(j.book.store()));
    }
}

TEST(TaskBookJournal, WithoutAJournalOrWithNothingInItNothingChanges) {
    JournalBook j;
    const Table before = j.book.store();
    const BookChange nothing = j.book.replayJournal();
    // An empty journal replays as no change: allDates stays false, the rows stay the same and
    // nothing is saved.
    EXPECT_FALSE(nothing.allDates);
    EXPECT_EQ(rowsOf(j.book.store()), rowsOf(before));
    EXPECT_EQ(j.saver.count(kStoreFile), 0);
    // With the journal detached, an add writes the store file at once and leaves the journal file
    // untouched.
    j.book.setJournal(nullptr);
    j.book.addDayTask(newTask(D, "added"));
    EXPECT_EQ(j.saver.count(kStoreFile), 1);
    EXPECT_TRUE(j.journal.empty());
}

TEST(TaskBookJournal, ATornRecordLeftByACrashIsDroppedAtTheNextStart) {
    JournalBook j;
    j.book.addDayTask(newTask(D, "kept"));
    const Table afterFirst = j.book.store();
    j.book.addDayTask(newTask(D, "torn"));
    const std::string bytes = j.journalBytes();
    // Cutting the last 7 bytes leaves the second record incomplete. The replay keeps the first
    // record and drops the torn one.
    j.where.data.write(kJournalFile, bytes.substr(0, bytes.size() - 7));
    j.start();
    j.book.replayJournal();
    EXPECT_EQ(rowsOf(j.book.store()), rowsOf(afterFirst));
    EXPECT_TRUE(j.journal.empty());
}

// A saver whose saves off the window's thread wait until the test lets them go on.
class GatedSaver final : public FileSaver {
public:
    void save(const Table& table, const std::string& path) override {
        // Only the file name is recorded, so order shows the sequence of whole saves and
        // background saves.
        order.push_back(std::filesystem::path(path).filename().string());
        saveGrid(table, path);
    }
    void saveOffThread(const Table& table, const std::string& path,
                       std::vector<std::string>& notices) override {
        // The predicate form of wait returns at once if letGo has already run, and it sleeps
        // through spurious wakeups.
        std::unique_lock lock(mutex);
        opened.wait(lock, [this] { return open; });
        // The "background " prefix marks this write apart from whole saves in order.
        order.push_back("background " + std::filesystem::path(path).filename().string());
        saveGrid(table, path);
        // This notice is what the test later expects to arrive through tell.
        notices.push_back("kept aside");
    }
    void tell(const std::string&, const std::string& notice) override { told.push_back(notice); }
    void letGo() {
        // open is set while the mutex is held, before the notify, so a waiter cannot check the
        // flag and then miss the wakeup.
        const std::lock_guard lock(mutex);
        open = true;
        opened.notify_all();
    }

    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::vector<std::string> order;
    std::vector<std::string> told;
};

// A journal book whose store saves go through a GatedSaver.
struct GatedBook {
    GatedBook() {
        saveGrid(storeOfTasks({{D, "first"}}), where.data.file(kStoreFile));
        Table store;
        loadGrid(store, where.data.file(kStoreFile));
        book.adopt(std::move(store), newTodoTable(), newCompletedTable());
        book.setJournal(&journal);
        // The completion callback sets an atomic flag, which the test polls from its own thread.
        book.setSaveFinished([this] { finished = true; });
        book.readFromStore(D);
    }
    std::vector<std::string> savedWhat() const {
        Table saved;
        loadGrid(saved, where.data.file(kStoreFile));
        std::vector<std::string> what;
        for (int r = 1; r < saved.rowCount(); ++r)
            what.push_back(saved.cell(StoreCol::What, r));
        return what;
    }

    Surroundings where{static_cast<double>(D)};
    GatedSaver saver;
    TaskJournal journal{where.data.file(kJournalFile)};
    TaskBook book{where.data.path(), saver, where.formats, where.clock};
    std::atomic<bool> finished{false};
};

TEST(TaskBookBackgroundSave, WritesTheStoreAsItWasWhenStartedWhileChangesGoOn) {
    GatedBook g;
    // With nothing unsaved there is nothing to start, and the call returns false.
    EXPECT_FALSE(g.book.startBackgroundSave()); // nothing unsaved yet
    g.book.addDayTask(newTask(D, "second"));
    ASSERT_TRUE(g.book.startBackgroundSave());
    EXPECT_FALSE(g.book.startBackgroundSave()); // one at a time
    // Changed while the file is written: in the journal only.
    g.book.addDayTask(newTask(D, "third"));
    // The row of "first" is searched for rather than assumed, since the adds may have placed rows
    // before it in the day view.
    int first = 1;
    while (first < g.book.day().rowCount() && g.book.dayTask(first).what != "first")
        ++first;
    g.book.updateDayTask(first, newTask(D, "first changed"));
    EXPECT_TRUE(g.book.backgroundSaveRunning());
    g.saver.letGo();
    // Spin until the callback reports the end, then collect the result with finishBackgroundSave.
    while (!g.finished)
        std::this_thread::yield();
    BookChange change = g.book.finishBackgroundSave();
    EXPECT_TRUE(change.ok()) << change.error;
    // The file holds the snapshot taken at the start: it has "second", but neither "third" nor the
    // update made during the save.
    EXPECT_EQ(g.savedWhat(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(g.saver.told, std::vector<std::string>{"kept aside"});
    // The journal still holds the later changes, which a start would replay.
    EXPECT_TRUE(g.book.storeUnsaved());
    // All three records stay: the add of "second", plus the add of "third" and the update made
    // while the file was written.
    EXPECT_EQ(recordsIn(g.where.data.read(kJournalFile)), 3);

    g.finished = false;
    // The gate is still open, so this second save runs straight through and writes all three rows.
    ASSERT_TRUE(g.book.startBackgroundSave());
    while (!g.finished)
        std::this_thread::yield();
    change = g.book.finishBackgroundSave();
    EXPECT_TRUE(change.ok()) << change.error;
    EXPECT_EQ(g.savedWhat(), (std::vector<std::string>{"first changed", "second", "third"}));
    EXPECT_FALSE(g.book.storeUnsaved());
    EXPECT_TRUE(g.journal.empty());
}

TEST(TaskBookBackgroundSave, AWholeSaveWaitsForTheRunningOneAndLandsLast) {
    GatedBook g;
    g.book.addDayTask(newTask(D, "second"));
    ASSERT_TRUE(g.book.startBackgroundSave());
    g.book.addDayTask(newTask(D, "third"));
    // The gate opens only after 20 ms, so save() must wait for the background write. That write
    // lands first, then the whole save's own writes.
    std::thread letGo([&g] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        g.saver.letGo();
    });
    const BookChange change = g.book.save();
    letGo.join();
    EXPECT_TRUE(change.ok()) << change.error;
    EXPECT_EQ(g.saver.order, (std::vector<std::string>{"background grid.grd", "grid.grd", "gridNon.grd"}));
    EXPECT_EQ(g.savedWhat(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_FALSE(g.book.backgroundSaveRunning());
    EXPECT_FALSE(g.book.storeUnsaved());
    EXPECT_TRUE(g.journal.empty());
}

TEST(TaskBookBackgroundSave, AJournalGrownLargeStartsTheSaveAtOnce) {
    JournalBook j;
    std::atomic<bool> finished{false};
    j.book.setSaveFinished([&finished] { finished = true; });
    j.book.addDayTask(newTask(D, "small"));
    EXPECT_FALSE(j.book.backgroundSaveRunning());
    EXPECT_FALSE(finished);
    // More than the floor and than a quarter of the store file.
    j.book.addDayTask(newTask(D, std::string(TaskBook::kJournalFloorBytes, 'x')));
    while (!finished)
        std::this_thread::yield();
    const BookChange change = j.book.finishBackgroundSave();
    EXPECT_TRUE(change.ok()) << change.error;
    EXPECT_TRUE(j.journal.empty());
    EXPECT_EQ(j.savedRows(), rowsOf(j.book.store()));
}

TEST(TaskBookBackgroundSave, AFailedSaveKeepsTheJournalAndSaysWhy) {
    JournalBook j;
    j.book.addDayTask(newTask(D, "added"));
    // The store file's place is taken by a folder: the save cannot rename over it.
    std::filesystem::remove(j.where.data.file(kStoreFile));
    std::filesystem::create_directory(j.where.data.file(kStoreFile));
    std::atomic<bool> finished{false};
    j.book.setSaveFinished([&finished] { finished = true; });
    ASSERT_TRUE(j.book.startBackgroundSave());
    while (!finished)
        std::this_thread::yield();
    const BookChange change = j.book.finishBackgroundSave();
    // The failure comes back as error text that contains "Cannot Create".
    EXPECT_NE(change.error.find("Cannot Create"), std::string::npos) << change.error;
    EXPECT_TRUE(j.book.storeUnsaved());
    // The one record survives, so a later start can still replay the change.
    EXPECT_EQ(recordsIn(j.journalBytes()), 1);
}

TEST(TaskBookBackgroundSave, AnOutsideChangeBeforeTheSaveKeepsBothVersions) {
    Surroundings where{static_cast<double>(D)};
    saveGrid(storeOfTasks({{D, "ours"}}), where.data.file(kStoreFile));
    GridFileSaver files(where.clock);
    TaskJournal journal(where.data.file(kJournalFile));
    TaskBook book(where.data.path(), files, where.formats, where.clock);
    Table store;
    files.keeper(book.storePath()).load(store);
    book.adopt(std::move(store), newTodoTable(), newCompletedTable());
    book.setJournal(&journal);
    std::vector<std::string> told;
    // Notices from the keeper are collected, so the test can read the name under which the other
    // version was kept.
    files.keeper(book.storePath()).setNotice([&told](const std::string& text) { told.push_back(text); });
    book.readFromStore(D);
    // Another program writes the file after the load.
    const std::string theirs = formatGrid(storeOfTasks({{D, "theirs"}}));
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // a later modification time
    where.data.write(kStoreFile, theirs);
    book.addDayTask(newTask(D, "added"));
    ASSERT_TRUE(book.startBackgroundSave());
    const BookChange change = book.finishBackgroundSave();
    EXPECT_TRUE(change.ok()) << change.error;
    ASSERT_EQ(told.size(), 1u);
    // The kept file's name is taken from the notice: the text after " kept as " (9 characters) up
    // to the first ';'. For instance, "... kept as /d/old.grd; ..." gives "/d/old.grd".
    const std::string keptName = told[0].substr(told[0].find(" kept as ") + 9);
    const std::string kept = keptName.substr(0, keptName.find(';'));
    std::string keptBytes;
    ASSERT_TRUE(readWholeFile(kept, keptBytes)) << told[0];
    // Both versions survive: the kept copy holds the other program's bytes, and the store file
    // holds the book's rows, including the new task.
    EXPECT_EQ(keptBytes, theirs);
    Table saved;
    loadGrid(saved, where.data.file(kStoreFile));
    EXPECT_EQ(rowsOf(saved), rowsOf(book.store()));
}

} // namespace
} // namespace orvella
