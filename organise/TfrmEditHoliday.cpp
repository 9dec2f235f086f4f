/*
 * Edits one holiday, which is either a one-time date or an annual rule. An annual rule is either a
 * fixed day of a month or the nth weekday of a month. setEntry spreads a HolidayEntry over the
 * controls, and entry() gathers every field back whatever type is chosen. rbTypeClick shows only
 * the panel and the combos that fit the chosen type and kind. The month combo refills the day list
 * so it matches the month, and OK checks the name and lines the month up with a one-time date
 * before accepting.
 */
#include "organise/TfrmEditHoliday.h"

#include "data/Prompter.h"
#include "data/Utility.h"
#include "organise/HolidayRules.h"
#include "platform/QtDates.h"
#include "platform/QtText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvella {

namespace {

// Names the widget and returns it, so a widget can be created and named in one expression.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The short date format of the locale as a Qt edit-field format.
QString qtDateFormat(const std::string& pattern) {
    // Maps the locale pattern letter by letter: 'm' becomes 'M' (month rather than Qt's minutes),
    // 'D' becomes 'd' and 'Y' becomes 'y'. Any other character passes through, so "mm/DD/YYYY"
    // becomes "MM/dd/yyyy".
    QString out;
    for (char c : pattern)
        out += QChar::fromLatin1(c == 'm' ? 'M' : c == 'D' ? 'd' : c == 'Y' ? 'y' : c);
    return out;
}

} // namespace

TfrmEditHoliday::TfrmEditHoliday(const FormatSettings& formats, QWidget* parent)
    : QDialog(parent), formats_(formats) {
    setObjectName(QStringLiteral("frmEditHoliday"));
    setWindowTitle(QStringLiteral("Edit Holiday"));

    edName = named(new QLineEdit(this), "edName");
    // Names are limited to 30 characters.
    edName->setMaxLength(30);
    auto* lblName = named(new QLabel(QStringLiteral("&Holiday name"), this), "lblName");
    lblName->setBuddy(edName);

    gbType = named(new QGroupBox(QStringLiteral("Holiday Type"), this), "gbType");
    rbOneTime = named(new QRadioButton(QStringLiteral("One-time holiday"), gbType), "rbOneTime");
    rbAnnual = named(new QRadioButton(QStringLiteral("Annual repeating"), gbType), "rbAnnual");
    auto* typeRow = new QHBoxLayout(gbType);
    typeRow->addWidget(rbOneTime);
    typeRow->addWidget(rbAnnual);
    typeRow->addStretch();

    pnlOneTime = named(new QWidget(this), "pnlOneTime");
    lblDate = named(new QLabel(QStringLiteral("This holiday date does not repeat:"), pnlOneTime), "lblDate");
    dtDate = named(new QDateEdit(pnlOneTime), "dtDate");
    dtDate->setCalendarPopup(true);
    dtDate->setDisplayFormat(qtDateFormat(formats_.shortDateFormat));
    lblLunar =
        named(new QLabel(QStringLiteral("Use this to enter holidays based on the lunar calendar such as "
                                        "Passover and Easter."),
                         pnlOneTime),
              "lblLunar");
    lblLunar->setWordWrap(true);
    auto* oneTime = new QVBoxLayout(pnlOneTime);
    oneTime->setContentsMargins(0, 0, 0, 0);
    oneTime->addWidget(lblDate);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(dtDate);
    dateRow->addStretch();
    oneTime->addLayout(dateRow);
    oneTime->addWidget(lblLunar);
    oneTime->addStretch();

    pnlAnnual = named(new QWidget(this), "pnlAnnual");
    cbMonth = named(new QComboBox(pnlAnnual), "cbMonth");
    // Combo index + 1 is the month number; entry() and setEntry rely on this. The same holds for
    // occurrence (1..5) and weekday.
    for (const std::string& m : formats_.longMonthNames)
        cbMonth->addItem(toQt(m));
    auto* lblMonth = named(new QLabel(QStringLiteral("Month"), pnlAnnual), "lblMonth");
    lblMonth->setBuddy(cbMonth);
    rbSpecific = named(new QRadioButton(QStringLiteral("&Specific day of month"), pnlAnnual), "rbSpecific");
    cbDay = named(new QComboBox(pnlAnnual), "cbDay");
    rbFloating = named(new QRadioButton(QStringLiteral("&Floating day of month"), pnlAnnual), "rbFloating");
    cbOccurrence = named(new QComboBox(pnlAnnual), "cbOccurrence");
    for (int n = 1; n <= 5; ++n)
        cbOccurrence->addItem(toQt(occurrenceWord(n)));
    cbWeekday = named(new QComboBox(pnlAnnual), "cbWeekday");
    for (const std::string& d : formats_.longDayNames)
        cbWeekday->addItem(toQt(d));
    // Groups Specific and Floating as their own exclusive pair, apart from the type buttons in
    // gbType.
    auto* kinds = new QButtonGroup(pnlAnnual);
    kinds->addButton(rbSpecific);
    kinds->addButton(rbFloating);
    auto* annual = new QGridLayout(pnlAnnual);
    annual->setContentsMargins(0, 0, 0, 0);
    annual->addWidget(lblMonth, 0, 0);
    annual->addWidget(cbMonth, 0, 1, 1, 2);
    annual->addWidget(rbSpecific, 1, 0);
    annual->addWidget(cbDay, 1, 1);
    annual->addWidget(rbFloating, 2, 0);
    annual->addWidget(cbOccurrence, 2, 1);
    annual->addWidget(cbWeekday, 2, 2);
    // The stretch column and stretch row push the annual controls to the top left.
    annual->setColumnStretch(3, 1);
    annual->setRowStretch(3, 1);

    btOK = named(new QPushButton(QStringLiteral("OK"), this), "btOK");
    btOK->setDefault(true);
    btCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "btCancel");
    btCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblName);
    layout->addWidget(edName);
    layout->addWidget(gbType);
    layout->addWidget(pnlOneTime);
    layout->addWidget(pnlAnnual);
    layout->addStretch();
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addLayout(buttons);
    // toggled fires for the button being unchecked as well as the one being checked, so
    // rbTypeClick may run twice per switch. It only reads the current state, so the second run
    // changes nothing.
    connect(rbOneTime, &QRadioButton::toggled, this, &TfrmEditHoliday::rbTypeClick);
    connect(rbAnnual, &QRadioButton::toggled, this, &TfrmEditHoliday::rbTypeClick);
    connect(rbSpecific, &QRadioButton::toggled, this, &TfrmEditHoliday::rbTypeClick);
    connect(rbFloating, &QRadioButton::toggled, this, &TfrmEditHoliday::rbTypeClick);
    connect(cbMonth, &QComboBox::currentIndexChanged, this, &TfrmEditHoliday::cbMonthChange);
    connect(btOK, &QPushButton::clicked, this, &TfrmEditHoliday::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Starts with January's day list with day 1 selected, until setEntry replaces it.
    fillDays(1, 1);
    // The same width whichever type and kind show: that of the widest row, the floating day.
    const int spacing = std::max(0, annual->horizontalSpacing());
    const QMargins margins = layout->contentsMargins();
    setMinimumWidth(std::max(fontMetrics().averageCharWidth() * 52,
                             rbFloating->sizeHint().width() + cbOccurrence->sizeHint().width() +
                                 cbWeekday->sizeHint().width() + 2 * spacing + margins.left() +
                                 margins.right()));
    // The defaults are a one-time holiday on a specific day; rbTypeClick is then called directly
    // so the visible panels match them even if no toggle fires.
    rbOneTime->setChecked(true);
    rbSpecific->setChecked(true);
    rbTypeClick();
}

