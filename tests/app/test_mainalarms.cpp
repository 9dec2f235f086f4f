// The main window's alarms as a user meets them: an alarm raised at start-up, the day
// toolbar's alarm switch, the daily alarms command and the tray menu.

#include "alarms/AlarmController.h"
#include "alarms/AlarmPanel.h"
#include "app/Program.h"
#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/ProgramInfo.h"
#include "data/TaskStore.h"
#include "platform/TrayIcon.h"
#include "settings/TfrmOptions.h"
#include "tests/settings/FakeAudio.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace orvella {
namespace {

using test::FakeAudio;
using test::ScriptedDialogs;
using test::ScriptedPrompter;
using test::TempFolder;
using test::waitFor;

// A day's moment: the date serial plus the time of day.
double at(int date, int hour, int minute, int second) {
    return date + (hour * 3600 + minute * 60 + second) / 86400.0;
}

// A store of tasks on `date`, each a time, a What and an Alarm.
void writeStore(const TempFolder& data, int date,
                const std::vector<std::tuple<std::string, std::string, std::string>>& tasks) {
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

bool playedSomething(const FakeAudio& audio) {
    return std::any_of(audio.calls.begin(), audio.calls.end(),
                       [](const std::string& c) { return c != "stop"; });
}

// The program started through its entry, as main() starts it, with its sounds recorded.
class AlarmProgramTest : public ::testing::Test {
protected:
    AlarmProgramTest() : today(static_cast<int>(buildDate()) + 5), clock(at(today, 10, 0, 20)) {
        qputenv("ORVELLA_HOME", QByteArray::fromStdString(data.path()));
    }
    ~AlarmProgramTest() override { qunsetenv("ORVELLA_HOME"); }

    TempFolder data;
    int today;
    FixedClock clock;
    MemorySettingsBackend settings;
    FakeAudio audio;
    ScriptedPrompter prompts;
};

TEST_F(AlarmProgramTest, ATaskDueThisMinuteRaisesThePanelAndItsSoundAtStart) {
    writeStore(data, today, {{"9:00", "Too early", "Yes"}, {"10:00", "Call the dentist", "Yes"}});
    Program program({&clock, &settings, &audio});
    ASSERT_FALSE(program.start().has_value());
    TfrmMain* w = program.mainWindow();
    auto* panel = w->findChild<AlarmPanel*>(QStringLiteral("pnlAlarm"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitFor([panel] { return panel->isVisible(); }));
    // The first check catches up on the first past alarm of the day.
    EXPECT_EQ(panel->caption(), QStringLiteral("Alarm \"Too early\""));
    EXPECT_TRUE(playedSomething(audio));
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
    EXPECT_EQ(audio.calls.back(), "stop");
    w->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
}

// The main window with the options and the alarms attached, as the program builds it.
class MainAlarmsTest : public ::testing::Test {
protected:
    MainAlarmsTest()
        : today(static_cast<int>(buildDate()) + 10), clock(at(today, 8, 30, 5)), settings(backend) {}

    std::unique_ptr<TfrmMain> create() {
        auto w = std::make_unique<TfrmMain>(
            TfrmMain::Environment{data.path(), settings, clock, formats, data.file("state")});
        w->setTaskFilter(&all);
        auto* options =
            new TfrmOptions(TfrmOptions::Environment{settings, data.path(), data.file("autostart.desktop"),
                                                     "/bin/true", &audio},
                            w.get());
        w->attachOptionsDialog(options);
        w->attachAlarms(options->soundPlayer());
        return w;
    }

    Table loadedStore() {
        Table t;
        loadGrid(t, data.file(kStoreFile));
        return t;
    }

    TempFolder data;
    int today;
    AllTasksVisible all;
    FixedClock clock;
    MemorySettingsBackend backend;
    Settings settings;
    FormatSettings formats = FormatSettings::enUS();
    FakeAudio audio;
    ScriptedPrompter prompts;
};

TEST_F(MainAlarmsTest, TheAlarmSwitchTurnsTheSelectedTasksAlarmOnAndOffInTheSavedStore) {
    writeStore(data, today, {{"9:00 AM", "Stand-up", "No"}, {"11:00 AM", "Lunch", "No"}});
    auto w = create();
    w->show();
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
    const Case cases[] = {{"first on", 0, {"Yes", "No"}},
                          {"second on", 1, {"Yes", "Yes"}},
                          {"first off again", 0, {"No", "Yes"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->setCurrentIndex(grid->model()->index(c.gridRow, 0));
        toggle->trigger();
        const Table saved = loadedStore();
        ASSERT_EQ(saved.rowCount(), 3);
        EXPECT_EQ((std::vector<std::string>{saved.cell(StoreCol::Alarm, 1), saved.cell(StoreCol::Alarm, 2)}),
                  c.wantSaved);
        EXPECT_EQ(w->book().store().cell(StoreCol::Alarm, 1), c.wantSaved[0]);
        EXPECT_EQ(grid->model()->index(c.gridRow, DayCol::Alarm).data().toString().toStdString(),
                  c.wantSaved[static_cast<std::size_t>(c.gridRow)]);
    }
}

TEST_F(MainAlarmsTest, TheTrayMenuOffersTheCalendarDailyAlarmsMutingAndExit) {
    writeStore(data, today, {});
    auto w = create();
    QStringList texts;
    for (QAction* a : w->findChild<QMenu*>(QStringLiteral("popTray"))->actions())
        if (a->text() != QStringLiteral("Password list"))
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Calendar"), QStringLiteral("Daily alarms"),
                                  QStringLiteral("-"), QStringLiteral("Mute chimes?"), QStringLiteral("-"),
                                  QStringLiteral("Exit Orvella")}));
    QAction* mute = w->findChild<QAction*>(QStringLiteral("Mutechimes1"));
    EXPECT_TRUE(mute->isCheckable());
    mute->trigger();
    EXPECT_TRUE(w->chimesMuted());
    // The tray names today.
    EXPECT_TRUE(w->trayIcon().hint().startsWith(QStringLiteral("Today is ")));
}

TEST_F(MainAlarmsTest, DailyAlarmsFromEachPlaceOpenTheDialogAndASavedAlarmRingsAtItsMinute) {
    writeStore(data, today, {});
    auto w = create();
    ScriptedDialogs dialogs;
    for (const char* name : {"Dailytimer1", "tbDailyTimer", "Dailyalarms1"}) {
        SCOPED_TRACE(name);
        dialogs.answerModal([](QDialog&) { return int{QDialog::Rejected}; });
        w->findChild<QAction*>(QLatin1String(name))->trigger();
        ASSERT_FALSE(dialogs.modalForms().isEmpty());
        EXPECT_EQ(dialogs.modalForms().back(), QStringLiteral("TfrmDailyTimer"));
    }
    EXPECT_EQ(dialogs.modalForms().size(), 3);

    // Set up the first alarm for 08:31 every day, as a user fills the row.
    dialogs.answerModal([](QDialog& d) {
        d.findChild<QCheckBox*>(QStringLiteral("cb1OK"))->setChecked(true);
        d.findChild<QTimeEdit*>(QStringLiteral("dtTime1"))->setTime(QTime(8, 31));
        d.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("Stretch"));
        for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
            d.findChild<QCheckBox*>(QStringLiteral("cb1") + QLatin1String(day))->setChecked(true);
        d.findChild<QPushButton*>(QStringLiteral("btOK"))->click();
        return d.result();
    });
    w->findChild<QAction*>(QStringLiteral("Dailytimer1"))->trigger();
    ASSERT_TRUE(w->dailyAlarms()[0].enabled);
    EXPECT_EQ(w->dailyAlarms()[0].description, "Stretch");

    auto* panel = w->findChild<AlarmPanel*>(QStringLiteral("pnlAlarm"));
    w->Timer1Timer();
    EXPECT_FALSE(panel->isVisible());
    clock.set(at(today, 8, 31, 1));
    w->Timer1Timer();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->caption(), QStringLiteral("Daily alarm \"Stretch\""));
    EXPECT_TRUE(playedSomething(audio));
}

} // namespace
} // namespace orvella
