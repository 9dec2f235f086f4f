// The alarm panel, the daily-alarms dialog, the day-of-month icons, the pop-up summary
// panel and the desktop notification, offscreen.
#include "alarms/AlarmController.h"
#include "alarms/AlarmPanel.h"
#include "alarms/AlarmText.h"
#include "alarms/DayIcon.h"
#include "alarms/DesktopNotifier.h"
#include "alarms/PopupPanel.h"
#include "alarms/TfrmDailyTimer.h"
#include "data/DateFormat.h"
#include "data/SettingsStore.h"
#include "settings/OptionValues.h"
#include "settings/SoundPlayer.h"
#include "settings/TitleShadow.h"
#include "tests/settings/FakeAudio.h"
#include "tests/support/Controls.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/StoreBuilder.h"
#include "tests/support/Surroundings.h"
#include "tests/support/WaitFor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace orvella {
namespace {

using test::child;
using test::FakeAudio;
using test::ScriptedDialogs;
using test::ScriptedPrompter;

QStringList qstrings(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// The alarm panel.

class AlarmPanelTest : public ::testing::Test {
protected:
    AlarmPanelTest() {
        window.resize(1000, 700);
        window.show();
    }
    // The host window is shown at 1000 by 700, so a raised panel has a real client area to fill
    // and its children's geometry can be measured.
    QWidget window;
    // Parented to the window, so Qt deletes it with the window; it is declared before the
    // references below, which are looked up on it by object name during member initialisation.
    AlarmPanel* panel = new AlarmPanel(&window);
    QLabel& lblAlarm = child<QLabel>(*panel, QStringLiteral("lblAlarm"));
    QLabel& lblSnooze = child<QLabel>(*panel, QStringLiteral("lblSnooze"));
    QComboBox& cbSnooze = child<QComboBox>(*panel, QStringLiteral("cbSnooze"));
    QPushButton& btSnooze = child<QPushButton>(*panel, QStringLiteral("btSnooze"));
    QPushButton& btCancelSnooze = child<QPushButton>(*panel, QStringLiteral("btCancelSnooze"));
};

TEST_F(AlarmPanelTest, TextsChoicesAndLayout) {
    EXPECT_EQ(panel->objectName(), QStringLiteral("pnlAlarm"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(lblSnooze.text(), QStringLiteral("Repeat the alarm?"));
    EXPECT_EQ(btSnooze.text(), QStringLiteral("Repeat"));
    EXPECT_EQ(btCancelSnooze.text(), QStringLiteral("Do not repeat"));
    QStringList choices;
    for (int i = 0; i < cbSnooze.count(); ++i)
        choices << cbSnooze.itemText(i);
    // The ten snooze choices in index order; the controller test relies on index 0 being one
    // minute and on index 4 being the stored default.
    EXPECT_EQ(choices, qstrings({"1 minute", "2 minutes", "3 minutes", "5 minutes", "10 minutes",
                                 "15 minutes", "20 minutes", "30 minutes", "1 hour", "2 hours"}));

    panel->showAlarm(QStringLiteral("Alarm \"Dentist\""));
    EXPECT_TRUE(panel->isVisible());
    // A raised panel covers the host window's whole client rectangle.
    EXPECT_EQ(panel->geometry(), window.rect());
    EXPECT_EQ(lblAlarm.text(), QStringLiteral("Alarm \"Dentist\""));
    EXPECT_TRUE(panel->cycling());
    // Focus lands on the snooze choice, which is also where the Escape case below sends its key.
    EXPECT_EQ(panel->focusWidget(), &cbSnooze);
    // The repeat choice 20 pixels below the question and centred; the buttons 20 below it,
    // 10 apart, centred together.
    EXPECT_EQ(cbSnooze.y(), lblSnooze.geometry().bottom() + 1 + 20);
    EXPECT_NEAR(cbSnooze.geometry().center().x(), panel->width() / 2, 1);
    EXPECT_EQ(btSnooze.y(), cbSnooze.geometry().bottom() + 1 + 20);
    EXPECT_EQ(btCancelSnooze.x(), btSnooze.geometry().right() + 1 + 10);
    EXPECT_NEAR((btSnooze.x() + btCancelSnooze.geometry().right()) / 2, panel->width() / 2, 1);
    // The expected height is the first argument, plus the hint heights of the four stacked rows,
    // plus a fixed 80 (20 and 60); with rows of 20, 20, 24 and 30 that would be 30 + 94 + 80 =
    // 204.
    EXPECT_EQ(panel->requiredClientHeight(30, 20),
              30 + lblAlarm.sizeHint().height() + lblSnooze.sizeHint().height() +
                  cbSnooze.sizeHint().height() + btSnooze.sizeHint().height() + 20 + 60);
}

TEST_F(AlarmPanelTest, ButtonsAndEscapeReportTheChoice) {
    // Each report carries two arguments: whether to repeat, and the snooze index chosen at that
    // moment.
    QSignalSpy chosen(panel, &AlarmPanel::snoozeChosen);
    struct Case {
        const char* name;
        int index;
        std::function<void()> press;
        bool repeat;
    };
    // Each case sets a different index, which shows the reported index comes from the combo box;
    // Escape counts as "Do not repeat" yet still reports the index.
    const std::vector<Case> cases = {
        {"Repeat", 4, [&] { QTest::mouseClick(&btSnooze, Qt::LeftButton); }, true},
        {"Do not repeat", 0, [&] { QTest::mouseClick(&btCancelSnooze, Qt::LeftButton); }, false},
        {"Esc", 9, [&] { QTest::keyClick(&cbSnooze, Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        [&] { // an ASSERT ends only this case
            // Cleared first, so reports from an earlier case do not add to this case's count.
            chosen.clear();
            panel->showAlarm(QStringLiteral("Alarm \"x\""));
            panel->setSnoozeIndex(c.index);
            c.press();
            ASSERT_EQ(chosen.count(), 1);
            EXPECT_EQ(chosen.at(0).at(0).toBool(), c.repeat);
            EXPECT_EQ(chosen.at(0).at(1).toInt(), c.index);
            EXPECT_FALSE(panel->isVisible());
            // However the alarm ends, the panel hides and its colour cycling stops.
            EXPECT_FALSE(panel->cycling());
        }();
    }
}

TEST_F(AlarmPanelTest, ColourCycleContinuesWhereItStopped) {
    // Before any alarm, the panel sits on aqua, where the cycle starts.
    EXPECT_EQ(panel->colour(), kPanelAqua);
    panel->showAlarm(QStringLiteral("Alarm \"x\""));
    std::vector<Colour> seen;
    for (int i = 0; i < 5; ++i) {
        // The timer handler is called directly, so each colour step happens without waiting a
        // second.
        panel->tmPanelColorTimerTimer();
        seen.push_back(panel->colour());
    }
    // Five steps from aqua pass through the four colours and wrap, so the cycle has period four
    // and the fifth step lands on yellow again.
    EXPECT_EQ(seen, (std::vector<Colour>{kPanelYellow, kPanelWhite, kPanelLime, kPanelAqua, kPanelYellow}));
    // The palette's window colour follows the current step; yellow is (255, 255, 0).
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(255, 255, 0));
    panel->hideAlarm();
    panel->showAlarm(QStringLiteral("Alarm \"y\""));
    // Hiding and showing again does not reset the cycle: the colour stays on yellow, where it
    // stopped.
    EXPECT_EQ(panel->colour(), kPanelYellow);
    // The real trigger steps the colour once a second.
    EXPECT_TRUE(test::waitFor([&] { return panel->colour() == kPanelWhite; }, 2500));
}

// The controller: the minute check through the panel, the sound player and the notification.

class AlarmControllerTest : public ::testing::Test, protected test::Surroundings {
protected:
    // A whole day number on the test clock; times of day are added to it as fractions of a day.
    static constexpr int kDay = 46154;

    // The clock starts at kDay plus 10/24 of a day (10:00) minus 20/86400 (20 seconds), that is
    // 9:59:40, just before the tasks and the daily alarm fall due.
    AlarmControllerTest()
        : Surroundings(kDay + 10 / 24.0 - 20 / 86400.0), player(options, data.path(), audio) {
        // Each sound file only has to exist on disk; playback goes to FakeAudio, whose calls list
        // the tests read.
        data.write("alarm.wav", "RIFF");
        data.write("kettle.wav", "RIFF");
        options.playAlarm = true;
        options.playAlarmSound = true;
        options.repeatAlarm = true;
        // alarmPath is the sound that task alarms loop, as the audio check after the first repeat
        // shows.
        options.alarmPath = data.file("alarm.wav");
        fix2000(formats);
        window.resize(900, 600);
        window.show();
        // Two tasks on the same day, both at 10:00 AM, so they come due in the same minute as the
        // daily alarm.
        store = test::storeOfTasks(
            {{day, "One", "No", "10:00 AM", "", "Yes"}, {day, "Two", "No", "10:00 AM", "", "Yes"}});
        // Daily record 0 fires at hour 10 on all seven days and has its own sound, so it is due
        // together with the tasks on whatever weekday kDay falls.
        daily[0].enabled = true;
        daily[0].hour = 10;
        daily[0].description = "Tea";
        daily[0].sound = data.file("kettle.wav");
        daily[0].days.fill(true);
    }
    const int day = kDay;
    // This member initialiser runs after the Surroundings base has built the settings and before
    // the panel and controller are constructed. Index 4 is therefore already stored when they come
    // into being, and the first test finds it in the combo box.
    bool snoozeStored = settings.write(keys::SnoozeIndex, 4);
    OptionValues options;
    FakeAudio audio;
    SoundPlayer player;
    QWidget window;
    AlarmPanel* panel = new AlarmPanel(&window);
    // No connection was ever opened under this name, so the notifier has no bus to reach; the
    // tests emit its signals by hand instead.
    DesktopNotifier notifier{QDBusConnection(QStringLiteral("no-bus")), nullptr};
    // The controller drives this panel and uses the shared clock, formats, settings, player and
    // options; through the notifier pointer it also reacts to the notifier's repeat signal.
    AlarmController controller{*panel, {clock, formats, settings, player, options}, &notifier};
    Table store;
    DailyAlarmRecords daily{};
    AllTasksVisible all;
};

TEST_F(AlarmControllerTest, RaisesEachWaitingAlarmInTurn) {
    QSignalSpy raised(&controller, &AlarmController::alarmRaised);
    QSignalSpy ended(&controller, &AlarmController::alarmEnded);
    // At 9:59:40 nothing is due: the panel stays hidden, yet the combo box already shows the
    // stored index 4.
    controller.Timer1Timer(store, all, daily);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(child<QComboBox>(*panel, QStringLiteral("cbSnooze")).currentIndex(), 4);

    // Half a minute later the clock reads 10:00:10. The daily alarm is raised first and loops its
    // own kettle sound, not the general alarm sound.
    clock.advanceMinutes(0.5);
    controller.Timer1Timer(store, all, daily);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->caption(), QStringLiteral("Daily alarm \"Tea\""));
    EXPECT_EQ(raised.count(), 1);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"loop wave " + data.file("kettle.wav")}));

    // "Repeat" from the notification acts like the panel's button.
    audio.calls.clear();
    // Index 0 is "1 minute", so the repeat is booked for 10:00 plus one minute.
    child<QComboBox>(*panel, QStringLiteral("cbSnooze")).setCurrentIndex(0);
    emit notifier.repeatInvoked();
    EXPECT_EQ(ended.count(), 1);
    // The chosen index is written back to settings as "0".
    EXPECT_EQ(backend.value("Options", "SnoozeIndex"), "0");
    ASSERT_EQ(controller.scheduler().lbSnooze().entries().size(), 1u);
    // The snooze entry holds tab-separated fields: a leading "d", the date, the due time 10:01 AM,
    // the description and the daily row's sound.
    EXPECT_EQ(controller.scheduler().lbSnooze().entries()[0],
              "d\t20260512\t10:01 AM\tTea\t" + data.file("kettle.wav"));
    // The tasks of the same minute come next, one after the other.
    ASSERT_TRUE(panel->isVisible());
    // As the daily alarm ends, the next waiting alarm of that minute is raised at once; the audio
    // is stopped and the general alarm sound starts looping.
    EXPECT_EQ(panel->caption(), QStringLiteral("Alarm \"One\""));
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"stop", "loop wave " + data.file("alarm.wav")}));
    // Escape ends "One" without a repeat and brings up "Two"; the button then ends "Two", so
    // nothing is left waiting.
    QTest::keyClick(&child<QComboBox>(*panel, QStringLiteral("cbSnooze")), Qt::Key_Escape);
    EXPECT_EQ(panel->caption(), QStringLiteral("Alarm \"Two\""));
    QTest::mouseClick(&child<QPushButton>(*panel, QStringLiteral("btCancelSnooze")), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    // Three alarms were raised and ended, but only the first was repeated, so the snooze list
    // still holds one entry.
    EXPECT_EQ(raised.count(), 3);
    EXPECT_EQ(ended.count(), 3);
    EXPECT_EQ(controller.scheduler().lbSnooze().entries().size(), 1u);

    // At 10:01:10 the booked repeat falls due and is shown under its own caption.
    clock.advanceMinutes(1);
    controller.Timer1Timer(store, all, daily);
    EXPECT_EQ(panel->caption(), QStringLiteral("Repeated alarm \"Tea\""));
    // Shutting down hides the panel, and "stop" is its last audio call.
    controller.shutDown();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(audio.calls.back(), "stop");
    // 1438 more minutes take the clock to 9:59:10 on the next day, before the 10:00 alarms, so
    // nothing is raised.
    clock.advanceMinutes(60 * 24 - 2);
    controller.Timer1Timer(store, all, daily);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(AlarmControllerTest, RefreshMinutesAskForTheTray) {
    QSignalSpy refresh(&controller, &AlarmController::refreshTrayWanted);
    // The clock is set to 1:00:30 on the test day (1/24 of a day plus 30 seconds).
    clock.set(day + 1 / 24.0 + 30 / 86400.0);
    controller.Timer1Timer(store, all, daily);
    EXPECT_EQ(refresh.count(), 1);
    clock.advanceMinutes(1);
    controller.Timer1Timer(store, all, daily);
    // The next minute, 1:01:30, asks again and 1:02:30 does not; of the three minutes checked,
    // only 1:00 and 1:01 request a tray refresh.
    EXPECT_EQ(refresh.count(), 2);
    clock.advanceMinutes(1);
    controller.Timer1Timer(store, all, daily);
    EXPECT_EQ(refresh.count(), 2);
}

// The daily-alarms dialog.

class DailyTimerTest : public ::testing::Test {
protected:
    // The sound player gets a data folder that does not exist; any audio goes to FakeAudio.
    DailyTimerTest() : player(options, "/nonexistent", audio) {
        // Record 1 appears as row 2 on the form, because rows are numbered from 1. Its days array
        // runs from Sunday, as the row's checkboxes show, so it is on for Monday to Friday at
        // 7:30.
        records[1].enabled = true;
        records[1].hour = 7;
        records[1].minute = 30;
        records[1].description = "Get up";
        records[1].sound = "/sounds/bell.wav";
        records[1].days = {false, true, true, true, true, true, false};
    }
    // As the checks below show, the fifth value sets the title's shadow depth to 4 when true and 1
    // when false, and systemSound hides the per-row sound buttons.
    TfrmDailyTimer::Environment env(bool systemSound = false) {
        return {formats, clock, settings, player, true, systemSound};
    }
    FormatSettings formats = FormatSettings::enUS();
    // A fixed clock, so the form and the settings reader see the same moment on every run.
    FixedClock clock{46154.5};
    MemorySettingsBackend backend;
    Settings settings{backend};
    OptionValues options;
    FakeAudio audio;
    SoundPlayer player;
    DailyAlarmRecords records{};
    ScriptedPrompter prompter;
    ScriptedDialogs dialogs;
};

TEST_F(DailyTimerTest, ShowsTheRecords) {
    TfrmDailyTimer form(records, env());
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Daily alarms"));
    EXPECT_EQ(child<QLabel>(form, QStringLiteral("lblTitle")).text(), QStringLiteral("Orvella Daily Alarms"));
    EXPECT_EQ(titleShadowDepth(child<QLabel>(form, QStringLiteral("lblTitle"))), 4);
    // Each of the ten rows must have its checkbox, time field, text field, sound button and seven
    // day boxes under these names; the bare child() calls only look them up.
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const std::string s = std::to_string(n);
        EXPECT_EQ(child<QCheckBox>(form, "cb" + s + "OK").text(), QString::fromStdString(s));
        child<QTimeEdit>(form, "dtTime" + s);
        child<QLineEdit>(form, "Edit" + s);
        EXPECT_EQ(child<QPushButton>(form, "BitBtn" + s).text(), QStringLiteral("Mp3"));
        for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
            child<QCheckBox>(form, "cb" + s + day);
    }
    EXPECT_TRUE(child<QCheckBox>(form, QStringLiteral("cb2OK")).isChecked());
    EXPECT_EQ(child<QTimeEdit>(form, QStringLiteral("dtTime2")).time(), QTime(7, 30));
    // With US formats, the time field uses a 12-hour display with AM/PM.
    EXPECT_EQ(child<QTimeEdit>(form, QStringLiteral("dtTime2")).displayFormat(), QStringLiteral("h:mm AP"));
    EXPECT_EQ(child<QLineEdit>(form, QStringLiteral("Edit2")).text(), QStringLiteral("Get up"));
    EXPECT_FALSE(child<QCheckBox>(form, QStringLiteral("cb2Sun")).isChecked());
    EXPECT_TRUE(child<QCheckBox>(form, QStringLiteral("cb2Fri")).isChecked());
    // With a sound the button shows the loudspeaker and names the file; without, neither.
    EXPECT_FALSE(child<QPushButton>(form, QStringLiteral("BitBtn2")).icon().isNull());
    EXPECT_EQ(child<QPushButton>(form, QStringLiteral("BitBtn2")).toolTip(),
              QStringLiteral("/sounds/bell.wav"));
    EXPECT_TRUE(child<QPushButton>(form, QStringLiteral("BitBtn1")).icon().isNull());
    EXPECT_TRUE(child<QPushButton>(form, QStringLiteral("BitBtn1")).toolTip().isEmpty());
    // After FormShow, the dialog keeps itself above other windows.
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Reading the rows back gives the records unchanged, so the form's loading and reading agree.
    EXPECT_EQ(form.rowsAsRecords(), records);
}

