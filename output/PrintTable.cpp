#include "output/PrintTable.h"

#include "data/DateFormat.h"

#include <algorithm>
#include <array>
#include <string>

namespace orvella {

namespace {

constexpr std::array<const char*, PrintCol::Count> kHeadings{"Date", "Time", "Category",
                                                             "What", "Done", "Alarm"};

void writeHeadings(Table& gridPrint) {
    for (int c = 0; c < PrintCol::Count; ++c)
        gridPrint.setCell(c, 0, kHeadings[static_cast<std::size_t>(c)]);
}

} // namespace

Table newPrintTable() {
    Table t(PrintCol::Count, 2);
    writeHeadings(t);
    return t;
}

void emptyPrintTable(Table& gridPrint) {
    // A fresh table, so the room of a large print is given back.
    gridPrint = newPrintTable();
}

bool okToPrintDateTask(const PrintRange& range, const TaskVisibility& filter, const Table& store, int row,
                       int date) {
    if (range.byDate && (date < range.from || date > range.through))
        return false;
    return filter.visible(store.cell(StoreCol::Done, row), store.cell(StoreCol::Category, row));
}

bool okToPrintNonDateTask(const PrintRange& range, const TaskVisibility& filter, const Table& todo, int row) {
    if (!range.nonDate)
        return false;
    return filter.visible(todo.cell(TodoCol::Done, row), todo.cell(TodoCol::Category, row));
}

void TransfertoGridPrint(Table& gridPrint, const Table& store, const Table* todo, const PrintRange& range,
                         const TaskVisibility& filter, const FormatSettings& fs) {
    // Room for every row first, so the table never moves its cells while it grows; rows are
    // made only for the tasks selected.
    const int storeRows = std::max(store.rowCount() - 1, 0);
    const int todoRows = todo && range.nonDate ? std::max(todo->rowCount() - 1, 0) : 0;
    gridPrint.setSize(PrintCol::Count, 1);
    gridPrint.reserveRows(1 + storeRows + todoRows);
    writeHeadings(gridPrint);

    int next = 0;
    int lastDate = 0;
    std::string lastDateText;
    bool haveDate = false;
    for (int r = 1; r < store.rowCount(); ++r) {
        const std::string& key = store.cell(StoreCol::Key, r);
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
        next = gridPrint.appendRow();
        gridPrint.cell(PrintCol::Date, next) = lastDateText;
        gridPrint.cell(PrintCol::Time, next) = store.cell(StoreCol::Time, r);
        gridPrint.cell(PrintCol::Category, next) = store.cell(StoreCol::Category, r);
        gridPrint.cell(PrintCol::What, next) = store.cell(StoreCol::What, r);
        gridPrint.cell(PrintCol::Done, next) = store.cell(StoreCol::Done, r);
        gridPrint.cell(PrintCol::Alarm, next) = store.cell(StoreCol::Alarm, r);
    }
    if (todo && range.nonDate) {
        for (int r = 1; r < todo->rowCount(); ++r) {
            if (todo->isRowEmpty(r) || !okToPrintNonDateTask(range, filter, *todo, r))
                continue;
            next = gridPrint.appendRow();
            gridPrint.cell(PrintCol::Date, next) = kTodoDateText;
            gridPrint.cell(PrintCol::Category, next) = todo->cell(TodoCol::Category, r);
            gridPrint.cell(PrintCol::What, next) = todo->cell(TodoCol::What, r);
            gridPrint.cell(PrintCol::Done, next) = todo->cell(TodoCol::Done, r);
        }
    }
}

} // namespace orvella
