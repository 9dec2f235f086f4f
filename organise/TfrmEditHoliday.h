#pragma once

#include "data/FormatSettings.h"
#include "organise/HolidayEntry.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace orvella {

// The edit dialog of one holiday: one-time or annual, on a specific or a floating day of the
// month; only the chosen type's and kind's controls show.
class TfrmEditHoliday : public QDialog {
    Q_OBJECT

public:
    explicit TfrmEditHoliday(const FormatSettings& formats, QWidget* parent = nullptr);

    void setEntry(const HolidayEntry& entry);
    HolidayEntry entry() const;

    void rbTypeClick();
    void cbMonthChange();
    void btOKClick();

    QLineEdit* edName = nullptr;
    QGroupBox* gbType = nullptr;
    QRadioButton* rbOneTime = nullptr;
    QRadioButton* rbAnnual = nullptr;
    QWidget* pnlOneTime = nullptr;
    QLabel* lblDate = nullptr;
    QDateEdit* dtDate = nullptr;
    QLabel* lblLunar = nullptr;
    QWidget* pnlAnnual = nullptr;
    QComboBox* cbMonth = nullptr;
    QRadioButton* rbSpecific = nullptr;
    QComboBox* cbDay = nullptr;
    QRadioButton* rbFloating = nullptr;
    QComboBox* cbOccurrence = nullptr;
    QComboBox* cbWeekday = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;

private:
    void fillDays(int month, int day);

    const FormatSettings& formats_;
};

} // namespace orvella
