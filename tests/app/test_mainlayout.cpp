// The main window's layout: the Resize menu, the layouts memorised at close and from the menu
// as a restart meets them, the sizing bars' flash and hot spots, and the smallest width.
#include "app/TfrmMain.h"
#include "app/WindowLayout.h"
#include "data/DataFiles.h"
#include "data/GridFile.h"
#include "data/ProgramInfo.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvella {
namespace {

// What the layout consists of: the window's outer rectangle and the three bar positions.
struct Shown {
    QRect frame;
    int calendars = 0;
    int todo = 0;
    int memo = 0;
    bool operator==(const Shown&) const = default;
};

// Prints a layout so a failed comparison shows both sides.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.frame.x() << "," << s.frame.y() << " " << s.frame.width() << "x" << s.frame.height()
               << " calendars " << s.calendars << " to-do " << s.todo << " memo " << s.memo;
}

class MainLayoutTest : public test::MainWindowFixture {
protected:
    // Empty task files let every start open without tasks.
    MainLayoutTest() : MainWindowFixture(buildDate() + 10 + 0.5) {
        data.write(kStoreFile, formatGrid(newStoreTable()));
        data.write(kTodoFile, formatGrid(newTodoTable()));
    }

    // A start of the program over the same data folder and settings.
    std::unique_ptr<TfrmMain> start() {
        auto w = newMainWindow();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QApplication::processEvents();
        return w;
    }

    static QSplitter& splitter(const TfrmMain& w, const char* name) {
        return *w.findChild<QSplitter*>(QString::fromLatin1(name));
    }
    static QWidget& panel(const TfrmMain& w, const char* name) {
        return *w.findChild<QWidget*>(QString::fromLatin1(name));
    }
    static Shown shown(const TfrmMain& w) {
        return {w.frameGeometry(), panel(w, "pnlCalendars").width(), panel(w, "pnlTodo").height(),
                panel(w, "pnlMemo").height()};
    }
    static void trigger(const TfrmMain& w, const char* action) {
        w.findChild<QAction*>(QString::fromLatin1(action))->trigger();
        QApplication::processEvents();
    }
    // Moves the window and its three bars to a layout of its own.
    static void arrange(TfrmMain& w, QRect frame, int calendars, int todo, int memo) {
        // The geometry is applied and processed first so the splitters have the new window's sizes
        // before their totals are read.
        w.setGeometry(frame);
        QApplication::processEvents();
        QSplitter& tasks = splitter(w, "pnlTasks");
        QSplitter& todoBar = splitter(w, "splitTodo");
        QSplitter& day = splitter(w, "splitDay");
        const auto total = [](const QSplitter& s) { return s.sizes().value(0) + s.sizes().value(1); };
        todoBar.setSizes({total(todoBar) - todo, todo});
        // The to-do bar is settled before the calendar and memo bars are set.
        QApplication::processEvents();
        tasks.setSizes({calendars, total(tasks) - calendars});
        day.setSizes({total(day) - memo, memo});
        QApplication::processEvents();
    }
};

TEST_F(MainLayoutTest, RestoringBeforeAnythingWasMemorisedSaysSoAndChangesNothing) {
    // Ctrl+R before anything was memorised gives an error box, keeps the layout and writes no
    // MemorizeMe Done key.
    auto w = start();
    arrange(*w, {30, 40, 640, 520}, 200, 120, 60);
    const Shown before = shown(*w);
    QTest::keyClick(w.get(), Qt::Key_R, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(prompts.texts(BoxKind::Error), std::vector<std::string>{"Screen has not yet been memorized"});
    EXPECT_EQ(shown(*w), before);
    EXPECT_FALSE(backend.value("MemorizeMe", "Done"));
}

TEST_F(MainLayoutTest, AfterARestartTheCloseLayoutShowsAndCtrlRBringsBackTheMemorisedOne) {
    Shown memorised;
    Shown atClose;
    {
        auto w = start();
        arrange(*w, {20, 30, 700, 560}, 230, 140, 70);
        memorised = shown(*w);
        prompts.answerConfirm(false);
        trigger(*w, "Memorizescreen1"); // answered no: nothing written
        EXPECT_FALSE(backend.value("MemorizeMe", "Done"));
        prompts.answerConfirm(true);
        trigger(*w, "Memorizescreen1");
        // Both triggers asked the same question, the first answered no.
        EXPECT_EQ(prompts.texts(BoxKind::Confirm),
                  std::vector<std::string>(2, "Really memorize current screen positions?"));
        // A normal window is memorised with Maximized 0.
        EXPECT_EQ(backend.value("MemorizeMe", "Maximized"), "0");

        arrange(*w, {60, 50, 620, 480}, 180, 100, 50);
        atClose = shown(*w);
        w->SayGoodBye();
    }
    // The two layouts must differ, otherwise the restart checks below could not tell which one
    // they see.
    ASSERT_NE(memorised, atClose);
    auto again = start();
    // waitFor polls, as the restored geometry reaches the window through later events.
    EXPECT_TRUE(test::waitFor([&] { return shown(*again) == atClose; })) << shown(*again) << " / " << atClose;
    QTest::keyClick(again.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(test::waitFor([&] { return shown(*again) == memorised; }))
        << shown(*again) << " / " << memorised;
    EXPECT_TRUE(prompts.texts(BoxKind::Error).empty());
}

TEST_F(MainLayoutTest, AMaximisedWindowMemorisedComesBackAsANormalWindowOfThatSize) {
    QRect maximised;
    {
        auto w = start();
        w->showMaximized();
        ASSERT_TRUE(test::waitFor([&] { return w->isMaximized(); }));
        QApplication::processEvents();
        maximised = w->frameGeometry();
        prompts.answerConfirm(true);
        trigger(*w, "Memorizescreen1");
        // Even from a maximised window Maximized is written as 0, with the maximised frame's
        // width; a restore gives a normal window of that frame.
        EXPECT_EQ(backend.value("MemorizeMe", "Maximized"), "0");
        EXPECT_EQ(backend.value("MemorizeMe", "Width"), std::to_string(maximised.width()));
        w->showNormal();
        w->setGeometry(50, 60, 500, 400);
        w->SayGoodBye();
    }
    auto again = start();
    trigger(*again, "Restorescreen1");
    EXPECT_TRUE(test::waitFor([&] { return again->frameGeometry() == maximised; }))
        << again->frameGeometry().width() << "x" << again->frameGeometry().height();
    EXPECT_FALSE(again->isMaximized());
}

TEST_F(MainLayoutTest, MaximizeDailyThenToDoGivesTheToDoListTheWholeMiddle) {
    auto w = start();
    QSplitter& middle = splitter(*w, "splitTodo");
    // After Maximize daily events the to-do pane keeps 8 pixels and the day grid has the focus;
    // Maximize non-day tasks then gives the to-do panel the whole splitter but one handle and
    // moves the focus to its grid.
    trigger(*w, "Maximizedailyevents1");
    EXPECT_EQ(middle.sizes().value(1), 8);
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>(QStringLiteral("gridDay")));
    trigger(*w, "Maximizenondaytasks1");
    EXPECT_EQ(middle.sizes().value(0), 0);
    EXPECT_EQ(panel(*w, "pnlTodo").height(), middle.height() - middle.handleWidth());
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QWidget*>(QStringLiteral("gridNonday")));
}

