/*
 * Runs the "Repeating event" dialog, where the user builds a list of dates from a pattern, trims
 * it and confirms it. The constructor builds a start/end date pair, five pattern radio buttons
 * that each pick one page of a stacked panel, and a preview list with its buttons. It then wires
 * the signals and starts on week-of-month with a range from today. Preview turns the checked
 * radio's controls into a RecurrenceRule, passes it with the two dates to generateDates, and fills
 * the list with one item per date. Each item keeps its serial date under Qt::UserRole, which
 * dates() reads back after the user deletes rows and accepts.
 */
#include "tasks/TfrmRecur.h"

#include "data/Prompter.h"
#include "data/QtEditFormat.h"
#include "platform/QtDates.h"
#include "platform/QtText.h"
#include "tasks/DayPicker.h"
#include "tasks/TabStopDelegate.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella {

namespace {

// The preview list's tab stops, in dialog units.
constexpr int kPreviewTabStop = 25;

// Joins two Latin-1 strings into an object name, e.g. name("cbWofM", "Mon") gives "cbWofMMon".
QString name(const char* prefix, const char* suffix) {
    return QString::fromLatin1(prefix) + QString::fromLatin1(suffix);
}

QCheckBox* newBox(QWidget* parent, const QString& objectName, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(objectName);
    return box;
}

// "E&very" n <unit>, the first row of every pattern panel but the annual one.
QSpinBox* everyRow(QWidget* page, QGridLayout* grid, const char* spinName, int maximum, const char* unit) {
    auto* label = new QLabel(QStringLiteral("E&very"), page);
    // spinName + 3 skips the first three characters, so "cntWofM" gives "lblEveryWofM" here and
    // "lblUnitWofM" below; every caller passes a name of at least three characters.
    label->setObjectName(name("lblEvery", spinName + 3));
    auto* spin = new QSpinBox(page);
    spin->setObjectName(QString::fromLatin1(spinName));
    // The floor of 1 means a pattern never repeats every 0 units; callers pass 12 months, 52 weeks
    // or 364 days as the ceiling.
    spin->setRange(1, maximum);
    spin->setValue(1);
    // The buddy lets the "&v" mnemonic in "E&very" move focus to the spin box.
    label->setBuddy(spin);
    auto* units = new QLabel(QString::fromLatin1(unit), page);
    units->setObjectName(name("lblUnit", spinName + 3));
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(label);
    row->addWidget(spin);
    row->addWidget(units);
    row->addStretch();
    // Spanning seven columns puts the row above the full width of a seven-box weekday row.
    grid->addLayout(row, 0, 0, 1, 7);
    return spin;
}

// Weekday boxes "Mon" to "Sun" in one row, indexed by weekday 1 Sunday .. 7 Saturday.
void weekdayRow(QWidget* page, QGridLayout* grid, int row, const char* prefix,
                std::array<QCheckBox*, 8>& boxes) {
    static constexpr const char* names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int i = 0; i < 7; ++i) {
        // Maps display order to weekday index: Mon (i 0) goes to 2, Sat (i 5) to 7 and Sun (i 6)
        // to 1. Slots 1..7 are filled and slot 0 stays null, which rule() never reads. The grid
        // column stays i, so the boxes still show Monday first.
        const int weekday = i == 6 ? 1 : i + 2;
        boxes[static_cast<std::size_t>(weekday)] =
            newBox(page, name(prefix, names[i]), QString::fromLatin1(names[i]));
        grid->addWidget(boxes[static_cast<std::size_t>(weekday)], row, i);
    }
}

// The page is appended to the stack, so page order follows call order; patternClick selects pages
// by widget, not by index.
QWidget* newPage(QStackedWidget* stack, const char* objectName) {
    auto* page = new QWidget(stack);
    page->setObjectName(QString::fromLatin1(objectName));
    stack->addWidget(page);
    return page;
}

} // namespace

