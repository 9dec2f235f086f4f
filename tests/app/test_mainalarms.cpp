// The main window's alarms as a user meets them: an alarm raised at start-up, the day
// toolbar's alarm switch, the daily alarms command and the tray menu.

#include "alarms/AlarmController.h"
#include "alarms/AlarmPanel.h"
#include "alarms/PopupPanel.h"
#include "app/CalendarPanel.h"
#include "app/Program.h"
#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/ProgramInfo.h"
#include "data/SettingsStore.h"
#include "data/TaskStore.h"
#include "organise/HolidayRules.h"
#include "platform/MonthCalendar.h"
#include "platform/QtDates.h"
#include "platform/TimerPool.h"
#include "platform/TrayIcon.h"
#include "settings/TfrmOptions.h"
#include "tests/settings/FakeAudio.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/Surroundings.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace orvella {
namespace {

using test::FakeAudio;
using test::ScriptedDialogs;
using test::ScriptedPrompter;
using test::TempFolder;
using test::waitFor;

// A day's moment: the date serial plus the time of day.
double at(int date, int hour, int minute, int second) {
    // The time becomes a fraction of 86400 seconds added to the integer date; 10:00:20 adds 36020
    // / 86400, about 0.4169.
    return date + (hour * 3600 + minute * 60 + second) / 86400.0;
}

// A store of tasks on `date`, each a time, a What and an Alarm.
void writeStore(const TempFolder& data, int date,
                const std::vector<std::tuple<std::string, std::string, std::string>>& tasks) {
    // Each call replaces both the store and the to-do file in `data`. Keys take sequence numbers
    // from 101, and every task starts not done.
    Table t = newStoreTable();
    int seq = 101;
    for (const auto& [time, what, alarm] : tasks) {
        const int r = t.appendRow();
        t.setCell(StoreCol::Key, r, makeStoreKey(date, seq++));
        t.setCell(StoreCol::Time, r, time);
        t.setCell(StoreCol::What, r, what);
        t.setCell(StoreCol::Done, r, "No");
        t.setCell(StoreCol::Alarm, r, alarm);
    }
    saveGrid(t, data.file(kStoreFile));
    saveGrid(newTodoTable(), data.file(kTodoFile));
    // The alarm sound a user's folder holds.
    data.write("alarm.wav", "RIFF");
}

// Counts any recorded call other than "stop", so a stop alone is not taken as a sound.
bool playedSomething(const FakeAudio& audio) {
    return std::any_of(audio.calls.begin(), audio.calls.end(),
                       [](const std::string& c) { return c != "stop"; });
}

// The program started through its entry, as main() starts it, with its sounds recorded.
class AlarmProgramTest : public ::testing::Test {
protected:
    // today is five days after buildDate, and the clock sits at 10:00:20 on it, so a 10:00 task is
    // due this minute and a 9:00 one is already past. ORVELLA_HOME holds the temporary folder for
    // the fixture's lifetime and is unset in the destructor.
    AlarmProgramTest() : today(static_cast<int>(buildDate()) + 5), clock(at(today, 10, 0, 20)) {
        qputenv("ORVELLA_HOME", QByteArray::fromStdString(data.path()));
    }
    ~AlarmProgramTest() override { qunsetenv("ORVELLA_HOME"); }

