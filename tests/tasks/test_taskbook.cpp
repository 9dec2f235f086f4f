/*
 * Exercises TaskBook, which keeps a store of dated tasks keyed by date and sequence, a to-do list,
 * a completed list, and a day grid read from the store for the selected date. Each test starts the
 * book through the fixture's start(), runs one or more operations, then checks the tables, the
 * returned BookChange, and how many times each file went through the saver. CountingSaver counts
 * and keeps each save by file name and can be made to throw for one file. The last saving test
 * uses GridFileSaver to write real files in a temporary folder.
 */
#include "tasks/TaskBook.h"

#include "data/DataFiles.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "tasks/GridFileSaver.h"
#include "tests/support/HideCategory.h"
#include "tests/support/StoreBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace orvella {
namespace {

using test::HideCategory;
using test::rowsOf;
using test::StoreRowCells;
using test::storeWith;
using test::TempFolder;
using test::todoWith;

// Thursday 12 February 2004.
const int D = encodeDate(2004, 2, 12);

// Expected rows number a day's tasks from 101 in order. A task filed first on a day by a move or a
// repeat gets sequence 100.
std::string key(int date, int sequence) {
    return makeStoreKey(date, sequence);
}

// Counts the saves of each file by name, keeps what was saved, and fails one file on demand.
class CountingSaver final : public FileSaver {
public:
    void save(const Table& table, const std::string& path) override {
        // With no slash, find_last_of gives npos and adding one wraps to 0, so the whole path
        // becomes the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        // The count rises before any throw, so a failed save still counts, while saved keeps only
        // tables that were actually written.
        ++saves[name];
        if (name == failing)
            throw GridFileError("Cannot Create " + path);
        saved[name] = table;
    }
    // Uses find rather than operator[], so asking about an unsaved file returns 0 without adding
    // an entry, and saves.size() stays the number of files written.
    int count(const std::string& name) const {
        const auto it = saves.find(name);
        return it == saves.end() ? 0 : it->second;
    }

    std::map<std::string, int> saves;
    std::map<std::string, Table> saved;
    // A save whose file name equals this throws GridFileError; the message is what tests compare
    // against change.error.
    std::string failing;
};

// Each test gets a fresh book on a temporary folder, with a clock fixed at noon of D and US
// formats. Tests that loop over cases call start() again, re-adopting new tables into the same
// book.
class TaskBookTest : public ::testing::Test {
protected:
    // Starts a book on `store` with the day D selected.
    void start(Table store, Table todo = newTodoTable(), const TaskVisibility* filter = nullptr) {
        // The filter is set before the tables are adopted and the day is read, so it is already in
        // force when the day grid is built.
        book.setFilter(filter);
        book.adopt(std::move(store), std::move(todo), newCompletedTable());
        book.readFromStore(D);
        // Clearing here means each test counts only the saves its own operations make, not any
        // made while adopting or reading.
        saver.saves.clear();
    }
    // The store is in the order a full sort gives, and what was last saved is the store.
    void expectSortedAndSaved() {
        // Sorting a copy leaves the book's store untouched; sortStore reporting a change would
        // mean the store was not in full sort order.
        Table copy = book.store();
        EXPECT_FALSE(sortStore(copy)) << "the store is out of order";
        // ASSERT stops the test here when nothing was saved, so the at() below cannot throw.
        ASSERT_TRUE(saver.saved.count(kStoreFile));
        EXPECT_EQ(rowsOf(saver.saved.at(kStoreFile)), rowsOf(book.store()));
    }
    // Day rows have five cells: the store row without its key.
    std::vector<StoreRowCells> dayRows() const { return rowsOf(book.day()); }

    TempFolder folder;
    // D + 0.5 is noon of D, which is why a to-do task dropped on a day gets the time 12:00 PM.
    FixedClock clock{D + 0.5};
    FormatSettings formats = FormatSettings::enUS();
    CountingSaver saver;
    // Members are initialized in declaration order, so book, built from folder, saver, formats and
    // clock, must stay declared after them.
    TaskBook book{folder.path(), saver, formats, clock};
};

// Builds a Task with zero in its first two fields and the given cells; Done and Alarm default to
// No.
Task task(std::string time, std::string category, std::string what, std::string done = "No",
          std::string alarm = "No") {
    return {0, 0, std::move(time), std::move(category), std::move(what), std::move(done), std::move(alarm)};
}

// A completion record dated D with notes finished. The origin lands in CompCol::OrigDate, and
// to-do completions pass their own origin text instead of the day's date.
CompletionRecord record(std::string what, std::string origin = "Thu 2/12/2004") {
    return {static_cast<double>(D), 0.5, "Home", std::move(origin), std::move(what), "finished"};
}

// --- the day and the store --------------------------------------------------------------

TEST_F(TaskBookTest, AStoreIsAdoptedInOrderAndADayReadAndWrittenBackUnchanged) {
    // The row without a key is dropped and the rest sorted by key, so D's rows come before D + 1's
    // even though they were given after it.
    start(storeWith({{key(D + 1, 101), "8:00 AM", "Home", "next", "No", "No"},
                     {key(D, 102), "9:00 AM", "Home", "b", "No", "No"},
                     {"", "", "", "lost row without key", "", ""},
                     {key(D, 101), "8:00 AM", "Home", "a", "No", "No"}}));
    const std::vector<StoreRowCells> sorted = {{key(D, 101), "8:00 AM", "Home", "a", "No", "No"},
                                               {key(D, 102), "9:00 AM", "Home", "b", "No", "No"},
                                               {key(D + 1, 101), "8:00 AM", "Home", "next", "No", "No"}};
    EXPECT_EQ(rowsOf(book.store()), sorted);
    EXPECT_EQ(book.selectedDate(), D);
    EXPECT_EQ(dayRows(), (std::vector<StoreRowCells>{{"8:00 AM", "Home", "a", "No", "No"},
                                                     {"9:00 AM", "Home", "b", "No", "No"}}));
    // Writing back an unchanged day still reports D, saves the store once and leaves every row as
    // it was.
    const BookChange change = book.writeToStore(D);
    EXPECT_EQ(change.dates, std::vector<int>{D});
    EXPECT_EQ(rowsOf(book.store()), sorted);
    EXPECT_EQ(saver.count(kStoreFile), 1);
    expectSortedAndSaved();
}

// --- add ---------------------------------------------------------------------------------

TEST_F(TaskBookTest, AnAddFilesTheTaskInTheDaysTimeOrderAndSavesTheStoreOnce) {
    // Hides the Secret category from the day grid, so the third case can check that a hidden task
    // is neither lost nor moved by an add.
    const HideCategory hideSecret("Secret");
    struct Case {
        const char* name;
        Table store;
        const TaskVisibility* filter;
        std::vector<StoreRowCells> expected;
    };
    // In the second case, the new 9:00 AM task goes between 8:00 and 10:00 and takes 102, pushing
    // later to 103. Rows on D - 1 and D + 1, given with only four cells, read back with empty Done
    // and Alarm and keep their keys.
    const std::vector<Case> cases = {
        {"an empty store",
         storeWith({}),
         nullptr,
         {{key(D, 101), "9:00 AM", "Work", "call Bob", "No", "No"}}},
        {"between two tasks, neighbour days untouched",
         storeWith({{key(D - 1, 101), "11:00 PM", "Home", "late"},
                    {key(D, 101), "8:00 AM", "Home", "early", "No", "No"},
                    {key(D, 102), "10:00 AM", "Home", "later", "No", "No"},
                    {key(D + 1, 105), "1:00 AM", "Home", "next"}}),
         nullptr,
         {{key(D - 1, 101), "11:00 PM", "Home", "late", "", ""},
          {key(D, 101), "8:00 AM", "Home", "early", "No", "No"},
          {key(D, 102), "9:00 AM", "Work", "call Bob", "No", "No"},
          {key(D, 103), "10:00 AM", "Home", "later", "No", "No"},
          {key(D + 1, 105), "1:00 AM", "Home", "next", "", ""}}},
        {"a task the filter hides keeps its row",
         storeWith({{key(D, 101), "7:00 AM", "Secret", "hidden", "No", "No"},
                    {key(D, 102), "8:00 AM", "Home", "early", "No", "No"}}),
         &hideSecret,
         {{key(D, 101), "7:00 AM", "Secret", "hidden", "No", "No"},
          {key(D, 101), "8:00 AM", "Home", "early", "No", "No"},
          {key(D, 102), "9:00 AM", "Work", "call Bob", "No", "No"}}},
    };
    // In the filtered case, the hidden row stays first with its key, and the shown rows are
    // numbered from 101 after it, so early also carries key(D, 101).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.store, newTodoTable(), c.filter);
        const BookChange change = book.addDayTask(task("9:00 AM", "Work", "call Bob"));
        EXPECT_TRUE(change.ok());
        EXPECT_EQ(change.dates, std::vector<int>{D});
        EXPECT_TRUE(change.dayChanged);
        EXPECT_EQ(rowsOf(book.store()), c.expected);
        // A plain add writes the store exactly once and never the completed list.
        EXPECT_EQ(saver.count(kStoreFile), 1);
        EXPECT_EQ(saver.count(kCompletedFile), 0);
        expectSortedAndSaved();
    }
}