TfrmRecur::TfrmRecur(const Clock& clock, const FormatSettings& formats, QWidget* parent)
    : QDialog(parent), clock_(clock), formats_(formats) {
    setObjectName(QStringLiteral("TfrmRecur"));
    setWindowTitle(QStringLiteral("Repeating event"));
    // Drops the title-bar "?" button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Must run before the connects below, which dereference the widget pointers it creates.
    buildControls();

    // patternClick ignores the toggled flag and reads every radio's checked state, so the off and
    // on signals of one switch both show the same page.
    for (QRadioButton* rb : {rbWofM, rbDofM, rbWeekly, rbDaily, rbAnnual})
        connect(rb, &QRadioButton::toggled, this, &TfrmRecur::patternClick);
    connect(date1, &QDateEdit::dateChanged, this, &TfrmRecur::dateChange);
    connect(date2, &QDateEdit::dateChanged, this, &TfrmRecur::dateChange);
    // Each lambda captures its own index so occurrenceClick knows which box changed. The clicked
    // signal fires only on user clicks, so occurrenceClick's own setChecked does not call it
    // again.
    for (int i = 0; i < kOccurrenceCount; ++i)
        connect(cbOccurrence[static_cast<std::size_t>(i)], &QCheckBox::clicked, this,
                [this, i] { occurrenceClick(i); });
    connect(btPreview, &QPushButton::clicked, this, &TfrmRecur::btPreviewClick);
    connect(btReset, &QPushButton::clicked, this, &TfrmRecur::btResetClick);
    connect(btDelete, &QPushButton::clicked, this, &TfrmRecur::btDeleteClick);
    connect(btOK, &QPushButton::clicked, this, &TfrmRecur::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &TfrmRecur::reject);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TfrmRecur::ListBox1Click);
    // Routes the list's key presses through eventFilter so the Delete key removes the selected
    // dates.
    ListBox1->installEventFilter(this);

    // Runs after the connects so patternClick fires and shows the week-of-month page.
    rbWofM->setChecked(true);
    // Also after the connects, so the resulting dateChanged signals fill the day count.
    setStartDate(clock_.today());
}

