/*
 * Presents a Table to Qt views with table row 0 as the header. Each view row n reads table row n +
 * 1. Long cells are cut for display, and an optional struck-out font marks rows whose chosen
 * column says "Yes".
 */
#include "platform/TableModel.h"

#include "platform/QtText.h"

#include <QFont>
#include <QTableView>

namespace orvella {

TableModel::TableModel(Table& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

int TableModel::rowCount(const QModelIndex& parent) const {
    // The header row is not a data row. An empty table gives 0 rows, not -1.
    return parent.isValid() ? 0 : std::max(table_.rowCount() - 1, 0);
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.colCount();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (index.isValid() && role == Qt::FontRole && strikeOut_ && strikeColumn_ >= 0 &&
        strikeColumn_ < table_.colCount()) {
        // Any "Yes" in the cell counts, as part of a longer text too.
        if (table_.cell(strikeColumn_, tableRow(index.row())).find("Yes") == std::string::npos)
            return {};
        QFont font = font_;
        font.setStrikeOut(true);
        return font;
    }
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole))
        return {};
    const std::string& text = table_.cell(index.column(), tableRow(index.row()));
    // Editing gets the whole text, so an edit never saves a cut copy.
    if (role == Qt::EditRole || text.size() <= kMaxShownCellBytes)
        return toQt(text);
    // A cell shows one line of a few hundred characters at most: laying out a megabyte note
    // to draw (or elide) it would freeze the grid. Cut before a character, not inside one.
    std::size_t cut = kMaxShownCellBytes;
    // Steps back over UTF-8 continuation bytes (10xxxxxx). If byte 1000 continues a 3-byte
    // character that starts at 999, the cut falls at 999.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return toQt(std::string_view(text).substr(0, cut)) + QChar(0x2026);
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= table_.colCount() || table_.rowCount() < 1)
        return {};
    return toQt(table_.cell(section, 0));
}

void TableModel::setStrikeOut(bool on) {
    if (on == strikeOut_)
        return;
    strikeOut_ = on;
    reload();
}

void TableModel::reload() {
    beginResetModel();
    endResetModel();
}

int currentTableRow(const QTableView& grid, int whenNone) {
    const QModelIndex current = grid.currentIndex();
    return current.isValid() ? TableModel::tableRow(current.row()) : whenNone;
}

void selectTableRow(QTableView& grid, int row) {
    // View rows are one less than table rows.
    grid.selectRow(row - 1);
    grid.setCurrentIndex(grid.model()->index(row - 1, 0));
}

} // namespace orvella
