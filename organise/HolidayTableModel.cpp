/*
 * Replaces only the display text of the rule column, turning one-time rules into the locale's
 * short date. Every other cell and role comes from TableModel.
 */
#include "organise/HolidayTableModel.h"

#include "organise/HolidayRules.h"
#include "platform/QtText.h"

namespace orvella {

HolidayTableModel::HolidayTableModel(Table& table, const FormatSettings& formats, QObject* parent)
    : TableModel(table, parent), holidays_(table), formats_(formats) {}

QVariant HolidayTableModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole && index.isValid() && index.column() == HolCol::Rule) {
        const int row = tableRow(index.row());
        // For a row beyond the table's end, the code falls back to the base model's data.
        if (row < holidays_.rowCount() && index.column() < holidays_.colCount())
            return toQt(ruleDisplayText(holidays_.cell(HolCol::Rule, row), formats_));
    }
    return TableModel::data(index, role);
}

} // namespace orvella