void TfrmRecur::buildControls() {
    // The edit format is worked out once from the short date format, and both date edits share it
    // through the lambda.
    const QString dateFormat = QString::fromStdString(qtEditFormat(formats_.shortDateFormat, formats_));
    auto newDate = [&](const char* objectName) {
        auto* edit = new QDateEdit(this);
        edit->setObjectName(QString::fromLatin1(objectName));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(dateFormat);
        return edit;
    };
    lblStart = new QLabel(QStringLiteral("&Start Date"), this);
    lblStart->setObjectName(QStringLiteral("lblStart"));
    date1 = newDate("date1");
    lblStart->setBuddy(date1);
    lblEnd = new QLabel(QStringLiteral("E&nd Date"), this);
    lblEnd->setObjectName(QStringLiteral("lblEnd"));
    date2 = newDate("date2");
    lblEnd->setBuddy(date2);
    lblNdays = new QLabel(this);
    lblNdays->setObjectName(QStringLiteral("lblNdays"));
    lblNdays->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Reserving room for five digits keeps the range row from shifting as the day count changes
    // length.
    lblNdays->setMinimumWidth(lblNdays->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    lblDays = new QLabel(QStringLiteral("Days"), this);
    lblDays->setObjectName(QStringLiteral("lblDays"));

    auto newRadio = [&](const char* objectName, const char* caption) {
        auto* rb = new QRadioButton(QString::fromLatin1(caption), this);
        rb->setObjectName(QString::fromLatin1(objectName));
        return rb;
    };
    rbWofM = newRadio("rbWofM", "&Week of Month");
    rbDofM = newRadio("rbDofM", "Da&ys of Month");
    rbWeekly = newRadio("rbWeekly", "W&eekly");
    rbDaily = newRadio("rbDaily", "D&aily");
    rbAnnual = newRadio("rbAnnual", "Annually");

    pnlPattern = new QStackedWidget(this);
    pnlPattern->setObjectName(QStringLiteral("pnlPattern"));
    pnlPattern->setFrameShape(QFrame::StyledPanel);

    pnlWofM = newPage(pnlPattern, "pnlWofM");
    auto* wofm = new QGridLayout(pnlWofM);
    cntWofM = everyRow(pnlWofM, wofm, "cntWofM", 12, "Months");
    // Index i is the box for Occurrence value i, as occurrenceClick and rule() expect; this table
    // must have at least kOccurrenceCount entries.
    static constexpr const char* occurrences[] = {"1st", "2nd", "3rd", "4th", "5th", "Last"};
    for (int i = 0; i < kOccurrenceCount; ++i) {
        cbOccurrence[static_cast<std::size_t>(i)] =
            newBox(pnlWofM, name("cbWofM", occurrences[i]), QString::fromLatin1(occurrences[i]));
        wofm->addWidget(cbOccurrence[static_cast<std::size_t>(i)], 1, i);
    }
    weekdayRow(pnlWofM, wofm, 2, "cbWofM", cbWofMDay);
    // Stretching the empty row below the boxes keeps them at the top of the page.
    wofm->setRowStretch(3, 1);

    pnlDofM = newPage(pnlPattern, "pnlDofM");
    auto* dofm = new QGridLayout(pnlDofM);
    cntDofM = everyRow(pnlDofM, dofm, "cntDofM", 12, "Months");
    sgMonth = new DayPicker(pnlDofM);
    sgMonth->setObjectName(QStringLiteral("sgMonth"));
    // The day picker spans rows 1 to 4 of column 0, and the three check boxes sit beside it in
    // column 1.
    dofm->addWidget(sgMonth, 1, 0, 4, 1);
    cbLastDay = newBox(pnlDofM, QStringLiteral("cbLastDay"), QStringLiteral("Last day of the month"));
    cbDofMAvoidSat = newBox(pnlDofM, QStringLiteral("cbDofMAvoidSat"), QStringLiteral("Avoid Saturdays?"));
    cbDofMAvoidSun = newBox(pnlDofM, QStringLiteral("cbDofMAvoidSun"), QStringLiteral("Avoid Sundays?"));
    dofm->addWidget(cbLastDay, 1, 1);
    dofm->addWidget(cbDofMAvoidSat, 2, 1);
    dofm->addWidget(cbDofMAvoidSun, 3, 1);
    dofm->setRowStretch(4, 1);
    dofm->setColumnStretch(2, 1);
    dofm->setHorizontalSpacing(16);

    pnlWeekly = newPage(pnlPattern, "pnlWeekly");
    auto* weekly = new QGridLayout(pnlWeekly);
    cntWeekly = everyRow(pnlWeekly, weekly, "cntWeekly", 52, "Weeks");
    weekdayRow(pnlWeekly, weekly, 1, "cbWeekly", cbWeeklyDay);
    weekly->setRowStretch(2, 1);

    pnlDaily = newPage(pnlPattern, "pnlDaily");
    auto* daily = new QGridLayout(pnlDaily);
    cntDaily = everyRow(pnlDaily, daily, "cntDaily", 364, "Days");
    cbDailyAvoidSat = newBox(pnlDaily, QStringLiteral("cbDailyAvoidSat"), QStringLiteral("Avoid Saturdays?"));
    cbDailyAvoidSun = newBox(pnlDaily, QStringLiteral("cbDailyAvoidSun"), QStringLiteral("Avoid Sundays?"));
    daily->addWidget(cbDailyAvoidSat, 1, 0, 1, 7);
    daily->addWidget(cbDailyAvoidSun, 2, 0, 1, 7);
    daily->setRowStretch(3, 1);

    pnlAnnual = newPage(pnlPattern, "pnlAnnual");
    auto* annual = new QVBoxLayout(pnlAnnual);
    lblAnnual =
        new QLabel(QStringLiteral("Events are scheduled annually on the starting date above"), pnlAnnual);
    lblAnnual->setObjectName(QStringLiteral("lblAnnual"));
    lblAnnual->setWordWrap(true);
    annual->addWidget(lblAnnual);
    annual->addStretch();

    lblPreview = new QLabel(QStringLiteral("Preview of dates"), this);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Extended selection allows shift and ctrl selection of many rows, which btDeleteClick removes
    // together.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setToolTip(QStringLiteral("Click and drag to select multiple dates to delete"));
    // Preview lines are drawn with tab stops at kPreviewTabStop dialog units; the delegate is
    // parented to the list.
    ListBox1->setItemDelegate(new TabStopDelegate(kPreviewTabStop, ListBox1));
    // Lets the list skip measuring every row, which helps when a long range yields many dates.
    ListBox1->setUniformItemSizes(true);
    lblHighlight =
        new QLabel(QStringLiteral("Highlight multiple dates then click Delete to remove dates."), this);
    lblHighlight->setObjectName(QStringLiteral("lblHighlight"));
    lblHighlight->setWordWrap(true);
    Label12 = new QLabel(QStringLiteral("Number of dates: "), this);
    Label12->setObjectName(QStringLiteral("Label12"));

    auto newButton = [&](const char* objectName, const char* caption) {
        auto* bt = new QPushButton(QString::fromLatin1(caption), this);
        bt->setObjectName(QString::fromLatin1(objectName));
        // With auto-default off on every button, Enter goes only to btPreview, the one default,
        // and not to whichever button has focus.
        bt->setAutoDefault(false);
        return bt;
    };
    btPreview = newButton("btPreview", "&Preview Selection");
    btPreview->setDefault(true);
    btReset = newButton("btReset", "&Reset");
    btDelete = newButton("btDelete", "&Delete");
    // Delete and OK start disabled; updateButtons turns them on once the list has a selection or
    // items.
    btDelete->setEnabled(false);
    btOK = newButton("btOK", "OK");
    btOK->setToolTip(QStringLiteral("Add multiple reminders"));
    btOK->setEnabled(false);
    btCancel = newButton("btCancel", "Cancel");

    // Layout: the range, the pattern beside its panel, the preview and its buttons.
    auto* range = new QHBoxLayout;
    range->addWidget(lblStart);
    range->addWidget(date1);
    range->addSpacing(16);
    range->addWidget(lblEnd);
    range->addWidget(date2);
    range->addSpacing(16);
    range->addWidget(lblNdays);
    range->addWidget(lblDays);
    range->addStretch();

    auto* radios = new QVBoxLayout;
    for (QRadioButton* rb : {rbWofM, rbDofM, rbWeekly, rbDaily, rbAnnual})
        radios->addWidget(rb);
    radios->addStretch();
    auto* pattern = new QHBoxLayout;
    pattern->addLayout(radios);
    pattern->addWidget(pnlPattern, 1);

    auto* generate = new QHBoxLayout;
    generate->addWidget(btPreview);
    generate->addWidget(btReset);
    generate->addStretch();

    auto* side = new QVBoxLayout;
    side->addWidget(lblHighlight);
    side->addWidget(btDelete);
    side->addStretch();
    side->addWidget(btOK);
    side->addWidget(btCancel);
    auto* preview = new QHBoxLayout;
    preview->addWidget(ListBox1, 1);
    preview->addLayout(side);

    auto* main = new QVBoxLayout(this);
    main->addLayout(range);
    main->addLayout(pattern);
    main->addLayout(generate);
    main->addWidget(lblPreview);
    // The preview row takes any extra height the dialog gets.
    main->addLayout(preview, 1);
    main->addWidget(Label12);
}

void TfrmRecur::init(const std::string& time, const std::string& category, bool alarm,
                     const std::string& notes) {
    // The alarm flag is stored as the text "Yes" or "No" beside the time, category and notes.
    task_ = {time, category, notes, alarm ? "Yes" : "No"};
    QString start = toQt(notes);
    start.remove(QLatin1Char('\r'));
    start.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // CRs are dropped and LFs become spaces, so "Pay rent\r\nmonthly" gives "Repeating event for
    // Pay rent monthly...". At most 35 characters are kept, and "..." is added even when the notes
    // are shorter.
    setWindowTitle(QStringLiteral("Repeating event for ") + start.left(35) + QStringLiteral("..."));
}

void TfrmRecur::setStartDate(int date) {
    date1->setDate(dateOfSerial(date));
    // Each setDate that changes a date fires dateChange, so the count then reads 30.
    date2->setDate(dateOfSerial(date + 30));
}

std::vector<int> TfrmRecur::dates() const {
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(ListBox1->count()));
    for (int i = 0; i < ListBox1->count(); ++i)
        out.push_back(ListBox1->item(i)->data(Qt::UserRole).toInt());
    return out;
}

