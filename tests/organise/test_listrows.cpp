/*
 * Tests the abbreviation list's row helpers: where a new entry goes, how a row is deleted and how
 * one is cloned. Each case builds a list from code/text pairs under the heading row and checks the
 * data rows with rowsOf. The headings in row 0 must survive every change.
 */
#include "organise/Abbreviations.h"
#include "organise/ListRows.h"
#include "tests/support/StoreBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvella {
namespace {

using test::rowsOf;
using test::StoreRowCells;

// An abbreviation list with these rows (code, text) below its headings.
Table listWith(const std::vector<StoreRowCells>& rows) {
    // setRowCount(1) leaves only the heading row, and appendRow then adds one data row per pair.
    Table t = newAbbreviationTable();
    t.setRowCount(1);
    for (const StoreRowCells& row : rows) {
        const int r = t.appendRow();
        t.setCell(AbbrevCol::Code, r, row[0]);
        t.setCell(AbbrevCol::Text, r, row[1]);
    }
    return t;
}

TEST(ListRows, ANewEntryTakesABlankRowOrGoesBeforeTheCurrentOne) {
    struct Case {
        const char* name;
        std::vector<StoreRowCells> rows;
        int current;
        std::vector<StoreRowCells> want; // with "new" written into the row given back
    };
    const Case cases[] = {
        {"the blank row of an empty list", {{"", ""}}, 1, {{"new", "text"}}},
        {"before the first", {{"a", "1"}, {"b", "2"}}, 1, {{"new", "text"}, {"a", "1"}, {"b", "2"}}},
        {"before the last", {{"a", "1"}, {"b", "2"}}, 2, {{"a", "1"}, {"new", "text"}, {"b", "2"}}},
        {"a row with only a text counts as blank", {{"", "orphan"}}, 1, {{"new", "text"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table list = listWith(c.rows);
        // In every case the row given back is the current one. A row with an empty code is reused
        // even when its text is set; otherwise a row is inserted there and the current row moves
        // down.
        const int row = rowForNewEntry(list, c.current, AbbrevCol::Code);
        EXPECT_EQ(row, c.current);
        list.setCell(AbbrevCol::Code, row, "new");
        list.setCell(AbbrevCol::Text, row, "text");
        EXPECT_EQ(rowsOf(list), c.want);
        EXPECT_EQ(list.cell(AbbrevCol::Code, 0), "Abbreviation");
    }
}

TEST(ListRows, DeletingRemovesTheRowButBlanksTheLastOne) {
    struct Case {
        const char* name;
        std::vector<StoreRowCells> rows;
        int row;
        std::vector<StoreRowCells> want;
    };
    const Case cases[] = {
        {"the first of three", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, 1, {{"b", "2"}, {"c", "3"}}},
        {"the last of two", {{"a", "1"}, {"b", "2"}}, 2, {{"a", "1"}}},
        {"the only one", {{"a", "1"}}, 1, {{"", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table list = listWith(c.rows);
        // Deleting the only data row leaves one blank row instead, so the list never loses its
        // last data row.
        deleteListRow(list, c.row);
        EXPECT_EQ(rowsOf(list), c.want);
        EXPECT_EQ(list.cell(AbbrevCol::Text, 0), "Text");
    }
}

TEST(ListRows, ACloneCopiesEveryCellOfTheRowAndStandsBeforeIt) {
    // Three columns and a heading row. The clone copies every column, and the result shows the
    // copy beside row 2 while the first row stays first.
    Table list(3, 1);
    list.appendRow();
    list.appendRow();
    for (int c = 0; c < 3; ++c) {
        list.setCell(c, 1, "first" + std::to_string(c));
        list.setCell(c, 2, "second" + std::to_string(c));
    }
    cloneListRow(list, 2);
    EXPECT_EQ(rowsOf(list), (std::vector<StoreRowCells>{{"first0", "first1", "first2"},
                                                        {"second0", "second1", "second2"},
                                                        {"second0", "second1", "second2"}}));
}

} // namespace
} // namespace orvella
