// Moving tasks by drag in the main window: the press on a grid row and the move beyond the drag
// distance that start the drag, and its drop over a grid or a calendar day.
#include "app/CalendarPanel.h"
#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/ProgramInfo.h"
#include "platform/QtDates.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/StoreBuilder.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QTableView>
#include <QTest>

#include <cstdlib>

#include <gtest/gtest.h>

#include <memory>

namespace orvella {
namespace {

using test::rowsOf;
using test::StoreRowCells;

// Each test calls open with its store and to-do rows, then drag to carry a grid row onto a point
// of some widget; results are read from the window and from the files on disk.
class MainDragTest : public test::MainWindowFixture {
protected:
    // The clock starts ten days after the build date with 14.5/24 of a day added, 2:30 PM, so a
    // today task at 11:00 PM with its alarm on is still ahead of now.
    MainDragTest() : MainWindowFixture(buildDate() + 10 + 14.5 / 24) {}

    // The window over these tasks, shown; no question before a drop unless a test asks for it.
    // (A task of today with an alarm is set after now: a raised alarm's panel would lie over
    // the window.)
    void open(std::initializer_list<StoreRowCells> store, std::initializer_list<StoreRowCells> todo) {
        data.write(kStoreFile, formatGrid(test::storeWith(store)));
        data.write(kTodoFile, formatGrid(test::todoWith(todo)));
        w = newMainWindow();
        // The live option is cleared after the window is built; tests that want the question set
        // it back to true after open.
        liveOptions().dragConfirm = false;
        w->resize(900, 700);
        w->show();
        QApplication::setActiveWindow(w.get());
        // Exposure gives the grids and calendars real geometry, which rowPoint, dayPoint and
        // childAt rely on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        gridDay = w->findChild<QTableView*>(QStringLiteral("gridDay"));
        gridNonday = w->findChild<QTableView*>(QStringLiteral("gridNonday"));
        QApplication::processEvents();
    }

    int today() const { return clock.today(); }
    // A store key for today plus dayOffset with sequence number seq; key(35, 100) is the row a
    // task dropped 35 days ahead is expected to get.
    std::string key(int dayOffset, int seq) const { return makeStoreKey(today() + dayOffset, seq); }
    // The clock's current time in the "t" format, the text expected in the Time cell of a task
    // that a move gives a new time.
    std::string now() const { return formatDateTime("t", clock.now(), formats); }
    Table loaded(const char* name) {
        Table t;
        loadGrid(t, data.file(name));
        return t;
    }

    // The middle of a grid row (1 is the first data row) in the grid's viewport.
    static QPoint rowPoint(QTableView* grid, int row) {
        return grid->visualRect(grid->model()->index(row - 1, 1)).center();
    }
    // Where a calendar shows `date`, in the calendar panel's coordinates; a null point when
    // none shows it in its own month.
    QPoint dayPoint(int date) const {
        // Scans the panel every second pixel, top row first, and takes the first point whose hit
        // is `date` in a calendar showing date's month, which skips the same day drawn in a
        // neighbouring month's calendar.
        CalendarPanel& panel = w->calendars();
        for (int y = 0; y < panel.height(); y += 2)
            for (int x = 0; x < panel.width(); x += 2) {
                const CalendarPanel::DayHit hit = panel.dayAt({x, y});
                const QDate d = dateOfSerial(date);
                if (hit.date == d && panel.calendar(hit.calendar)->grid()->monthShown() == d.month()) {
                    // The middle of the cell: walk on while the cell stays the same.
                    int right = x;
                    // That first point lies within two pixels of the cell's top-left corner, so
                    // walking right and down finds its far edges; e.g. a hit at (40, 60) with the
                    // date lasting to x 69 and y 79 gives (54, 69).
                    while (panel.dayAt({right + 1, y}).date == d)
                        ++right;
                    int bottom = y;
                    while (panel.dayAt({x, bottom + 1}).date == d)
                        ++bottom;
                    return {(x + right) / 2, (y + bottom) / 2};
                }
            }
        return {};
    }