void TfrmEditHoliday::fillDays(int month, int day) {
    // Rebuilds the day combo for the month. An out-of-range day is pulled to the nearest end: day
    // 31 in a 30-day list selects index 29 ("30"), and day 0 selects "1".
    const int length = dayListLength(month);
    cbDay->clear();
    for (int d = 1; d <= length; ++d)
        cbDay->addItem(QString::number(d));
    cbDay->setCurrentIndex(std::clamp(day, 1, length) - 1);
}

void TfrmEditHoliday::setEntry(const HolidayEntry& e) {
    edName->setText(toQt(e.name));
    dtDate->setDate(dateOfSerial(e.date));
    {
        // Blocked so cbMonthChange does not refill the days with cbDay's old index. fillDays below
        // sets them from the entry's own day instead.
        const QSignalBlocker block(cbMonth);
        cbMonth->setCurrentIndex(std::clamp(e.month, 1, 12) - 1);
    }
    fillDays(std::clamp(e.month, 1, 12), e.day);
    // Out-of-range stored values select the nearest end of each combo. For example, month 0 shows
    // as the first month and occurrence 9 shows as the fifth.
    cbOccurrence->setCurrentIndex(std::clamp(e.occurrence, 1, 5) - 1);
    cbWeekday->setCurrentIndex(std::clamp(e.weekday, 1, 7) - 1);
    (e.type == HolidayEntry::Type::OneTime ? rbOneTime : rbAnnual)->setChecked(true);
    (e.kind == HolidayEntry::Kind::Specific ? rbSpecific : rbFloating)->setChecked(true);
    rbTypeClick();
}

HolidayEntry TfrmEditHoliday::entry() const {
    // Every field is read whatever the type and kind; the caller decides which fields apply.
    HolidayEntry e;
    e.name = fromQt(edName->text());
    e.type = rbOneTime->isChecked() ? HolidayEntry::Type::OneTime : HolidayEntry::Type::Annual;
    e.date = serialOf(dtDate->date());
    e.month = cbMonth->currentIndex() + 1;
    e.kind = rbSpecific->isChecked() ? HolidayEntry::Kind::Specific : HolidayEntry::Kind::Floating;
    e.day = cbDay->currentIndex() + 1;
    e.occurrence = cbOccurrence->currentIndex() + 1;
    e.weekday = cbWeekday->currentIndex() + 1;
    return e;
}

void TfrmEditHoliday::rbTypeClick() {
    const bool oneTime = rbOneTime->isChecked();
    pnlOneTime->setVisible(oneTime);
    pnlAnnual->setVisible(!oneTime);
    const bool specific = rbSpecific->isChecked();
    cbDay->setVisible(specific);
    cbOccurrence->setVisible(!specific);
    cbWeekday->setVisible(!specific);
}

void TfrmEditHoliday::cbMonthChange() {
    // The current day is carried over to the new month's list and clamped by fillDays. Day 31
    // moved into a 30-day month becomes 30.
    fillDays(cbMonth->currentIndex() + 1, cbDay->currentIndex() + 1);
}

void TfrmEditHoliday::btOKClick() {
    // A blank name keeps the dialog open with focus on the name.
    if (isBlank(fromQt(edName->text()))) {
        errorBox("The holiday name cannot be blank");
        edName->setFocus();
        return;
    }
    if (rbOneTime->isChecked()) {
        // For a one-time holiday the month combo is set to the date's month (QDate months run
        // 1..12), so entry().month agrees with entry().date. Signals are blocked, so the day list
        // is not refilled.
        const QSignalBlocker block(cbMonth);
        cbMonth->setCurrentIndex(dtDate->date().month() - 1);
    }
    accept();
}

} // namespace orvella
