/*
 * Exercises the main window's printing, exporting and calendar importing, and the print and export
 * paths of the completed-task and holiday dialogs. The fixture stores two tasks, kMay11 not done
 * and kMay12 done, plus one to-do item, with the clock at midday on kMay12 so that day is today.
 * Each test calls create() first, queues answers for the forms and file pickers a command will
 * open, triggers a named action, then checks the written file, the recorded form names or the
 * prompts. Printed output goes to a PDF whose text is extracted with pdftotext.
 */
#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "organise/HolidayRules.h"
#include "organise/TfrmHoliday.h"
#include "output/CalendarImport.h"
#include "output/CalendarZone.h"
#include "output/TfrmPrint.h"
#include "output/TfrmYear.h"
#include "platform/QtDates.h"
#include "settings/OptionConversions.h"
#include "tasks/TfrmComplete.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/Surroundings.h"
#include "tests/support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace orvella {
namespace {

using test::ScriptedDialogs;
using test::ScriptedPrompter;
using test::TempFolder;

// Date serials: kMay12 is the next day and the clock's today.
const int kMay11 = encodeDate(2026, 5, 11);
const int kMay12 = kMay11 + 1;

// Store keys combine date and sequence, so the two rows' keys differ although both use 101.
std::string storeText() {
    Table t = newStoreTable();
    auto add = [&t](int date, int seq, const char* time, const char* what, const char* done) {
        const int r = t.appendRow();
        t.setCell(StoreCol::Key, r, makeStoreKey(date, seq));
        t.setCell(StoreCol::Time, r, time);
        t.setCell(StoreCol::Category, r, "Work");
        t.setCell(StoreCol::What, r, what);
        t.setCell(StoreCol::Done, r, done);
        t.setCell(StoreCol::Alarm, r, "No");
    };
    // The comma and quotes exercise CSV quoting: the export writes this description inside quotes
    // with each inner quote doubled.
    add(kMay11, 101, "8:00 AM", "Report, \"final\"", "No");
    add(kMay12, 101, "9:00 AM", "Dentist", "Yes");
    return formatGrid(t);
}

// Fills the first data row of a fresh to-do table directly, without appendRow.
std::string todoText() {
    Table t = newTodoTable();
    t.setCell(TodoCol::Category, 1, "Home");
    t.setCell(TodoCol::What, 1, "Milk");
    t.setCell(TodoCol::Done, 1, "No");
    return formatGrid(t);
}

// Runs pdftotext -layout with output to stdout and reads it through popen in 4096-byte chunks
// until fread returns 0. If popen fails the result is empty, so every text search on it in the
// calling test fails.
std::string pdfText(const std::string& pdf) {
    std::string text;
    if (FILE* p = popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t n = fread(buffer, 1, sizeof buffer, p))
            text.append(buffer, n);
        pclose(p);
    }
    return text;
}

class MainOutputTest : public ::testing::Test, protected test::Surroundings {
protected:
    MainOutputTest() : Surroundings(kMay12 + 0.5) {
        data.write(kStoreFile, storeText());
        data.write(kTodoFile, todoText());
    }

    // The window is built from MainWindowParts over the fixture's folder, settings, formats and
    // clock, keeping its state in the file "state". It keeps a pointer to the filter all.
    // TfrmComplete is found as a child because the completed-task test works on it.
    void create() {
        parts = std::make_unique<test::MainWindowParts>(data.path(), settings, formats, clock);
        w = parts->newMainWindow(
            TfrmMain::Environment{data.path(), settings, clock, formats, data.file("state")});
        ASSERT_TRUE(w->created());
        w->setTaskFilter(&all);
        complete = w->findChild<TfrmComplete*>();
        ASSERT_NE(complete, nullptr);
        w->show();
    }