RecurrenceRule TfrmRecur::rule() const {
    RecurrenceRule r;
    // Copies slots 1..7; slot 0 stays false because the box arrays leave it null.
    auto ticked = [](const std::array<QCheckBox*, 8>& boxes) {
        std::array<bool, 8> days{};
        for (std::size_t d = 1; d < boxes.size(); ++d)
            days[d] = boxes[d]->isChecked();
        return days;
    };
    // Only the checked pattern's fields are filled, and the rest keep the RecurrenceRule defaults;
    // annual sets only the pattern, since the start date gives its day.
    if (rbWofM->isChecked()) {
        r.pattern = RecurPattern::WeekOfMonth;
        r.every = cntWofM->value();
        for (std::size_t i = 0; i < cbOccurrence.size(); ++i)
            r.occurrences[i] = cbOccurrence[i]->isChecked();
        r.weekdays = ticked(cbWofMDay);
    } else if (rbDofM->isChecked()) {
        r.pattern = RecurPattern::DayOfMonth;
        r.every = cntDofM->value();
        r.monthDays = sgMonth->selectedDays();
        r.lastDayOfMonth = cbLastDay->isChecked();
        r.avoidSaturdays = cbDofMAvoidSat->isChecked();
        r.avoidSundays = cbDofMAvoidSun->isChecked();
    } else if (rbWeekly->isChecked()) {
        r.pattern = RecurPattern::Weekly;
        r.every = cntWeekly->value();
        r.weekdays = ticked(cbWeeklyDay);
    } else if (rbDaily->isChecked()) {
        r.pattern = RecurPattern::Daily;
        r.every = cntDaily->value();
        r.avoidSaturdays = cbDailyAvoidSat->isChecked();
        r.avoidSundays = cbDailyAvoidSun->isChecked();
    } else {
        r.pattern = RecurPattern::Annual;
    }
    return r;
}

