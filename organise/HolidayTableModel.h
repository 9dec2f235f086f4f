#pragma once

#include "data/FormatSettings.h"
#include "platform/TableModel.h"

namespace orvella {

// The holiday list in the holiday dialog's grid: a one-time rule shows as its date in the
// locale's short date format.
class HolidayTableModel : public TableModel {
    Q_OBJECT

public:
    HolidayTableModel(Table& table, const FormatSettings& formats, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    const Table& holidays_;
    const FormatSettings& formats_;
};

} // namespace orvella
