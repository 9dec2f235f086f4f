// The main window's holidays, abbreviations and password list.
#include "app/CalendarPanel.h"
#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/ProgramInfo.h"
#include "organise/Abbreviations.h"
#include "organise/HolidayRules.h"
#include "organise/TfrmAbbreviation.h"
#include "organise/TfrmHoliday.h"
#include "platform/QtDates.h"
#include "safety/TfrmPasswords.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/StoreBuilder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orvella {
namespace {

using test::ScriptedDialogs;

// Holiday colours go into the options as {text, background}; the colour test recognises a holiday
// cell by reading back QColor(255, 255, 0).
constexpr Colour kHolidayBackground = 0x00FFFF; // yellow, as 0x00BBGGRR
constexpr Colour kHolidayText = 0x0000FF;       // red

// The window is not built here, so each test can write its holiday or abbreviation file first and
// then call create(). The store holds one task on the clock's today, and the to-do file holds an
// empty table.
class MainOrganiseTest : public test::MainWindowFixture {
protected:
    // 1 December of the build's year, 10:00.
    MainOrganiseTest() : MainWindowFixture(serialOfDate(buildYear(), 12, 1) + 10.0 / 24) {
        options.holidayColor = true;
        options.holiday = {kHolidayText, kHolidayBackground};
        data.write(kStoreFile, formatGrid(test::storeOfTasks({{clock.today(), "call the bank"}})));
        data.write(kTodoFile, formatGrid(newTodoTable()));
    }

    // The cast drops the time-of-day fraction before the year is taken.
    static int buildYear() { return yearOf(static_cast<int>(buildDate())); }
    static int serialOfDate(int y, int m, int d) { return serialOf(QDate(y, m, d)); }
    static int yearOf(int serial) { return dateOfSerial(serial).year(); }

    // The test's options replace the live options once the window exists.
    std::unique_ptr<TfrmMain> create() {
        auto w = newMainWindow();
        liveOptions() = options;
        return w;
    }

    // Each row gives one string per holiday column in HolCol order: name, month number, month
    // name, rule. setRowCount(1) leaves only row 0 before the rows are appended, and the table is
    // saved into the data folder.
    void writeHolidays(const std::vector<std::array<const char*, 4>>& rows) {
        Table t = newHolidayTable();
        t.setRowCount(1);
        for (const auto& row : rows) {
            const int r = t.appendRow();
            for (int c = 0; c < HolCol::Count; ++c)
                t.setCell(c, r, row[static_cast<std::size_t>(c)]);
        }
        saveHolidayFile(t, data.path());
    }

    // A one-entry abbreviation list, with the code in column 0 and the expansion in column 1.
    void writeAbbreviation(const char* code, const char* text) {
        Table t = newAbbreviationTable();
        t.setRowCount(1);
        const int r = t.appendRow();
        t.setCell(0, r, code);
        t.setCell(1, r, text);
        saveAbbreviationFile(t, data.path());
    }

    OptionValues options;
    // Records the object names of the modal dialogs shown (modalForms) and answers them with
    // handlers queued by answerModal, taken in order.
    ScriptedDialogs dialogs;
};

// The background painted in the middle of the left edge of `date`'s day cell in `calendar`.
QColor cellBackground(MonthCalendar& calendar, const QDate& date) {
    auto* view = calendar.grid()->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!view)
        return {};
    // The repaint and event processing make the grab reflect the current holiday list.
    calendar.grid()->repaintCells();
    QApplication::processEvents();
    const QImage image = view->viewport()->grab().toImage();
    const QAbstractItemModel* model = view->model();
    QModelIndex found;
    for (int row = 1; row < model->rowCount(); ++row)
        for (int col = 0; col < model->columnCount(); ++col) {
            const QModelIndex index = model->index(row, col);
            // The day number of the shown month; a neighbouring month's same number sits in the
            // first row for late days and in the last rows for early ones.
            const bool sameHalf = (row <= 3) == (date.day() <= 15);
            if (model->data(index).toInt() == date.day() && sameHalf && !found.isValid())
                found = index;
        }
    if (!found.isValid())
        return {};
    const QRect rect = view->visualRect(found);
    return image.pixelColor(rect.left() + 2, rect.center().y());
}

