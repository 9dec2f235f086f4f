/*
 * Drives the main window through keys, named actions and the find dialog, then checks which date
 * the calendars select. The fixture's open() writes a store of tasks at day offsets from the
 * clock's today, builds the window, copies the test's options into the live options and focuses
 * the day grid. Every test calls it first, since the helpers read w, gridDay and memWhat. Dates
 * are compared as integer serials, so shown() == today() + 5 means five days after today.
 */
#include "app/CalendarPanel.h"
#include "app/Navigation.h"
#include "app/TfrmFind.h"
#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/ProgramInfo.h"
#include "platform/QtDates.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/StoreBuilder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace orvella {
namespace {

using test::DayTask;
using test::storeOfTasks;

// The main window over a store of tasks on given days after today, shown and focused.
class MainNavigateTest : public test::MainWindowFixture {
protected:
    // The clock stands ten days after the build date at midday, the fraction being the time of
    // day. Both colour options start on, so done and not-done task days both count for the
    // highlighted-task jumps until a test changes liveOptions().
    MainNavigateTest() : MainWindowFixture(buildDate() + 10 + 0.5) {
        options.doneColor = true;
        options.notDoneColor = true;
    }

    // One task: its day as an offset from today, its description, and its done cell as "Yes" or
    // "No".
    struct Row {
        int dayOffset;
        const char* what;
        const char* done;
    };

    // Each row becomes a 9:00 AM Work task. The store and an empty to-do table are written before
    // newMainWindow so they are on disk when the window is built.
    void open(const std::vector<Row>& rows) {
        std::vector<DayTask> tasks;
        for (const Row& row : rows)
            tasks.emplace_back(today() + row.dayOffset, row.what, row.done, "9:00 AM", "Work");
        data.write(kStoreFile, formatGrid(storeOfTasks(tasks)));
        data.write(kTodoFile, formatGrid(newTodoTable()));
        w = newMainWindow();
        liveOptions() = options;
        w->show();
        // The window is made active and the grid focused so QTest key clicks reach the grid;
        // processEvents lets the show and focus events run first.
        QApplication::setActiveWindow(w.get());
        gridDay = w->findChild<QTableView*>(QStringLiteral("gridDay"));
        memWhat = w->findChild<QPlainTextEdit*>(QStringLiteral("memWhat"));
        gridDay->setFocus();
        QApplication::processEvents();
    }

