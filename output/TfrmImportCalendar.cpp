/*
 * Shows a preview of what a parsed calendar import holds and lets the user pick a first date, then
 * adds the chosen tasks to a task book. The static readFiles builds the CalendarImport on a
 * detached worker thread while a busy dialog waits. The dialog is then built over that import and
 * keeps a reference to it, so the import must outlive the window. After OK, importInto runs the
 * selection under the window-modal pdImport progress dialog and hands the result to
 * TaskBook::addTasks. outcomeText turns the returned Outcome into the report sentence.
 */
#include "output/TfrmImportCalendar.h"

#include "data/DateFormat.h"
#include "data/Prompter.h"
#include "platform/NamedWidget.h"
#include "platform/QtDates.h"
#include "platform/QtText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <thread>

namespace orvella {

namespace {

QString count(int n) {
    return QString::number(n);
}

} // namespace

TfrmImportCalendar::TfrmImportCalendar(const CalendarImport& import, const FormatSettings& formats,
                                       const Clock& clock, QWidget* parent)
    : QDialog(parent), import_(import), formats_(formats) {
    setObjectName(QStringLiteral("frmImportCalendar"));
    setWindowTitle(QStringLiteral("Import iCalendar File"));
    const CalendarSummary& s = import.summary();

    // One file gives the singular heading; with s.files 3 it reads "The 3 calendar files hold
    // together".
    lblTitle = named<QLabel>("lblTitle",
                             s.files > 1 ? QStringLiteral("The %1 calendar files hold together").arg(s.files)
                                         : QStringLiteral("The calendar holds"),
                             this);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);

    lblTimed = named<QLabel>("lblTimed", count(s.timedEvents), this);
    lblAllDay = named<QLabel>("lblAllDay", count(s.allDayEvents), this);
    lblTodos = named<QLabel>("lblTodos", count(s.todos), this);
    lblSkipped = named<QLabel>("lblSkipped", count(s.skipped), this);
    const std::string dates = "ddddd";
    // A firstDate of 0 marks an import with no dated tasks, so no range is formatted.
    lblRange =
        named<QLabel>("lblRange",
                      s.firstDate == 0 ? QStringLiteral("no dated tasks")
                                       : toQt(formatDateTime(dates, s.firstDate, formats) + " through " +
                                              formatDateTime(dates, s.lastDate, formats)),
                      this);
    auto* counts = new QFormLayout;
    counts->addRow(QStringLiteral("Timed events:"), lblTimed);
    counts->addRow(QStringLiteral("All-day events:"), lblAllDay);
    counts->addRow(QStringLiteral("To-dos:"), lblTodos);
    counts->addRow(QStringLiteral("Skipped items:"), lblSkipped);
    counts->addRow(QStringLiteral("Dates:"), lblRange);

    lblSeries =
        named<QLabel>("lblSeries", QStringLiteral("Repeating events, one task per occurrence:"), this);
    lbSeries = named<QListWidget>("lbSeries", this);
    for (const CalendarSeries& series : s.series)
        lbSeries->addItem(toQt(series.title) + QStringLiteral(": ") + count(series.copies) +
                          (series.copies == 1 ? QStringLiteral(" copy") : QStringLiteral(" copies")));
    // The list grows to at most six rows plus both frame edges and 4 px; for example, rows of 18
    // px and a 1 px frame give 18*6+2+4 = 114. When there are no series the list is hidden, so a
    // missing row height does no harm.
    lbSeries->setMaximumHeight(lbSeries->sizeHintForRow(0) * 6 + 2 * lbSeries->frameWidth() + 4);
    lblSeries->setVisible(!s.series.empty());
    lbSeries->setVisible(!s.series.empty());

    cbFromDate = named<QCheckBox>("cbFromDate", QStringLiteral("Only from this date on:"), this);
    dtFrom = named<QDateEdit>("dtFrom", dateOfSerial(clock.today()), this);
    dtFrom->setCalendarPopup(true);
    dtFrom->setDisplayFormat(QStringLiteral("ddd d MMM yyyy"));
    dtFrom->setEnabled(false);
    auto* from = new QHBoxLayout;
    from->addWidget(cbFromDate);
    from->addWidget(dtFrom);
    from->addStretch(1);

    btOK = named<QPushButton>("btOK", QStringLiteral("OK"), this);
    btCancel = named<QPushButton>("btCancel", QStringLiteral("Cancel"), this);
    btOK->setDefault(true);
    // OK stays disabled when the import holds neither date tasks nor to-do tasks, so there is
    // nothing to add.
    btOK->setEnabled(!import.dateTasks().empty() || !import.todoTasks().empty());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(lblTitle);
    column->addLayout(counts);
    column->addWidget(lblSeries);
    column->addWidget(lbSeries);
    column->addSpacing(6);
    column->addLayout(from);
    column->addStretch(1);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetMinimumSize);

    pdImport =
        new QProgressDialog(QStringLiteral("Importing calendar..."), QStringLiteral("Cancel"), 0, 100, this);
    pdImport->setObjectName(QStringLiteral("pdImport"));
    pdImport->setWindowTitle(QStringLiteral("Import iCalendar File"));
    pdImport->setWindowModality(Qt::WindowModal);
    // With autoReset and autoClose off, reaching the maximum neither resets nor closes the dialog,
    // so it stays up until importInto hides it.
    pdImport->setAutoReset(false);
    pdImport->setAutoClose(false);
    // reset stops the dialog's own show timer, and the explicit hide keeps it hidden until
    // importInto shows it.
    pdImport->reset();
    pdImport->hide();

    connect(cbFromDate, &QCheckBox::toggled, dtFrom, &QWidget::setEnabled);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmImportCalendar::fromDate() const {
    // An unchecked box means every date is taken, reported as 0.
    return cbFromDate->isChecked() ? serialOf(dtFrom->date()) : 0;
}