TEST_F(TaskBookTest, AnAddFollowsTheDaysLastHeadingSort) {
    start(storeWith({{key(D, 101), "8:00 AM", "Alpha", "a", "No", "No"},
                     {key(D, 102), "9:00 AM", "Gamma", "g", "No", "No"}}));
    book.sortDay(1, false); // Category, descending
    // With the day last sorted by Category descending, Beta lands between Gamma and Alpha even
    // though its 7:00 AM is earliest, and keys follow that order.
    book.addDayTask(task("7:00 AM", "Beta", "b"));
    const std::vector<StoreRowCells> expected = {{key(D, 101), "9:00 AM", "Gamma", "g", "No", "No"},
                                                 {key(D, 102), "7:00 AM", "Beta", "b", "No", "No"},
                                                 {key(D, 103), "8:00 AM", "Alpha", "a", "No", "No"}};
    EXPECT_EQ(rowsOf(book.store()), expected);
}

TEST_F(TaskBookTest, TextsOtherThanYesAndNoSurviveUntouched) {
    // Done and Alarm hold texts other than Yes and No, and only those words count, so the task
    // reads as neither done nor alarmed.
    start(storeWith({{key(D, 101), "8:00 AM", "Home", "odd", "Done!", "maybe"}}));
    EXPECT_FALSE(book.dayTask(1).isDone());
    EXPECT_FALSE(book.dayTask(1).hasAlarm());
    // The add rewrites the day, yet row 1 must keep its odd texts instead of having them rewritten
    // as No.
    book.addDayTask(task("9:00 AM", "Home", "plain"));
    EXPECT_EQ(book.store().cell(StoreCol::Done, 1), "Done!");
    EXPECT_EQ(book.store().cell(StoreCol::Alarm, 1), "maybe");
}

TEST_F(TaskBookTest, AToDoOrDayTaskCompletedWhileBeingAddedIsRecordedFirst) {
    start(storeWith({}));
    // Passing a record with the task completes it on entry: the record goes into the completed
    // list, and that list is saved along with the store.
    BookChange change =
        book.addDayTask(task("9:00 AM", "Home", "done at once", "Yes", "No"), record("done at once"));
    EXPECT_TRUE(change.completedChanged);
    EXPECT_EQ(book.completed().cell(CompCol::What, 1), "done at once");
    // The to-do completion is inserted at row 1, pushing the day task's record to row 2, so the
    // newer record sits on top.
    change = book.addTodoTask(task("", "Home", "to-do done", "Yes"), record("to-do done", "To-do task"));
    EXPECT_EQ(book.completed().cell(CompCol::OrigDate, 1), "To-do task");
    EXPECT_EQ(book.completed().cell(CompCol::What, 2), "done at once");
    // Two completed-list saves, one per completion, plus one store save for the day add and one
    // to-do save for the to-do add.
    EXPECT_EQ(saver.count(kCompletedFile), 2);
    EXPECT_EQ(saver.count(kStoreFile), 1);
    EXPECT_EQ(saver.count(kTodoFile), 1);
}

// --- clone, update, reschedule ----------------------------------------------------------------

TEST_F(TaskBookTest, ACloneGoesAboveItsRowAndTheDayIsRenumbered) {
    start(storeWith({{key(D, 101), "8:00 AM", "Home", "a", "No", "No"},
                     {key(D, 102), "9:00 AM", "Home", "b", "No", "Yes"}}));
    // The copy is identical to row 2 and the returned row is 2. The pair is then keyed 102 and 103
    // behind a at 101.
    const BookChange change = book.cloneDayTask(2);
    EXPECT_EQ(change.row, 2);
    const std::vector<StoreRowCells> expected = {{key(D, 101), "8:00 AM", "Home", "a", "No", "No"},
                                                 {key(D, 102), "9:00 AM", "Home", "b", "No", "Yes"},
                                                 {key(D, 103), "9:00 AM", "Home", "b", "No", "Yes"}};
    EXPECT_EQ(rowsOf(book.store()), expected);
    EXPECT_EQ(saver.count(kStoreFile), 1);
    expectSortedAndSaved();
}