    int today() const { return clock.today(); }
    // The selected calendar date as a serial, so it compares directly with today() plus a day
    // offset.
    int shown() const { return serialOf(w->calendars().selectedDate()); }
    void trigger(const char* action) { w->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
    // One-based, matching the row numbers book().day().cell() takes, where 1 is the first task.
    int selectedDayRow() const { return gridDay->currentIndex().row() + 1; }

    OptionValues options;
    std::unique_ptr<TfrmMain> w;
    QTableView* gridDay = nullptr;
    QPlainTextEdit* memWhat = nullptr;
};

// Tasks at -20 (done), +5 (not done) and +40 (done). From today, Ctrl+N and NextTask1 step to +5,
// then +40, then stay; Ctrl+P and PriorTask1 step back to +5, then to -20.
TEST_F(MainNavigateTest, NextAndPriorHighlightedTaskJumpBetweenColouredDays) {
    open({{-20, "before", "Yes"}, {5, "soon", "No"}, {40, "later", "Yes"}});
    ASSERT_EQ(shown(), today());
    QTest::keyClick(gridDay, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(shown(), today() + 5);
    trigger("NextTask1");
    EXPECT_EQ(shown(), today() + 40);
    trigger("NextTask1"); // after the last highlighted date it stays
    EXPECT_EQ(shown(), today() + 40);
    QTest::keyClick(gridDay, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(shown(), today() + 5);
    trigger("PriorTask1");
    EXPECT_EQ(shown(), today() - 20);
    EXPECT_EQ(w->book().day().cell(DayCol::What, 1), "before");

    liveOptions().doneColor = false; // only not-done days are coloured now
    // From -20, with done days no longer coloured, +5 is the next coloured day and +40 is skipped,
    // so a second jump stays at +5.
    trigger("NextTask1");
    EXPECT_EQ(shown(), today() + 5);
    trigger("NextTask1");
    EXPECT_EQ(shown(), today() + 5);
}

// NextMonth1 then PriorYear1 is one month forward and twelve back, eleven months before today.
// Ctrl+Home returns to today and makes calendar 1 the current one.
TEST_F(MainNavigateTest, MonthYearAndTodayCommands) {
    open({});
    const int start = today();
    trigger("NextMonth1");
    EXPECT_EQ(shown(), addMonths(start, 1));
    trigger("PriorYear1");
    EXPECT_EQ(shown(), addMonths(start, 1 - 12));
    QTest::keyClick(gridDay, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(shown(), start);
    EXPECT_EQ(w->calendars().current(), 1);
}

TEST_F(MainNavigateTest, ArrowKeysMoveTheDateExceptInTheDescriptionBox) {
    open({{0, "first\r\nsecond", "No"}, {0, "other", "No"}});
    const int start = today();
    QTest::keyClick(gridDay, Qt::Key_Right);
    EXPECT_EQ(shown(), start + 1);
    QTest::keyClick(gridDay, Qt::Key_Left);
    EXPECT_EQ(shown(), start);

    // Down inside the grid moves the selection; at the last row it steps a week on.
    gridDay->selectRow(0);
    // Today has two tasks: the first Down only moves the selection from row 1 to row 2, and the
    // second, from the last row, moves the date seven days on.
    QTest::keyClick(gridDay, Qt::Key_Down);
    EXPECT_EQ(shown(), start);
    EXPECT_EQ(selectedDayRow(), 2);
    QTest::keyClick(gridDay, Qt::Key_Down);
    EXPECT_EQ(shown(), start + 7);
    QTest::keyClick(gridDay, Qt::Key_Up); // a day without tasks: its one blank row is both edges
    EXPECT_EQ(shown(), start);

    // With the first task selected, its two-line description shows in memWhat; with the caret at
    // 3, a Left arrow moves the caret to 2 and leaves the date alone.
    gridDay->selectRow(0);
    memWhat->setFocus();
    ASSERT_TRUE(memWhat->isVisible());
    QTextCursor cursor = memWhat->textCursor();
    cursor.setPosition(3);
    memWhat->setTextCursor(cursor);
    QTest::keyClick(memWhat, Qt::Key_Left);
    EXPECT_EQ(shown(), start);
    EXPECT_EQ(memWhat->textCursor().position(), 2);

    // Any key released writes today's long date into the status bar.
    QTest::keyClick(memWhat, Qt::Key_Right);
    EXPECT_TRUE(w->statusBar()->currentMessage().startsWith(QStringLiteral("Today is ")));
}

// Today's task lacks the word, so the first match is at +90. Find Next stays disabled while the
// text box is empty.
TEST_F(MainNavigateTest, FindSelectsATaskMonthsAwayAndResetsAfterTheLast) {
    open({{0, "nothing here", "No"}, {90, "first task", "No"}, {90, "meet the plumber", "No"}});
    QTest::keyClick(gridDay, Qt::Key_F, Qt::ControlModifier);
    TfrmFind* find = w->findDialog();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    EXPECT_FALSE(find->btFindNext->isEnabled());
    find->edFindText->setText(QStringLiteral("plumber"));
    QTest::mouseClick(find->btFindNext, Qt::LeftButton);
    EXPECT_EQ(shown(), today() + 90);
    EXPECT_EQ(w->book().day().cell(DayCol::What, selectedDayRow()), "meet the plumber");

    // A second Find Next after the last match reports the error and leaves the date at +90.
    QTest::mouseClick(find->btFindNext, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(BoxKind::Error),
              std::vector<std::string>{
                  "Could not find \"plumber\" in any calendar task. Search reset to first task date"});
    EXPECT_EQ(shown(), today() + 90);

    // Whole word inside a longer word finds nothing.
    find->edFindText->setText(QStringLiteral("plumb"));
    // With Whole word on, "plumb" inside "plumber" does not match, so a second error is recorded.
    find->cbWholeWord->setChecked(true);
    QTest::mouseClick(find->btFindNext, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(BoxKind::Error).size(), 2u);

    QTest::mouseClick(find->btCancel, Qt::LeftButton);
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(w->taskFind().target(), -1);
}

} // namespace
} // namespace orvella

namespace orvella {
namespace {

// Pictures of the main window with its navigation toolbar and of the find dialog, written
// to ORVELLA_SHOTS when it is set.
TEST_F(MainNavigateTest, Pictures) {
    const QString folder = qEnvironmentVariable("ORVELLA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "ORVELLA_SHOTS not set";
    open({{0, "Call the plumber", "No"}, {3, "Dentist", "Yes"}, {90, "Pay the plumber", "No"}});
    w->resize(1280, 800);
    QApplication::processEvents();
    w->findChild<QAction*>(QStringLiteral("Search1"))->trigger();
    TfrmFind* find = w->findDialog();
    find->edFindText->setText(QStringLiteral("plumber"));
    // Two Find Next clicks advance the search before the grab, so the pictures show a found task.
    QTest::mouseClick(find->btFindNext, Qt::LeftButton);
    QTest::mouseClick(find->btFindNext, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(folder + QStringLiteral("/main-navigation.png")));
    EXPECT_TRUE(find->grab().save(folder + QStringLiteral("/find-dialog.png")));
}

} // namespace
} // namespace orvella

namespace orvella {
namespace {

TEST_F(MainNavigateTest, ResizeMenuMaximisesAndRestores) {
    open({});
    w->resize(900, 700);
    QApplication::processEvents();
    auto* splitTodo = w->findChild<QSplitter*>(QStringLiteral("splitTodo"));
    ASSERT_NE(splitTodo, nullptr);

    // Ctrl+R before any layout has been memorised only reports an error.
    QTest::keyClick(gridDay, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(prompts.texts(BoxKind::Error), std::vector<std::string>{"Screen has not yet been memorized"});

    // Ctrl+D shrinks pane 1 of splitTodo to 8 pixels and keeps focus on the day grid; Ctrl+T then
    // leaves pane 0 empty and moves focus to the to-do grid.
    QTest::keyClick(gridDay, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(splitTodo->sizes().value(1), 8);
    EXPECT_TRUE(gridDay->hasFocus());
    QTest::keyClick(gridDay, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(splitTodo->sizes().value(0), 0); // the to-do list has the whole middle
    EXPECT_TRUE(w->findChild<QTableView*>(QStringLiteral("gridNonday"))->hasFocus());
}

// The first handle is dragged 2000 pixels up, far past the top. The first pane must end above zero
// yet below 100, showing that the bar moved without collapsing the pane.
TEST_F(MainNavigateTest, ASizingBarDraggedToTheEdgeLeavesTheCalendarsReachable) {
    open({});
    w->resize(900, 700);
    QApplication::processEvents();
    auto* splitTodo = w->findChild<QSplitter*>(QStringLiteral("splitTodo"));
    QSplitterHandle* bar = splitTodo->handle(1);
    const QPoint middle = bar->rect().center();
    QTest::mousePress(bar, Qt::LeftButton, {}, middle);
    QTest::mouseMove(bar, middle - QPoint(0, 2000));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, middle - QPoint(0, 2000));
    EXPECT_GT(splitTodo->sizes().value(0), 0);
    EXPECT_LT(splitTodo->sizes().value(0), 100); // it did move
}

} // namespace
} // namespace orvella