TEST_F(DailyTimerTest, TwentyFourHourFieldsAndNoSoundButtonsWithTheSystemSound) {
    // German formats are set before the environment is built, so the form shows 24-hour time
    // fields.
    formats = FormatSettings::deDE();
    TfrmDailyTimer form(records, env(true));
    form.FormShow();
    // The form is shown so that isVisible() on its buttons means something, since children of a
    // hidden window always report hidden.
    form.show();
    EXPECT_EQ(child<QTimeEdit>(form, QStringLiteral("dtTime2")).displayFormat(), QStringLiteral("HH:mm"));
    // The same records with both flags false; only the title shadow is checked, and it drops to
    // depth 1.
    TfrmDailyTimer plain(records, {formats, clock, settings, player, false, false});
    EXPECT_EQ(titleShadowDepth(child<QLabel>(plain, QStringLiteral("lblTitle"))), 1);
    for (int n = 1; n <= 10; ++n)
        EXPECT_FALSE(child<QPushButton>(form, "BitBtn" + std::to_string(n)).isVisible()) << n;
}

TEST_F(DailyTimerTest, OkRefusesBlankAndMidnightAlarms) {
    struct Case {
        const char* name;
        int row;
        QString description;
        QTime time;
        QString message;
        QString focused;
    };
    // Text made only of spaces counts as blank, and a 00:00 time on an enabled row is refused;
    // each case names the field that should receive focus.
    const std::vector<Case> cases = {
        {"enabled and blank", 5, QStringLiteral("   "), QTime(9, 0), QString::fromLatin1(kDailyBlankMessage),
         QStringLiteral("Edit5")},
        {"enabled at 00:00", 7, QStringLiteral("Midnight"), QTime(0, 0),
         QString::fromLatin1(kDailyTimeMessage), QStringLiteral("dtTime7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        [&] { // an ASSERT ends only this case
            // The prompter is cleared so that each case sees only its own error box.
            prompter.clear();
            TfrmDailyTimer form(records, env());
            form.FormShow();
            form.show();
            const std::string n = std::to_string(c.row);
            child<QCheckBox>(form, "cb" + n + "OK").setChecked(true);
            child<QLineEdit>(form, "Edit" + n).setText(c.description);
            child<QTimeEdit>(form, "dtTime" + n).setTime(c.time);
            // Clicking OK, rather than calling the handler, goes through the button's signal.
            QTest::mouseClick(&child<QPushButton>(form, QStringLiteral("btOK")), Qt::LeftButton);
            EXPECT_EQ(prompter.texts(BoxKind::Error), (std::vector<std::string>{c.message.toStdString()}));
            EXPECT_NE(form.result(), QDialog::Accepted);
            // A refused OK leaves the dialog open and unaccepted, puts focus on the offending
            // field, drops the stay-on-top flag and writes nothing to the daily settings.
            EXPECT_TRUE(form.isVisible());
            ASSERT_NE(form.focusWidget(), nullptr);
            EXPECT_EQ(form.focusWidget()->objectName(), c.focused);
            EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            EXPECT_FALSE(backend.value("DailyOptions", "Daily1").has_value());
        }();
    }
}

TEST_F(DailyTimerTest, OkSavesEveryRecordAndSoundButtonSetsTheRowsSound) {
    TfrmDailyTimer form(records, env());
    form.FormShow();
    // Each answerModal entry answers the next modal dialog; here the sound dialog's file field is
    // filled in and the dialog is accepted.
    dialogs.answerModal([](QDialog& d) {
        child<QLineEdit>(d, QStringLiteral("edSound")).setText(QStringLiteral("/sounds/gong.wav"));
        return int(QDialog::Accepted);
    });
    // BitBtnClick takes a zero-based row index, so 3 means row 4, and that row's button tool tip
    // shows the new file.
    form.BitBtnClick(3);
    EXPECT_EQ(child<QPushButton>(form, QStringLiteral("BitBtn4")).toolTip(),
              QStringLiteral("/sounds/gong.wav"));
    dialogs.answerModal([](QDialog&) { return int(QDialog::Rejected); });
    // A rejected sound dialog leaves row 2's sound as it was.
    form.BitBtnClick(1);
    EXPECT_EQ(child<QPushButton>(form, QStringLiteral("BitBtn2")).toolTip(),
              QStringLiteral("/sounds/bell.wav"));
    dialogs.answerModal([](QDialog& d) {
        d.findChild<QTimeEdit*>(QStringLiteral("dtTime"))->setTime(QTime(18, 45));
        return int(QDialog::Accepted);
    });
    // The time pop-up sets row 4's time to 18:45; modalForms lists the object names of the dialogs
    // opened, in order.
    form.btTimeClick(3);
    EXPECT_EQ(dialogs.modalForms(), qstrings({"frmGetMp3", "frmGetMp3", "TfrmTimePopup"}));
    child<QCheckBox>(form, QStringLiteral("cb4OK")).setChecked(true);
    child<QLineEdit>(form, QStringLiteral("Edit4")).setText(QStringLiteral("Feed the cat"));
    child<QCheckBox>(form, QStringLiteral("cb4Sat")).setChecked(true);

    // The OK handler is called directly; with row 4 filled in and valid, no error box appears.
    form.btOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.log().empty());
    // Reading the settings back must give exactly the form's records: the new row 4, and row 2
    // unchanged.
    const DailyAlarmRecords saved = ReadDailyAlarmSettings(settings, formats, clock);
    EXPECT_EQ(saved, form.records());
    EXPECT_EQ(saved[3].hour, 18);
    EXPECT_EQ(saved[3].minute, 45);
    EXPECT_EQ(saved[3].sound, "/sounds/gong.wav");
    EXPECT_EQ(saved[3].description, "Feed the cat");
    EXPECT_EQ(saved[3].days, (std::array<bool, 7>{false, false, false, false, false, false, true}));
    EXPECT_EQ(saved[1], records[1]);
    // The time is stored as text in the US format, with seconds.
    EXPECT_EQ(backend.value("DailyOptions", "Time4"), "6:45:00 PM");
}

