#pragma once

#include "data/FormatSettings.h"
#include "platform/TableModel.h"

namespace orvella {

// The password table in its view: cells edited in place, several lines to a cell, web
// addresses shown as links.
class PasswordModel final : public TableModel {
    Q_OBJECT

public:
    using TableModel::TableModel;

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Row changes that keep the view's column order and widths (a reset would lose them).
    // The new row's index.
    int insertRowBefore(int before, double now, const FormatSettings& formats);
    void deleteRow(int row);

    // The cell text a view index shows.
    const std::string& cellText(const QModelIndex& index) const;

signals:
    // A cell's text changed through an edit.
    void cellEdited();
};

} // namespace orvella
