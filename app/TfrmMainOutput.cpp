// The main window's printing and export, the calendar file import and export, and the views
// over many days: the web calendar, the twelve-month calendar and the charts.
#include "app/CalendarPanel.h"
#include "app/CalendarRules.h"
#include "app/TfrmMain.h"

#include "data/Categories.h"
#include "data/DataFiles.h"
#include "organise/TfrmFilter.h"
#include "output/CalendarExport.h"
#include "output/CalendarZone.h"
#include "output/OutputIcons.h"
#include "output/SaveDialog.h"
#include "output/TaskOutput.h"
#include "output/TfrmChart.h"
#include "output/TfrmImportCalendar.h"
#include "output/TfrmPrint.h"
#include "output/TfrmSelectDateRange.h"
#include "output/TfrmWebCal.h"
#include "output/TfrmYear.h"
#include "platform/Prompts.h"
#include "platform/QtDates.h"
#include "platform/QtText.h"
#include "settings/OptionConversions.h"
#include "tasks/TfrmComplete.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>

namespace orvella {

namespace {

// This sets the object name and the optional tooltip, then returns the action so the calls can be
// chained.
QAction* named(QAction* action, const char* name, const char* hint = nullptr) {
    action->setObjectName(QString::fromLatin1(name));
    if (hint)
        action->setToolTip(QString::fromLatin1(hint));
    return action;
}

} // namespace

void TfrmMain::buildOutput() {
    output_ = new TaskOutput(env_.settings, env_.formats, env_.clock, this);
    output_->setParent(this);
    output_->setOptions(options_);
    output_->setTitleSource(EsLabel1);
    svICS_ = std::make_unique<SaveDialog>(calendarSaveDialog());
    rangeChoice_ = std::make_unique<DateRangeChoice>();
    addOutputCommands();
    TfrmComplete* complete = frmComplete_;
    TaskOutput* out = output_;
    // The completed-task commands capture the dialog and the output object, not this. Each command
    // reads the dialog's list at the moment it is clicked.
    complete->attachOutputCommands(
        {[complete, out] { out->printCompleted(complete->list()); },
         [complete, out] { out->exportCompleted(ExportFormat::Html, complete->list()); },
         [complete, out] { out->exportCompleted(ExportFormat::CommaDelimited, complete->list()); }});
}

void TfrmMain::addOutputCommands() {
    QMenu* file = findChild<QMenu*>(QStringLiteral("File1"));
    // Every File entry below is inserted before the menu's original first entry. Each new one
    // therefore lands above it, in the order written: Print, Print Preview, Import, Export, a
    // separator, Charts, the web page, the 12-month calendar and a separator.
    QAction* before = file->actions().value(0);
    auto item = [this, file, before](const char* caption, const char* name, auto handler) {
        auto* a = new QAction(QString::fromUtf8(caption), this);
        connect(a, &QAction::triggered, this, handler);
        file->insertAction(before, a);
        return named(a, name);
    };
    auto subItem = [this](QMenu* menu, const char* caption, const char* name, auto handler) {
        return named(menu->addAction(QString::fromUtf8(caption), this, handler), name);
    };
    auto subMenu = [this](const char* caption, const char* name) {
        auto* menu = new QMenu(QString::fromUtf8(caption), this);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };

    Print1 = item("&Print", "Print1", [this] { Print1Click(false); });
    PrintPreview1 = item("Print Pre&view", "PrintPreview1", [this] { Print1Click(true); });
    QMenu* import = subMenu("&Import", "Import1");
    ICalendarFile1 = subItem(import, "iCalendar file…", "ICalendarFile1", &TfrmMain::ICalendarFile1Click);
    file->insertMenu(before, import);
    QMenu* exportMenu = subMenu("&Export", "Export1");
    QMenu* daily = subMenu("Daily Tasks", "DailyTasks1");
    HTMLFormat3 = subItem(daily, "HTML Format", "HTMLFormat3", &TfrmMain::HTMLFormat3Click);
    CommaDelimitedFormat1 = subItem(daily, "Comma-Delimited Format", "CommaDelimitedFormat1",
                                    &TfrmMain::CommaDelimitedFormat1Click);
    ICalendarFormat1 =
        subItem(daily, "iCalendar Format", "ICalendarFormat1", &TfrmMain::ICalendarFormat1Click);
    exportMenu->addMenu(daily);
    QMenu* todo = subMenu("To-do tasks", "Todotasks1");
    HTMLFormat4 = subItem(todo, "HTML Format", "HTMLFormat4", &TfrmMain::HTMLFormat4Click);
    CommaDelimitedFormat2 = subItem(todo, "Comma Delimited Format", "CommaDelimitedFormat2",
                                    &TfrmMain::CommaDelimitedFormat2Click);
    ICalendarFormat2 =
        subItem(todo, "iCalendar Format", "ICalendarFormat2", &TfrmMain::ICalendarFormat2Click);
    exportMenu->addMenu(todo);
    file->insertMenu(before, exportMenu);
    file->insertSeparator(before);
    Charts1 = item("Charts", "Charts1", &TfrmMain::Charts1Click);
    PublishCalendarasWebPage1 = item("Publish Calendar as Web Page", "PublishCalendarasWebPage1",
                                     &TfrmMain::PublishCalendarasWebPage1Click);
    N12monthcalendar1 = item("12 - month calendar", "N12monthcalendar1", &TfrmMain::N12monthcalendar1Click);
    N12monthcalendar1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    file->insertSeparator(before);

    tbPrint =
        named(ToolBar1->addAction(printIcon(), QStringLiteral("Print"), this, [this] { Print1Click(false); }),
              "tbPrint", "Print");
    tbWebCal = named(ToolBar1->addAction(webCalendarIcon(), QStringLiteral("Web page"), this,
                                         &TfrmMain::PublishCalendarasWebPage1Click),
                     "tbWebCal", "Publish calendar as web page");
    tbYear = named(ToolBar1->addAction(yearCalendarIcon(), QStringLiteral("12 months"), this,
                                       &TfrmMain::N12monthcalendar1Click),
                   "tbYear", "12-month calendar");
    tbCharts =
        named(ToolBar1->addAction(chartsIcon(), QStringLiteral("Charts"), this, &TfrmMain::Charts1Click),
              "tbCharts", "Charts");
    // The day and to-do toolbars each print only their own table.
    tbPrint1 = named(tbDay->addAction(printIcon(), QStringLiteral("Print"), this, &TfrmMain::Print3Click),
                     "tbPrint1", "Print date tasks");
    tbPrint2 = named(tbTodo->addAction(printIcon(), QStringLiteral("Print"), this, &TfrmMain::Print2Click),
                     "tbPrint2", "Print tasks");

    // The grids' pop-up menus: "Print" and "Export" before "Mark as completed". Opening the
    // menu focuses its grid, which the export commands work on.
    auto popupCommands = [this, subMenu, subItem](QMenu* menu, QTableView* grid, bool day) {
        const QList<QAction*> entries = menu->actions();
        // Print and Export go before the second-to-last entry, so the last two entries stay at the
        // end. With fewer than two entries, at is null and both are appended.
        QAction* at = entries.size() >= 2 ? entries.at(entries.size() - 2) : nullptr; // the separator
        auto* print = new QAction(QStringLiteral("Print"), menu);
        named(print, day ? "Print3" : "Print2");
        connect(print, &QAction::triggered, this, day ? &TfrmMain::Print3Click : &TfrmMain::Print2Click);
        menu->insertAction(at, print);
        QMenu* exportMenu = subMenu("Export", day ? "Export2" : "Export3");
        subItem(exportMenu, "HTML Format", "HTMLFormat1", &TfrmMain::HTMLFormat1Click);
        subItem(exportMenu, "CSV Format", "CSVFormat1", &TfrmMain::CSVFormat1Click);
        subItem(exportMenu, "iCalendar Format", "ICalendarFormat3", &TfrmMain::ICalendarFormat3Click);
        menu->insertMenu(at, exportMenu);
        // A right-click focuses its grid first, so dayGridFocused picks the right table for the
        // export commands.
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid] { focusGrid(grid); });
    };
    popupCommands(popDay, gridDay, true);
    popupCommands(popTodo, gridNonday, false);
}