int TfrmRecur::startDate() const {
    return serialOf(date1->date());
}

int TfrmRecur::endDate() const {
    return serialOf(date2->date());
}

void TfrmRecur::btPreviewClick() {
    const std::optional<std::vector<int>> generated = generateDates(rule(), startDate(), endDate());
    // An empty optional returns before the list is cleared, so the old preview and button states
    // stay.
    if (!generated)
        return;
    ListBox1->clear();
    for (const int date : *generated) {
        auto* item = new QListWidgetItem(toQt(previewLine(date, formats_, clock_)));
        item->setData(Qt::UserRole, date);
        ListBox1->addItem(item);
    }
    updateCount();
    // An empty but valid result leaves a cleared list with a count of 0 and shows kNoDatesMessage;
    // updateButtons then disables OK.
    if (generated->empty())
        errorBox(kNoDatesMessage);
    updateButtons();
}

void TfrmRecur::btResetClick() {
    ListBox1->clear();
    // Unlike updateCount, this blanks the label instead of writing "Number of dates: 0".
    Label12->clear();
    btOK->setEnabled(false);
    btDelete->setEnabled(false);
}

void TfrmRecur::btDeleteClick() {
    // Deleting from the bottom keeps the rows still to go where they are.
    for (int i = ListBox1->count() - 1; i >= 0; --i)
        if (ListBox1->item(i)->isSelected())
            delete ListBox1->takeItem(i);
    // Also reached from the Delete key with nothing selected, when nothing is removed and only the
    // label and buttons are refreshed.
    updateCount();
    updateButtons();
}

void TfrmRecur::btOKClick() {
    // The count comes from the list as it stands after deletions; answering no keeps the dialog
    // open.
    if (!confirmBox("Really add " + std::to_string(ListBox1->count()) + " events to the calendar?"))
        return;
    accept();
}

void TfrmRecur::ListBox1Click() {
    btDelete->setEnabled(!ListBox1->selectedItems().isEmpty());
}

bool TfrmRecur::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBox1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        btDeleteClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmRecur::patternClick() {
    const std::array<std::pair<QRadioButton*, QWidget*>, 5> pages{{{rbWofM, pnlWofM},
                                                                   {rbDofM, pnlDofM},
                                                                   {rbWeekly, pnlWeekly},
                                                                   {rbDaily, pnlDaily},
                                                                   {rbAnnual, pnlAnnual}}};
    // If no radio is checked, the current page stays as it was.
    for (const auto& [rb, page] : pages)
        if (rb->isChecked())
            pnlPattern->setCurrentWidget(page);
}

void TfrmRecur::dateChange() {
    // A plain difference of serials: start N and end N + 30 show "30", and an end before the start
    // shows a negative number.
    lblNdays->setText(QString::number(endDate() - startDate()));
}

void TfrmRecur::occurrenceClick(int occurrence) {
    // "4th" and "Last" exclude each other: the one just ticked gives way.
    const auto fourth = static_cast<std::size_t>(Occurrence::Fourth);
    const auto last = static_cast<std::size_t>(Occurrence::Last);
    const auto clicked = static_cast<std::size_t>(occurrence);
    if (clicked != fourth && clicked != last)
        return;
    QCheckBox* other = cbOccurrence[clicked == fourth ? last : fourth];
    // Example: "Last" is ticked and the user ticks "4th", so clicked is Fourth, other is Last and
    // "4th" is unticked again. Unticking either box never matches, because clicked must be
    // checked.
    if (cbOccurrence[clicked]->isChecked() && other->isChecked())
        cbOccurrence[clicked]->setChecked(false);
}

void TfrmRecur::updateCount() {
    Label12->setText(QStringLiteral("Number of dates: %1").arg(ListBox1->count()));
}

void TfrmRecur::updateButtons() {
    btDelete->setEnabled(!ListBox1->selectedItems().isEmpty());
    // Delete needs a selection and OK needs at least one date.
    btOK->setEnabled(ListBox1->count() > 0);
}

} // namespace orvella
