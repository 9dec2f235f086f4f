/*
 * Builds the print table from the task store and the to-do table. TransfertoGridPrint reserves
 * room with startFill, appends each store row that okToPrintDateTask accepts, and then each to-do
 * row that okToPrintNonDateTask accepts. The date column is kept apart in dates_, so a store row
 * is appended whole while showing its formatted date. The static_assert ties the print columns to
 * the store columns from Time on, so a store row read through print column numbers gives the right
 * cells.
 */
#include "output/PrintTable.h"

#include "data/DateFormat.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace orvella {

namespace {

constexpr std::array<const char*, PrintCol::Count> kHeadings{"Date", "Time", "Category",
                                                             "What", "Done", "Alarm"};

// A store row is shown as a print row with its date in place of its key.
constexpr bool sameColumns() {
    const int print[] = {PrintCol::Time, PrintCol::Category, PrintCol::What,
                         PrintCol::Done, PrintCol::Alarm,    PrintCol::Count};
    const int store[] = {StoreCol::Time, StoreCol::Category, StoreCol::What,
                         StoreCol::Done, StoreCol::Alarm,    StoreCol::Count};
    // Count is in both lists, so the two tables must also have the same width.
    return std::equal(std::begin(print), std::end(print), std::begin(store));
}
static_assert(sameColumns());

} // namespace

PrintTable::PrintTable() {
    startFill(0);
    // The empty row gets an empty date text, so dates_ keeps one entry for each row.
    appendRow(std::string());
}

void PrintTable::startFill(int rows) {
    // Fresh lists, so the room of an earlier large print is given back.
    rows_ = Table(PrintCol::Count, 1);
    // The first heading lives in dates_, since view() shows dates_ in the first column; the loop
    // writes the other headings from column 1 on.
    dates_ = {kHeadings[0]};
    for (int c = 1; c < PrintCol::Count; ++c)
        rows_.setCell(c, 0, kHeadings[static_cast<std::size_t>(c)]);
    // Room for the header row plus rows, e.g. 40 store rows and 5 to-do rows reserve 46.
    rows_.reserveRows(1 + rows);
    dates_.reserve(1 + static_cast<std::size_t>(rows));
}

void PrintTable::appendStoreRow(const Table& store, int row, const std::string& date) {
    rows_.appendRowOf(store, row);
    dates_.push_back(date);
}

int PrintTable::appendRow(const std::string& date) {
    // The date goes in first and the index comes from rows_, so both lists grow by one together.
    dates_.push_back(date);
    return rows_.appendRow();
}

void emptyPrintTable(PrintTable& gridPrint) {
    gridPrint = PrintTable();
}

bool okToPrintDateTask(const PrintRange& range, const TaskVisibility& filter, const Table& store, int row,
                       int date) {
    // Both ends are inclusive: with from 100 and through 102, dates 100, 101 and 102 pass.
    if (range.byDate && (date < range.from || date > range.through))
        return false;
    return filter.visible(store.cell(StoreCol::Done, row), store.cell(StoreCol::Category, row));
}

bool okToPrintNonDateTask(const PrintRange& range, const TaskVisibility& filter, const Table& todo, int row) {
    if (!range.nonDate)
        return false;
    return filter.visible(todo.cell(TodoCol::Done, row), todo.cell(TodoCol::Category, row));
}

void TransfertoGridPrint(PrintTable& gridPrint, const Table& store, const Table* todo,
                         const PrintRange& range, const TaskVisibility& filter, const FormatSettings& fs) {
    // Row counts less the header row, floored at zero so an empty table reserves nothing.
    const int storeRows = std::max(store.rowCount() - 1, 0);
    const int todoRows = todo && range.nonDate ? std::max(todo->rowCount() - 1, 0) : 0;
    gridPrint.startFill(storeRows + todoRows);

    int lastDate = 0;
    std::string lastDateText;
    bool haveDate = false;
    for (int r = 1; r < store.rowCount(); ++r) {
        const std::string& key = store.cell(StoreCol::Key, r);
        // A row without a key has no date and is skipped before parsing.
        if (key.empty())
            continue;
        const int date = static_cast<int>(parseStoreKey(key).date);
        if (!okToPrintDateTask(range, filter, store, r, date))
            continue;
        // Rows of one day follow each other in the store: the date is formatted once a day.
        if (!haveDate || date != lastDate) {
            lastDateText = formatDateTime("ddddd", date, fs);
            lastDate = date;
            haveDate = true;
        }
        gridPrint.appendStoreRow(store, r, lastDateText);
    }
    if (todo && range.nonDate) {
        for (int r = 1; r < todo->rowCount(); ++r) {
            // A blank to-do row is skipped before the filter is consulted.
            if (todo->isRowEmpty(r) || !okToPrintNonDateTask(range, filter, *todo, r))
                continue;
            // Only Category, What and Done are copied; the Time and Alarm cells stay as appendRow
            // created them.
            const int next = gridPrint.appendRow(kTodoDateText);
            gridPrint.setCell(PrintCol::Category, next, todo->cell(TodoCol::Category, r));
            gridPrint.setCell(PrintCol::What, next, todo->cell(TodoCol::What, r));
            gridPrint.setCell(PrintCol::Done, next, todo->cell(TodoCol::Done, r));
        }
    }
}

} // namespace orvella