// --- printing and export -------------------------------------------------------------------

void TfrmMain::Print1Click(bool preview) {
    // The whole store goes through the task filter together with the to-do table, and the flag
    // chooses between preview and print.
    output_->Print1Click(book_->store(), book_->todo(), taskFilter(),
                         preview ? TaskOutput::Output::Preview : TaskOutput::Output::Print);
}

void TfrmMain::Print3Click() {
    // The day's date label text is passed along with the day table.
    output_->Print3Click(book_->day(), fromQt(lblDate->text()));
}

void TfrmMain::Print2Click() {
    output_->Print2Click(book_->todo());
}

void TfrmMain::HTMLFormat3Click() {
    output_->HTMLFormat3Click(book_->store(), taskFilter());
}

void TfrmMain::CommaDelimitedFormat1Click() {
    output_->CommaDelimitedFormat1Click(book_->store(), taskFilter());
}

void TfrmMain::HTMLFormat4Click() {
    output_->HTMLFormat4Click(book_->todo());
}

void TfrmMain::CommaDelimitedFormat2Click() {
    output_->CommaDelimitedFormat2Click(book_->todo());
}

bool TfrmMain::dayGridFocused() const {
    // Focus anywhere else, or nowhere, counts as the to-do grid.
    return focusedGrid() == gridDay;
}

