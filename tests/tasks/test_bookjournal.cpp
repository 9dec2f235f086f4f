#include "data/DataFiles.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/TaskJournal.h"
#include "tasks/TaskBook.h"
#include "tests/support/CountingSaver.h"
#include "tests/support/StoreBuilder.h"
#include "tests/support/Surroundings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orvella {
namespace {

using test::CountingSaver;
using test::DayTask;
using test::rowsOf;
using test::storeOfTasks;
using test::Surroundings;

const int D = encodeDate(2004, 2, 12);

// The records in a journal file: lines that start one.
int recordsIn(const std::string& bytes) {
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
    JournalBook() {
        saveGrid(storeOfTasks({{D - 1, "before"}, {D, "first"}, {D, "second"}, {D + 1, "after"}}),
                 where.data.file(kStoreFile));
        start();
    }
    void start() {
        Table store;
        loadGrid(store, where.data.file(kStoreFile));
        book.adopt(std::move(store), newTodoTable(), newCompletedTable());
        book.setJournal(&journal);
        book.readFromStore(D);
        saver.saves.clear();
    }
    std::string journalBytes() const {
        return where.data.exists(kJournalFile) ? where.data.read(kJournalFile) : std::string();
    }

    Surroundings where{static_cast<double>(D)};
    CountingSaver saver;
    TaskJournal journal{where.data.file(kJournalFile)};
    TaskBook book{where.data.path(), saver, where.formats, where.clock};
};

TEST(TaskBookJournal, AChangeOfSomeDaysIsOneRecordAndNoStoreSave) {
    struct Case {
        const char* name;
        std::function<BookChange(TaskBook&)> operation;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalBook j;
        const BookChange change = c.operation(j.book);
        EXPECT_TRUE(change.ok()) << change.error;
        EXPECT_EQ(j.saver.count(kStoreFile), 0);
        EXPECT_EQ(recordsIn(j.journalBytes()), 1);

        // The program ends here without a save: the next start replays the journal over the
        // store file, writes the file once and empties the journal.
        const Table changed = j.book.store();
        j.start();
        const BookChange replayed = j.book.replayJournal();
        EXPECT_TRUE(replayed.ok()) << replayed.error;
        EXPECT_EQ(rowsOf(j.book.store()), rowsOf(changed));
        EXPECT_EQ(j.saver.count(kStoreFile), 1);
        EXPECT_TRUE(j.journal.empty());
        Table saved;
        loadGrid(saved, j.where.data.file(kStoreFile));
        EXPECT_EQ(rowsOf(saved), rowsOf(changed));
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
        {"remove with repeats",
         [](TaskBook& b) {
             b.addRepeated(newTask(D, "daily"), newTask(D, "daily"), {D + 1, D + 2});
             return b.removeDayTask(b.day().rowCount() - 1, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalBook j;
        j.book.addDayTask(newTask(D, "added"));
        EXPECT_FALSE(j.journal.empty());
        c.operation(j.book);
        EXPECT_EQ(j.saver.count(kStoreFile), 1);
        EXPECT_TRUE(j.journal.empty());
        Table saved;
        loadGrid(saved, j.where.data.file(kStoreFile));
        EXPECT_EQ(rowsOf(saved), rowsOf(j.book.store()));
    }
}

TEST(TaskBookJournal, WithoutAJournalOrWithNothingInItNothingChanges) {
    JournalBook j;
    const Table before = j.book.store();
    const BookChange nothing = j.book.replayJournal();
    EXPECT_FALSE(nothing.allDates);
    EXPECT_EQ(rowsOf(j.book.store()), rowsOf(before));
    EXPECT_EQ(j.saver.count(kStoreFile), 0);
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
    j.where.data.write(kJournalFile, bytes.substr(0, bytes.size() - 7));
    j.start();
    j.book.replayJournal();
    EXPECT_EQ(rowsOf(j.book.store()), rowsOf(afterFirst));
    EXPECT_TRUE(j.journal.empty());
}

} // namespace
} // namespace orvella
