#pragma once

#include "data/FormatSettings.h"
#include "data/Table.h"
#include "data/TableView.h"
#include "data/TaskStore.h"
#include "output/PrintRange.h"

#include <string>
#include <vector>

namespace orvella {

// Columns of the print table.
namespace PrintCol {
enum { Date = 0, Time, Category, What, Done, Alarm, Count };
}

// The Date cell of a to-do task in the print table.
inline constexpr const char* kTodoDateText = "To-do";

// The print table: the six headings, then a row for each task selected. A date task's row is
// its store row, shared with the store and shown with its date in place of its key, so
// filling the table copies no cell of the store; a later change to the store copies the row
// it changes, and the table keeps the tasks as they were. A to-do task's row is its own.
// Between uses it holds the headings and one empty row.
class PrintTable {
public:
    PrintTable();

    int colCount() const { return rows_.colCount(); }
    int rowCount() const { return rows_.rowCount(); }
    const std::string& cell(int col, int row) const { return view().cell(col, row); }
    // The cells as the printer and the export writers read them; good until the table changes.
    TableView view() const { return {rows_, dates_}; }

    // Back to the headings alone, with room for `rows` more rows.
    void startFill(int rows);
    // Appends row `row` of the store, shown with the date text `date`.
    void appendStoreRow(const Table& store, int row, const std::string& date);
    // Appends a row of its own, shown with the date text `date`; returns its index, whose cells
    // after the first may then be written with `setCell`.
    int appendRow(const std::string& date);
    void setCell(int col, int row, const std::string& text) { rows_.setCell(col, row, text); }

    bool operator==(const PrintTable& other) const = default;

private:
    Table rows_;                     // the first column of a store row holds its key
    std::vector<std::string> dates_; // the first column as shown, one for each row
};

// The print table between uses: the six headings and one empty row, the room of a large
// print given back.
void emptyPrintTable(PrintTable& gridPrint);

// Whether the date task in store row `row`, whose whole-day date is `date`, is selected:
// inside the range when one is chosen, and shown by the task filter.
bool okToPrintDateTask(const PrintRange& range, const TaskVisibility& filter, const Table& store, int row,
                       int date);
// Whether the to-do task in row `row` of the to-do table is selected: only when the to-do
// tasks are wanted, and then when the task filter shows it.
bool okToPrintNonDateTask(const PrintRange& range, const TaskVisibility& filter, const Table& todo, int row);

// Fills the print table: the headings, then every store row with a key that is selected,
// in store order, the date in the short date format. When `todo` is given and the to-do
// tasks are wanted, the selected to-do rows follow in their order (a row with every cell
// empty is skipped). The table ends after the last row written.
void TransfertoGridPrint(PrintTable& gridPrint, const Table& store, const Table* todo,
                         const PrintRange& range, const TaskVisibility& filter, const FormatSettings& fs);

} // namespace orvella