void TfrmMain::HTMLFormat1Click() {
    output_->HTMLFormat1Click(dayGridFocused() ? book_->day() : book_->todo());
}

void TfrmMain::CSVFormat1Click() {
    output_->CSVFormat1Click(dayGridFocused() ? book_->day() : book_->todo());
}

// --- calendar files ---------------------------------------------------------------------------

std::string TfrmMain::calendarFileText(const std::vector<Task>& dateTasks,
                                       const std::vector<Task>& todoTasks) const {
    // The export uses the system time zone, the alarm lead time in minutes from the options and
    // the current time.
    const CalendarExportOptions how{systemZoneName(), options_->alarmMinutes, env_.clock.now()};
    return calendarText(dateTasks, todoTasks, how, env_.formats);
}

void TfrmMain::ICalendarFile1Click() {
    // Several files come in together: one preview of all of them and one addition to the book.
    const QStringList chosen =
        dialogs().openFileNames(this, QStringLiteral("Import iCalendar File"), QString(),
                                QStringLiteral("iCalendar files (*.ics);;All files (*.*)"));
    // An empty choice means the dialog was cancelled, and nothing happens.
    if (chosen.isEmpty())
        return;
    std::vector<std::string> paths;
    for (const QString& path : chosen)
        paths.push_back(fromQt(path));
    // A null result stops the import before any preview is shown.
    const std::unique_ptr<CalendarImport> imported =
        TfrmImportCalendar::readFiles(paths, systemZoneName(), env_.formats, this);
    if (!imported)
        return;
    TfrmImportCalendar dlg(*imported, env_.formats, env_.clock, this);
    if (dialogs().execModal(dlg) != QDialog::Accepted)
        return;
    // Known categories come from the category file, or an empty list when it can't be read. The
    // import may then add new ones.
    std::vector<std::string> known =
        readCategoryFile(dataFile(kCategoryFile)).value_or(std::vector<std::string>{});
    const TfrmImportCalendar::Outcome out = dlg.importInto(filteredBook(), known);
    if (out.cancelled)
        return;
    // The filter list is updated only when new categories arrived and the filter form exists.
    if (!out.newCategories.empty() && frmFilter_) {
        known.insert(known.end(), out.newCategories.begin(), out.newCategories.end());
        frmFilter_->UpdateFilterList(known, {});
    }
    showChange(out.change);
    // The summary includes the count of entries skipped while reading.
    infoBox(TfrmImportCalendar::outcomeText(out, imported->summary().skipped));
}

void TfrmMain::saveCalendarFile(const std::string& text) {
    // A cancelled save dialog gives no path, and nothing is written.
    if (const std::optional<std::string> path = svICS_->execute(this))
        writeCalendarFile(*path, text);
}

void TfrmMain::ICalendarFormat1Click() {
    // Only tasks in the chosen range that pass the filter are exported, with an empty to-do list.
    if (output_->showRangeDialog(RangeMode::Export, taskFilter()) != QDialog::Accepted)
        return;
    saveCalendarFile(
        calendarFileText(rangeTasks(book_->store(), output_->rangeDialog().range(), taskFilter()), {}));
}

void TfrmMain::ICalendarFormat2Click() {
    // All to-do tasks are exported, with no range and no date tasks.
    saveCalendarFile(calendarFileText({}, todoTableTasks(book_->todo())));
}