void TfrmImportCalendar::setFromDate(int date) {
    // A date of 0 unchecks the box and leaves the shown date as it was.
    cbFromDate->setChecked(date != 0);
    if (date != 0)
        dtFrom->setDate(dateOfSerial(date));
}

TfrmImportCalendar::Outcome TfrmImportCalendar::importInto(TaskBook& book,
                                                           const std::vector<std::string>& knownCategories) {
    Outcome outcome;
    pdImport->setCancelButtonText(QStringLiteral("Cancel")); // back after an earlier add
    pdImport->setValue(0);
    pdImport->show();
    // The progress callback resizes the bar to the total it is given and pumps events so a Cancel
    // click is seen. Returning false tells select to stop.
    const auto progress = [this](int done, int total) {
        pdImport->setMaximum(total);
        pdImport->setValue(done);
        QCoreApplication::processEvents();
        return !pdImport->wasCanceled();
    };
    const CalendarImport::Selection selection =
        import_.select(fromDate(), book.store(), book.todo(), progress);
    if (selection.cancelled) {
        pdImport->reset();
        pdImport->hide();
        outcome.cancelled = true;
        return outcome;
    }
    // Removing the Cancel button needs an event pass so the dialog repaints without it before the
    // possibly long addTasks call.
    pdImport->setCancelButton(nullptr); // the tasks go in as one change that is not cut short
    QCoreApplication::processEvents();
    // added counts both kinds of selected tasks. Duplicates already in the book are reported apart
    // and are not added.
    outcome.added = static_cast<int>(selection.dateTasks.size() + selection.todoTasks.size());
    outcome.duplicates = selection.duplicates;
    outcome.newCategories = CalendarImport::newCategories(selection, knownCategories);
    outcome.change = book.addTasks(selection.dateTasks, selection.todoTasks);
    pdImport->hide();
    return outcome;
}

std::unique_ptr<CalendarImport> TfrmImportCalendar::readFiles(const std::vector<std::string>& paths,
                                                              const std::string& zone,
                                                              const FormatSettings& formats,
                                                              QWidget* parent) {
    // What the worker and the window share; the worker keeps it alive when a cancel leaves it.
    struct Reading {
        Reading(const std::string& zone, const FormatSettings& formats) : import(zone, formats) {}
        CalendarImport import;
        bool ok = true;
        std::atomic<bool> done{false};
    };
    // The shared pointer is captured by the worker, so the Reading survives if this function
    // returns first after a cancel.
    auto reading = std::make_shared<Reading>(zone, formats);
    std::thread([reading, paths] {
        for (const std::string& path : paths)
            if (!reading->import.readFile(path)) {
                // The first unreadable file stops the loop, and the files after it are not read.
                reading->ok = false;
                break;
            }
        reading->done = true;
    }).detach();

    // A range of 0 to 0 makes the dialog show a busy indicator instead of a percentage. The 300 ms
    // minimum duration lets a quick read finish without it appearing.
    QProgressDialog busy(QStringLiteral("Reading the calendar..."), QStringLiteral("Cancel"), 0, 0, parent);
    busy.setObjectName(QStringLiteral("pdRead"));
    busy.setWindowTitle(QStringLiteral("Import iCalendar File"));
    busy.setWindowModality(Qt::WindowModal);
    busy.setMinimumDuration(300);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(20);
    // Polls every 20 ms because the worker has no signal of its own. The loop ends on completion
    // or on a cancel.
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (reading->done || busy.wasCanceled())
            loop.quit();
    });
    poll.start();
    // When the worker has already finished, the loop is skipped, since nothing would quit it.
    if (!reading->done)
        loop.exec();
    // done is checked, not the cancel flag, so a read that finished just as the user cancelled is
    // still used.
    if (!reading->done)
        return nullptr; // cancelled: the worker finishes on its own and its result is dropped
    if (!reading->ok) {
        errorBox(reading->import.error());
        return nullptr;
    }
    // The import is moved out of the shared Reading. This is only reached after done, so the
    // worker no longer touches it.
    return std::make_unique<CalendarImport>(std::move(reading->import));
}

std::string TfrmImportCalendar::outcomeText(const Outcome& outcome, int skipped) {
    // For example, added 1, duplicates 3 and skipped 0 give "1 task was imported. 3 tasks were
    // there already."
    std::string text =
        std::to_string(outcome.added) + (outcome.added == 1 ? " task was" : " tasks were") + " imported.";
    if (outcome.duplicates > 0)
        text += " " + std::to_string(outcome.duplicates) +
                (outcome.duplicates == 1 ? " task was" : " tasks were") + " there already.";
    if (skipped > 0)
        text += " " + std::to_string(skipped) + (skipped == 1 ? " item was" : " items were") +
                " skipped (unreadable, or neither an event nor a to-do).";
    return text;
}

} // namespace orvella