    TempFolder data;
    int today;
    FixedClock clock;
    MemorySettingsBackend settings;
    // Records the program's sound calls in order, so tests can check what played and what stopped.
    FakeAudio audio;
    ScriptedPrompter prompts;
};

TEST_F(AlarmProgramTest, ATaskDueThisMinuteRaisesThePanelAndItsSoundAtStart) {
    writeStore(data, today, {{"9:00", "Too early", "Yes"}, {"10:00", "Call the dentist", "Yes"}});
    Program program({&clock, &settings, &audio});
    // start() returning no value is taken as a clean start; any value fails the test.
    ASSERT_FALSE(program.start().has_value());
    TfrmMain* w = program.mainWindow();
    auto* panel = w->findChild<AlarmPanel*>(QStringLiteral("pnlAlarm"));
    ASSERT_NE(panel, nullptr);
    // The panel may show only after events are processed, so the test waits for it rather than
    // checking at once.
    ASSERT_TRUE(waitFor([panel] { return panel->isVisible(); }));
    // The first check catches up on the first past alarm of the day.
    EXPECT_EQ(panel->caption(), QStringLiteral("Alarm \"Too early\""));
    EXPECT_TRUE(playedSomething(audio));
    // While an alarm shows, the main window stays on top; closing the last alarm clears the flag,
    // as checked below.
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // The one due this minute waits for the first to be closed.
    audio.calls.clear();
    panel->findChild<QPushButton*>(QStringLiteral("btCancelSnooze"))->click();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->caption(), QStringLiteral("Alarm \"Call the dentist\""));
    EXPECT_TRUE(playedSomething(audio));

    panel->findChild<QPushButton*>(QStringLiteral("btCancelSnooze"))->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // After the last alarm closes, the final sound call is a stop.
    EXPECT_EQ(audio.calls.back(), "stop");
    // Each program test ends through the Exit1 action.
    w->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
}

// The main window with the options and the alarms attached, as the program builds it.
class MainAlarmsTest : public ::testing::Test, protected test::Surroundings {
protected:
    // The clock starts at 08:30:05 on a day ten days after the build date, just under a minute
    // before the 08:31 daily alarm set below.
    MainAlarmsTest() : Surroundings(at(firstDay(), 8, 30, 5)), today(firstDay()) {}
    static int firstDay() { return static_cast<int>(buildDate()) + 10; }

    // Each window's MainWindowParts is kept in parts. Fixture members are destroyed after the test
    // body, so the parts outlive the window returned here. The filter shows every task.
    std::unique_ptr<TfrmMain> create() {
        parts.push_back(
            std::make_unique<test::MainWindowParts>(data.path(), settings, formats, clock, &audio));
        auto w = parts.back()->newMainWindow(
            TfrmMain::Environment{data.path(), settings, clock, formats, data.file("state")});
        w->setTaskFilter(&all);
        return w;
    }

    // Reads the store file back from disk, so checks see what was saved, not just what the window
    // holds.
    Table loadedStore() {
        Table t;
        loadGrid(t, data.file(kStoreFile));
        return t;
    }

    int today;
    AllTasksVisible all;
    FakeAudio audio;
    ScriptedPrompter prompts;
    std::vector<std::unique_ptr<test::MainWindowParts>> parts;
};