void TfrmMain::ICalendarFormat3Click() {
    // With the day grid focused, the tasks of the selected day are exported; otherwise all to-do
    // tasks.
    if (dayGridFocused())
        saveCalendarFile(calendarFileText(dayTableTasks(book_->day(), selectedDate_), {}));
    else
        saveCalendarFile(calendarFileText({}, todoTableTasks(book_->todo())));
}

// --- the web calendar, the twelve-month calendar and the charts -------------------------------

void TfrmMain::PublishCalendarasWebPage1Click() {
    TfrmWebCal dlg(env_.settings, book_->store(), taskFilter(), gridHoliday, env_.formats, env_.clock,
                   selectedDate_, options_->weekStartsSunday, this);
    // The dialog receives the selected date and the week-start option, and its title takes the
    // date label's font.
    dlg.lblTitle->setFont(lblDate->font());
    dialogs().execModal(dlg);
}

void TfrmMain::N12monthcalendar1Click() {
    yearHolidays_ = HolidayLookup(); // the holiday list may have changed since the last opening
    TfrmYear dlg(*this, env_.settings, env_.clock, selectedDate_, this);
    dialogs().execModal(dlg);
}

void TfrmMain::Charts1Click() {
    TfrmChart dlg(env_.settings, book_->store(), taskFilter(), env_.formats, env_.clock, *options_,
                  *rangeChoice_, this);
    dialogs().execModal(dlg);
}

CellPaint TfrmMain::dayPaint(const DayCellFacts& facts) const {
    const DayCellColours c = dayCellColours(facts, *options_);
    // Palette roles map to this window's palette. A stored colour is unpacked with red in the low
    // byte, green in the next and blue in the third, so 0x00FF8000 gives red 0, green 128 and blue
    // 255.
    auto toColour = [this](const CellColour& colour) {
        switch (colour.role) {
        case CellColour::Role::WindowText:
            return palette().color(QPalette::WindowText);
        case CellColour::Role::ButtonFace:
            return palette().color(QPalette::Button);
        case CellColour::Role::Highlight:
            return palette().color(QPalette::Highlight);
        case CellColour::Role::HighlightText:
            return palette().color(QPalette::HighlightedText);
        case CellColour::Role::Stored:
            break;
        }
        return QColor(static_cast<int>(colour.value & 0xFF), static_cast<int>((colour.value >> 8) & 0xFF),
                      static_cast<int>((colour.value >> 16) & 0xFF));
    };
    return CellPaint{toColour(c.text), toColour(c.background)};
}

CellPaint TfrmMain::yearDayPaint(int date, bool highlighted) const {
    // The year view's lookup covers the whole calendar year of the date, January through twelve
    // months, and is rebuilt when a date falls outside it.
    if (!yearHolidays_.covers(date))
        yearHolidays_ = HolidayLookup(gridHoliday, dateOfSerial(date).year(), 1, 12, env_.formats);
    DayCellFacts facts;
    facts.today = date == env_.clock.today();
    facts.selected = highlighted;
    // In the twelve-month view every day is painted as if in the current calendar.
    facts.currentCalendar = true;
    facts.holiday = yearHolidays_.isHoliday(date);
    facts.taskColour = dayTaskColour(book_->store(), date, *options_, taskFilter());
    return dayPaint(facts);
}

std::optional<QColor> TfrmMain::yearMonthBackground(int year, int month) const {
    const QDate today = dateOfSerial(env_.clock.today());
    // Only the month holding today gets the configured background, and only when monthColor is
    // set. Every other month gets nullopt.
    if (options_->monthColor && today.year() == year && today.month() == month)
        return toQColor(options_->monthBackground);
    return std::nullopt;
}

QString TfrmMain::yearSelectDate(int date) {
    // The date is selected in the current calendar, or in calendar 1 when none is current. The
    // result is whatever the status bar shows right after that selection.
    pnlCalendars->select(pnlCalendars->current() >= 0 ? pnlCalendars->current() : 1, dateOfSerial(date));
    return statusBar()->currentMessage();
}

void TfrmMain::yearShowFilter() {
    btFilterClick();
}

bool TfrmMain::yearFilterActive() const {
    return taskFilter().active();
}

bool TfrmMain::yearWeekStartsSunday() const {
    return options_->weekStartsSunday;
}

QFont TfrmMain::yearCalendarFont() const {
    return toQFont(options_->calendarFont);
}

} // namespace orvella
