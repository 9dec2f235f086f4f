#pragma once

#include "data/Clock.h"
#include "output/ChartCounts.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orvella {

// The range dialog's choices that the running program remembers between uses.
struct DateRangeChoice {
    enum class Option { Between, Months, Days };
    Option option = Option::Between;
    int months = 1;
    int days = 1;
};

// "Select Date Range": between two dates, or the previous months or days up to today.
class TfrmSelectDateRange : public QDialog {
    Q_OBJECT

public:
    TfrmSelectDateRange(const ChartRange& current, const DateRangeChoice& choice, const Clock& clock,
                        QWidget* parent = nullptr);

    // The range the chosen option gives, and the choices to remember.
    ChartRange range() const;
    DateRangeChoice choice() const;

    void dtStartExit();
    void dtEndExit();

    QLabel* lblTitle;
    QRadioButton* rbBetween;
    QDateEdit* dtStart;
    QDateEdit* dtEnd;
    QRadioButton* rbMonths;
    QSpinBox* edMonths;
    QRadioButton* rbDays;
    QSpinBox* edDays;
    QPushButton* btOK;
    QPushButton* btCancel;

private:
    void updateEnabled();

    const Clock& clock_;
};

} // namespace orvella