    // Presses on a row of `from` and moves beyond the drag distance, which starts a drag of
    // the row; then carries the drag's data to `at` on `to` as the windowing system would: to
    // the widget there that takes drops (or its nearest parent that does), entering, moving
    // and dropping while it accepts. (The offscreen platform ends a drag at once, so the
    // events that follow the start are delivered here.)
    void drag(QTableView* from, int row, QWidget* to, QPoint at) {
        QWidget* source = from->viewport();
        const QPoint start = rowPoint(from, row);
        QTest::mousePress(source, Qt::LeftButton, {}, start);
        // Half the drag distance first, checked to start nothing, then two pixels past it, which
        // must create a QDrag as a child of the viewport.
        QTest::mouseMove(source, start + QPoint(0, QApplication::startDragDistance() / 2));
        ASSERT_FALSE(source->findChild<QDrag*>()) << "a drag before the drag distance";
        QTest::mouseMove(source, start + QPoint(0, QApplication::startDragDistance() + 2));
        const QDrag* started = source->findChild<QDrag*>();
        ASSERT_TRUE(started && started->mimeData()) << "no drag started";
        // The formats are copied into a new QMimeData because the started QDrag owns its data and
        // is deleted at the end of drag; `data` below owns the copy.
        auto* mime = new QMimeData;
        for (const QString& format : started->mimeData()->formats())
            mime->setData(format, started->mimeData()->data(format));
        QTest::mouseRelease(source, Qt::LeftButton, {}, start);
        std::unique_ptr<QMimeData> data(mime);

        const QPoint global = to->mapToGlobal(at);
        // The target is found as the platform would: the deepest child of the window under the
        // global point, then up its parents to the first that accepts drops; if none does, no
        // event is sent and the drag changes nothing.
        QWidget* target = w->childAt(w->mapFromGlobal(global));
        while (target && !target->acceptDrops())
            target = target->parentWidget();
        if (target) {
            const QPointF pos = target->mapFromGlobal(global);
            // Each step goes out only if the step before was accepted: a refused enter gets no
            // move, and a drop follows only an accepted enter and move, so a target that refuses
            // anywhere changes nothing.
            QDragEnterEvent enter(pos.toPoint(), Qt::MoveAction, mime, Qt::LeftButton, {});
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(pos.toPoint(), Qt::MoveAction, mime, Qt::LeftButton, {});
            if (enter.isAccepted())
                QApplication::sendEvent(target, &move);
            QDropEvent drop(pos, Qt::MoveAction, mime, Qt::LeftButton, {});
            if (enter.isAccepted() && move.isAccepted())
                QApplication::sendEvent(target, &drop);
        }
        QApplication::processEvents();
        // Deleting the finished QDrag here matters for the next call: otherwise findChild<QDrag*>
        // would find the old one and the check before the drag distance would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the drag object
    }