// The day-of-month icons.

TEST(DayIconTest, TheFifthAtEverySize) {
    // Icons are looked up by "ICON" followed by the day number.
    const QIcon icon = DayIcon::named(QStringLiteral("ICON5"));
    ASSERT_FALSE(icon.isNull());
    // Day 32, a leading zero and a missing number each give a null icon, while day 31 is valid.
    EXPECT_TRUE(DayIcon::named(QStringLiteral("ICON32")).isNull());
    EXPECT_TRUE(DayIcon::named(QStringLiteral("ICON05")).isNull());
    EXPECT_TRUE(DayIcon::named(QStringLiteral("ICON")).isNull());
    EXPECT_FALSE(DayIcon::named(QStringLiteral("ICON31")).isNull());
    for (int size : DayIcon::kSizes) {
        SCOPED_TRACE(size);
        const QImage fifth = DayIcon::image(5, size);
        // Exactly this size, not scaled from another.
        EXPECT_EQ(icon.availableSizes().count(QSize(size, size)), 1);
        // The icon's pixmap at this size equals the drawn image once both share a pixel format.
        EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(fifth.format()), fifth);
        // The top-left corner is transparent.
        EXPECT_EQ(qAlpha(fifth.pixel(0, 0)), 0);
        // A pixel near the top and at mid-width lies in a red band: red above 150, green below 80.
        const QColor band = fifth.pixelColor(size / 2, size >= 32 ? 3 : 2);
        EXPECT_GT(band.red(), 150);
        EXPECT_LT(band.green(), 80);
        // The number's ink: dark pixels, all below the band, centred across the leaf.
        // Inside the leaf's outline.
        const int inside = size >= 32 ? 3 : 2;
        // The bounds start past the far edges so that the first dark pixel sets them; dark counts
        // the ink pixels.
        int left = size, right = -1, top = size, dark = 0;
        for (int y = inside; y < size - inside; ++y) {
            for (int x = inside; x < size - inside; ++x) {
                const QColor c = fifth.pixelColor(x, y);
                // Ink is an almost opaque pixel (alpha above 200) with lightness below 45.
                if (c.alpha() > 200 && c.lightness() < 45) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    ++dark;
                }
            }
        }
        // There must be enough ink for a digit, its top must lie below the first quarter, and
        // left+right+1 within 2 of size puts its centre within one pixel of the middle; at size
        // 16, ink from x 5 to x 10 gives 16.
        EXPECT_GT(dark, size / 2);
        EXPECT_GT(top, size / 4);
        EXPECT_LE(std::abs((left + right + 1) - size), 2);
        // Other days draw differently at the same size.
        EXPECT_NE(DayIcon::image(6, size), fifth);
        EXPECT_NE(DayIcon::image(15, size), fifth);
    }
}

