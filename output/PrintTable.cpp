#include "output/PrintTable.h"

#include "data/DateFormat.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace orvella {

namespace {

constexpr std::array<const char*, PrintCol::Count> kHeadings{"Date", "Time", "Category",
                                                             "What", "Done", "Alarm"};

void writeHeadings(Table& gridPrint) {
    for (int c = 0; c < PrintCol::Count; ++c)
        gridPrint.setCell(c, 0, kHeadings[static_cast<std::size_t>(c)]);
}

// Whether every character of `s` is a decimal digit.
bool digitsOnly(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Whether `key` is `dayText` followed by one digit or more.
bool sameDayKey(std::string_view key, std::string_view dayText) {
    if (key.size() <= dayText.size())
        return false;
    for (std::size_t i = 0; i < dayText.size(); ++i)
        if (key[i] != dayText[i])
            return false;
    return digitsOnly(key.substr(dayText.size()));
}

// The dates of store keys read one after another. The keys of one day share their text up to
// the dot and differ in the digits after it, so a key that is the text of the last key read
// whole, up to and including its dot, followed by digits has that key's date; any other key is
// read whole. The text is kept as a view into the store, which the transfer does not change.
class StoreKeyDates {
public:
    int dateOf(std::string_view key) {
        if (!dayText_.empty() && sameDayKey(key, dayText_))
            return date_;
        date_ = static_cast<int>(parseStoreKey(key).date);
        dayText_ = {};
        // Only a key of the form [sign]digits.digits is read from its digits alone; only its
        // day text may stand for the next keys.
        const std::size_t sign = !key.empty() && (key.front() == '-' || key.front() == '+') ? 1 : 0;
        const std::size_t dot = key.find('.');
        if (dot != std::string_view::npos && dot > sign && digitsOnly(key.substr(sign, dot - sign)) &&
            digitsOnly(key.substr(dot + 1)))
            dayText_ = key.substr(0, dot + 1);
        return date_;
    }

private:
    std::string_view dayText_;
    int date_ = 0;
};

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

    // The selection of okToPrintDateTask, with the filter asked only when it is in effect:
    // without one every task shows. Each key is read once, and a day's keys by their digits.
    const bool filtering = filter.active();
    StoreKeyDates keyDates;
    int next = 0;
    int lastDate = 0;
    std::string lastDateText;
    bool haveDate = false;
    const int rows = store.rowCount();
    for (int r = 1; r < rows; ++r) {
        const std::string& key = store.cell(StoreCol::Key, r);
        if (key.empty())
            continue;
        const int date = keyDates.dateOf(key);
        if (range.byDate && (date < range.from || date > range.through))
            continue;
        const std::string& done = store.cell(StoreCol::Done, r);
        const std::string& category = store.cell(StoreCol::Category, r);
        if (filtering && !filter.visible(done, category))
            continue;
        // Rows of one day follow each other in the store: the date is formatted once a day.
        if (!haveDate || date != lastDate) {
            lastDateText = formatDateTime("ddddd", date, fs);
            lastDate = date;
            haveDate = true;
        }
        // The new row is this table's own, so its cells are found once and then written.
        next = gridPrint.appendRow();
        std::string& dateCell = gridPrint.cell(PrintCol::Date, next);
        std::string& timeCell = gridPrint.cell(PrintCol::Time, next);
        std::string& categoryCell = gridPrint.cell(PrintCol::Category, next);
        std::string& whatCell = gridPrint.cell(PrintCol::What, next);
        std::string& doneCell = gridPrint.cell(PrintCol::Done, next);
        std::string& alarmCell = gridPrint.cell(PrintCol::Alarm, next);
        dateCell = lastDateText;
        timeCell = store.cell(StoreCol::Time, r);
        categoryCell = category;
        whatCell = store.cell(StoreCol::What, r);
        doneCell = done;
        alarmCell = store.cell(StoreCol::Alarm, r);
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