TEST_F(MainAlarmsTest, TheAlarmSwitchTurnsTheSelectedTasksAlarmOnAndOffInTheSavedStore) {
    writeStore(data, today, {{"9:00 AM", "Stand-up", "No"}, {"11:00 AM", "Lunch", "No"}});
    auto w = create();
    w->show();
    // The day grid is checked only once the window has selected today, so it lists today's two
    // tasks.
    ASSERT_TRUE(waitFor([&] { return w->selectedDate() == today; }));
    auto* grid = w->findChild<QTableView*>(QStringLiteral("gridDay"));
    QAction* toggle = w->findChild<QAction*>(QStringLiteral("ToolButton15"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Toggle alarm (yes/no)"));
    ASSERT_EQ(grid->model()->rowCount(), 2);

    struct Case {
        const char* name;
        int gridRow;
        std::vector<std::string> wantSaved; // Alarm of the store's rows
    };
    // The cases run in order and build on each other. Toggles accumulate, so the third turns the
    // first task's alarm off while the second stays on.
    const Case cases[] = {{"first on", 0, {"Yes", "No"}},
                          {"second on", 1, {"Yes", "Yes"}},
                          {"first off again", 0, {"No", "Yes"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->setCurrentIndex(grid->model()->index(c.gridRow, 0));
        toggle->trigger();
        const Table saved = loadedStore();
        // newStoreTable's table holds one row before the two appended tasks, hence three rows,
        // with the tasks at rows 1 and 2.
        ASSERT_EQ(saved.rowCount(), 3);
        EXPECT_EQ((std::vector<std::string>{saved.cell(StoreCol::Alarm, 1), saved.cell(StoreCol::Alarm, 2)}),
                  c.wantSaved);
        // Grid row 0 is store row 1; the in-memory store must match the saved file.
        EXPECT_EQ(w->book().store().cell(StoreCol::Alarm, 1), c.wantSaved[0]);
        // The toggled row's Alarm column in the grid must show the same value as its saved row.
        EXPECT_EQ(grid->model()->index(c.gridRow, DayCol::Alarm).data().toString().toStdString(),
                  c.wantSaved[static_cast<std::size_t>(c.gridRow)]);
    }
}

TEST_F(MainAlarmsTest, TheTrayMenuOffersTheCalendarDailyAlarmsMutingAndExit) {
    writeStore(data, today, {});
    auto w = create();
    QStringList texts;
    // The password list entry is skipped, so the check holds whether it appears or not. Separators
    // are written as "-".
    for (QAction* a : w->findChild<QMenu*>(QStringLiteral("popTray"))->actions())
        if (a->text() != QStringLiteral("Password list"))
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Calendar"), QStringLiteral("Daily alarms"),
                                  QStringLiteral("-"), QStringLiteral("Mute chimes?"), QStringLiteral("-"),
                                  QStringLiteral("Exit Orvella")}));
    QAction* mute = w->findChild<QAction*>(QStringLiteral("Mutechimes1"));
    EXPECT_TRUE(mute->isCheckable());
    // Mutechimes1 is checkable, so one trigger turns it on and the window reports the chimes
    // muted.
    mute->trigger();
    EXPECT_TRUE(w->chimesMuted());
    // The tray names today.
    EXPECT_TRUE(w->trayIcon().hint().startsWith(QStringLiteral("Today is ")));
}

TEST_F(MainAlarmsTest, DailyAlarmsFromEachPlaceOpenTheDialogAndASavedAlarmRingsAtItsMinute) {
    writeStore(data, today, {});
    auto w = create();
    ScriptedDialogs dialogs;
    // Three places run the daily alarms command. Each must open the same TfrmDailyTimer dialog,
    // which the script rejects so nothing changes.
    for (const char* name : {"Dailytimer1", "tbDailyTimer", "Dailyalarms1"}) {
        SCOPED_TRACE(name);
        dialogs.answerModal([](QDialog&) { return int{QDialog::Rejected}; });
        w->findChild<QAction*>(QLatin1String(name))->trigger();
        ASSERT_FALSE(dialogs.modalForms().isEmpty());
        EXPECT_EQ(dialogs.modalForms().back(), QStringLiteral("TfrmDailyTimer"));
    }
    // One rejected open per place, three in all.
    EXPECT_EQ(dialogs.modalForms().size(), 3);

    // Set up the first alarm for 08:31 every day, as a user fills the row.
    dialogs.answerModal([](QDialog& d) {
        d.findChild<QCheckBox*>(QStringLiteral("cb1OK"))->setChecked(true);
        d.findChild<QTimeEdit*>(QStringLiteral("dtTime1"))->setTime(QTime(8, 31));
        d.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("Stretch"));
        for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
            d.findChild<QCheckBox*>(QStringLiteral("cb1") + QLatin1String(day))->setChecked(true);
        // Clicking btOK sets the dialog's result, which the script returns as the modal outcome.
        d.findChild<QPushButton*>(QStringLiteral("btOK"))->click();
        return d.result();
    });
    w->findChild<QAction*>(QStringLiteral("Dailytimer1"))->trigger();
    ASSERT_TRUE(w->dailyAlarms()[0].enabled);
    EXPECT_EQ(w->dailyAlarms()[0].description, "Stretch");

    auto* panel = w->findChild<AlarmPanel*>(QStringLiteral("pnlAlarm"));
    // Timer1Timer is the minute check, called directly. At 08:30:05 nothing is due; at 08:31:01
    // the 08:31 daily alarm rings.
    w->Timer1Timer();
    EXPECT_FALSE(panel->isVisible());
    clock.set(at(today, 8, 31, 1));
    w->Timer1Timer();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->caption(), QStringLiteral("Daily alarm \"Stretch\""));
    EXPECT_TRUE(playedSomething(audio));
}

