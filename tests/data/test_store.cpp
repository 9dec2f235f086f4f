#include "data/TaskStore.h"
#include "tests/support/HideDoneAndHidden.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace orvella {
namespace {

using test::HideDoneAndHidden;

const AllTasksVisible all;
const HideDoneAndHidden someHidden;

// One store row's text cells; storeOf sets Alarm to "No" for each.
struct Row {
    std::string key, time, category, what, done;
};

Table storeOf(const std::vector<Row>& rows) {
    Table t = newStoreTable();
    for (const Row& r : rows) {
        // appendRow returns the new row's index, which then takes each cell of this row.
        const int i = t.appendRow();
        t.setCell(StoreCol::Key, i, r.key);
        t.setCell(StoreCol::Time, i, r.time);
        t.setCell(StoreCol::Category, i, r.category);
        t.setCell(StoreCol::What, i, r.what);
        t.setCell(StoreCol::Done, i, r.done);
        t.setCell(StoreCol::Alarm, i, "No");
    }
    return t;
}

// Starts at row 1, so the heading cell is never in the result.
std::vector<std::string> column(const Table& t, int col) {
    std::vector<std::string> out;
    for (int r = 1; r < t.rowCount(); ++r)
        out.push_back(t.cell(col, r));
    return out;
}

using Keys = std::vector<std::string>;

// The date is the whole-number part, and the digits after the dot read as a whole number, so
// "37622.1000" has sequence 1000, not a tenth. Text that does not read as a number gives 0 and 0,
// and "4.5e4" reads as 45000 with no sequence.
TEST(StoreKey, ReadsAsDateAndSequence) {
    struct Case {
        const char* key;
        long long date, sequence;
    } cases[] = {
        {"37622.101", 37622, 101},
        {"37622.1000", 37622, 1000},
        {"37622", 37622, 0},
        {"37622.", 37622, 0},
        {"abc", 0, 0},
        {"", 0, 0},
        {"4.5e4", 45000, 0},
        {"12x.5", 0, 0},
    };
    for (const Case& c : cases) {
        const StoreKey k = parseStoreKey(c.key);
        EXPECT_EQ(k.date, c.date) << c.key;
        EXPECT_EQ(k.sequence, c.sequence) << c.key;
    }
    EXPECT_EQ(makeStoreKey(37622, 101), "37622.101");
    // Keys order by date, then by sequence as a number: 999 comes before 1000 although "1000" is
    // the smaller text.
    EXPECT_LT(parseStoreKey("37622.999"), parseStoreKey("37622.1000"));
    EXPECT_LT(parseStoreKey("37622.100"), parseStoreKey("37622.101"));
    EXPECT_LT(parseStoreKey("37622.1000"), parseStoreKey("37623.100"));
}

TEST(StoreLookups, FindTheLowestVisibleRowOfADate) {
    // Many rows of one date, so that halving lands in their middle.
    std::vector<Row> rows = {{"100.101", "9:00", "", "earlier day", "No"}};
    for (int i = 0; i < 9; ++i)
        rows.push_back(
            {makeStoreKey(200, 101 + i), "9:00", i < 5 ? "Hidden" : "", "t", i == 5 ? "Yes" : "No"});
    rows.push_back({"300.101", "9:00", "Hidden", "only hidden", "No"});
    const Table store = storeOf(rows);

    // The lowest row of the run is wanted, row 2, not just any row of date 200.
    EXPECT_EQ(findFirstDateRow(store, 200, all), 2);
    EXPECT_EQ(findFirstDateRow(store, 200, someHidden), 8); // rows 2-6 hidden, 7 done
    // Date 300 is present but its only row is hidden, which counts as absent.
    EXPECT_EQ(findFirstDateRow(store, 300, someHidden), -1);
    // Date 150 falls between dates 100 and 200 and has no rows; an empty store has none either.
    EXPECT_EQ(findFirstDateRow(store, 150, all), -1);
    EXPECT_EQ(findFirstDateRow(newStoreTable(), 200, all), -1);

    // Counting starts at the given row and takes the visible rows of its date: from row 2 all
    // nine, from row 8 under the filter rows 8, 9 and 10.
    EXPECT_EQ(countDateRows(store, 2, all), 9);
    EXPECT_EQ(countDateRows(store, 8, someHidden), 3);
}

// The state is 1 when the first row that counts reads "Yes" in Done, 2 when it reads "No", and -1
// when no row counts. A row counts only if it is visible and its Done text is one of the wanted
// kinds, so "maybe" never counts: date 20 skips row 3 and takes row 4, giving 2.
TEST(StoreLookups, DateTaskStateTakesTheFirstRowThatCounts) {
    const Table store = storeOf({{"10.101", "1", "", "", "Yes"},
                                 {"10.102", "2", "", "", "No"},
                                 {"20.101", "1", "", "", "maybe"},
                                 {"20.102", "2", "", "", "No"},
                                 {"30.101", "1", "", "", "maybe"}});
    struct Case {
        int date;
        bool wantDone, wantNotDone;
        const TaskVisibility& filter;
        int state;
    } cases[] = {
        {10, true, true, all, 1},    {10, false, true, all, 2},       {10, true, false, all, 1},
        {10, false, false, all, -1}, {10, true, true, someHidden, 2}, // the done row is hidden
        {20, true, true, all, 2},    {20, true, false, all, -1},      // a Done text that is neither
        {30, true, true, all, -1},   {40, true, true, all, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dateTaskState(store, c.date, c.wantDone, c.wantNotDone, c.filter), c.state) << c.date;
    // The optional out value gets 3 for date 20, the date's first row, not row 4 where the state
    // was found.
    int first = 0;
    dateTaskState(store, 20, true, true, all, &first);
    EXPECT_EQ(first, 3);
}

// The day table shows one blank row under its heading, and writing that empty day back adds no row
// to the store.
TEST(DayCopy, AnEmptyDayShowsOneBlankRowAndWritesNothing) {
    Table store = storeOf({{"10.101", "9:00", "", "other day", "No"}});
    Table day = newDayTable();
    copyDayFromStore(store, 11, day, all);
    EXPECT_EQ(day.rowCount(), 2);
    EXPECT_TRUE(day.isRowEmpty(1));
    EXPECT_EQ(day.cell(DayCol::Done, 0), "Done?");
    copyDayToStore(store, 11, day, all);
    EXPECT_EQ(column(store, StoreCol::Key), Keys{"10.101"});
}

TEST(DayCopy, WritingRenumbersInDayOrderAndKeepsHiddenRows) {
    Table store = storeOf({{"10.101", "9:00", "", "other day", "No"},
                           {"11.101", "8:00", "Hidden", "secret", "No"},
                           {"11.102", "9:00", "", "first", "No"},
                           {"11.103", "10:00", "", "done", "Yes"},
                           {"11.104", "11:00", "", "second", "No"},
                           {"12.101", "9:00", "", "next day", "No"}});
    Table day = newDayTable();
    // With the filter the day shows only "first" and "second"; "secret" is hidden and "done" is
    // done.
    copyDayFromStore(store, 11, day, someHidden);
    ASSERT_EQ(day.rowCount(), 3);
    EXPECT_EQ(day.cell(DayCol::What, 1), "first");
    EXPECT_EQ(day.cell(DayCol::What, 2), "second");

    // The user reorders the day and adds a row after a blank one.
    day.moveRow(2, 1);
    day.setRowCount(5);
    day.setCell(DayCol::Time, 4, "12:00");
    day.setCell(DayCol::What, 4, "added");
    copyDayToStore(store, 11, day, someHidden);

    // Day row n is written with sequence 100 + n ("second" 101, "first" 102, "added" 104) and the
    // blank row 3 writes nothing, while the hidden and done rows keep 101 and 103. The two 11.101
    // rows order by Time, where "11:00" comes before "8:00" as text.
    EXPECT_EQ(column(store, StoreCol::Key),
              (Keys{"10.101", "11.101", "11.101", "11.102", "11.103", "11.104", "12.101"}));
    EXPECT_EQ(column(store, StoreCol::What),
              (Keys{"other day", "second", "secret", "first", "done", "added", "next day"}));
    // sortStore returns true only when it moved rows, so false here means copyDayToStore left the
    // store sorted.
    EXPECT_FALSE(sortStore(store)); // still in order
}

TEST(DayCopy, ATaskPutStraightIntoTheStoreComesFirst) {
    // 11.100 is below the 101 a written day starts at, so after sorting the row put straight into
    // the store is the day's first task.
    Table store = storeOf({{"11.101", "9:00", "", "old", "No"}, {"11.100", "17:00", "", "moved here", "No"}});
    EXPECT_TRUE(sortStore(store));
    Table day = newDayTable();
    copyDayFromStore(store, 11, day, all);
    EXPECT_EQ(day.cell(DayCol::What, 1), "moved here");
}

TEST(SortStore, OrdersByKeyThenByTheFollowingColumns) {
    // The row with a blank key is dropped, leaving six rows; date 9 sorts before 11 as a number,
    // and 11.999 before 11.1000.
    Table store = storeOf({{"11.102", "b", "", "", "No"},
                           {"", "blank key", "", "", "No"},
                           {"11.101", "z", "", "", "No"},
                           {"11.101", "a", "", "", "No"},
                           {"11.1000", "late", "", "", "No"},
                           {"11.999", "", "", "", "No"},
                           {"9.500", "", "", "", "No"}});
    EXPECT_TRUE(sortStore(store));
    EXPECT_EQ(column(store, StoreCol::Key),
              (Keys{"9.500", "11.101", "11.101", "11.102", "11.999", "11.1000"}));
    // The two 11.101 rows tie on key and are ordered by Time, so "a" now comes before "z".
    EXPECT_EQ(column(store, StoreCol::Time)[1], "a");
    EXPECT_FALSE(sortStore(store));
}

TEST(SortStore, RowsAppendedToASortedStoreGoInTheirPlaces) {
    Table store = storeOf({{"10.101", "9:00", "", "a", "No"},
                           {"12.101", "9:00", "", "c", "No"},
                           {"14.101", "9:00", "", "e", "No"}});
    // The appended rows have Time 8:00 and no What; "12.101" repeats a key already in the store.
    for (const char* key : {"15.100", "11.100", "13.100", "12.101", "9.100"}) {
        const int r = store.appendRow();
        store.setCell(StoreCol::Key, r, key);
        store.setCell(StoreCol::Time, r, "8:00");
    }
    EXPECT_TRUE(sortStore(store));
    EXPECT_EQ(column(store, StoreCol::Key),
              (Keys{"9.100", "10.101", "11.100", "12.101", "12.101", "13.100", "14.101", "15.100"}));
    // Index 3 is the appended 12.101, as "8:00" comes before "9:00"; index 4 is the original with
    // What "c".
    EXPECT_EQ(column(store, StoreCol::Time)[3], "8:00"); // equal keys: by Time
    EXPECT_EQ(column(store, StoreCol::What)[4], "c");
}

TEST(SortStore, AnyStoreComesOutInOrderWithEveryRowKept) {
    std::mt19937 random(11);
    for (int round = 0; round < 100; ++round) {
        std::vector<Row> rows;
        // A sorted run of up to 19 rows, then up to 19 rows appended in no order, one in eight of
        // them with a blank key.
        const int sorted = static_cast<int>(random() % 20);
        for (int i = 0; i < sorted; ++i)
            rows.push_back({makeStoreKey(100 + i, 101), "9:00", "", std::to_string(i), "No"});
        for (int i = static_cast<int>(random() % 20); i > 0; --i)
            rows.push_back({random() % 8 ? makeStoreKey(95 + static_cast<int>(random() % 30), 100) : "",
                            std::to_string(random() % 3), "", "added", "No"});
        Table store = storeOf(rows);
        // Rows with a blank key are left out of the tally because sortStore drops them; every
        // other row must come out exactly once.
        std::multiset<std::string> before;
        for (int r = 1; r < store.rowCount(); ++r)
            if (!store.cell(StoreCol::Key, r).empty())
                before.insert(store.cell(StoreCol::Key, r) + "|" + store.cell(StoreCol::Time, r) + "|" +
                              store.cell(StoreCol::What, r));
        sortStore(store);
        std::multiset<std::string> after;
        for (int r = 1; r < store.rowCount(); ++r) {
            after.insert(store.cell(StoreCol::Key, r) + "|" + store.cell(StoreCol::Time, r) + "|" +
                         store.cell(StoreCol::What, r));
            if (r > 1) {
                const StoreKey a = parseStoreKey(store.cell(StoreCol::Key, r - 1));
                const StoreKey b = parseStoreKey(store.cell(StoreCol::Key, r));
                // Neighbours must have rising keys, or equal keys with Time in text order.
                ASSERT_TRUE(a < b ||
                            (a == b && store.cell(StoreCol::Time, r - 1) <= store.cell(StoreCol::Time, r)));
            }
        }
        EXPECT_EQ(after, before);
    }
}

// If numbered as above, rows 900 to 950 of this day take four-digit sequences 1000 to 1050, which
// must still follow the three-digit ones for the day to read back in its order.
TEST(SortStore, KeepsTheOrderOfDaysWithMoreThan900Tasks) {
    Table store = newStoreTable();
    Table day = newDayTable();
    day.setRowCount(1 + 950);
    for (int i = 1; i <= 950; ++i) {
        day.setCell(DayCol::Time, i, "9:00");
        day.setCell(DayCol::What, i, std::to_string(i));
    }
    copyDayToStore(store, 500, day, all);
    copyDayFromStore(store, 500, day, all);
    for (int i = 1; i <= 950; ++i)
        ASSERT_EQ(day.cell(DayCol::What, i), std::to_string(i));
}

TEST(StoreTables, NormalisingPutsBackHeadersAndTheBlankRow) {
    // normaliseTodoTable widens this 2x1 table to three columns, adds the blank row under the
    // heading and puts the heading text back.
    Table todo(2, 1);
    todo.setCell(0, 0, "wrong");
    normaliseTodoTable(todo);
    EXPECT_EQ(todo.colCount(), 3);
    EXPECT_EQ(todo.rowCount(), 2);
    EXPECT_EQ(todo.cell(0, 0), "Category");
    // normaliseStoreTable clears the heading cell but keeps the data in row 1.
    Table store(6, 3);
    store.setCell(0, 0, "header");
    store.setCell(0, 1, "10.101");
    normaliseStoreTable(store);
    EXPECT_EQ(store.cell(0, 0), "");
    EXPECT_EQ(store.cell(0, 1), "10.101");
}

} // namespace
} // namespace orvella