// The pop-up summary panel.

TEST(PopupPanelTest, FillsHeadingsAndColours) {
    PopupPanel panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("pnlPop"));
    const std::vector<std::string> lines{"2\t Pending tasks", "", "9:00 AM\tDentist", "12:00 PM\tLunch"};
    // fill takes the date and "when" headings, the lines and an optional colour pair, and returns
    // true when there are lines to show.
    EXPECT_TRUE(panel.fill({"Tuesday, May 12, 2026", "Today"}, lines, std::nullopt));
    EXPECT_EQ(panel.dateText(), QStringLiteral("Tuesday, May 12, 2026"));
    EXPECT_EQ(panel.whenText(), QStringLiteral("Today"));
    EXPECT_EQ(panel.lines(), qstrings({"2\t Pending tasks", "", "9:00 AM\tDentist", "12:00 PM\tLunch"}));
    QListWidget& list = child<QListWidget>(panel, QStringLiteral("lbPopup"));
    // With no colour pair, the list's background takes the panel's button colour.
    EXPECT_EQ(list.palette().color(QPalette::Base), panel.palette().color(QPalette::Button));
    EXPECT_TRUE(
        panel.fill({"Monday, May 25, 2026", "13 days"}, {"Whit Monday", ""}, ColourPair{0x000000, 0x00FFFF}));
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(list.count(), 2);
    // An empty set of lines makes fill return false and empties the list.
    EXPECT_FALSE(panel.fill({"x", "y"}, {}, std::nullopt));
    EXPECT_EQ(list.count(), 0);
}