// A new user has no "alarm.wav" in the data folder: the alarm rings with the built-in sound.
TEST_F(AlarmProgramTest, ANewUsersAlarmRingsWithTheBuiltInSound) {
    writeStore(data, today, {{"10:00", "Call the dentist", "Yes"}});
    // writeStore always writes alarm.wav, so it is removed here to leave the folder as a new
    // user's.
    std::filesystem::remove(data.file("alarm.wav"));
    Program program({&clock, &settings, &audio});
    ASSERT_FALSE(program.start().has_value());
    TfrmMain* w = program.mainWindow();
    auto* panel = w->findChild<AlarmPanel*>(QStringLiteral("pnlAlarm"));
    ASSERT_TRUE(waitFor([panel] { return panel->isVisible(); }));
    // No other sound call is recorded: only the looped built-in sound.
    EXPECT_EQ(audio.calls, std::vector<std::string>{"loop built-in ALARMWAV"});
    w->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
}

// Ending an alarm hands the focus back instead of passing it on: a month calendar that
// took it would become the current one and move the selected date a month away.
TEST_F(AlarmProgramTest, EndingAnAlarmKeepsTheSelectedDate) {
    writeStore(data, today, {{"10:00", "Call the dentist", "Yes"}});
    Program program({&clock, &settings, &audio});
    ASSERT_FALSE(program.start().has_value());
    TfrmMain* w = program.mainWindow();
    auto* panel = w->findChild<AlarmPanel*>(QStringLiteral("pnlAlarm"));
    ASSERT_TRUE(waitFor([panel] { return panel->isVisible(); }));
    w->activateWindow();
    // The focus hand-back can only be seen with an active window, so the test is skipped where the
    // platform activates none.
    if (!waitFor([w] { return w->isActiveWindow(); }))
        GTEST_SKIP() << "this platform activates no window";
    ASSERT_EQ(w->selectedDate(), today);
    panel->findChild<QPushButton*>(QStringLiteral("btCancelSnooze"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(w->selectedDate(), today);
    w->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
}

// The minute check runs just after each minute begins, by the program's clock: an alarm due
// at 10:00 rings at 10:00:00 and a second at most after it.
TEST_F(AlarmProgramTest, AnAlarmRingsAtTheStartOfItsMinute) {
    // The clock starts at 09:59:37.5; 0.5 / 86400 adds half a second to the date serial.
    clock.set(at(today, 9, 59, 37) + 0.5 / 86400);
    writeStore(data, today, {{"10:00", "Call the dentist", "Yes"}});
    Program program({&clock, &settings, &audio});
    ASSERT_FALSE(program.start().has_value());
    TfrmMain* w = program.mainWindow();
    auto* panel = w->findChild<AlarmPanel*>(QStringLiteral("pnlAlarm"));
    TimerPool& pool = w->timerPool();
    const int check = pool.find(QStringLiteral("Timer1"));
    ASSERT_GE(check, 0);
    EXPECT_TRUE(pool.isEnabled(check));
    // Aimed at 10:00:00 from 09:59:37.5.
    EXPECT_EQ(pool.interval(check), 22500 + TimerPool::kAlignMargin);
    EXPECT_FALSE(panel->isVisible());

    // The clock moves on by the interval, turned from milliseconds into days by dividing by
    // 86400000, and the timeout is fired by hand as if the timer had run.
    clock.set(clock.now() + pool.interval(check) / 86400000.0);
    pool.timeout(check);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->caption(), QStringLiteral("Alarm \"Call the dentist\""));
    // Including the margin, the ring lands within a second of 10:00:00.
    EXPECT_NEAR((clock.now() - at(today, 10, 0, 0)) * 86400.0, 0.0, 1.0);
    // The next check is aimed at 10:01:00.
    EXPECT_EQ(pool.interval(check), 60000);
    // The chime check follows the quarter minutes the same way.
    const int chime = pool.find(QStringLiteral("tmChime"));
    ASSERT_GE(chime, 0);
    // Disabling and re-enabling the chime timer recomputes its interval from the clock; here it
    // comes out at a quarter minute.
    pool.setEnabled(chime, false);
    pool.setEnabled(chime, true);
    EXPECT_EQ(pool.interval(chime), 15000);
    w->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
}

// Where `date` stands in the day table of the calendar showing its month; invalid when none
// shows it.
struct DayCell {
    // A null view means no calendar shows the date; centre is then meaningless.
    QAbstractItemView* view = nullptr;
    QPoint centre;
};
// Finds the one calendar whose grid shows the date's month and year, then scans its day view for
// the day.
DayCell dayCell(TfrmMain& w, const QDate& date) {
    for (int i = 0; i < 4; ++i) {
        CalendarGrid* grid = w.calendars().calendar(i)->grid();
        if (grid->monthShown() != date.month() || grid->yearShown() != date.year())
            continue;
        auto* view = grid->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
        const QAbstractItemModel* model = view->model();
        // Row 0 holds the day names; the shown month runs from the first "1" to the next.
        bool inMonth = false;
        for (int row = 1; row < model->rowCount(); ++row)
            for (int col = 0; col < model->columnCount(); ++col) {
                const QModelIndex index = model->index(row, col);
                const int day = model->data(index).toInt();
                if (day == 1)
                    inMonth = !inMonth;
                if (inMonth && day == date.day())
                    return {view, view->visualRect(index).center()};
            }
    }
    // An empty DayCell, with a null view, tells the caller that no calendar shows the date.
    return {};
}

// Resting the pointer on a holiday names it first in the pop-up summary, in the holiday
// colours of the options.
TEST_F(AlarmProgramTest, ThePopupSummaryNamesAHolidayInTheHolidayColours) {
    writeStore(
        data, today,
        {{"11:00", "Lunch", "No"}, {"12:00", "Walk the dog all the way round the lake and back", "No"}});
    const QDate day = dateOfSerial(today);
    Table holidays = newHolidayTable();
    holidays.setRowCount(1);
    // setRowCount(1) leaves one leading row, so the holiday is appended at row 1.
    const int r = holidays.appendRow();
    holidays.setCell(HolCol::Name, r, "Founders' Day");
    // MonthNo is written as two digits with a leading zero, so month 3 becomes "03".
    holidays.setCell(HolCol::MonthNo, r,
                     QStringLiteral("%1").arg(day.month(), 2, 10, QLatin1Char('0')).toStdString());
    holidays.setCell(HolCol::Month, r, QLocale::c().monthName(day.month()).toStdString());
    // The rule is the date as eight digits: year, month and day.
    holidays.setCell(HolCol::Rule, r, day.toString(QStringLiteral("yyyyMMdd")).toStdString());
    saveHolidayFile(holidays, data.path());
    Settings options(settings);
    options.write(keys::HolidayColorFG, 0x0000FF); // red, as 0x00BBGGRR
    options.write(keys::HolidayColorBG, 0x00FFFF); // yellow

    Program program({&clock, &settings, &audio});
    ASSERT_FALSE(program.start().has_value());
    TfrmMain* w = program.mainWindow();
    w->show();
    QApplication::processEvents();
    auto* pnlPop = w->findChild<PopupPanel*>(QStringLiteral("pnlPop"));
    ASSERT_NE(pnlPop, nullptr);
    const DayCell cell = dayCell(*w, day);
    ASSERT_NE(cell.view, nullptr);
    // A move to the cell's centre, with its global point mapped from the viewport, is sent
    // straight to the viewport as the pointer resting on that day.
    QMouseEvent move(QEvent::MouseMove, QPointF(cell.centre),
                     QPointF(cell.view->viewport()->mapToGlobal(cell.centre)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(cell.view->viewport(), &move);
    const int tick = w->timerPool().find(QStringLiteral("tmPopupTimer"));
    ASSERT_GE(tick, 0);
    // Ten timeouts fired by hand stand in for the pointer resting over time, without waiting on a
    // real timer.
    for (int i = 0; i < 10; ++i)
        w->timerPool().timeout(tick);
    ASSERT_TRUE(pnlPop->isVisible());
    const QStringList lines = pnlPop->lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Founders' Day"));
    EXPECT_EQ(lines[1], QString());
    // Both tasks are unfinished, so the count is 2, with a tab between the count and its text.
    EXPECT_EQ(lines[2], QStringLiteral("2\t Pending tasks"));
    // The colours are read from the list inside the panel, where the option values come back as
    // palette red text on a yellow base.
    const QPalette colours = pnlPop->findChild<QListWidget*>(QStringLiteral("lbPopup"))->palette();
    EXPECT_EQ(colours.color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(colours.color(QPalette::Text), QColor(255, 0, 0));
    // Every line shows whole: no scrolling in either direction.
    QApplication::processEvents();
    auto* list = pnlPop->findChild<QListWidget*>(QStringLiteral("lbPopup"));
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    w->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
}

// The calendars' pop-up menu turns the pop-up summary off and on: the option, its saved
// value, the trigger and the marks follow.
TEST_F(AlarmProgramTest, TheCalendarsMenuEnablesAndDisablesThePopupSummary) {
    writeStore(data, today, {});
    Program program({&clock, &settings, &audio});
    ASSERT_FALSE(program.start().has_value());
    TfrmMain* w = program.mainWindow();
    w->show();
    QApplication::processEvents();
    auto* menu = w->findChild<QMenu*>(QStringLiteral("popCalendar"));
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Enable popup summary"), QStringLiteral("Disable popup summary")}));

    // A right click on a day opens it with the mark on the option's state.
    const DayCell cell = dayCell(*w, dateOfSerial(today));
    ASSERT_NE(cell.view, nullptr);
    // A context-menu event at the day's centre stands for a right click on it; the test then waits
    // for the menu to show.
    QContextMenuEvent click(QContextMenuEvent::Mouse, cell.centre,
                            cell.view->viewport()->mapToGlobal(cell.centre));
    QApplication::sendEvent(cell.view->viewport(), &click);
    ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }));
    QAction* enable = w->findChild<QAction*>(QStringLiteral("memPopupEnable"));
    QAction* disable = w->findChild<QAction*>(QStringLiteral("memPopupDisable"));
    EXPECT_TRUE(enable->isChecked());
    EXPECT_FALSE(disable->isChecked());
    // The menu is hidden before its entries are triggered directly below.
    menu->hide();

    auto* cbPopup = w->findChild<QCheckBox*>(QStringLiteral("cbPopup"));
    ASSERT_NE(cbPopup, nullptr);
    const int tick = w->timerPool().find(QStringLiteral("tmPopupTimer"));
    // A second Settings over the same backend reads back what the window saved.
    Settings saved(settings);
    struct Case {
        const char* name;
        QAction* entry;
        bool on;
    };
    // Disable runs first because the option starts enabled, and enable then restores it. Each step
    // must move the checkbox, the saved qPopup value, the pop-up timer and both marks together.
    for (const Case& c : {Case{"disable", disable, false}, Case{"enable", enable, true}}) {
        SCOPED_TRACE(c.name);
        c.entry->trigger();
        EXPECT_EQ(cbPopup->isChecked(), c.on);
        EXPECT_EQ(saved.read(keys::qPopup), c.on);
        EXPECT_EQ(w->timerPool().isEnabled(tick), c.on);
        EXPECT_EQ(enable->isChecked(), c.on);
        EXPECT_EQ(disable->isChecked(), !c.on);
    }
    w->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
}

} // namespace
} // namespace orvella
