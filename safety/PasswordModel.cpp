/*
 * Presents the password Table to a Qt view with every cell editable. Display and edit text are
 * converted from and to the stored cell text. A cell that passes looksLikeWebAddress gets the link
 * colour, an underline and a tooltip. Row changes wrap the PasswordList helpers in the model's
 * insert and remove notifications, with view row at - 1 standing for table row at.
 */
#include "safety/PasswordModel.h"

#include "data/Utility.h"
#include "platform/QtText.h"
#include "safety/PasswordList.h"

#include <QApplication>

#include <QFont>
#include <QPalette>
#include <algorithm>

namespace orvella {

const std::string& PasswordModel::cellText(const QModelIndex& index) const {
    // table() is reached through const_cast so that this const method can return a reference into
    // the table.
    return const_cast<PasswordModel*>(this)->table().cell(index.column(), tableRow(index.row()));
}

QVariant PasswordModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const std::string& text = cellText(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The editor receives the same converted text that the view displays.
        return notesOfCellText(text);
    case Qt::ForegroundRole:
        if (looksLikeWebAddress(text))
            return QApplication::palette().color(QPalette::Link);
        return {};
    case Qt::FontRole:
        if (looksLikeWebAddress(text)) {
            QFont font;
            font.setUnderline(true);
            return font;
        }
        return {};
    case Qt::ToolTipRole:
        if (looksLikeWebAddress(text))
            return QStringLiteral("Opens %1 and copies this row's user ID").arg(toQt(webAddressTarget(text)));
        return {};
    default:
        return {};
    }
}

bool PasswordModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const std::string text = cellTextOfNotes(value.toString());
    std::string& cell = table().cell(index.column(), tableRow(index.row()));
    // Unchanged text reports success without any signal, so cellEdited always means a real change.
    if (cell == text)
        return true;
    cell = text;
    emit dataChanged(index, index);
    emit cellEdited();
    return true;
}

int PasswordModel::insertRowBefore(int before, double now, const FormatSettings& formats) {
    // Uses the same clamp as insertPasswordRow, so the announced row is the one actually inserted;
    // the heading row has no view row, hence at - 1.
    const int at = std::clamp(before, 1, std::max(table().rowCount(), 1));
    beginInsertRows(QModelIndex(), at - 1, at - 1);
    const int row = insertPasswordRow(table(), at, now, formats);
    endInsertRows();
    return row;
}

void PasswordModel::deleteRow(int row) {
    Table& t = table();
    if (row < 1 || row >= t.rowCount())
        return;
    // Deleting the only data row just empties it, so the row count stays the same and the whole
    // view is refreshed instead of a removal being announced.
    if (t.rowCount() <= 2) {
        deletePasswordRow(t, row);
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginRemoveRows(QModelIndex(), row - 1, row - 1);
    deletePasswordRow(t, row);
    endRemoveRows();
}

Qt::ItemFlags PasswordModel::flags(const QModelIndex& index) const {
    // ItemIsEditable is added to whatever flags the base model gives.
    return TableModel::flags(index) | Qt::ItemIsEditable;
}

} // namespace orvella