    // Throws rather than returning null, so a missing action fails the test by name instead of
    // crashing.
    QAction& action(QObject& owner, const char* name) {
        auto* a = owner.findChild<QAction*>(QString::fromLatin1(name));
        if (!a)
            throw std::runtime_error(std::string("no action ") + name);
        return *a;
    }
    QTableView& grid(const char* name) { return *w->findChild<QTableView*>(QString::fromLatin1(name)); }

    // Queues the answer for the range form: set the range, click OK, and return the form's own
    // result.
    void answerRange(const PrintRange& range) {
        dialogs.answerModal([range](QDialog& d) {
            auto& form = dynamic_cast<TfrmPrint&>(d);
            form.setRange(range);
            form.findChild<QPushButton*>(QStringLiteral("btOK"))->click();
            return form.result();
        });
    }
    // Queues the answer for the standard print dialog: point its printer at a PDF file and accept,
    // so printing writes that file.
    void answerPrintToPdf(const std::string& path) {
        dialogs.answerModal([path](QDialog& d) {
            QPrinter* printer = dynamic_cast<QPrintDialog&>(d).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QString::fromStdString(path));
            return static_cast<int>(QDialog::Accepted);
        });
    }

    // Members are destroyed in reverse order, so w goes before parts, dialogs, prompts and the
    // filter it points to.
    AllTasksVisible all;
    ScriptedPrompter prompts;
    ScriptedDialogs dialogs;
    std::unique_ptr<test::MainWindowParts> parts;
    std::unique_ptr<TfrmMain> w;
    TfrmComplete* complete = nullptr;
};

