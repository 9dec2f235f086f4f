#pragma once

#include "data/Table.h"

#include <cassert>
#include <string>
#include <vector>

namespace orvella {

// The cells of a table as a print or an export reads them: a table's own, or a table's with
// a column of texts in place of its first column (the print table shows the store rows it
// shares with their dates in place of their keys). It refers to the table and the texts and
// is good as long as they are left unchanged.
class TableView {
public:
    TableView() = default;
    // Every table is a view of itself, so a table can be passed wherever a view is read.
    TableView(const Table& table) : table_(&table) {} // NOLINT(google-explicit-constructor)
    // `firstColumn` holds one text for each row of `table`.
    TableView(const Table& table, const std::vector<std::string>& firstColumn)
        : table_(&table), firstColumn_(&firstColumn) {
        assert(firstColumn.size() == static_cast<std::size_t>(table.rowCount()));
    }

    int colCount() const { return table_ ? table_->colCount() : 0; }
    int rowCount() const { return table_ ? table_->rowCount() : 0; }
    int colWidth(int col) const { return table_->colWidth(col); }
    const std::string& cell(int col, int row) const {
        if (col == 0 && firstColumn_)
            return (*firstColumn_)[static_cast<std::size_t>(row)];
        return table_->cell(col, row);
    }

private:
    const Table* table_ = nullptr;
    const std::vector<std::string>* firstColumn_ = nullptr;
};

} // namespace orvella
