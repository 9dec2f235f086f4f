/*
 * Tests Table, a grid of text cells: resizing, the row edits (insert, remove, move, select, merge,
 * replace), equality, and how copies and snapshots share cells. numbered fills column 0 with each
 * row's index and column 1 with "x" and the index. column0 then shows the row order as text, and
 * column 1 shows that a row's cells moved with it. The sharing tests compare cell addresses: edits
 * move whole rows instead of copying cells, and a copy or snapshot shares the cells until either
 * side is changed.
 */
#include "data/Table.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>

namespace orvella {
namespace {

Table numbered(int rows) {
    Table t(2, rows);
    for (int r = 0; r < rows; ++r) {
        t.setCell(0, r, std::to_string(r));
        t.setCell(1, r, "x" + std::to_string(r));
    }
    return t;
}

std::string column0(const Table& t) {
    std::string s;
    for (int r = 0; r < t.rowCount(); ++r)
        s += t.cell(0, r) + ";";
    return s;
}

// setSize takes columns first, then rows: 3x2 keeps rows 0-1 and adds an empty column 2, and
// growing to 1x4 brings rows 2 and 3 back empty, as row 2 was dropped before.
TEST(Table, ResizeKeepsCellsInsideTheNewSize) {
    Table t = numbered(3);
    t.setSize(3, 2);
    EXPECT_EQ(t.cell(0, 1), "1");
    EXPECT_EQ(t.cell(1, 1), "x1");
    EXPECT_EQ(t.cell(2, 1), "");
    t.setSize(1, 4);
    EXPECT_EQ(column0(t), "0;1;;;");
}

TEST(Table, RowOperationsShiftTheRowsAfter) {
    Table t = numbered(5);
    // Two blank rows go in at index 2 and the old rows 2-4 move down to 4-6.
    t.insertRows(2, 2);
    EXPECT_EQ(column0(t), "0;1;;;2;3;4;");
    t.removeRows(2, 2);
    EXPECT_EQ(column0(t), "0;1;2;3;4;");
    // moveRow(1, 3) lifts row 1 out and puts it at index 3, so rows 2 and 3 move up one.
    t.moveRow(1, 3);
    EXPECT_EQ(column0(t), "0;2;3;1;4;");
    t.moveRow(3, 1);
    EXPECT_EQ(column0(t), "0;1;2;3;4;");
    EXPECT_EQ(t.cell(1, 4), "x4");
}

TEST(Table, SelectRowsReordersAndDropsTheUnlisted) {
    Table t = numbered(5);
    // The list gives, for each new row from row 1 on, the old row that fills it as an offset from
    // row 1: offsets 3, 0 and 2 are rows 4, 1 and 3. Row 2 is not listed and goes, while row 0,
    // before the start, stays.
    t.selectRows(1, {3, 0, 2});
    EXPECT_EQ(column0(t), "0;4;1;3;");
    EXPECT_EQ(t.cell(1, 1), "x4");
}

TEST(Table, SelectRowsWithEveryRowReordersInPlace) {
    Table t = numbered(7);
    // New rows 1-6 are old rows 3, 1, 2, 4, 6 and 5.
    t.selectRows(1, {2, 0, 1, 3, 5, 4}); // a cycle of three, a fixed row and a swap
    EXPECT_EQ(column0(t), "0;3;1;2;4;6;5;");
    EXPECT_EQ(t.cell(1, 5), "x6");
}

TEST(Table, MergeRowsMovesAppendedRowsInAmongTheOthers) {
    Table t = numbered(7); // rows 1-4 stay in order, rows 5 and 6 go in among them
    // Offsets 4 and 5 (rows 5 and 6) land at new rows 1 and 4, with rows 1-4 filling the rest in
    // order.
    t.mergeRows(1, 4, {4, 0, 1, 5, 2, 3});
    EXPECT_EQ(column0(t), "0;5;1;2;6;3;4;");
    EXPECT_EQ(t.cell(1, 4), "x6");
    t.mergeRows(1, 4, {0, 1, 2, 3, 4, 5}); // merged rows that keep their places keep their cells
    EXPECT_EQ(column0(t), "0;5;1;2;6;3;4;");
}

TEST(Table, ReplaceRowsGrowsOrShrinksTheRange) {
    Table t = numbered(4);
    // The cells fill new rows two at a time, one per column, so four cells make two rows ("a", "b"
    // and "c", "d") in place of row 1.
    t.replaceRows(1, 1, {"a", "b", "c", "d"});
    EXPECT_EQ(column0(t), "0;a;c;2;3;");
    // Rows 1-3 (a, c and 2) give way to one row of "e" and "f".
    t.replaceRows(1, 3, {"e", "f"});
    EXPECT_EQ(column0(t), "0;e;3;");
    EXPECT_EQ(t.cell(1, 2), "x3");
}

TEST(Table, RowEditsMoveRowsNotCells) {
    // A cell keeps its place in memory while rows around it come, go and change order.
    struct Case {
        const char* name;
        void (*edit)(Table&);
        int rowAfter; // where the row first numbered 3 is afterwards
    };
    const Case cases[] = {
        {"insert before", [](Table& t) { t.insertRows(1, 2); }, 5},
        {"remove before", [](Table& t) { t.removeRows(1, 2); }, 1},
        {"append", [](Table& t) { t.appendRow(); }, 3},
        {"move across", [](Table& t) { t.moveRow(5, 1); }, 4},
        {"select",
         [](Table& t) {
             // New rows 1-3 are old rows 6, 3 and 1, so old row 3 lands at 2.
             t.selectRows(1, {5, 2, 0});
         },
         2},
        {"merge",
         [](Table& t) {
             // Offsets 0, 4, 1, 2 fill new rows 1-4, putting old row 3 at 4.
             t.mergeRows(1, 4, {0, 4, 1, 2, 5, 3});
         },
         4},
        {"replace others",
         [](Table& t) {
             // Row 1 becomes two rows, so old row 3 moves to 4.
             t.replaceRows(1, 1, {"a", "b", "c", "d"});
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = numbered(7);
        // The address is taken before the edit, so an equal address afterwards shows the row moved
        // and its cell did not.
        const std::string* cell = &t.cell(1, 3);
        c.edit(t);
        ASSERT_LT(c.rowAfter, t.rowCount());
        EXPECT_EQ(t.cell(1, c.rowAfter), "x3");
        EXPECT_EQ(&t.cell(1, c.rowAfter), cell);
    }
}

// Every way of changing a table, for the copy-on-write checks below.
struct TableEdit {
    const char* name;
    void (*edit)(Table&);
};
// Each edit runs on a fresh numbered(7) table, so every row it names exists.
const TableEdit kEdits[] = {
    {"set a cell", [](Table& t) { t.setCell(1, 3, "changed"); }},
    {"write through a reference", [](Table& t) { t.cell(0, 2) += "!"; }},
    {"clear a row", [](Table& t) { t.clearRow(4); }},
    {"insert", [](Table& t) { t.insertRows(1, 2); }},
    {"remove", [](Table& t) { t.removeRows(1, 2); }},
    {"append", [](Table& t) { t.setCell(1, t.appendRow(), "new"); }},
    {"move", [](Table& t) { t.moveRow(5, 1); }},
    {"select",
     [](Table& t) {
         t.selectRows(1, {5, 2, 0});
     }},
    {"merge",
     [](Table& t) {
         t.mergeRows(1, 4, {0, 4, 1, 2, 5, 3});
     }},
    {"replace",
     [](Table& t) {
         t.replaceRows(1, 2, {"a", "b", "c", "d", "e", "f"});
     }},
    {"take", [](Table& t) { t.replaceRows(2, 1, t.takeRows(3, 1)); }},
    {"more columns", [](Table& t) { t.setColCount(3); }},
    {"fewer rows", [](Table& t) { t.setRowCount(3); }},
};

TEST(Table, ACopySharesTheCellsUntilEitherSideChanges) {
    for (const TableEdit& e : kEdits) {
        SCOPED_TRACE(e.name);
        Table expected = numbered(7);
        e.edit(expected);
        // The original changed after a copy was taken, and a copy changed after it was taken;
        // the original changed after a snapshot whose thread made its row list ready, or made
        // it and let it go again.
        enum class Taken { Copy, CopyChanged, SnapshotListReady, SnapshotListWithdrawn };
        for (const Taken taken :
             {Taken::Copy, Taken::CopyChanged, Taken::SnapshotListReady, Taken::SnapshotListWithdrawn}) {
            SCOPED_TRACE(static_cast<int>(taken));
            Table original = numbered(7);
            // The snapshot cases prepare the row list, and the last one withdraws it again, before
            // the original changes.
            Table copy = taken == Taken::Copy || taken == Taken::CopyChanged ? original : original.snapshot();
            if (taken == Taken::SnapshotListReady || taken == Taken::SnapshotListWithdrawn)
                copy.prepareRowList();
            if (taken == Taken::SnapshotListWithdrawn)
                copy.withdrawRowList();
            const Table& readOnly = copy;
            // Both reads use const access, so comparing the addresses writes to neither table.
            EXPECT_EQ(&readOnly.cell(1, 3), &std::as_const(original).cell(1, 3)); // shared, not copied
            Table& changed = taken == Taken::CopyChanged ? copy : original;
            const Table& kept = taken == Taken::CopyChanged ? original : copy;
            // Only one side is edited; expected got the same edit on its own, and the other side
            // must still equal an untouched numbered(7).
            e.edit(changed);
            EXPECT_EQ(changed, expected);
            EXPECT_EQ(kept, numbered(7));
        }
    }
}

TEST(Table, ASnapshotReadOnAnotherThreadStaysAsItWasWhileTheTableChanges) {
    Table table = numbered(2'000);
    Table copy = table.snapshot();
    // The reader prepares its row list on its own thread and checks all 2,000 rows twenty times
    // while the main thread edits.
    std::thread reader([&copy] {
        copy.prepareRowList();
        const Table& view = copy;
        for (int pass = 0; pass < 20; ++pass)
            for (int r = 0; r < view.rowCount(); ++r)
                ASSERT_EQ(view.cell(1, r), "x" + std::to_string(r));
    });
    // Each step sets row r, then inserts a blank row at r, pushing that cell down: row 1 becomes
    // "changed" and moves to row 2, which the last check reads.
    for (int r = 1; r < 2'000; r += 3) {
        table.setCell(1, r, "changed");
        table.insertRows(r, 1);
    }
    reader.join();
    EXPECT_EQ(copy, numbered(2'000));
    EXPECT_EQ(table.cell(1, 2), "changed");
}

TEST(Table, CopiesCompareByCells) {
    const Table original = numbered(4);
    Table copy = original;
    EXPECT_EQ(copy, original);
    copy.setCell(1, 2, "changed");
    EXPECT_EQ(original.cell(1, 2), "x2");
    EXPECT_NE(copy, original);
    copy = original;
    EXPECT_EQ(copy, original);
    // Column widths take part in equality, as does size: the 3x4 table below differs from this 2x4
    // one.
    copy.setColWidth(0, 10);
    EXPECT_NE(copy, original); // widths are part of a table
    Table other(3, 4);
    EXPECT_NE(other, original);
    Table moved = std::move(copy);
    EXPECT_EQ(moved.cell(1, 3), "x3");
}

TEST(Table, SelectRowsWithARowListedTwiceGivesAnEmptyRow) {
    Table t = numbered(4);
    // Offset 1 listed twice: its first use brings old row 2, the second gives an empty row, then
    // offset 0 brings old row 1, and old row 3 goes.
    t.selectRows(1, {1, 1, 0});
    EXPECT_EQ(column0(t), "0;2;;1;");
    EXPECT_TRUE(t.isRowEmpty(2));
}

TEST(Table, ColumnResizeOnAGrowingTableKeepsEveryRow) {
    Table t = numbered(3);
    // The new column 3 starts at kDefaultColWidth.
    t.setSize(4, 5); // more columns and more rows at once
    EXPECT_EQ(t.colCount(), 4);
    EXPECT_EQ(column0(t), "0;1;2;;;");
    EXPECT_EQ(t.cell(1, 2), "x2");
    EXPECT_EQ(t.cell(3, 4), "");
    EXPECT_EQ(t.colWidth(3), kDefaultColWidth);
    // With no columns the table still holds two rows, and row 1 counts as empty.
    t.setSize(0, 2);
    EXPECT_EQ(t.rowCount(), 2);
    EXPECT_TRUE(t.isRowEmpty(1));
}

} // namespace
} // namespace orvella