TEST_F(MainLayoutTest, PointingAtASizingBarMovesThePointerThereAndFlashesTheBar) {
    auto w = start();
    struct Case {
        const char* action;
        const char* splitter;
    };
    for (const Case c : {Case{"N4monthCalendars1", "pnlTasks"}, Case{"DaytoNonDayEvents1", "splitTodo"},
                         Case{"DailyEventsNotes1", "splitDay"}}) {
        SCOPED_TRACE(c.action);
        QWidget* bar = splitter(*w, c.splitter).handle(1);
        trigger(*w, c.action);
        // Each action puts the pointer on the middle of the bar's handle.
        EXPECT_EQ(QCursor::pos(), bar->mapToGlobal(bar->rect().center()));
        // The bar blinks, alternate and normal by turns, and ends in its normal look.
        int changes = 0;
        // The flash shows as a visible child named sizingBarFlash over the bar.
        const auto flashed = [bar] {
            const auto* cover = bar->findChild<QWidget*>(QStringLiteral("sizingBarFlash"));
            return cover && cover->isVisible();
        };
        bool last = flashed();
        const bool ended = test::waitFor(
            [&] {
                if (flashed() != last) {
                    last = !last;
                    ++changes;
                }
                // Done once the cover has shown and hidden at least four times in all and is
                // hidden now, within 3000 ms.
                return changes >= 4 && !flashed();
            },
            3000);
        EXPECT_TRUE(ended) << changes;
        QTest::qWait(1100); // fifteen steps of at least 55 ms are over
        EXPECT_FALSE(flashed());
    }
}

TEST_F(MainLayoutTest, EachHotSpotFoldsItsPanelAwayAndBack) {
    auto w = start();
    struct Case {
        const char* hotSpot;
        const char* panel;
        bool width;
    };
    for (const Case c : {Case{"hsCalendars", "pnlCalendars", true}, Case{"hsTodo", "pnlTodo", false},
                         Case{"hsMemo", "pnlMemo", false}}) {
        SCOPED_TRACE(c.hotSpot);
        auto& hotSpot = *w->findChild<QToolButton*>(QString::fromLatin1(c.hotSpot));
        QWidget& p = panel(*w, c.panel);
        // The panel's size along its splitter: width for the calendars, height for the other two.
        const int before = c.width ? p.width() : p.height();
        ASSERT_GT(before, 0);
        QTest::mouseClick(&hotSpot, Qt::LeftButton);
        QApplication::processEvents();
        // A folded panel keeps its last geometry out of sight; the splitter gives it nothing.
        const auto* bars = qobject_cast<QSplitter*>(p.parentWidget());
        ASSERT_TRUE(bars);
        EXPECT_EQ(bars->sizes().value(bars->indexOf(&p)), 0);
        const Qt::ArrowType folded = hotSpot.arrowType();
        QTest::mouseClick(&hotSpot, Qt::LeftButton);
        QApplication::processEvents();
        // The second click gives the panel back its size before the fold, and the arrow points the
        // other way.
        EXPECT_EQ(c.width ? p.width() : p.height(), before);
        EXPECT_NE(hotSpot.arrowType(), folded);
    }
}

TEST_F(MainLayoutTest, TheWindowIsNoNarrowerThanTheMinimumWithItsFrame) {
    auto w = start();
    // frame is the width the window frame adds, both sides together; half of it, one side's
    // border, goes into minimumWindowWidth with the screen's logical DPI.
    const int frame = w->frameGeometry().width() - w->width();
    const int minimum = minimumWindowWidth(w->screen()->logicalDotsPerInchX(), frame / 2);
    EXPECT_EQ(w->minimumWidth() + frame, minimum);
    // A resize to 100 wide is held to the minimum: the frame ends exactly as wide as
    // minimumWindowWidth.
    w->resize(100, 300);
    QApplication::processEvents();
    EXPECT_EQ(w->frameGeometry().width(), minimum);
}

} // namespace
} // namespace orvella