// Each of the five actions opens a modal form recorded by name. The toolbar button and the menu
// entry for holidays open the same form, as do both password entries.
TEST_F(MainOrganiseTest, MenuCommandsOpenTheirDialogs) {
    auto w = create();
    ASSERT_TRUE(w->created());
    w->show();

    for (const char* name : {"Holidays1", "tbHolidays", "Abbreviations1", "Passwordlist1", "Passwordlist2"}) {
        SCOPED_TRACE(name);
        auto* action = w->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr);
        action->trigger();
    }
    EXPECT_EQ(dialogs.modalForms(),
              (QStringList{QStringLiteral("frmHoliday"), QStringLiteral("frmHoliday"),
                           QStringLiteral("frmAbbreviation"), QStringLiteral("frmPasswords"),
                           QStringLiteral("frmPasswords")}));
    EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("Holidays1"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_H));

    // The tray menu: "Password list" after "Calendar" and "Daily alarms", before the first
    // separator.
    auto* tray = w->findChild<QMenu*>(QStringLiteral("popTray"));
    ASSERT_NE(tray, nullptr);
    QStringList captions;
    for (QAction* a : tray->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions.join(QLatin1Char('|')),
              QStringLiteral("Calendar|Daily alarms|Password list|-|Mute chimes?|-|Exit Orvella"));
}

// Thanksgiving uses a weekday rule; the other two share one day, to check which name the heading
// uses.
TEST_F(MainOrganiseTest, HolidaysShowInCellColoursAndTheDayHeadingNamesThem) {
    const int year = buildYear();
    writeHolidays({{"Thanksgiving", "11", "November", "Fourth : Thursday"},
                   {"Christmas", "12", "December", "25"},
                   {"Second on Christmas", "12", "December", "25"}});
    auto w = create();
    ASSERT_TRUE(w->created());
    w->resize(1000, 700);
    w->show();
    QApplication::processEvents();

    // The calendars show November to February around 1 December (second calendar current).
    w->calendars().select(1, QDate(year, 12, 1));
    // The rule's day is computed with nthWeekdayOfMonth rather than written out, since it moves
    // from year to year.
    const QDate thanksgiving = QDate(year, 11, nthWeekdayOfMonth(year, 11, 4, 5));
    const QColor yellow(255, 255, 0);
    // Each holiday is paired with its neighbouring day in the calendar showing that month, so the
    // colour is shown to follow the single day.
    struct Case {
        const char* name;
        int calendar;
        QDate date;
        bool holiday;
    };
    for (const Case& c : {Case{"Thanksgiving", 0, thanksgiving, true},
                          Case{"the Wednesday before", 0, thanksgiving.addDays(-1), false},
                          Case{"Christmas", 1, QDate(year, 12, 25), true},
                          Case{"Boxing day", 1, QDate(year, 12, 26), false}}) {
        SCOPED_TRACE(c.name);
        const QColor background = cellBackground(*w->calendars().calendar(c.calendar), c.date);
        ASSERT_TRUE(background.isValid());
        // On failure the colour's name is printed.
        EXPECT_EQ(background == yellow, c.holiday) << background.name().toStdString();
    }

    auto* lblDate = w->findChild<QLabel*>(QStringLiteral("lblDate"));
    ASSERT_NE(lblDate, nullptr);
    // Selecting the holiday in calendar 1 puts its name first in the heading, drawn in the
    // kHolidayText red; the next day drops both.
    w->calendars().select(1, QDate(year, 12, 25));
    // The first of two holidays on one day names it.
    EXPECT_TRUE(lblDate->text().startsWith(QStringLiteral("Christmas "))) << lblDate->text().toStdString();
    EXPECT_EQ(lblDate->palette().color(QPalette::WindowText), QColor(Qt::red));
    w->calendars().select(1, QDate(year, 12, 26));
    EXPECT_FALSE(lblDate->text().contains(QStringLiteral("Christmas")));
    EXPECT_NE(lblDate->palette().color(QPalette::WindowText), QColor(Qt::red));

    // What the holiday dialog changed shows at once: with Christmas deleted, the second
    // holiday of that day names it.
    w->calendars().select(1, QDate(year, 12, 25));
    // Rows count from 1: Thanksgiving is 1, Christmas 2 and Second on Christmas 3. Deleting row 2
    // moves the third up, so straight after the dialog the window's own holiday grid and heading
    // name it.
    dialogs.answerModal([](QDialog& dialog) {
        auto& holidays = static_cast<TfrmHoliday&>(dialog);
        holidays.setCurrentRow(2);
        holidays.btDelClick();
        holidays.btCloseClick(); // writes the list, as every closing does
        return int(QDialog::Accepted);
    });
    w->findChild<QAction*>(QStringLiteral("Holidays1"))->trigger();
    EXPECT_EQ(w->gridHoliday.cell(HolCol::Name, 2), "Second on Christmas");
    EXPECT_TRUE(lblDate->text().startsWith(QStringLiteral("Second on Christmas ")))
        << lblDate->text().toStdString();
}