TEST_F(TaskBookTest, RescheduleMovesTheTaskFirstOnItsNewDay) {
    struct Case {
        const char* name;
        int to;
        std::vector<StoreRowCells> expected;
        std::vector<int> dates;
    };
    // Moving to another day files the task at sequence 100 ahead of that day's rows and renumbers
    // D, so b becomes 101. dates lists both days in ascending order, D - 30 before D. To the same
    // day it is an edit: the row keeps key 101 and its place.
    const std::vector<Case> cases = {
        {"to a later day with tasks",
         D + 3,
         {{key(D, 101), "9:00 AM", "Home", "b", "No", "No"},
          {key(D + 3, 100), "8:30 AM", "Home", "a moved", "No", "Yes"},
          {key(D + 3, 101), "7:00 AM", "Home", "c", "No", "No"}},
         {D, D + 3}},
        {"to an earlier empty day",
         D - 30,
         {{key(D - 30, 100), "8:30 AM", "Home", "a moved", "No", "Yes"},
          {key(D, 101), "9:00 AM", "Home", "b", "No", "No"},
          {key(D + 3, 101), "7:00 AM", "Home", "c", "No", "No"}},
         {D - 30, D}},
        {"to the same day: an edit",
         D,
         {{key(D, 101), "8:30 AM", "Home", "a moved", "No", "Yes"},
          {key(D, 102), "9:00 AM", "Home", "b", "No", "No"},
          {key(D + 3, 101), "7:00 AM", "Home", "c", "No", "No"}},
         {D}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(storeWith({{key(D, 101), "8:00 AM", "Home", "a", "No", "No"},
                         {key(D, 102), "9:00 AM", "Home", "b", "No", "No"},
                         {key(D + 3, 101), "7:00 AM", "Home", "c", "No", "No"}}));
        // The task passed in replaces the old one, so time, text and alarm all change along with
        // the date.
        const BookChange change =
            book.rescheduleDayTask(1, task("8:30 AM", "Home", "a moved", "No", "Yes"), c.to);
        EXPECT_EQ(rowsOf(book.store()), c.expected);
        EXPECT_EQ(change.dates, c.dates);
        EXPECT_EQ(saver.count(kStoreFile), 1);
        expectSortedAndSaved();
    }
}

TEST_F(TaskBookTest, ReschedulingTheOnlyTaskLeavesAnEmptyDay) {
    start(storeWith({{key(D, 101), "8:00 AM", "Home", "only", "No", "No"}}));
    book.rescheduleDayTask(1, task("8:00 AM", "Home", "only"), D + 1);
    // The emptied day grid keeps one blank row of five empty cells rather than none.
    EXPECT_EQ(dayRows(), (std::vector<StoreRowCells>{{"", "", "", "", ""}}));
    EXPECT_EQ(rowsOf(book.store()),
              (std::vector<StoreRowCells>{{key(D + 1, 100), "8:00 AM", "Home", "only", "No", "No"}}));
}

// --- repeat ------------------------------------------------------------------------------------

TEST_F(TaskBookTest, ANewRepeatedTaskIsStoredOnceOnItsDayAndOnEveryDate) {
    // Hiding Work keeps the new stand-up task out of the day grid in the second case.
    const HideCategory hideWork("Work");
    struct Case {
        const char* name;
        const TaskVisibility* filter;
        std::vector<int> dates;
        std::vector<StoreRowCells> expected;
    };
    const StoreRowCells a = {key(D, 101), "8:00 AM", "Home", "a", "No", "No"};
    // When shown, the task joins D in time order at 102 after the 8:00 AM row, and each repeat
    // date gets a copy filed first at 100, ahead of x on D + 7. When hidden, it is filed first on
    // D at 100 and a keeps 101. With no dates, only the day's row is added. Done reads No
    // everywhere, although the stored task says Yes.
    const std::vector<Case> cases = {
        {"shown by the filter",
         nullptr,
         {D + 1, D + 7},
         {a,
          {key(D, 102), "9:00:00 AM", "Work", "stand-up", "No", "Yes"},
          {key(D + 1, 100), "9:00:00 AM", "Work", "stand-up", "No", "Yes"},
          {key(D + 7, 100), "9:00:00 AM", "Work", "stand-up", "No", "Yes"},
          {key(D + 7, 101), "8:00 AM", "Home", "x", "No", "No"}}},
        {"hidden by the filter",
         &hideWork,
         {D + 1},
         {{key(D, 100), "9:00:00 AM", "Work", "stand-up", "No", "Yes"},
          a,
          {key(D + 1, 100), "9:00:00 AM", "Work", "stand-up", "No", "Yes"},
          {key(D + 7, 101), "8:00 AM", "Home", "x", "No", "No"}}},
        {"the repeat dialog cancelled",
         nullptr,
         {},
         {a,
          {key(D, 102), "9:00:00 AM", "Work", "stand-up", "No", "Yes"},
          {key(D + 7, 101), "8:00 AM", "Home", "x", "No", "No"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(storeWith({a, {key(D + 7, 101), "8:00 AM", "Home", "x", "No", "No"}}), newTodoTable(),
              c.filter);
        const Task stored = task("9:00:00 AM", "Work", "stand-up", "Yes", "Yes");
        // The first task is the day grid's version and the second the one repeats are stored with;
        // here they are the same.
        const BookChange change = book.addRepeated(stored, stored, c.dates);
        EXPECT_EQ(rowsOf(book.store()), c.expected);
        EXPECT_EQ(saver.count(kStoreFile), 1);
        // dayChanged is set in every case, including the one whose task the filter hides.
        EXPECT_TRUE(change.dayChanged);
        expectSortedAndSaved();
    }
}

TEST_F(TaskBookTest, AnExistingTaskRepeatedIsUpdatedAndCopiedWithDoneNo) {
    start(storeWith({{key(D, 101), "8:00 AM", "Home", "a", "No", "No"},
                     {key(D + 365, 101), "6:00 AM", "Home", "z", "No", "No"}}));
    // Row 1 is updated in place from the first task. Each repeat date gets a copy of the second
    // task with Done set to No, filed first at 100, so on D + 365 it precedes z at 101. dates
    // lists D, then each repeat date.
    const BookChange change =
        book.updateRepeated(1, task("8:00 AM", "Home", "a2", "No", "Yes"),
                            task("8:00:00 AM", "Home", "a2", "Yes", "Yes"), {D + 365, D + 730});
    const std::vector<StoreRowCells> expected = {
        {key(D, 101), "8:00 AM", "Home", "a2", "No", "Yes"},
        {key(D + 365, 100), "8:00:00 AM", "Home", "a2", "No", "Yes"},
        {key(D + 365, 101), "6:00 AM", "Home", "z", "No", "No"},
        {key(D + 730, 100), "8:00:00 AM", "Home", "a2", "No", "Yes"}};
    EXPECT_EQ(rowsOf(book.store()), expected);
    EXPECT_EQ(change.dates, (std::vector<int>{D, D + 365, D + 730}));
    EXPECT_EQ(saver.count(kStoreFile), 1);
    expectSortedAndSaved();
}

// --- complete ---------------------------------------------------------------------------------

TEST_F(TaskBookTest, CompletingSetsDoneYesAlarmNoAndPutsTheRecordOnTop) {
    // Row 1's alarm is Yes; completing must turn it to No as Done turns to Yes.
    start(storeWith({{key(D, 101), "8:00 AM", "Home", "a", "No", "Yes"}}),
          todoWith({{"Work", "report", "No"}}));
    BookChange change = book.completeDayTask(1, book.dayTask(1), record("a"));
    EXPECT_TRUE(change.completedChanged);
    EXPECT_EQ(rowsOf(book.store()),
              (std::vector<StoreRowCells>{{key(D, 101), "8:00 AM", "Home", "a", "Yes", "No"}}));
    EXPECT_EQ(saver.count(kStoreFile), 1);
    EXPECT_EQ(saver.count(kCompletedFile), 1);

    // Completing a to-do task sets its Done cell in place instead of removing the row, and saves
    // the to-do and completed lists but not the store again.
    change = book.completeTodoTask(1, book.todoTask(1), record("report", "Non date task"));
    EXPECT_TRUE(change.todoChanged);
    EXPECT_EQ(rowsOf(book.todo()), (std::vector<StoreRowCells>{{"Work", "report", "Yes"}}));
    EXPECT_EQ(book.completed().cell(CompCol::What, 1), "report");
    EXPECT_EQ(book.completed().cell(CompCol::OrigDate, 1), "Non date task");
    EXPECT_EQ(book.completed().cell(CompCol::What, 2), "a");
    EXPECT_EQ(book.completed().cell(CompCol::CompNotes, 2), "finished");
    EXPECT_EQ(saver.count(kStoreFile), 1);
    EXPECT_EQ(saver.count(kCompletedFile), 2);
    EXPECT_EQ(saver.count(kTodoFile), 1);
    // The last saved completed list matches the table, so the second save held both records.
    EXPECT_EQ(rowsOf(saver.saved.at(kCompletedFile)), rowsOf(book.completed()));
}

// --- delete -------------------------------------------------------------------------------------

TEST_F(TaskBookTest, DeletingRemovesTheRowAndOnRequestItsLaterRepeats) {
    // Only repeat1 and repeat2 count as later repeats of gym: same category, same text and Done
    // No, whatever their time or alarm. The earlier row, the done one, the Work one and the
    // capitalised Gym are not counted.
    const StoreRowCells earlier = {key(D - 7, 101), "8:00 AM", "Home", "gym", "No", "No"};
    const StoreRowCells gym = {key(D, 101), "8:00 AM", "Home", "gym", "No", "No"};
    const StoreRowCells other = {key(D, 102), "9:00 AM", "Home", "other", "No", "No"};
    const StoreRowCells repeat1 = {key(D + 7, 101), "8:00 AM", "Home", "gym", "No", "Yes"};
    const StoreRowCells doneRepeat = {key(D + 14, 101), "8:00 AM", "Home", "gym", "Yes", "No"};
    const StoreRowCells repeat2 = {key(D + 21, 101), "10:00 AM", "Home", "gym", "No", "No"};
    const StoreRowCells otherCategory = {key(D + 21, 102), "8:00 AM", "Work", "gym", "No", "No"};
    const StoreRowCells otherCase = {key(D + 28, 101), "8:00 AM", "Home", "Gym", "No", "No"};
    const StoreRowCells renumbered = {key(D, 101), "9:00 AM", "Home", "other", "No", "No"};
    struct Case {
        const char* name;
        bool withRepeats;
        std::vector<StoreRowCells> expected;
        std::vector<int> dates;
    };
    // With repeats, D + 7 and D + 21 lose their gym rows and are listed in dates, but
    // otherCategory keeps 102 there. Only the selected day is renumbered, so other becomes 101.
    const std::vector<Case> cases = {
        {"with the repeats",
         true,
         {earlier, renumbered, doneRepeat, otherCategory, otherCase},
         {D, D + 7, D + 21}},
        {"without them",
         false,
         {earlier, renumbered, repeat1, doneRepeat, repeat2, otherCategory, otherCase},
         {D}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(storeWith({earlier, gym, other, repeat1, doneRepeat, repeat2, otherCategory, otherCase}));
        // repeatsOf takes a day row: gym has the two repeats above, and other has none.
        EXPECT_EQ(book.repeatsOf(1), 2);
        EXPECT_EQ(book.repeatsOf(2), 0);
        const BookChange change = book.removeDayTask(1, c.withRepeats);
        EXPECT_EQ(rowsOf(book.store()), c.expected);
        EXPECT_EQ(change.dates, c.dates);
        EXPECT_FALSE(change.allDates); // the days are listed
        EXPECT_EQ(saver.count(kStoreFile), 1);
        expectSortedAndSaved();
    }
}

TEST_F(TaskBookTest, TheRepeatCountFollowsEveryChangeOfTheStore) {
    // After each step the count of every task of the selected day equals a count over the
    // whole store.
    auto expectCountsMatch = [this](const char* step) {
        SCOPED_TRACE(step);
        for (int r = 1; r < book.day().rowCount(); ++r) {
            const Task t = book.dayTask(r);
            EXPECT_EQ(book.repeatsOf(r),
                      countRepeats(book.store(), book.selectedDate(), t.category, t.what, t.done))
                << "row " << r;
        }
    };
    start(storeWith({{key(D, 101), "8:00 AM", "Home", "gym", "No", "No"},
                     {key(D, 102), "9:00 AM", "Home", "read", "No", "No"},
                     {key(D + 7, 101), "8:00 AM", "Home", "gym", "No", "No"}}));
    expectCountsMatch("adopted");
    // read is repeated on D + 1, D + 2 and D + 7, giving three later copies.
    book.updateRepeated(2, book.dayTask(2), task("9:00:00 AM", "Home", "read"), {D + 1, D + 2, D + 7});
    expectCountsMatch("repeated");
    EXPECT_EQ(book.repeatsOf(2), 3);
    book.rescheduleDayTask(1, book.dayTask(1), D + 14);
    expectCountsMatch("rescheduled");
    book.readFromStore(D + 1);
    // Completing the D + 1 copy sets its Done to Yes, so it stops counting and read on D drops
    // from 3 to 2.
    book.updateDayTask(1, task("9:00 AM", "Home", "read", "Yes"));
    book.readFromStore(D);
    expectCountsMatch("a repeat completed");
    EXPECT_EQ(book.repeatsOf(1), 2);
    book.addDayTask(task("7:00 AM", "Home", "gym"));
    book.cloneDayTask(1);
    expectCountsMatch("added and cloned");
    // Selecting D - 1 makes the repeated gym a new task there, so every later gym row, including
    // those on D, counts against it.
    book.readFromStore(D - 1);
    book.addRepeated(task("6:00:00 AM", "Home", "gym"), task("6:00:00 AM", "Home", "gym"), {D, D + 30});
    expectCountsMatch("a new task repeated");
    EXPECT_EQ(book.repeatsOf(1), 6); // two on D, one each on D+7, D+14 and D+30, the new one on D
    // Removing row 1 with its repeats deletes the gym rows that were counted, and the counts on D
    // must follow.
    book.removeDayTask(1, true);
    expectCountsMatch("deleted with its repeats");
    book.readFromStore(D);
    expectCountsMatch("back on the day");
    // storeTable gives write access to the store. The cell changes outside the book's task
    // operations, and SortGridStore must bring the counts back in line.
    book.storeTable().setCell(StoreCol::What, 1, "renamed by hand");
    book.SortGridStore();
    expectCountsMatch("edited in place");
}

TEST_F(TaskBookTest, DeletingTheOnlyTaskLeavesOneEmptyRowAndNoStoreRow) {
    struct Case {
        const char* name;
        Table store;
    };
    const std::vector<Case> cases = {
        {"no repeats", storeWith({{key(D, 101), "8:00 AM", "Home", "only", "No", "No"}})},
        {"its only repeat goes too", storeWith({{key(D, 101), "8:00 AM", "Home", "only", "No", "No"},
                                                {key(D + 1, 101), "8:00 AM", "Home", "only", "No", "No"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.store);
        // With repeats requested, the later copy on D + 1 goes too, so in both cases only the
        // heading row remains in the store.
        book.removeDayTask(1, true);
        EXPECT_EQ(dayRows(), (std::vector<StoreRowCells>{{"", "", "", "", ""}}));
        EXPECT_EQ(book.store().rowCount(), 1);
        EXPECT_EQ(saver.count(kStoreFile), 1);
    }
}

// --- to-do ----------------------------------------------------------------------------------------

TEST_F(TaskBookTest, EachToDoChangeSavesTheToDoListOnce) {
    start(storeWith({}));
    struct Step {
        const char* name;
        std::function<BookChange()> run;
        int row;
    };
    // add appends after existing rows. clone puts its copy at the cloned row and returns that row,
    // so row 2 is also report. update then edits row 2.
    const std::vector<Step> steps = {
        {"add", [&] { return book.addTodoTask(task("", "Work", "report")); }, 1},
        {"add without category", [&] { return book.addTodoTask(task("", "", "no category")); }, 2},
        {"clone", [&] { return book.cloneTodoTask(1); }, 1},
        {"update", [&] { return book.updateTodoTask(2, task("", "Work", "report v2")); }, 2},
    };
    int saves = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const BookChange change = step.run();
        EXPECT_TRUE(change.todoChanged);
        EXPECT_EQ(change.row, step.row);
        // Each step adds exactly one to-do save, and the saved file matches the table after that
        // step.
        EXPECT_EQ(saver.count(kTodoFile), ++saves);
        EXPECT_EQ(rowsOf(saver.saved.at(kTodoFile)), rowsOf(book.todo()));
    }
    EXPECT_EQ(rowsOf(book.todo()),
              (std::vector<StoreRowCells>{
                  {"Work", "report", "No"}, {"Work", "report v2", "No"}, {"", "no category", "No"}}));
    // Removing row 1 three times empties the list. One blank row stays, and holdsTodoTask says it
    // holds no task.
    book.removeTodoTask(1);
    book.removeTodoTask(1);
    book.removeTodoTask(1);
    EXPECT_EQ(rowsOf(book.todo()), (std::vector<StoreRowCells>{{"", "", ""}}));
    EXPECT_FALSE(book.holdsTodoTask(1));
    EXPECT_EQ(saver.count(kTodoFile), saves + 3);
    // No to-do change writes the store file.
    EXPECT_EQ(saver.count(kStoreFile), 0);
}

// --- saving -----------------------------------------------------------------------------------------

TEST_F(TaskBookTest, AnAddACloneARepeatAndARescheduleEachSaveTheStoreOnce) {
    struct Case {
        const char* name;
        std::function<BookChange(TaskBook&)> operation;
    };
    const std::vector<Case> cases = {
        {"add", [](TaskBook& b) { return b.addDayTask(task("9:00 AM", "Work", "new")); }},
        {"clone", [](TaskBook& b) { return b.cloneDayTask(1); }},
        {"repeat a new task",
         [](TaskBook& b) {
             const Task t = task("9:00:00 AM", "Work", "new");
             // tenYearlyDates gives many repeat dates, yet the operation must still write the
             // store once.
             return b.addRepeated(t, t, tenYearlyDates(D));
         }},
        {"repeat an existing task",
         [](TaskBook& b) {
             return b.updateRepeated(1, b.dayTask(1), b.dayTask(1), {D + 1, D + 2});
         }},
        {"reschedule", [](TaskBook& b) { return b.rescheduleDayTask(1, b.dayTask(1), D + 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(storeWith({{key(D, 101), "8:00 AM", "Home", "a", "No", "No"},
                         {key(D + 2, 101), "8:00 AM", "Home", "b", "No", "No"}}));
        const BookChange change = c.operation(book);
        EXPECT_TRUE(change.ok());
        EXPECT_EQ(saver.count(kStoreFile), 1);
        // saves has a single entry, so no file other than the store was written.
        EXPECT_EQ(saver.saves.size(), 1u);
        expectSortedAndSaved();
    }
}

TEST_F(TaskBookTest, AFailedSaveIsReportedAndTheChangeStaysInTheTables) {
    start(storeWith({}));
    // Only the store save throws; its message becomes the change's error text.
    saver.failing = kStoreFile;
    const BookChange change = book.addDayTask(task("9:00 AM", "Work", "kept"));
    EXPECT_FALSE(change.ok());
    EXPECT_EQ(change.error, "Cannot Create " + book.storePath());
    // The change is not rolled back: dayChanged is set and the new row stays in both the store and
    // the day.
    EXPECT_TRUE(change.dayChanged);
    EXPECT_EQ(book.store().cell(StoreCol::What, 1), "kept");
    EXPECT_EQ(book.day().cell(DayCol::What, 1), "kept");
}

TEST_F(TaskBookTest, TheGridFileSaverWritesTheDataFilesOfTheFolder) {
    // GridFileSaver writes real files under the temporary folder.
    GridFileSaver files;
    TaskBook real(folder.path(), files, formats, clock);
    real.adopt(storeWith({{key(D + 1, 101), "8:00 AM", "Home", "b", "No", "No"}}), newTodoTable(),
               newCompletedTable());
    real.readFromStore(D);
    // The CR LF inside the text must survive being written and read back by loadGrid.
    ASSERT_TRUE(real.addDayTask(task("9:00 AM", "Work", "a\r\nsecond line")).ok());
    Table loaded;
    loadGrid(loaded, folder.file(kStoreFile));
    EXPECT_EQ(rowsOf(loaded), rowsOf(real.store()));
    // save writes the other data files too, creating the to-do file that no change had written
    // yet.
    ASSERT_TRUE(real.save().ok());
    EXPECT_TRUE(folder.exists(kTodoFile));

    // A store changed by another program since the last save is kept beside it, not lost.
    std::string told;
    // Captures the message the keeper for the store path sends, so its wording can be checked.
    files.keeper(real.storePath()).setNotice([&told](const std::string& text) { told = text; });
    // Writing the file directly makes it differ from what the book last saved.
    folder.write(kStoreFile, "6,2\r\nother copy's store\r\n");
    ASSERT_TRUE(real.writeToStore(D).ok());
    EXPECT_NE(told.find(".outside-"), std::string::npos) << told;
    bool keptOutside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        keptOutside |= entry.path().filename().string().rfind(std::string(kStoreFile) + ".outside-", 0) == 0;
    EXPECT_TRUE(keptOutside);
}

// --- moving by drag ------------------------------------------------------------------------------

TEST_F(TaskBookTest, ARowDraggedWithinItsGridTakesTheDropRowAndOnlyItsFileIsSaved) {
    using Grid = TaskBook::Grid;
    struct Case {
        const char* name;
        Grid grid;
        int from;
        int to;
        std::vector<StoreRowCells> store;
        std::vector<StoreRowCells> todo;
    };
    const StoreRowCells a = {key(D, 101), "8:00 AM", "Home", "a", "No", "No"};
    const StoreRowCells b = {key(D, 102), "9:00 AM", "Home", "b", "No", "Yes"};
    const StoreRowCells c = {key(D, 103), "7:00 AM", "Work", "c", "Yes", "No"};
    const StoreRowCells next = {key(D + 1, 101), "8:00 AM", "Home", "next", "No", "No"};
    const std::vector<StoreRowCells> unchanged = {a, b, c, next};
    const std::vector<StoreRowCells> todo = {{"Work", "x", "No"}, {"Home", "y", "No"}, {"", "z", "Yes"}};
    // Within the day, the moved row takes the drop row and the others shift, and keys run from 101
    // in the new order with no re-sort by time. Row 0, a row past the end and the row itself are
    // not moves.
    const std::vector<Case> cases = {
        {"day, first row down to the last",
         Grid::Day,
         1,
         3,
         {{key(D, 101), "9:00 AM", "Home", "b", "No", "Yes"},
          {key(D, 102), "7:00 AM", "Work", "c", "Yes", "No"},
          {key(D, 103), "8:00 AM", "Home", "a", "No", "No"},
          next},
         todo},
        {"day, last row up to the first",
         Grid::Day,
         3,
         1,
         {{key(D, 101), "7:00 AM", "Work", "c", "Yes", "No"},
          {key(D, 102), "8:00 AM", "Home", "a", "No", "No"},
          {key(D, 103), "9:00 AM", "Home", "b", "No", "Yes"},
          next},
         todo},
        {"to-do, last row to the middle",
         Grid::Todo,
         3,
         2,
         unchanged,
         {{"Work", "x", "No"}, {"", "z", "Yes"}, {"Home", "y", "No"}}},
        {"onto the header row", Grid::Day, 2, 0, unchanged, todo},
        {"below the last row", Grid::Todo, 1, 4, unchanged, todo},
        {"onto itself", Grid::Day, 2, 2, unchanged, todo},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start(storeWith({a, b, c, next}),
              todoWith({{"Work", "x", "No"}, {"Home", "y", "No"}, {"", "z", "Yes"}}));
        const BookChange change = book.moveRow(k.grid, k.from, k.to);
        EXPECT_EQ(rowsOf(book.store()), k.store);
        EXPECT_EQ(rowsOf(book.todo()), k.todo);
        // A case counts as a move when either table changed. Only then is row the drop row and
        // only that grid's file saved; otherwise row is -1 and nothing is saved.
        const bool moved = k.store != unchanged || k.todo != todo;
        EXPECT_EQ(change.row, moved ? k.to : -1);
        EXPECT_EQ(saver.count(kStoreFile), moved && k.grid == Grid::Day ? 1 : 0);
        EXPECT_EQ(saver.count(kTodoFile), moved && k.grid == Grid::Todo ? 1 : 0);
        if (moved && k.grid == Grid::Day)
            expectSortedAndSaved();
    }
}

TEST_F(TaskBookTest, ATaskDraggedBetweenTheGridsChangesItsFieldsAndSavesEachFileOnce) {
    using Grid = TaskBook::Grid;
    struct Case {
        const char* name;
        Table store;
        Table todo;
        Grid from;
        int row;
        int to;
        std::vector<StoreRowCells> expectedStore;
        std::vector<StoreRowCells> expectedTodo;
        int expectedRow;
    };
    // Day to to-do drops Time and Alarm and keeps Done. To-do to day takes the clock's time, 12:00
    // PM from D + 0.5, and Alarm No. An emptied store day or to-do list keeps one blank row, and
    // the moved task lands at the drop row.
    const std::vector<Case> cases = {
        {"day to to-do: Time and Alarm are dropped, the task goes where it was dropped",
         storeWith({{key(D, 101), "8:00 AM", "Home", "a", "No", "Yes"},
                    {key(D, 102), "9:00 AM", "Work", "b", "Yes", "No"}}),
         todoWith({{"Work", "x", "No"}, {"Home", "y", "No"}}),
         Grid::Day,
         1,
         2,
         {{key(D, 101), "9:00 AM", "Work", "b", "Yes", "No"}},
         {{"Work", "x", "No"}, {"Home", "a", "No"}, {"Home", "y", "No"}},
         2},
        {"the only day task into an empty to-do list: both keep a single row",
         storeWith({{key(D, 101), "8:00 AM", "Home", "only", "Yes", "Yes"}}),
         newTodoTable(),
         Grid::Day,
         1,
         1,
         {},
         {{"Home", "only", "Yes"}},
         1},
        {"the only to-do task into an empty day: Time now, Alarm No, one blank to-do row left",
         storeWith({{key(D + 1, 101), "8:00 AM", "Home", "next", "No", "No"}}),
         todoWith({{"Work", "report", "Yes"}}),
         Grid::Todo,
         1,
         1,
         {{key(D, 101), "12:00 PM", "Work", "report", "Yes", "No"},
          {key(D + 1, 101), "8:00 AM", "Home", "next", "No", "No"}},
         {{"", "", ""}},
         1},
        {"to-do to the top of a day with tasks",
         storeWith({{key(D, 101), "8:00 AM", "Home", "a", "No", "Yes"}}),
         todoWith({{"Work", "x", "No"}, {"", "y", "No"}}),
         Grid::Todo,
         2,
         1,
         {{key(D, 101), "12:00 PM", "", "y", "No", "No"}, {key(D, 102), "8:00 AM", "Home", "a", "No", "Yes"}},
         {{"Work", "x", "No"}},
         1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start(k.store, k.todo);
        const BookChange change = book.moveToOtherGrid(k.from, k.row, k.to);
        EXPECT_TRUE(change.ok());
        EXPECT_TRUE(change.dayChanged && change.todoChanged);
        EXPECT_EQ(change.row, k.expectedRow);
        // Only the selected day D changes in every case, so dates lists just D.
        EXPECT_EQ(change.dates, std::vector<int>{D});
        EXPECT_EQ(rowsOf(book.store()), k.expectedStore);
        EXPECT_EQ(rowsOf(book.todo()), k.expectedTodo);
        // The heading plus at least one row, blank when the day has no task left.
        EXPECT_GE(book.day().rowCount(), 2);
        EXPECT_EQ(saver.count(kStoreFile), 1);
        EXPECT_EQ(saver.count(kTodoFile), 1);
        expectSortedAndSaved();
        EXPECT_EQ(rowsOf(saver.saved.at(kTodoFile)), k.expectedTodo);
    }
}

TEST_F(TaskBookTest, ADayTaskDraggedToTheToDoListAndBackGetsANewTimeAndNoAlarm) {
    start(storeWith({{key(D, 101), "8:00 AM", "Home", "dentist", "No", "Yes"}}));
    // The task leaves the day and its alarm is lost on the way to the to-do list.
    book.moveToOtherGrid(TaskBook::Grid::Day, 1, 1);
    // 15.25 hours after midnight of D is 3:15 PM, the time the task takes when it returns to the
    // day.
    clock.set(D + 15.25 / 24);
    book.moveToOtherGrid(TaskBook::Grid::Todo, 1, 1);
    EXPECT_EQ(rowsOf(book.store()),
              (std::vector<StoreRowCells>{{key(D, 101), "3:15 PM", "Home", "dentist", "No", "No"}}));
    EXPECT_EQ(dayRows(), (std::vector<StoreRowCells>{{"3:15 PM", "Home", "dentist", "No", "No"}}));
    EXPECT_EQ(rowsOf(book.todo()), (std::vector<StoreRowCells>{{"", "", ""}}));
}

TEST_F(TaskBookTest, ADragThatHoldsNoTaskOrMissesARowChangesNothing) {
    using Grid = TaskBook::Grid;
    struct Case {
        const char* name;
        std::function<BookChange()> move;
    };
    // The day row at 2 has no Time, the to-do row at 2 is blank, row 0 is a heading, and row 3 is
    // past the two-row to-do list; each move must be refused.
    const std::vector<Case> cases = {
        {"a day row without a Time to the to-do list", [&] { return book.moveToOtherGrid(Grid::Day, 2, 1); }},
        {"a blank to-do row to the day", [&] { return book.moveToOtherGrid(Grid::Todo, 2, 1); }},
        {"onto the day grid's header", [&] { return book.moveToOtherGrid(Grid::Todo, 1, 0); }},
        {"below the to-do list's last row", [&] { return book.moveToOtherGrid(Grid::Day, 1, 3); }},
        {"the header row to the to-do list", [&] { return book.moveToOtherGrid(Grid::Day, 0, 1); }},
        {"a blank to-do row to a date", [&] { return book.moveToDate(Grid::Todo, 2, D + 1); }},
        {"a day row without a Time to a date", [&] { return book.moveToDate(Grid::Day, 2, D + 1); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start(storeWith({{key(D, 101), "8:00 AM", "Home", "a", "No", "No"},
                         {key(D, 102), "", "Home", "no time", "No", "No"}}),
              todoWith({{"Work", "x", "No"}, {"", "", ""}}));
        // Snapshots taken before the move, so the state afterwards can be compared row for row.
        const std::vector<StoreRowCells> store = rowsOf(book.store());
        const std::vector<StoreRowCells> todo = rowsOf(book.todo());
        const std::vector<StoreRowCells> day = dayRows();
        const BookChange change = k.move();
        EXPECT_FALSE(change.dayChanged || change.todoChanged);
        EXPECT_EQ(rowsOf(book.store()), store);
        EXPECT_EQ(rowsOf(book.todo()), todo);
        EXPECT_EQ(dayRows(), day);
        EXPECT_EQ(book.selectedDate(), D);
        // A refused move must not save any file.
        EXPECT_TRUE(saver.saves.empty());
    }
}

TEST_F(TaskBookTest, ATaskDroppedOnADateComesFirstThereAndThatDayIsRead) {
    using Grid = TaskBook::Grid;
    const StoreRowCells a = {key(D, 101), "8:00 AM", "Home", "a", "No", "Yes"};
    const StoreRowCells b = {key(D, 102), "9:00 AM", "Work", "b", "No", "No"};
    const StoreRowCells later = {key(D + 40, 101), "6:00 AM", "Home", "later", "No", "No"};
    struct Case {
        const char* name;
        Grid from;
        int row;
        int date;
        std::vector<StoreRowCells> expectedStore;
        std::vector<StoreRowCells> expectedDay;
        std::vector<StoreRowCells> expectedTodo;
        std::vector<int> dates;
    };
    // The task is filed first on the target date at sequence 100, that date becomes selected, and
    // the source day is renumbered. On its own date, b goes above a. From the to-do list it gets
    // the clock's 12:00 PM and Alarm No, and the list keeps one blank row. dates holds the target
    // and, for a day task, its source day.
    const std::vector<Case> cases = {
        {"a day task onto its own date goes to the top",
         Grid::Day,
         2,
         D,
         {{key(D, 100), "9:00 AM", "Work", "b", "No", "No"},
          {key(D, 101), "8:00 AM", "Home", "a", "No", "Yes"},
          later},
         {{"9:00 AM", "Work", "b", "No", "No"}, {"8:00 AM", "Home", "a", "No", "Yes"}},
         {{"Home", "todo", "No"}},
         {D}},
        {"a day task onto a later day with a task (a neighbouring month's cell)",
         Grid::Day,
         1,
         D + 40,
         {{key(D, 101), "9:00 AM", "Work", "b", "No", "No"},
          {key(D + 40, 100), "8:00 AM", "Home", "a", "No", "Yes"},
          later},
         {{"8:00 AM", "Home", "a", "No", "Yes"}, {"6:00 AM", "Home", "later", "No", "No"}},
         {{"Home", "todo", "No"}},
         {D, D + 40}},
        {"the only to-do task onto an empty day",
         Grid::Todo,
         1,
         D - 3,
         {{key(D - 3, 100), "12:00 PM", "Home", "todo", "No", "No"}, a, b, later},
         {{"12:00 PM", "Home", "todo", "No", "No"}},
         {{"", "", ""}},
         {D - 3}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start(storeWith({a, b, later}), todoWith({{"Home", "todo", "No"}}));
        const BookChange change = book.moveToDate(k.from, k.row, k.date);
        EXPECT_TRUE(change.ok());
        EXPECT_EQ(rowsOf(book.store()), k.expectedStore);
        EXPECT_EQ(book.selectedDate(), k.date);
        EXPECT_EQ(dayRows(), k.expectedDay);
        EXPECT_EQ(rowsOf(book.todo()), k.expectedTodo);
        EXPECT_TRUE(change.dayChanged);
        EXPECT_EQ(change.todoChanged, k.from == Grid::Todo);
        EXPECT_EQ(change.row, 1);
        EXPECT_EQ(change.dates, k.dates);
        EXPECT_EQ(saver.count(kStoreFile), 1);
        EXPECT_EQ(saver.count(kTodoFile), k.from == Grid::Todo ? 1 : 0);
        expectSortedAndSaved();
    }
}

TEST_F(TaskBookTest, AToDoTaskDroppedOnTheSelectedDayShowsAtOnceAndSurvivesTheNextEdit) {
    start(storeWith({{key(D, 101), "8:00 AM", "Home", "a", "No", "No"}}), todoWith({{"Work", "call", "No"}}));
    // Dropping onto the date already selected must update the day grid at once, not only the
    // store.
    const BookChange change = book.moveToDate(TaskBook::Grid::Todo, 1, D);
    ASSERT_EQ(change.row, 1);
    EXPECT_EQ(dayRows(), (std::vector<StoreRowCells>{{"12:00 PM", "Work", "call", "No", "No"},
                                                     {"8:00 AM", "Home", "a", "No", "No"}}));
    // Editing row 2 writes the day back; the dropped task survives it, and the day is renumbered
    // 101 and 102.
    book.updateDayTask(2, task("8:30 AM", "Home", "a edited"));
    EXPECT_EQ(rowsOf(book.store()),
              (std::vector<StoreRowCells>{{key(D, 101), "12:00 PM", "Work", "call", "No", "No"},
                                          {key(D, 102), "8:30 AM", "Home", "a edited", "No", "No"}}));
}

TEST_F(TaskBookTest, AMoveWhoseSaveFailsKeepsTheMoveAndSaysSo) {
    start(storeWith({{key(D, 101), "8:00 AM", "Home", "a", "No", "No"}}), todoWith({{"Work", "x", "No"}}));
    // Only the store save fails. The to-do save still runs, the task stays in the store on D + 2
    // at sequence 100, and the to-do list is left with one blank row.
    saver.failing = kStoreFile;
    const BookChange change = book.moveToDate(TaskBook::Grid::Todo, 1, D + 2);
    EXPECT_EQ(change.error, "Cannot Create " + book.storePath());
    EXPECT_EQ(book.store().cell(StoreCol::Key, 2), key(D + 2, 100));
    EXPECT_EQ(saver.count(kTodoFile), 1);
    EXPECT_EQ(rowsOf(book.todo()), (std::vector<StoreRowCells>{{"", "", ""}}));
}

TEST_F(TaskBookTest, AHeadingSortOfTheToDoListSavesItOnce) {
    start(storeWith({}), todoWith({{"Work", "b", "No"}, {"Home", "c", "Yes"}, {"", "a", "No"}}));
    struct Case {
        const char* name;
        int column;
        bool ascending;
        std::vector<StoreRowCells> expected;
    };
    // Ascending by What gives a, b, c. Descending by Category puts Work before Home and the empty
    // category last.
    const std::vector<Case> cases = {
        {"by What", TodoCol::What, true, {{"", "a", "No"}, {"Work", "b", "No"}, {"Home", "c", "Yes"}}},
        {"by Category, descending",
         TodoCol::Category,
         false,
         {{"Work", "b", "No"}, {"Home", "c", "Yes"}, {"", "a", "No"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same book sorts twice, so counts are cleared for each case.
        saver.saves.clear();
        const BookChange change = book.sortTodo(c.column, c.ascending);
        EXPECT_TRUE(change.todoChanged);
        EXPECT_EQ(rowsOf(book.todo()), c.expected);
        EXPECT_EQ(saver.count(kTodoFile), 1);
        // One save in all, of the to-do file only.
        EXPECT_EQ(saver.saves.size(), 1u);
        EXPECT_EQ(rowsOf(saver.saved.at(kTodoFile)), c.expected);
    }
}

} // namespace
} // namespace orvella
