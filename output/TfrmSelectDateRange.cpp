/*
 * Builds a dialog for choosing a chart range: two dates, or a count of previous months or days
 * ending today. The constructor fills the controls from the current range and the remembered
 * DateRangeChoice, and the radio buttons enable only the inputs of the chosen option. After the
 * dialog closes, the caller reads range() for the dates to use and choice() for what to remember;
 * both read the live controls.
 */
#include "output/TfrmSelectDateRange.h"

#include "platform/NamedWidget.h"
#include "platform/QtDates.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvella {

namespace {

// Converts a UTF-8 literal to QString; every caption and object name in this file goes through it.
QString q(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TfrmSelectDateRange::TfrmSelectDateRange(const ChartRange& current, const DateRangeChoice& choice,
                                         const Clock& clock, QWidget* parent)
    : QDialog(parent), clock_(clock) {
    setObjectName(q("frmSelectDateRange"));
    setWindowTitle(q("Select Date Range"));
    lblTitle = named<QLabel>("lblTitle", q("Select a date range"), this);
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblTitle->setFont(big);

    rbBetween = named<QRadioButton>("rbBetween", q("between"), this);
    dtStart = named<QDateEdit>("dtStart", dateOfSerial(current.start), this);
    dtEnd = named<QDateEdit>("dtEnd", dateOfSerial(current.end), this);
    rbMonths = named<QRadioButton>("rbMonths", q("during the previous"), this);
    edMonths = named<QSpinBox>("edMonths", this);
    // QSpinBox clamps setValue into its range, so a remembered count outside 1 to 12 (or 1 to 365
    // for days) shows as the nearest bound.
    edMonths->setRange(1, 12);
    edMonths->setValue(choice.months);
    rbDays = named<QRadioButton>("rbDays", q("during the previous"), this);
    edDays = named<QSpinBox>("edDays", this);
    edDays->setRange(1, 365);
    edDays->setValue(choice.days);
    for (QDateEdit* d : {dtStart, dtEnd}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(q("d MMM yyyy"));
    }
    // Each enum value checks its own radio. All three share this dialog as parent, so Qt's
    // auto-exclusive radios keep just one checked afterwards.
    switch (choice.option) {
    case DateRangeChoice::Option::Between:
        rbBetween->setChecked(true);
        break;
    case DateRangeChoice::Option::Months:
        rbMonths->setChecked(true);
        break;
    case DateRangeChoice::Option::Days:
        rbDays->setChecked(true);
        break;
    }

    auto* grid = new QGridLayout;
    grid->addWidget(rbBetween, 0, 0);
    grid->addWidget(dtStart, 0, 1);
    grid->addWidget(new QLabel(q("and"), this), 0, 2);
    grid->addWidget(dtEnd, 0, 3);
    grid->addWidget(rbMonths, 1, 0);
    grid->addWidget(edMonths, 1, 1);
    grid->addWidget(new QLabel(q("months"), this), 1, 2);
    grid->addWidget(rbDays, 2, 0);
    grid->addWidget(edDays, 2, 1);
    grid->addWidget(new QLabel(q("days"), this), 2, 2);

    btOK = named<QPushButton>("btOK", q("OK"), this);
    btCancel = named<QPushButton>("btCancel", q("Cancel"), this);
    btOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblTitle);
    column->addLayout(grid);
    column->addStretch(1);
    column->addLayout(buttons);

    // toggled fires for the button losing the check and for the one gaining it. updateEnabled
    // reads all three states, so running twice gives the same result.
    connect(rbBetween, &QRadioButton::toggled, this, &TfrmSelectDateRange::updateEnabled);
    connect(rbMonths, &QRadioButton::toggled, this, &TfrmSelectDateRange::updateEnabled);
    connect(rbDays, &QRadioButton::toggled, this, &TfrmSelectDateRange::updateEnabled);
    // The two dates are put back in order only when an edit finishes, not on every date change, so
    // setDate inside these slots does not set off the other slot.
    connect(dtStart, &QDateEdit::editingFinished, this, &TfrmSelectDateRange::dtStartExit);
    connect(dtEnd, &QDateEdit::editingFinished, this, &TfrmSelectDateRange::dtEndExit);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Called directly once because the radio was checked above, before these connections existed.
    updateEnabled();
}

void TfrmSelectDateRange::updateEnabled() {
    dtStart->setEnabled(rbBetween->isChecked());
    dtEnd->setEnabled(rbBetween->isChecked());
    edMonths->setEnabled(rbMonths->isChecked());
    edDays->setEnabled(rbDays->isChecked());
}

// If the start is moved past the end, the end follows: a start of 10 May with an end of 3 May
// makes both 10 May.
void TfrmSelectDateRange::dtStartExit() {
    if (dtStart->date() > dtEnd->date())
        dtEnd->setDate(dtStart->date());
}

// Mirror of dtStartExit: an end moved before the start pulls the start back to it.
void TfrmSelectDateRange::dtEndExit() {
    if (dtEnd->date() < dtStart->date())
        dtStart->setDate(dtEnd->date());
}

// The months and days options count back from the clock's today each time this is called. Only
// Between uses the date boxes, turned into date serials.
ChartRange TfrmSelectDateRange::range() const {
    const int today = clock_.today();
    if (rbMonths->isChecked())
        return previousMonthsRange(today, edMonths->value());
    if (rbDays->isChecked())
        return previousDaysRange(today, edDays->value());
    return {serialOf(dtStart->date()), serialOf(dtEnd->date())};
}

// Both counts are kept whatever option is chosen, so the next showing still has the last counts.
DateRangeChoice TfrmSelectDateRange::choice() const {
    DateRangeChoice c;
    c.option = rbMonths->isChecked() ? DateRangeChoice::Option::Months
               : rbDays->isChecked() ? DateRangeChoice::Option::Days
                                     : DateRangeChoice::Option::Between;
    c.months = edMonths->value();
    c.days = edDays->value();
    return c;
}

} // namespace orvella