TEST_F(MainOrganiseTest, AbbreviationsExpandInTheDescriptionBoxAndTheEditDialog) {
    // With "ty" defined, typing "ty and Hi ty, TY xty." expands the code capitalised at the start
    // of the text and in lower case mid-sentence. "TY" and the "ty" inside "xty" stay as typed.
    writeAbbreviation("ty", "thank you");
    auto w = create();
    ASSERT_TRUE(w->created());
    w->show();
    QApplication::processEvents();

    auto* memWhat = w->findChild<QPlainTextEdit*>(QStringLiteral("memWhat"));
    ASSERT_NE(memWhat, nullptr);
    ASSERT_TRUE(memWhat->isVisible());
    memWhat->setFocus();
    memWhat->clear();
    QTest::keyClicks(memWhat, QStringLiteral("ty and Hi ty, TY xty."));
    EXPECT_EQ(memWhat->toPlainText(), QStringLiteral("Thank you and Hi thank you, TY xty."));

    // A code added through Abbreviations expands once the dialog closed.
    memWhat->clear();
    QTest::keyClicks(memWhat, QStringLiteral("brb "));
    EXPECT_EQ(memWhat->toPlainText(), QStringLiteral("brb "));
    // Two handlers are queued in order. The first answers the Abbreviations dialog, whose
    // btAddClick opens the entry editor; the second fills that editor with the new code and text.
    // modalForms then counts both forms.
    dialogs.answerModal([](QDialog& dialog) {
        auto& abbreviations = static_cast<TfrmAbbreviation&>(dialog);
        abbreviations.btAddClick();
        abbreviations.btCloseClick(); // writes the list
        return int(QDialog::Accepted);
    });
    dialogs.answerModal([](QDialog& editor) {
        editor.findChild<QLineEdit*>(QStringLiteral("edCode"))->setText(QStringLiteral("brb"));
        editor.findChild<QLineEdit*>(QStringLiteral("edText"))->setText(QStringLiteral("be right back"));
        return int(QDialog::Accepted);
    });
    w->findChild<QAction*>(QStringLiteral("Abbreviations1"))->trigger();
    EXPECT_EQ(dialogs.modalForms().size(), 2);
    memWhat->clear();
    QTest::keyClicks(memWhat, QStringLiteral("brb "));
    // The new code now expands, capitalised at the start of the text.
    EXPECT_EQ(memWhat->toPlainText(), QStringLiteral("Be right back "));

    // The edit dialog's notes field, and its Abbrev buttons.
    QString typed;
    bool abbrevShown = false;
    // btAddClick(true) opens the task edit dialog. The handler checks that its first Abbrev button
    // shows with caption "A&bbrev", types two codes into memMain separated by a carriage return,
    // and rejects. Each code expands capitalised at the start of its own line.
    dialogs.answerModal([&typed, &abbrevShown](QDialog& dialog) {
        auto* memMain = dialog.findChild<QPlainTextEdit*>(QStringLiteral("memMain"));
        auto* btAbbrev1 = dialog.findChild<QPushButton*>(QStringLiteral("btAbbrev1"));
        abbrevShown = btAbbrev1 && !btAbbrev1->isHidden() && btAbbrev1->text() == QStringLiteral("A&bbrev");
        if (memMain)
            QTest::keyClicks(memMain, QStringLiteral("brb\rty "));
        typed = memMain ? memMain->toPlainText() : QString();
        return int(QDialog::Rejected);
    });
    w->btAddClick(true);
    EXPECT_TRUE(abbrevShown);
    EXPECT_EQ(typed, QStringLiteral("Be right back\nThank you "));
}

} // namespace
} // namespace orvella