// Each command is looked up among its owner's own actions by object name, its caption, shortcut
// and hint are checked, and then it is triggered. The first form it shows is compared by name. A
// Case with empty keys expects no shortcut, and a null hint skips the tooltip check.
TEST_F(MainOutputTest, EveryCommandHasItsCaptionKeysAndHintAndReachesItsDialog) {
    create();
    struct Case {
        const char* owner; // the menu or toolbar holding it
        const char* name;
        const char* caption;
        QKeySequence keys;
        const char* hint;      // the toolbar hint, or null
        const char* firstForm; // the first modal form the command shows
    } cases[] = {
        {"File1", "Print1", "&Print", {}, nullptr, "frmPrint"},
        {"File1", "PrintPreview1", "Print Pre&view", {}, nullptr, "frmPrint"},
        {"DailyTasks1", "HTMLFormat3", "HTML Format", {}, nullptr, "frmPrint"},
        {"DailyTasks1", "CommaDelimitedFormat1", "Comma-Delimited Format", {}, nullptr, "frmPrint"},
        {"DailyTasks1", "ICalendarFormat1", "iCalendar Format", {}, nullptr, "frmPrint"},
        {"File1", "Charts1", "Charts", {}, nullptr, "frmChart"},
        {"File1", "PublishCalendarasWebPage1", "Publish Calendar as Web Page", {}, nullptr, "frmWebCal"},
        {"File1", "N12monthcalendar1", "12 - month calendar", QKeySequence(QStringLiteral("Ctrl+Shift+C")),
         nullptr, "frmYear"},
        {"ToolBar1", "tbPrint", "Print", {}, "Print", "frmPrint"},
        {"ToolBar1", "tbWebCal", "Web page", {}, "Publish calendar as web page", "frmWebCal"},
        {"ToolBar1", "tbYear", "12 months", {}, "12-month calendar", "frmYear"},
        {"ToolBar1", "tbCharts", "Charts", {}, "Charts", "frmChart"},
        {"tbDay", "tbPrint1", "Print", {}, "Print date tasks", "PrintDialog1"},
        {"tbTodo", "tbPrint2", "Print", {}, "Print tasks", "PrintDialog1"},
        {"popDay", "Print3", "Print", {}, nullptr, "PrintDialog1"},
        {"popTodo", "Print2", "Print", {}, nullptr, "PrintDialog1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* owner = w->findChild<QWidget*>(QString::fromLatin1(c.owner));
        ASSERT_NE(owner, nullptr);
        QAction* found = nullptr;
        for (QAction* entry : owner->actions())
            if (entry->objectName() == QString::fromLatin1(c.name))
                found = entry;
        ASSERT_NE(found, nullptr);
        QAction& a = *found;
        EXPECT_EQ(a.text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(a.shortcut(), c.keys);
        if (c.hint) {
            EXPECT_EQ(a.toolTip(), QString::fromUtf8(c.hint));
        }
        // Forms accumulate across cases, so the new one sits at the count taken before the
        // trigger.
        const qsizetype before = dialogs.modalForms().size();
        if (QString::fromLatin1(c.firstForm) == QStringLiteral("PrintDialog1"))
            dialogs.answerFont(QFont(QStringLiteral("Arial"), 10)); // the day and to-do prints ask first
        a.trigger();                                                // the form is answered with a cancel
        ASSERT_GT(dialogs.modalForms().size(), before);
        EXPECT_EQ(dialogs.modalForms().at(before), QString::fromLatin1(c.firstForm));
    }
    // The import and export menus hold their entries in this order.
    QStringList daily, todo;
    for (QAction* a : w->findChild<QMenu*>(QStringLiteral("DailyTasks1"))->actions())
        daily << a->text();
    for (QAction* a : w->findChild<QMenu*>(QStringLiteral("Todotasks1"))->actions())
        todo << a->text();
    // The two export menus differ in one caption: "Comma-Delimited" against "Comma Delimited".
    EXPECT_EQ(daily, (QStringList{QStringLiteral("HTML Format"), QStringLiteral("Comma-Delimited Format"),
                                  QStringLiteral("iCalendar Format")}));
    EXPECT_EQ(todo, (QStringList{QStringLiteral("HTML Format"), QStringLiteral("Comma Delimited Format"),
                                 QStringLiteral("iCalendar Format")}));
    EXPECT_EQ(action(*w, "ICalendarFile1").text(), QStringLiteral("iCalendar file…"));
    // No message box appeared during any of the commands.
    EXPECT_TRUE(prompts.log().empty());
}

TEST_F(MainOutputTest, ExportDailyTasksAsCommaDelimitedThroughTheRangeDialog) {
    create();
    // The range starts and ends on kMay11, so only that day's task is written and the kMay12 task
    // is left out. The CSV has a header row and CRLF line ends.
    answerRange({true, kMay11, kMay11, true});
    dialogs.answerFileName(QString::fromStdString(data.file("out.csv")));
    action(*w, "CommaDelimitedFormat1").trigger();
    EXPECT_EQ(
        data.read("out.csv"),
        "Date,Time,Category,What,Done,Alarm\r\n5/11/2026,8:00 AM,Work,\"Report, \"\"final\"\"\",No,No\r\n");
    // The range form is the only modal form; the file name comes from the queued file answer.
    EXPECT_EQ(dialogs.modalForms(), QStringList{QStringLiteral("frmPrint")});
}

TEST_F(MainOutputTest, ExportToDoListAsICalendarAndTheFocusedGridFromItsPopup) {
    create();
    dialogs.answerFileName(QString::fromStdString(data.file("todo.ics")));
    // The to-do export writes VTODO entries holding the item, and no VEVENT for this list.
    action(*w, "ICalendarFormat2").trigger();
    const std::string ics = data.read("todo.ics");
    EXPECT_NE(ics.find("BEGIN:VTODO"), std::string::npos);
    EXPECT_NE(ics.find("SUMMARY:Milk"), std::string::npos);
    EXPECT_EQ(ics.find("BEGIN:VEVENT"), std::string::npos);

    // The day grid's pop-up opens on the focused day grid: today's task, not the to-do list.
    QTableView& day = grid("gridDay");
    QApplication::setActiveWindow(w.get());
    // Emitting the signal opens the day grid's pop-up as a right-click would. It is hidden at once
    // so it does not hold input, and its Export2 submenu then exports the day grid: today's
    // Dentist task under the grid's own column headings, such as "Done?".
    emit day.customContextMenuRequested(QPoint(5, 5));
    w->findChild<QMenu*>(QStringLiteral("popDay"))->hide();
    dialogs.answerFileName(QString::fromStdString(data.file("day.csv")));
    action(*w->findChild<QMenu*>(QStringLiteral("Export2")), "CSVFormat1").trigger();
    EXPECT_EQ(data.read("day.csv"), "Time,Category,What,Done?,Alarm?\r\n9:00 AM,Work,Dentist,Yes,No\r\n");

    QTableView& todoGrid = grid("gridNonday");
    // The to-do grid's pop-up does the same for the to-do list, through Export3.
    emit todoGrid.customContextMenuRequested(QPoint(5, 5));
    w->findChild<QMenu*>(QStringLiteral("popTodo"))->hide();
    dialogs.answerFileName(QString::fromStdString(data.file("todo.htm")));
    action(*w->findChild<QMenu*>(QStringLiteral("Export3")), "HTMLFormat1").trigger();
    EXPECT_NE(data.read("todo.htm").find("<td>Milk</td>"), std::string::npos);
}

TEST_F(MainOutputTest, FilePrintWritesTheRangeAndTheToDoListToPdf) {
    create();
    const std::string pdf = data.file("tasks.pdf");
    // With both days in range, the PDF holds the title, the to-do note, both lists' tasks and a
    // one-page footer.
    answerRange({true, kMay11, kMay12, true});
    answerPrintToPdf(pdf);
    action(*w, "Print1").trigger();
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Tasks"), std::string::npos) << text;
    EXPECT_NE(text.find("including the To-do list"), std::string::npos) << text;
    EXPECT_NE(text.find("Dentist"), std::string::npos);
    EXPECT_NE(text.find("Milk"), std::string::npos);
    EXPECT_NE(text.find("Page 1/1"), std::string::npos);
}

TEST_F(MainOutputTest, TheCompletedWindowPrintsAndExportsItsList) {
    create();
    // A record completed on kMay12, a quarter day in, is added straight to the completed grid
    // without going through the main window.
    CompletionRecord record;
    record.completed = kMay12;
    record.time = kMay12 + 0.25;
    record.origin = "5/11/2026";
    record.category = "Work";
    record.what = "Filed the report";
    complete->AddToCompleteGrid(record);
    QMenu* file = complete->findChild<QMenu*>(QStringLiteral("File1"));
    ASSERT_NE(file, nullptr);
    QStringList entries;
    for (QAction* a : file->actions())
        entries << a->text();
    // Print and Export lead the completed window's File menu.
    EXPECT_EQ(entries.mid(0, 2), (QStringList{QStringLiteral("Print"), QStringLiteral("Export")}));

    dialogs.answerFileName(QString::fromStdString(data.file("done.txt")));
    action(*complete, "CommaDelimited1").trigger();
    EXPECT_NE(data.read("done.txt").find("Filed the report"), std::string::npos);
    dialogs.answerFileName(QString::fromStdString(data.file("done.htm")));
    action(*complete, "HTMLFormat1").trigger();
    EXPECT_NE(data.read("done.htm").find("<td>Filed the report</td>"), std::string::npos);

    const std::string pdf = data.file("done.pdf");
    answerPrintToPdf(pdf);
    action(*complete, "Print1").trigger();
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Completed Tasks"), std::string::npos) << text;
    EXPECT_NE(text.find("Filed the report"), std::string::npos) << text;
    // Unlike the main print, this print carries no page footer.
    EXPECT_EQ(text.find("Page"), std::string::npos);
}

TEST_F(MainOutputTest, ImportingACalendarFileAddsItsTasksAndSavesThem) {
    create();
    // Both the file picker answer and the preview answer are queued; accepting frmImportCalendar
    // carries out the import.
    dialogs.answerFileNames({QString::fromUtf8(ORVELLA_FIXTURES) + QStringLiteral("/ics/text.ics")});
    dialogs.answerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmImportCalendar"));
        return static_cast<int>(QDialog::Accepted);
    });
    const int before = w->book().store().rowCount();
    action(*w, "ICalendarFile1").trigger();
    const int added = w->book().store().rowCount() - before;
    EXPECT_GT(added, 0);
    // The import also fills the to-do list, putting its item in row 2 after Milk.
    EXPECT_EQ(w->book().todo().cell(TodoCol::What, 2), "Renew passport");
    // Both files hold the import at once.
    Table store, todo;
    // Reloading both files from disk shows the import was saved, not only held in memory.
    loadGrid(store, data.file(kStoreFile));
    loadGrid(todo, data.file(kTodoFile));
    EXPECT_EQ(store, w->book().store());
    EXPECT_EQ(todo, w->book().todo());
    const std::vector<std::string> infos = prompts.texts(BoxKind::Information);
    ASSERT_EQ(infos.size(), 1u);
    // rfind(..., 0) == 0 checks that the message starts with the count.
    EXPECT_EQ(infos[0].rfind(std::to_string(added + 2) + " tasks were imported.", 0), 0u) << infos[0];

    // The same file again adds nothing.
    dialogs.answerFileNames({QString::fromUtf8(ORVELLA_FIXTURES) + QStringLiteral("/ics/text.ics")});
    // Importing the same file again, answered the same way, leaves the store's growth unchanged.
    dialogs.answerModal([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
    action(*w, "ICalendarFile1").trigger();
    EXPECT_EQ(w->book().store().rowCount() - before, added);
}

TEST_F(MainOutputTest, TheHolidayDialogPrintsItsListThroughTheWindow) {
    Table holidays = newHolidayTable();
    holidays.setCell(HolCol::Name, 1, "Christmas");
    holidays.setCell(HolCol::MonthNo, 1, "12");
    holidays.setCell(HolCol::Month, 1, "December");
    holidays.setCell(HolCol::Rule, 1, "25");
    saveHolidayFile(holidays, data.path());
    create();
    const std::string pdf = data.file("holidays.pdf");
    dialogs.answerModal([](QDialog& d) {
        auto& dialog = dynamic_cast<TfrmHoliday&>(d);
        EXPECT_TRUE(dialog.btPrint->isEnabled());
        dialog.btPrint->click(); // the print dialog is the next form
        dialog.btCloseClick();
        return dialog.result();
    });
    answerPrintToPdf(pdf);
    action(*w, "Holidays1").trigger();
    EXPECT_EQ(dialogs.modalForms(),
              (QStringList{QStringLiteral("frmHoliday"), QStringLiteral("PrintDialog1")}));
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Holidays"), std::string::npos) << text;
    EXPECT_NE(text.find("Christmas"), std::string::npos) << text;
    EXPECT_NE(text.find("December"), std::string::npos) << text;
}

// Counts the non-empty rows from row 1 on, so row 0 and blank rows do not change the count.
int filledRows(const Table& table) {
    int rows = 0;
    for (int r = 1; r < table.rowCount(); ++r)
        rows += !table.isRowEmpty(r);
    return rows;
}

TEST_F(MainOutputTest, SeveralCalendarFilesComeInThroughOnePreviewAndOneAddition) {
    create();
    const QString fixtures = QString::fromUtf8(ORVELLA_FIXTURES) + QStringLiteral("/ics/");
    const QStringList files{fixtures + QStringLiteral("text.ics"), fixtures + QStringLiteral("repeats.ics")};
    int timed = 0;
    // Each file is parsed alone with the system zone to sum its timed events, the total the
    // combined preview must show.
    for (const QString& file : files) {
        CalendarImport alone(systemZoneName(), formats);
        ASSERT_TRUE(alone.readFile(file.toStdString()));
        timed += alone.summary().timedEvents;
    }
    ASSERT_GT(timed, 0);

    // Cancelling the file dialog shows nothing.
    dialogs.answerFileNames({});
    action(*w, "ICalendarFile1").trigger();
    EXPECT_TRUE(dialogs.modalForms().isEmpty());

    QString title, timedShown;
    dialogs.answerFileNames(files);
    dialogs.answerModal([&](QDialog& d) {
        title = d.findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
        timedShown = d.findChild<QLabel*>(QStringLiteral("lblTimed"))->text();
        return static_cast<int>(QDialog::Accepted);
    });
    const int storeBefore = filledRows(w->book().store());
    const int todoBefore = filledRows(w->book().todo());
    action(*w, "ICalendarFile1").trigger();
    EXPECT_EQ(dialogs.modalForms(), QStringList{QStringLiteral("frmImportCalendar")});
    EXPECT_EQ(title, QStringLiteral("The 2 calendar files hold together"));
    EXPECT_EQ(timedShown, QString::number(timed));
    // Added tasks are counted over both lists. The check only bounds them below by half the timed
    // events, and the message must start with that same count.
    const int added = filledRows(w->book().store()) - storeBefore + filledRows(w->book().todo()) - todoBefore;
    EXPECT_GT(added, timed / 2);
    const std::vector<std::string> infos = prompts.texts(BoxKind::Information);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].rfind(std::to_string(added) + " tasks were imported.", 0), 0u) << infos[0];
    Table store, todo;
    loadGrid(store, data.file(kStoreFile));
    loadGrid(todo, data.file(kTodoFile));
    EXPECT_EQ(store, w->book().store());
    EXPECT_EQ(todo, w->book().todo());

    // Both again add nothing; a broken file among them stops the import before the preview.
    dialogs.answerFileNames(files);
    dialogs.answerModal([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
    action(*w, "ICalendarFile1").trigger();
    EXPECT_EQ(filledRows(w->book().store()) + filledRows(w->book().todo()) - storeBefore - todoBefore, added);
    dialogs.answerFileNames({files[0], fixtures + QStringLiteral("broken.ics")});
    action(*w, "ICalendarFile1").trigger();
    EXPECT_EQ(dialogs.modalForms().size(), 2);
    const std::vector<std::string> errors = prompts.texts(BoxKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.ics"), std::string::npos) << errors[0];
    EXPECT_EQ(filledRows(w->book().store()) + filledRows(w->book().todo()) - storeBefore - todoBefore, added);
}

TEST_F(MainOutputTest, TheYearViewsHostColoursTaskDaysAndFollowsItsDates) {
    OptionValues options;
    options.doneColor = true;
    options.notDoneColor = true;
    // notDone is {text, background} in 0x00BBGGRR, so the background 0x0000FF reads back as
    // QColor(0xFF, 0, 0).
    options.notDone = {0x000000, 0x0000FF};
    create();
    // The options go into parts->values() after create(), and yearDayPaint reads them from there.
    // kMay11 holds a not-done task and is red. Three days later holds no task and gets the Button
    // palette colour. kMay12 is today and is painted green although its task is done.
    parts->values() = options;
    const CellPaint withTask = w->yearDayPaint(kMay11, false);
    const CellPaint withoutTask = w->yearDayPaint(kMay11 + 3, false);
    EXPECT_EQ(withTask.background, QColor(0xFF, 0, 0));
    EXPECT_EQ(withoutTask.background, w->palette().color(QPalette::Button));
    EXPECT_EQ(w->yearDayPaint(kMay12, false).background, QColor(Qt::green)); // today

    // yearSelectDate moves the main window's selected date twenty days on and returns a status
    // text, leaving no task filter active.
    const QString status = w->yearSelectDate(kMay11 + 20);
    EXPECT_EQ(w->selectedDate(), kMay11 + 20);
    EXPECT_FALSE(status.isEmpty());
    EXPECT_FALSE(w->yearFilterActive());
}

} // namespace
} // namespace orvella
