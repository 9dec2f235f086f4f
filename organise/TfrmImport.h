#pragma once

#include "data/FormatSettings.h"
#include "data/Table.h"
#include "organise/HolidayImport.h"

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace orvella {

// The import of international holidays: a country list and the chosen country's holidays,
// of which the selected ones go to the top of "holiday.grd" on OK.
class TfrmImport : public QDialog {
    Q_OBJECT

public:
    // `currentYear` bounds the computed lunar holidays.
    TfrmImport(std::string dataFolder, const FormatSettings& formats, int currentYear,
               QWidget* parent = nullptr);

    // Selects the first country, fills its holidays and loads "holiday.grd".
    void FormShow();
    void lbCountriesClick();
    void btOKClick();
    void btCloseClick();

    // The holiday list as it stands after OK.
    const Table& holidays() const { return holidays_; }

    QListWidget* lbCountries = nullptr;
    QListWidget* lbHolidays = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btClose = nullptr;

private:
    std::string dataFolder_;
    const FormatSettings& formats_;
    int currentYear_;
    std::vector<ImportEntry> entries_;
    Table holidays_;
};

} // namespace orvella