// Desktop notifications against a private session bus with a notification service of ours.

class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // What each Notify call received, kept for the test to inspect.
    struct Shown {
        QString summary, body;
        QStringList actions;
        uint replaces;
    };
    std::vector<Shown> shown;
    std::vector<uint> closed;

public slots:
    // Exported as the D-Bus method Notify; it records the call and returns a non-zero id, 41 for
    // the first call, 42 for the second, and so on.
    uint Notify(const QString&, uint replaces, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap&, int) {
        shown.push_back({summary, body, actions, replaces});
        return static_cast<uint>(shown.size()) + 40;
    }
    // Records each id the client asks to close.
    void CloseNotification(uint id) { closed.push_back(id); }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

signals:
    // The test emits these by hand, as a notification server would on an action or a close.
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);
};

class PrivateBus {
public:
    // If dbus-daemon is not installed, or prints no address within five seconds, address stays
    // empty and the test fails at its first check.
    PrivateBus() {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return;
        // --print-address=1 writes the bus address to standard output, and --nofork keeps the
        // daemon as this child process so that terminate() reaches it.
        daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                     QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(5000) || !test::waitFor([&] { return daemon.canReadLine(); }, 5000))
            return;
        // The first line of output is the address that connections use.
        address = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        // Both named connections are dropped before the daemon stops, so a later connect under
        // these names starts afresh.
        QDBusConnection::disconnectFromBus(QStringLiteral("orvella-test-service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("orvella-test-client"));
        daemon.terminate();
        daemon.waitForFinished(3000);
    }
    // Each call opens a separate named connection to the private bus; the test uses one as the
    // service side and one as the client.
    QDBusConnection connect(const QString& name) { return QDBusConnection::connectToBus(address, name); }
    QProcess daemon;
    QString address;
};

TEST(DesktopNotifierTest, ActionsActLikeThePanelButtons) {
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
    QDBusConnection serviceBus = bus.connect(QStringLiteral("orvella-test-service"));
    QDBusConnection clientBus = bus.connect(QStringLiteral("orvella-test-client"));
    ASSERT_TRUE(serviceBus.isConnected());
    ASSERT_TRUE(clientBus.isConnected());

    // Before the service exists, nothing happens and nothing blocks.
    DesktopNotifier notifier(clientBus, nullptr);
    // Before a service exists, notifyAlarm must not block, and 200 ms later the id is still 0.
    notifier.notifyAlarm(QStringLiteral("Alarm \"Early\""), QStringLiteral("2 minutes"));
    QTest::qWait(200);
    EXPECT_EQ(notifier.notificationId(), 0u);

    FakeNotifications service;
    // Registering the slots and signals under the notifier's path and service name makes this
    // object reachable as the notification server.
    ASSERT_TRUE(
        serviceBus.registerObject(DesktopNotifier::kPath, &service,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    ASSERT_TRUE(serviceBus.registerService(DesktopNotifier::kService));
    QSignalSpy repeat(&notifier, &DesktopNotifier::repeatInvoked);
    QSignalSpy cancel(&notifier, &DesktopNotifier::doNotRepeatInvoked);

    notifier.notifyAlarm(QStringLiteral("Alarm \"Dentist\""), QStringLiteral("5 minutes"));
    // The id is set asynchronously, once Notify has replied.
    ASSERT_TRUE(test::waitFor([&] { return notifier.notificationId() != 0; }));
    ASSERT_EQ(service.shown.size(), 1u);
    EXPECT_EQ(service.shown[0].body, QStringLiteral("Alarm \"Dentist\""));
    // Actions come as key and label pairs, and the repeat label includes the snooze text passed
    // in.
    EXPECT_EQ(service.shown[0].actions,
              qstrings({"repeat", "Repeat (5 minutes)", "do-not-repeat", "Do not repeat"}));
    const uint first = notifier.notificationId();

    // Closing it or an action on another notification changes nothing.
    emit service.NotificationClosed(first + 7, 2);
    emit service.ActionInvoked(first + 7, QStringLiteral("repeat"));
    // The short wait lets any wrong reaction arrive before the real action is sent.
    QTest::qWait(100);
    emit service.ActionInvoked(first, QStringLiteral("repeat"));
    ASSERT_TRUE(test::waitFor([&] { return repeat.count() == 1; }));
    EXPECT_EQ(cancel.count(), 0);

    // A second notification gets its own id, and choosing do-not-repeat on it emits the other
    // signal.
    notifier.notifyAlarm(QStringLiteral("Daily alarm \"Tea\""), QStringLiteral("1 minute"));
    ASSERT_TRUE(test::waitFor([&] { return notifier.notificationId() != 0; }));
    emit service.ActionInvoked(notifier.notificationId(), QStringLiteral("do-not-repeat"));
    ASSERT_TRUE(test::waitFor([&] { return cancel.count() == 1; }));
    EXPECT_EQ(repeat.count(), 1);

    // Ended on the panel: the notification is withdrawn.
    notifier.notifyAlarm(QStringLiteral("Alarm \"Late\""), QStringLiteral("1 minute"));
    ASSERT_TRUE(test::waitFor([&] { return notifier.notificationId() != 0; }));
    const uint third = notifier.notificationId();
    // When the server reports the current notification closed, the notifier forgets its id, so a
    // later action on that old id is ignored.
    emit service.NotificationClosed(third, 2);
    ASSERT_TRUE(test::waitFor([&] { return notifier.notificationId() == 0; }));
    emit service.ActionInvoked(third, QStringLiteral("repeat"));
    QTest::qWait(100);
    EXPECT_EQ(repeat.count(), 1);
    notifier.notifyAlarm(QStringLiteral("Alarm \"Last\""), QStringLiteral("1 minute"));
    ASSERT_TRUE(test::waitFor([&] { return notifier.notificationId() != 0; }));
    const uint fourth = notifier.notificationId();
    // withdraw asks the server to close the current notification by its id.
    notifier.withdraw();
    ASSERT_TRUE(test::waitFor([&] { return !service.closed.empty(); }));
    EXPECT_EQ(service.closed, (std::vector<uint>{fourth}));
    // The object is unregistered before the local service object goes out of scope.
    serviceBus.unregisterObject(DesktopNotifier::kPath);
}

} // namespace
} // namespace orvella

#include "test_alarms_ui.moc"