    std::unique_ptr<TfrmMain> w;
    QTableView* gridDay = nullptr;
    QTableView* gridNonday = nullptr;
};

// A to-do task dropped 35 days ahead, with the question answered yes, leaves the to-do grid and
// becomes a store row keyed key(35, 100) with the drop time, and the window moves to that date.
TEST_F(MainDragTest, TheOnlyToDoTaskDraggedOntoACalendarDayIsStoredThereAndSelected) {
    open({{key(0, 101), "9:00 AM", "Home", "today's", "No", "No"}}, {{"Work", "report", "No"}});
    liveOptions().dragConfirm = true;
    prompts.answerConfirm(true);
    const int target = today() + 35; // in a calendar of a later month
    const QPoint at = dayPoint(target);
    ASSERT_FALSE(at.isNull());
    drag(gridNonday, 1, &w->calendars(), at);

    EXPECT_EQ(prompts.texts(BoxKind::Confirm), std::vector<std::string>{"Really move task?"});
    EXPECT_EQ(w->selectedDate(), target);
    EXPECT_EQ(serialOf(w->calendars().selectedDate()), target);
    EXPECT_EQ(rowsOf(w->book().day()), (std::vector<StoreRowCells>{{now(), "Work", "report", "No", "No"}}));
    EXPECT_EQ(gridDay->currentIndex().row(), 0);
    // The to-do file keeps one empty row rather than none once its only task is gone.
    EXPECT_EQ(rowsOf(loaded(kTodoFile)), (std::vector<StoreRowCells>{{"", "", ""}}));
    EXPECT_EQ(rowsOf(loaded(kStoreFile)),
              (std::vector<StoreRowCells>{{key(0, 101), "9:00 AM", "Home", "today's", "No", "No"},
                                          {key(35, 100), now(), "Work", "report", "No", "No"}}));
    EXPECT_EQ(gridNonday->model()->rowCount(), 1);
}

// With the option off, a today task dropped on today is renumbered to sequence 100, below the 101
// of the other task, and the grid then lists it first though its time is later.
TEST_F(MainDragTest, ADayTaskDraggedOntoItsOwnDateGoesToTheTop) {
    open({{key(0, 101), "8:00 AM", "Home", "first", "No", "No"},
          {key(0, 102), "11:00 PM", "Home", "second", "No", "Yes"}},
         {});
    const QPoint at = dayPoint(today());
    ASSERT_FALSE(at.isNull());
    drag(gridDay, 2, &w->calendars(), at);
    EXPECT_TRUE(prompts.log().empty()); // the option is off: no question
    EXPECT_EQ(rowsOf(w->book().day()),
              (std::vector<StoreRowCells>{{"11:00 PM", "Home", "second", "No", "Yes"},
                                          {"8:00 AM", "Home", "first", "No", "No"}}));
    EXPECT_EQ(gridDay->model()->index(0, 2).data().toString(), QStringLiteral("second"));
    EXPECT_EQ(loaded(kStoreFile).cell(StoreCol::Key, 1), key(0, 100));
}

// The task goes to the to-do grid and comes back; the two queued yes answers serve the two
// questions, and each move asks with its own text.
TEST_F(MainDragTest, ADayTaskDraggedToTheToDoGridAndBackGetsANewTimeAndNoAlarm) {
    open({{key(0, 101), "11:00 PM", "Home", "dentist", "No", "Yes"}}, {{"Work", "report", "No"}});
    liveOptions().dragConfirm = true;
    prompts.answerConfirm(true);
    prompts.answerConfirm(true);
    drag(gridDay, 1, gridNonday->viewport(), rowPoint(gridNonday, 1));
    EXPECT_EQ(rowsOf(loaded(kTodoFile)),
              (std::vector<StoreRowCells>{{"Home", "dentist", "No"}, {"Work", "report", "No"}}));
    EXPECT_EQ(loaded(kStoreFile).rowCount(), 1);
    EXPECT_EQ(gridNonday->currentIndex().row(), 0);

    // Fifty minutes on, now() reads 3:20 PM, which shows the returned task gets the time of its
    // return, not of its first move, and its alarm is off.
    clock.advanceMinutes(50);
    drag(gridNonday, 1, gridDay->viewport(), rowPoint(gridDay, 1));
    EXPECT_EQ(
        prompts.texts(BoxKind::Confirm),
        (std::vector<std::string>{"Really move task between grids?  You will lose the Time and Alarm fields.",
                                  "Really move task between grids?"}));
    EXPECT_EQ(rowsOf(loaded(kStoreFile)),
              (std::vector<StoreRowCells>{{key(0, 101), now(), "Home", "dentist", "No", "No"}}));
    EXPECT_EQ(rowsOf(loaded(kTodoFile)), (std::vector<StoreRowCells>{{"Work", "report", "No"}}));
    EXPECT_EQ(gridDay->model()->rowCount(), 1);
}

TEST_F(MainDragTest, DropsOutsideARowOrADayCellOrRefusedChangeNothing) {
    open({{key(0, 101), "8:00 AM", "Home", "a", "No", "No"},
          {key(0, 102), "9:00 AM", "Home", "b", "No", "No"}},
         {{"Work", "report", "No"}});
    const std::string store = data.read(kStoreFile);
    const std::string todo = data.read(kTodoFile);
    // The current calendar and its inner table give the positions of the month label above it and
    // of the week-day header row, model row 0.
    MonthCalendar* cal = w->calendars().calendar(w->calendars().current());
    auto* calendarView = cal->grid()->findChild<QTableView*>();
    ASSERT_TRUE(calendarView);
    struct Case {
        const char* name;
        QTableView* from;
        QWidget* to;
        QPoint at;
    };
    const std::vector<Case> cases = {
        {"the to-do grid's header", gridDay, gridNonday->horizontalHeader(), {20, 5}},
        {"the day grid's header", gridNonday, gridDay->horizontalHeader(), {20, 5}},
        {"below the to-do grid's last row", gridDay, gridNonday->viewport(),
         rowPoint(gridNonday, 1) + QPoint(0, 60)},
        {"a calendar's month label", gridDay, &w->calendars(),
         cal->geometry().topLeft() + QPoint(cal->width() / 2, 6)},
        {"a calendar's week-day header", gridDay, calendarView->viewport(),
         calendarView->visualRect(calendarView->model()->index(0, 3)).center()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drag(c.from, 1, c.to, c.at);
        EXPECT_EQ(data.read(kStoreFile), store);
        EXPECT_EQ(data.read(kTodoFile), todo);
        EXPECT_EQ(w->selectedDate(), today());
        EXPECT_TRUE(prompts.log().empty());
    }

    SCOPED_TRACE("the question answered no");
    // Finally a real day cell is used: the question comes, and the No answer keeps both files and
    // the selected date.
    liveOptions().dragConfirm = true;
    prompts.answerConfirm(false);
    drag(gridNonday, 1, &w->calendars(), dayPoint(today() + 1));
    EXPECT_EQ(prompts.texts(BoxKind::Confirm), std::vector<std::string>{"Really move task?"});
    EXPECT_EQ(data.read(kStoreFile), store);
    EXPECT_EQ(data.read(kTodoFile), todo);
    EXPECT_EQ(w->selectedDate(), today());
}

// Row 1 dropped on row 3 keeps the keys in their places and moves the contents: a takes key 103, b
// and c move up, and the current row follows to model row 2.
TEST_F(MainDragTest, ARowDraggedWithinTheDayGridTakesItsPlaceInTheStore) {
    open({{key(0, 101), "8:00 AM", "Home", "a", "No", "No"},
          {key(0, 102), "9:00 AM", "Home", "b", "No", "No"},
          {key(0, 103), "10:00 AM", "Home", "c", "No", "No"}},
         {});
    liveOptions().dragConfirm = true; // a reorder asks nothing
    drag(gridDay, 1, gridDay->viewport(), rowPoint(gridDay, 3));
    EXPECT_TRUE(prompts.log().empty());
    EXPECT_EQ(rowsOf(loaded(kStoreFile)),
              (std::vector<StoreRowCells>{{key(0, 101), "9:00 AM", "Home", "b", "No", "No"},
                                          {key(0, 102), "10:00 AM", "Home", "c", "No", "No"},
                                          {key(0, 103), "8:00 AM", "Home", "a", "No", "No"}}));
    EXPECT_EQ(gridDay->currentIndex().row(), 2);
}

// The cell under a point is the day the calendar shows there, neighbouring months included,
// whichever day starts the week.
TEST_F(MainDragTest, TheDayUnderAPointIsTheDayTheCalendarShowsThere) {
    // For Sunday and Monday starts and three months, each of the 42 cells below the header row of
    // calendar 0 is mapped from its table view to panel coordinates and checked with dayAt.
    open({}, {});
    CalendarPanel& panel = w->calendars();
    for (const Qt::DayOfWeek first : {Qt::Sunday, Qt::Monday}) {
        for (const QDate month : {QDate(2026, 2, 1), QDate(2026, 3, 1), QDate(2027, 8, 1)}) {
            SCOPED_TRACE(month.toString().toStdString() +
                         (first == Qt::Sunday ? ", Sunday first" : ", Monday first"));
            for (int i = 0; i < 4; ++i)
                panel.calendar(i)->grid()->setFirstDayOfWeek(first);
            panel.select(0, month);
            QApplication::processEvents();
            CalendarGrid* grid = panel.calendar(0)->grid();
            auto* view = grid->findChild<QTableView*>();
            ASSERT_TRUE(view);
            int checked = 0;
            for (int r = 1; r < view->model()->rowCount(); ++r)
                for (int c = 0; c < view->model()->columnCount(); ++c) {
                    const QModelIndex index = view->model()->index(r, c);
                    const QPoint at = view->viewport()->mapTo(&panel, view->visualRect(index).center());
                    const CalendarPanel::DayHit hit = panel.dayAt(at);
                    ASSERT_EQ(hit.calendar, 0) << r << "," << c;
                    EXPECT_EQ(QString::number(hit.date.day()), index.data().toString()) << r << "," << c;
                    // The six-week grid reaches from before the 1st to after the month's end; 45
                    // days either side of the 16th (month.addDays(15)) holds every cell of it.
                    EXPECT_LE(std::abs(hit.date.daysTo(month.addDays(15))), 45);
                    ++checked;
                }
            EXPECT_EQ(checked, 42);
            const QPoint header =
                view->viewport()->mapTo(&panel, view->visualRect(view->model()->index(0, 0)).center());
            // A point on the header row hits no calendar: -1.
            EXPECT_EQ(panel.dayAt(header).calendar, -1);
        }
    }
}

} // namespace
} // namespace orvella
