// The minute check, the readiness tests, repeats, daily alarms, chimes, the pop-up summary
// and the tray texts, on a fixed clock.
#include "alarms/AlarmReadiness.h"
#include "alarms/AlarmScheduler.h"
#include "alarms/ChimeSchedule.h"
#include "alarms/DailyAlarms.h"
#include "alarms/PopupSummary.h"
#include "alarms/PopupTracker.h"
#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/SettingsStore.h"
#include "tests/support/HideCategory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvella {
namespace {

// A Tuesday and the Saturday four days later, as day serials; D below is the Tuesday.
const int kTuesday = encodeDate(2026, 5, 12);
const int kSaturday = encodeDate(2026, 5, 16);

// US formats, so time cells read and print as "10:00 AM".
FormatSettings usFormats() {
    FormatSettings fs = FormatSettings::enUS();
    fix2000(fs);
    return fs;
}

// A date-time value is the day serial plus the fraction of the day. Example: at(D, 10, 0) = D +
// 36000 / 86400 = D + 0.41667.
double at(int day, int h, int m, double s = 0) {
    return day + (h * 3600.0 + m * 60.0 + s) / 86400.0;
}

using test::HideCategory;

// One store row. The strings go into the cells unchanged, so "Yes" in alarm turns the task's alarm
// on and the category "Hidden" hides it from the scenarios' filter.
struct Task {
    int day;
    std::string time, category, what, done, alarm;
};

// Row 0 stays as setRowCount left it, so the first task lands on row 1, the row alarmOff and
// rename default to. The key's sequence restarts for each new day. Tasks must therefore be listed
// grouped by day: two tasks on one day get kFirstSequence + 1 and + 2.
Table storeOf(const std::vector<Task>& tasks) {
    Table store = newStoreTable();
    store.setRowCount(1);
    int seq = kFirstSequence;
    int lastDay = -1;
    for (const Task& t : tasks) {
        if (t.day != lastDay)
            seq = kFirstSequence;
        lastDay = t.day;
        const int r = store.appendRow();
        store.setCell(StoreCol::Key, r, makeStoreKey(t.day, ++seq));
        store.setCell(StoreCol::Time, r, t.time);
        store.setCell(StoreCol::Category, r, t.category);
        store.setCell(StoreCol::What, r, t.what);
        store.setCell(StoreCol::Done, r, t.done);
        store.setCell(StoreCol::Alarm, r, t.alarm);
    }
    return store;
}

// An enabled daily alarm. days runs from index 0, Sunday, to 6, Saturday, as the weekday scenarios
// and the settings test show.
DailyAlarm daily(int h, int m, std::string text, std::string sound = {},
                 std::array<bool, 7> days = {true, true, true, true, true, true, true}) {
    DailyAlarm d;
    d.enabled = true;
    d.hour = h;
    d.minute = m;
    d.description = std::move(text);
    d.sound = std::move(sound);
    d.days = days;
    return d;
}

// One step of a scenario: a check at a moment (expecting the caption raised then, or ""
// for none), a press of a panel button, or a change to a task.
struct Step {
    enum Kind { Check, Repeat, DoNotRepeat, AlarmOff, Rename } kind;
    double when = 0;
    std::string expected; // Check: the caption raised; Rename: the new text
    // Choice 3 is five minutes, as the Call Bob scenario shows. With choice 0 the repeat rings at
    // the check one minute later.
    int choice = 3;       // Repeat: the repeat choice ("5 minutes")
    int row = 1;          // AlarmOff, Rename: the store row
};

// The builders fill Step's fields in order; fields a kind does not use keep 3 and 1.
Step check(double when, std::string expected = {}) {
    return {Step::Check, when, std::move(expected), 3, 1};
}
Step repeatAt(double when, int choice = 3, std::string next = {}) {
    return {Step::Repeat, when, std::move(next), choice, 1};
}
// "Do not repeat"; `next` is the caption of a waiting alarm raised on closing.
Step doNotRepeat(double when, std::string next = {}) {
    return {Step::DoNotRepeat, when, std::move(next), 3, 1};
}
Step alarmOff(int row) {
    return {Step::AlarmOff, 0, {}, 3, row};
}
Step rename(int row, std::string text) {
    return {Step::Rename, 0, std::move(text), 3, row};
}

struct Scenario {
    const char* name;
    std::vector<Task> tasks;
    std::vector<DailyAlarm> dailies;
    std::vector<Step> steps;
    bool playAlarm = true;
    int lead = 0;
};

// Runs the steps; returns the sounds of the alarms raised, in order.
std::vector<std::string> runScenario(const Scenario& s) {
    const FormatSettings fs = usFormats();
    Table store = storeOf(s.tasks);
    const HideCategory filter{"Hidden"};
    // Daily alarms fill slots from 0, so the first listed is the lower-numbered one.
    DailyAlarmRecords records;
    for (std::size_t i = 0; i < s.dailies.size(); ++i)
        records[i] = s.dailies[i];
    // A fresh scheduler per scenario. Its own repeat list is the repeat source, so Repeat steps
    // feed the later checks.
    AlarmScheduler scheduler;
    std::vector<std::string> sounds;
    for (const Step& step : s.steps) {
        switch (step.kind) {
        case Step::Check: {
            SCOPED_TRACE(formatDateTime("hh:nn:ss", step.when, fs));
            // Sources are rebuilt at each check, so AlarmOff and Rename edits are seen by the next
            // check.
            const AlarmSources sources{store, filter, records, scheduler.lbSnooze(), fs, s.playAlarm, s.lead};
            scheduler.Timer1Timer(sources, step.when);
            // Each check raises at most one alarm; others wait until the showing one is closed.
            const std::optional<PendingAlarm> raised = scheduler.raiseNext();
            EXPECT_EQ(raised ? alarmCaption(raised->kind, raised->text) : "", step.expected);
            // Only raised alarms add a sound, so the returned list runs in the order alarms came
            // up.
            if (raised)
                sounds.push_back(scheduler.state().shownSound);
            break;
        }
        case Step::Repeat:
        case Step::DoNotRepeat: {
            // A Repeat or Do-not-repeat step needs a panel showing. Closing it lets raiseNext
            // bring up an alarm that waited.
            EXPECT_TRUE(scheduler.state().alarmShowing);
            scheduler.btSnoozeClick(step.kind == Step::Repeat, step.choice, step.when, fs);
            const std::optional<PendingAlarm> next = scheduler.raiseNext();
            if (next)
                sounds.push_back(scheduler.state().shownSound);
            EXPECT_EQ(next ? alarmCaption(next->kind, next->text) : "", step.expected);
            break;
        }
        case Step::AlarmOff:
            // The scenarios expect a pending repeat not to ring after either edit to its task.
            store.setCell(StoreCol::Alarm, step.row, "No");
            break;
        case Step::Rename:
            store.setCell(StoreCol::What, step.row, step.expected);
            break;
        }
    }
    return sounds;
}

const int D = kTuesday;

TEST(MinuteCheck, Scenarios) {
    // Each scenario gives its name, tasks, daily alarms and steps, then PlayAlarm (default on) and
    // lead minutes (default 0). Most checks fall half a minute into a minute. Example: with lead
    // 5, a 10:00 task is silent at 9:54:30 and rings at 9:55:30. When a check lands during a
    // showing alarm, its expected caption is empty; the waiting one appears on closing.
    const std::vector<Scenario> scenarios = {
        {"lead time of 5 minutes rings at 09:55",
         {{D, "10:00 AM", "", "Meeting", "No", "Yes"}},
         {},
         {check(at(D, 9, 50)), check(at(D, 9, 54, 30)), check(at(D, 9, 55, 30), "Alarm \"Meeting\""),
          doNotRepeat(at(D, 9, 56)), check(at(D, 9, 56, 30)), check(at(D, 10, 0, 10))},
         true,
         5},
        {"start-up raises the first past alarm and only that",
         {{D, "9:00 AM", "", "Early", "No", "Yes"}, {D, "9:30 AM", "", "Later", "No", "Yes"}},
         {},
         {check(at(D, 11, 0), "Alarm \"Early\""), doNotRepeat(at(D, 11, 0, 30)), check(at(D, 11, 1)),
          check(at(D, 11, 2))}},
        {"start-up past alarm and the current minute's alarm both ring",
         {{D, "9:00 AM", "", "Early", "No", "Yes"}, {D, "11:00 AM", "", "Now", "No", "Yes"}},
         {},
         {check(at(D, 11, 0), "Alarm \"Early\""), doNotRepeat(at(D, 11, 0, 30), "Alarm \"Now\"")}},
        {"a filtered-out task never rings",
         {{D, "9:00 AM", "Hidden", "Secret", "No", "Yes"},
          {D, "10:00 AM", "Hidden", "Secret 2", "No", "Yes"}},
         {},
         {check(at(D, 9, 30)), check(at(D, 9, 59, 30)), check(at(D, 10, 0, 30)), check(at(D, 10, 1, 30))}},
        {"a task without its alarm never rings",
         {{D, "10:00 AM", "", "Quiet", "No", "No"}},
         {},
         {check(at(D, 9, 59, 30)), check(at(D, 10, 0, 30))}},
        {"Repeat 5 minutes at 10:00:20 rings again at 10:05",
         {{D, "10:00 AM", "", "Call Bob", "No", "Yes"}},
         {},
         {check(at(D, 9, 59, 40)), check(at(D, 10, 0, 10), "Alarm \"Call Bob\""), repeatAt(at(D, 10, 0, 20)),
          check(at(D, 10, 4, 10)), check(at(D, 10, 5, 10), "Repeated alarm \"Call Bob\"")}},
        {"the repeat is cancelled by turning the task's alarm off",
         {{D, "10:00 AM", "", "Call Bob", "No", "Yes"}},
         {},
         {check(at(D, 9, 59, 40)), check(at(D, 10, 0, 10), "Alarm \"Call Bob\""), repeatAt(at(D, 10, 0, 20)),
          alarmOff(1), check(at(D, 10, 4, 10)), check(at(D, 10, 5, 10)), check(at(D, 10, 6, 10))}},
        {"the repeat is cancelled by changing the task's text",
         {{D, "10:00 AM", "", "Call Bob", "No", "Yes"}},
         {},
         {check(at(D, 9, 59, 40)), check(at(D, 10, 0, 10), "Alarm \"Call Bob\""), repeatAt(at(D, 10, 0, 20)),
          rename(1, "Call Rob"), check(at(D, 10, 4, 10)), check(at(D, 10, 5, 10))}},
        {"Do not repeat adds nothing",
         {{D, "10:00 AM", "", "Call Bob", "No", "Yes"}},
         {},
         {check(at(D, 9, 59, 40)), check(at(D, 10, 0, 10), "Alarm \"Call Bob\""),
          doNotRepeat(at(D, 10, 0, 20)), check(at(D, 10, 1, 10)), check(at(D, 10, 2, 10)),
          check(at(D, 10, 3, 10))}},
        {"with PlayAlarm off only daily alarms and repeats ring",
         {{D, "10:00 AM", "", "Task", "No", "Yes"}},
         {daily(10, 0, "Daily")},
         {check(at(D, 9, 59, 40)), check(at(D, 10, 0, 10), "Daily alarm \"Daily\""),
          repeatAt(at(D, 10, 0, 20), 0), check(at(D, 10, 1, 10), "Repeated alarm \"Daily\"")},
         false},
        {"a daily alarm for weekdays rings on Tuesday",
         {},
         {daily(7, 30, "Get up", "", {false, true, true, true, true, true, false})},
         {check(at(D, 7, 29, 30)), check(at(D, 7, 30, 30), "Daily alarm \"Get up\"")}},
        {"a daily alarm for weekdays is silent on Saturday",
         {},
         {daily(7, 30, "Get up", "", {false, true, true, true, true, true, false})},
         {check(at(kSaturday, 7, 29, 30)), check(at(kSaturday, 7, 30, 30)), check(at(kSaturday, 7, 31, 30))}},
        {"two daily alarms in one minute ring the lower-numbered first, then the other",
         {},
         {daily(8, 0, "First"), daily(8, 0, "Second")},
         {check(at(D, 7, 59, 30)), check(at(D, 8, 0, 30), "Daily alarm \"First\""),
          doNotRepeat(at(D, 8, 0, 40), "Daily alarm \"Second\"")}},
        {"two tasks at 10:00 both ring, one after the other",
         {{D, "10:00 AM", "", "One", "No", "Yes"}, {D, "10:00 AM", "", "Two", "No", "Yes"}},
         {},
         {check(at(D, 9, 59, 30)), check(at(D, 10, 0, 30), "Alarm \"One\""),
          doNotRepeat(at(D, 10, 3), "Alarm \"Two\"")}},
        {"an alarm due while another shows waits for it",
         {{D, "10:00 AM", "", "One", "No", "Yes"}, {D, "10:02 AM", "", "Two", "No", "Yes"}},
         {},
         {check(at(D, 9, 59, 30)), check(at(D, 10, 0, 30), "Alarm \"One\""), check(at(D, 10, 1, 30)),
          check(at(D, 10, 2, 30)), doNotRepeat(at(D, 10, 4), "Alarm \"Two\"")}},
        {"checks at 10:00:59.9 and 10:02:00.1 still raise a 10:01 alarm",
         {{D, "10:01 AM", "", "Between", "No", "Yes"}},
         {},
         {check(at(D, 9, 59, 59.9)), check(at(D, 10, 0, 59.9)),
          check(at(D, 10, 2, 0.1), "Alarm \"Between\"")}},
        {"a 20-minute gap catches up",
         {{D, "10:05 AM", "", "Missed", "No", "Yes"}, {D, "10:10 AM", "", "Also missed", "No", "Yes"}},
         {},
         {check(at(D, 10, 0, 30)), check(at(D, 10, 20, 30), "Alarm \"Missed\"")}},
        {"a catch-up does not raise alarms examined before the gap again",
         {{D, "9:00 AM", "", "Rang", "No", "Yes"}},
         {},
         {check(at(D, 8, 59, 30)), check(at(D, 9, 0, 30), "Alarm \"Rang\""), doNotRepeat(at(D, 9, 0, 40)),
          check(at(D, 9, 30, 30))}},
        {"a daily alarm in a gap still rings",
         {},
         {daily(8, 10, "Pills")},
         {check(at(D, 8, 0, 30)), check(at(D, 8, 20, 30), "Daily alarm \"Pills\"")}},
        {"alarms at 00:00, 00:01, 01:00 and 01:01 ring",
         {{D, "12:00 AM", "", "Midnight", "No", "Yes"},
          {D, "12:01 AM", "", "After midnight", "No", "Yes"},
          {D, "1:00 AM", "", "One", "No", "Yes"},
          {D, "1:01 AM", "", "One past", "No", "Yes"}},
         {},
         {check(at(D - 1, 23, 59, 30)), check(at(D, 0, 0, 30), "Alarm \"Midnight\""),
          doNotRepeat(at(D, 0, 0, 40)), check(at(D, 0, 1, 30), "Alarm \"After midnight\""),
          doNotRepeat(at(D, 0, 1, 40)), check(at(D, 0, 59, 0)), check(at(D, 1, 0, 10), "Alarm \"One\""),
          doNotRepeat(at(D, 1, 0, 20)), check(at(D, 1, 1, 10), "Alarm \"One past\"")}},
        {"a caption keeps the first 40 characters",
         {{D, "10:00 AM", "", "0123456789012345678901234567890123456789 and more", "No", "Yes"}},
         {},
         {check(at(D, 9, 59, 30)),
          check(at(D, 10, 0, 30), "Alarm \"0123456789012345678901234567890123456789\""),
          repeatAt(at(D, 10, 0, 40), 0),
          check(at(D, 10, 1, 40), "Repeated alarm \"0123456789012345678901234567890123456789\"")}},
    };
    // SCOPED_TRACE tags any failure with the scenario's name; the sounds returned are not checked
    // here.
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        runScenario(s);
    }
}

// Choices 0 then 1 repeat the daily alarm twice. The first raise and both repeats play the alarm's
// own file, so three identical sounds come back.
TEST(MinuteCheck, RepeatedDailyAlarmKeepsItsSound) {
    const Scenario s{"daily alarm repeated twice",
                     {},
                     {daily(10, 0, "Tea", "kettle.wav")},
                     {check(at(D, 9, 59, 30)), check(at(D, 10, 0, 30), "Daily alarm \"Tea\""),
                      repeatAt(at(D, 10, 0, 40), 0), check(at(D, 10, 1, 40), "Repeated alarm \"Tea\""),
                      repeatAt(at(D, 10, 1, 50), 1), check(at(D, 10, 3, 50), "Repeated alarm \"Tea\"")}};
    EXPECT_EQ(runScenario(s), (std::vector<std::string>{"kettle.wav", "kettle.wav", "kettle.wav"}));
}

// A task alarm plays the default file passed in, and a daily alarm plays its own. A repeated alarm
// with no stored sound gets an empty name, not the default.
TEST(MinuteCheck, SoundFileOfTheAlarmOnShow) {
    AlarmState state;
    state.shownSound = "kettle.wav";
    state.shownKind = AlarmKind::Task;
    EXPECT_EQ(alarmSoundFile(state, "alarm.wav"), "alarm.wav");
    state.shownKind = AlarmKind::Daily;
    EXPECT_EQ(alarmSoundFile(state, "alarm.wav"), "kettle.wav");
    state.shownKind = AlarmKind::Repeated;
    state.shownSound.clear();
    EXPECT_EQ(alarmSoundFile(state, "alarm.wav"), "");
}

// For each minute, one check 30 seconds before it and one 30 seconds into it leave exactly one new
// minute to examine. Only 0:00, 0:01, 1:00 and 1:01 ask for a tray refresh; 0:02, 1:02, 23:59 and
// noon do not.
TEST(MinuteCheck, RefreshMinutesAreReportedAndExamined) {
    const FormatSettings fs = usFormats();
    const Table store = storeOf({});
    const AllTasksVisible all;
    const DailyAlarmRecords records{};
    struct Case {
        int h, m;
        bool refresh;
    };
    for (const Case c : {Case{0, 0, true}, Case{0, 1, true}, Case{1, 0, true}, Case{1, 1, true},
                         Case{0, 2, false}, Case{1, 2, false}, Case{23, 59, false}, Case{12, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m));
        AlarmScheduler scheduler;
        const AlarmSources sources{store, all, records, scheduler.lbSnooze(), fs, true, 0};
        // For 0:00 this first check falls at 23:59:30 on the day before.
        scheduler.Timer1Timer(sources, at(D, c.h, c.m, 0) - 30.0 / 86400.0);
        const AlarmScheduler::CheckResult r = scheduler.Timer1Timer(sources, at(D, c.h, c.m, 30));
        EXPECT_EQ(r.refreshTray, c.refresh);
        EXPECT_EQ(r.minutesExamined, 1);
    }
}

TEST(MinuteCheck, RepeatEntryHasFiveFields) {
    const FormatSettings fs = usFormats();
    AlarmScheduler scheduler;
    const Table store = storeOf({{D, "10:00 AM", "", "Call Bob", "No", "Yes"}});
    const AllTasksVisible all;
    const DailyAlarmRecords records{};
    const AlarmSources sources{store, all, records, scheduler.lbSnooze(), fs, true, 0};
    // Five seconds into 10:00 the task is due.
    scheduler.Timer1Timer(sources, at(D, 10, 0, 5));
    ASSERT_TRUE(scheduler.raiseNext());
    // Choice 4 at 10:00:20 gives a repeat at 10:10 AM. The entry holds a kind letter, the date as
    // eight digits, the time, the text and an empty sound, joined by four tabs. The panel is
    // closed afterwards.
    scheduler.btSnoozeClick(true, 4, at(D, 10, 0, 20), fs);
    EXPECT_EQ(scheduler.lbSnooze().entries(),
              (std::vector<std::string>{"a\t20260512\t10:10 AM\tCall Bob\t"}));
    EXPECT_FALSE(scheduler.state().alarmShowing);
}

TEST(MinuteCheck, ShutDownStopsEverything) {
    const FormatSettings fs = usFormats();
    AlarmScheduler scheduler;
    const Table store = storeOf({{D, "10:00 AM", "", "Call Bob", "No", "Yes"}});
    const AllTasksVisible all;
    const DailyAlarmRecords records{};
    const AlarmSources sources{store, all, records, scheduler.lbSnooze(), fs, true, 0};
    // After shutDown, a check in a due alarm's minute raises nothing, and the state still reports
    // an alarm showing.
    scheduler.shutDown();
    scheduler.Timer1Timer(sources, at(D, 10, 0, 5));
    EXPECT_FALSE(scheduler.raiseNext());
    EXPECT_TRUE(scheduler.state().alarmShowing);
}

// Every readiness test here is asked at 10:00:30. The repeat from 9:58:10 with choice 2 is due by
// then. Of the two daily alarms at 10:00, slot 2 comes before slot 5.
TEST(ReadinessTests, FirstReadyOfEachSourceAtTheClock) {
    const FormatSettings fs = usFormats();
    const Table store =
        storeOf({{D, "9:00 AM", "", "Past", "No", "Yes"}, {D, "10:00 AM", "", "Now", "No", "Yes"}});
    const AllTasksVisible all;
    DailyAlarmRecords records{};
    records[2] = daily(10, 0, "Third");
    records[5] = daily(10, 0, "Sixth", "six.wav");
    RepeatList repeats;
    repeats.add('d', at(D, 9, 58, 10), 2, "Snoozed", "s.wav", fs);
    const AlarmSources sources{store, all, records, repeats, fs, true, 0};
    FixedClock clock(at(D, 10, 0, 30));
    PendingAlarm alarm;
    ASSERT_TRUE(IsASnoozeAlarmReady(sources, clock, alarm));
    EXPECT_EQ(alarm, (PendingAlarm{AlarmKind::Repeated, 'd', "Snoozed", "s.wav", "s.wav"}));
    ASSERT_TRUE(IsADailyAlarmReady(records, clock, alarm));
    EXPECT_EQ(alarm.text, "Third");
    // With catch-up on, the 9:00 task comes first and catch-up is cleared; the next call finds the
    // current minute's 10:00 task.
    bool catchUp = true;
    ASSERT_TRUE(isThereAnAlarmReady(sources, clock, catchUp, alarm));
    EXPECT_EQ(alarm.text, "Past");
    EXPECT_FALSE(catchUp);
    ASSERT_TRUE(isThereAnAlarmReady(sources, clock, catchUp, alarm));
    EXPECT_EQ(alarm, (PendingAlarm{AlarmKind::Task, 'a', "Now", "10:00 AM", ""}));
    // One minute on, neither the 10:00 task nor the 10:00 daily alarm counts as ready.
    clock.set(at(D, 10, 1, 0));
    EXPECT_FALSE(isThereAnAlarmReady(sources, clock, catchUp, alarm));
    EXPECT_FALSE(IsADailyAlarmReady(records, clock, alarm));
}

// The only task is on the next day, so catch-up finds nothing and stays pending, whether PlayAlarm
// is on or off.
TEST(ReadinessTests, CatchUpWaitsForADayWithTasks) {
    const FormatSettings fs = usFormats();
    const Table empty = storeOf({{D + 1, "9:00 AM", "", "Tomorrow", "No", "Yes"}});
    const AllTasksVisible all;
    const DailyAlarmRecords records{};
    const RepeatList repeats;
    FixedClock clock(at(D, 11, 0));
    PendingAlarm alarm;
    bool catchUp = true;
    EXPECT_FALSE(isThereAnAlarmReady({empty, all, records, repeats, fs, true, 0}, clock, catchUp, alarm));
    EXPECT_TRUE(catchUp);
    EXPECT_FALSE(isThereAnAlarmReady({empty, all, records, repeats, fs, false, 0}, clock, catchUp, alarm));
    EXPECT_TRUE(catchUp);
}

// Time cells that parse as no time, "soon" and empty, are never due in the minutes 10:00 to 10:02.
// A catch-up to 23:00 returns nothing yet still reports the day as examined.
TEST(ReadinessTests, TimeCellsThatAreNoTimesNeverRing) {
    const FormatSettings fs = usFormats();
    const Table store = storeOf({{D, "soon", "", "Garbled", "No", "Yes"}, {D, "", "", "Blank", "No", "Yes"}});
    const AllTasksVisible all;
    const DailyAlarmRecords records{};
    const RepeatList repeats;
    const AlarmSources sources{store, all, records, repeats, fs, true, 0};
    for (int m = 0; m < 3; ++m)
        EXPECT_TRUE(taskAlarmsDue(sources, minuteOf(at(D, 10, m, 30))).empty());
    bool examined = false;
    EXPECT_FALSE(taskAlarmCatchUp(sources, minuteOf(at(D, 23, 0)), std::nullopt, examined));
    EXPECT_TRUE(examined);
}

// Daily alarm records.

TEST(DailyAlarmSettings, ReadsSavesAndKeepsDefaultsWithoutTime) {
    // Settings keys count from 1 and records from 0, so key 3 fills records[2] and key 4 fills
    // records[3].
    const FormatSettings fs = usFormats();
    MemorySettingsBackend backend;
    Settings settings(backend);
    const FixedClock clock(at(D, 15, 45));
    settings.write(keys::Daily.at(3), true);
    settings.write(keys::DailyEdit.at(3), "No time stored");
    settings.write(keys::Daily.at(4), true);
    settings.write(keys::DailyTime.at(4), "7:30 AM");
    settings.write(keys::DailyEdit.at(4), std::string(100, 'x'));
    settings.write(keys::DailySound.at(4), std::string(130, 's'));
    settings.write(keys::DailySat.at(4), false);

    const DailyAlarmRecords records = ReadDailyAlarmSettings(settings, fs, clock);
    // Key 3 stores no time; its record is enabled but keeps empty text and no days.
    EXPECT_EQ(records[2].enabled, true);
    EXPECT_EQ(records[2].description, "");
    EXPECT_EQ(records[2].days, (std::array<bool, 7>{}));
    EXPECT_EQ(records[3].hour, 7);
    EXPECT_EQ(records[3].minute, 30);
    // 100 characters of text are cut to 80 and 130 of sound to 120; only Saturday is off.
    EXPECT_EQ(records[3].description, std::string(80, 'x'));
    EXPECT_EQ(records[3].sound, std::string(120, 's'));
    EXPECT_EQ(records[3].days, (std::array<bool, 7>{true, true, true, true, true, true, false}));
    EXPECT_EQ(records[0], DailyAlarm{});

    MemorySettingsBackend copyBackend;
    Settings copy(copyBackend);
    // Saving writes every slot's time. Untouched slot 1 holds hour 0, minute 0 and writes 12:00
    // AM. Record 3 reads back equal, and the save fails once the backend refuses writes.
    ASSERT_TRUE(SaveDailyAlarmSettings(copy, records, fs));
    EXPECT_EQ(copy.read(keys::DailyTime.at(4)), "7:30 AM");
    EXPECT_EQ(copy.read(keys::DailyTime.at(1)), "12:00 AM");
    EXPECT_EQ(ReadDailyAlarmSettings(copy, fs, clock)[3], records[3]);
    copyBackend.setWritable(false);
    EXPECT_FALSE(SaveDailyAlarmSettings(copy, records, fs));
}

// Key 10 feeds records[9]; the unparseable time becomes the clock's 15:45, with the seconds
// dropped.
TEST(DailyAlarmSettings, ATimeThatIsNoTimeReadsAsNow) {
    const FormatSettings fs = usFormats();
    MemorySettingsBackend backend;
    Settings settings(backend);
    settings.write(keys::DailyTime.at(10), "nonsense");
    const DailyAlarmRecords records = ReadDailyAlarmSettings(settings, fs, FixedClock(at(D, 15, 45, 20)));
    EXPECT_EQ(records[9].hour, 15);
    EXPECT_EQ(records[9].minute, 45);
}

// checkDailyAlarms reports the lowest-numbered enabled record at fault. Whitespace-only text fails
// on the description, and 00:00 fails on the time. 00:01 passes, and disabled records pass
// whatever they hold. Example: blank at 7 and midnight at 2 report row 2.
TEST(DailyAlarmSettings, OkChecksTheFirstFailingRow) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, DailyAlarm>> rows;
        std::optional<DailyAlarmProblem> expected;
    };
    DailyAlarm blank = daily(9, 0, "   ");
    DailyAlarm midnight = daily(0, 0, "Midnight");
    DailyAlarm disabledMidnight = midnight;
    disabledMidnight.enabled = false;
    DailyAlarm disabledBlank = blank;
    disabledBlank.enabled = false;
    using F = DailyAlarmProblem::Field;
    const std::vector<Case> cases = {
        {"all empty", {}, std::nullopt},
        {"enabled and blank", {{4, blank}}, DailyAlarmProblem{4, F::Description, kDailyBlankMessage}},
        {"enabled at 00:00", {{6, midnight}}, DailyAlarmProblem{6, F::Time, kDailyTimeMessage}},
        {"disabled ones pass", {{0, disabledMidnight}, {1, disabledBlank}}, std::nullopt},
        {"the first row wins", {{7, blank}, {2, midnight}}, DailyAlarmProblem{2, F::Time, kDailyTimeMessage}},
        {"00:01 is a time", {{0, daily(0, 1, "Late")}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyAlarmRecords records{};
        for (const auto& [row, record] : c.rows)
            records[static_cast<std::size_t>(row)] = record;
        EXPECT_EQ(checkDailyAlarms(records), c.expected);
    }
}

// Chimes.

TEST(Chimes, WhichSoundAtWhichSecond) {
    struct Case {
        const char* name;
        int h, m, s;
        ChimeSchedule::Settings settings;
        bool testHour, testHalf;
        std::vector<ChimeSound> expected;
    };
    // Settings fields in order: hour chime, half-hour chime, mute, as the cases show.
    const ChimeSchedule::Settings on{true, true, false};
    const ChimeSchedule::Settings muted{true, true, true};
    const ChimeSchedule::Settings halfOnly{false, true, false};
    using C = ChimeSound;
    // The hour chime sounds at 10:00:07 and 10:00:14 but not at 10:00:22; the half-hour chime
    // sounds at 10:30:00. The two test flags sound their chime whatever the time or the mute.
    const std::vector<Case> cases = {
        {"hour at 10:00:07", 10, 0, 7, on, false, false, {C::Hour}},
        {"none at 10:00:22", 10, 0, 22, on, false, false, {}},
        {"hour at 10:00:14", 10, 0, 14, on, false, false, {C::Hour}},
        {"half at 10:30:00", 10, 30, 0, on, false, false, {C::HalfHour}},
        {"none at 10:15:03", 10, 15, 3, on, false, false, {}},
        {"muted", 10, 0, 7, muted, false, false, {}},
        {"hour off", 10, 0, 7, halfOnly, false, false, {}},
        {"half on alone", 10, 30, 7, halfOnly, false, false, {C::HalfHour}},
        {"test hour while muted", 10, 17, 40, muted, true, false, {C::Hour}},
        {"test half while muted", 10, 0, 7, muted, false, true, {C::HalfHour}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChimeSchedule chime;
        EXPECT_EQ(chime.HourlyChime(c.testHour, c.testHalf, at(D, c.h, c.m, c.s), c.settings), c.expected);
    }
}

TEST(Chimes, OnceAnHourWithTheTriggerEveryFifteenSeconds) {
    ChimeSchedule chime;
    std::vector<ChimeSound> heard;
    // A trigger every 15 seconds from 9:00:03 for two hours hears exactly hour, half, hour, half.
    for (double s = 3; s < 2 * 3600; s += 15) {
        for (ChimeSound c : chime.HourlyChime(false, false, at(D, 9, 0, s), {true, true, false}))
            heard.push_back(c);
    }
    EXPECT_EQ(heard, (std::vector<ChimeSound>{ChimeSound::Hour, ChimeSound::HalfHour, ChimeSound::Hour,
                                              ChimeSound::HalfHour}));
    // A second call in the same hour at 10:00:12 stays silent after 10:00:02 sounded, with default
    // settings.
    ChimeSchedule twice;
    EXPECT_EQ(twice.HourlyChime(false, false, at(D, 10, 0, 2), {}).size(), 1u);
    EXPECT_TRUE(twice.HourlyChime(false, false, at(D, 10, 0, 12), {}).empty());
    // triggerWanted is false with both chimes off and true with only the half-hour one on.
    EXPECT_FALSE(ChimeSchedule::triggerWanted({false, false, false}));
    EXPECT_TRUE(ChimeSchedule::triggerWanted({false, true, false}));
}

// Pop-up summary and tray.

TEST(PopupSummary, TwoOpenAndOneDoneTask) {
    // The store mixes the day before, an open two-line task, a done task, a hidden task, a task
    // with its alarm on and a task on the next day.
    const Table store = storeOf({{D - 1, "9:00 AM", "", "Yesterday", "No", "No"},
                                 {D, "9:00 AM", "", "Dentist\r\nbring the card", "No", "No"},
                                 {D, "10:00 AM", "", "Shopping", "Yes", "No"},
                                 {D, "11:00 AM", "Hidden", "Secret", "No", "No"},
                                 {D, "12:00 PM", "", "Lunch", "No", "Yes"},
                                 {D + 1, "9:00 AM", "", "Tomorrow", "No", "No"}});
    const HideCategory filter{"Hidden"};
    // Day D lists its open tasks by time with only the first line of text, then its done tasks.
    // Hidden tasks and other days' tasks are left out, and the alarm flag does not matter.
    EXPECT_EQ(FillPopupBox(store, D, filter),
              (std::vector<std::string>{"2\t Pending tasks", "", "9:00 AM\tDentist", "12:00 PM\tLunch", "",
                                        "1\t Completed tasks", "", "10:00 AM\tShopping"}));
    EXPECT_EQ(FillPopupBox(store, D + 1, filter),
              (std::vector<std::string>{"1\t Pending tasks", "", "9:00 AM\tTomorrow"}));
    // A day with no tasks gives no lines; popupLines makes it worth showing only with a given
    // text, which comes out as that text and a blank line.
    EXPECT_TRUE(FillPopupBox(store, D + 2, filter).empty());
    EXPECT_FALSE(popupWorthShowing(popupLines(store, D + 2, filter, "")));
    EXPECT_EQ(popupLines(store, D + 2, filter, "Whit Monday"), (std::vector<std::string>{"Whit Monday", ""}));
    EXPECT_TRUE(popupWorthShowing(popupLines(store, D + 2, filter, "Whit Monday")));
}

TEST(PopupSummary, HeadingAndTrayTexts) {
    const FormatSettings fs = usFormats();
    const FixedClock clock(at(D, 9, 0));
    // The heading for the day after the clock's day is its long date and "Tomorrow".
    const PopupHeading heading = popupHeading(D + 1, clock, fs);
    EXPECT_EQ(heading.date, "Wednesday, May 13, 2026");
    EXPECT_EQ(heading.when, "Tomorrow");
    const int fifth = encodeDate(2026, 6, 5);
    EXPECT_EQ(trayHint(fifth, fs), "Today is Friday, June 5, 2026");
    // Icon names append the day of the month, so ICON5 and ICON31. With the flag false the name is
    // empty.
    EXPECT_EQ(trayIconName(fifth, true), "ICON5");
    EXPECT_EQ(trayIconName(encodeDate(2026, 5, 31), true), "ICON31");
    EXPECT_EQ(trayIconName(fifth, false), "");
}

TEST(PopupSummary, PointerRestAndSixPixelRule) {
    PopupTracker tracker;
    // Counts ticks until tick first reports the pop-up due, or gives 0 if it stays silent for
    // limit ticks.
    auto ticksUntilDue = [&](int limit) {
        for (int i = 1; i <= limit; ++i)
            if (tracker.tick(true))
                return i;
        return 0;
    };
    // A first move hides any pop-up and starts a rest of 10 ticks.
    EXPECT_TRUE(tracker.mouseMove(1, 100, 100, 12, false).hide);
    EXPECT_EQ(ticksUntilDue(20), 10);
    // Shown; moving within 6 pixels to another cell shows it after 2 ticks.
    EXPECT_FALSE(tracker.mouseMove(1, 104, 104, 13, true).hide);
    EXPECT_EQ(ticksUntilDue(20), 2);
    // 7 pixels within the same cell hides it, and it stays hidden in that cell.
    EXPECT_TRUE(tracker.mouseMove(1, 111, 104, 13, true).hide);
    EXPECT_EQ(ticksUntilDue(20), 0);
    // A cell that is no day cell never shows.
    tracker.mouseMove(1, 112, 104, 0, false);
    EXPECT_EQ(ticksUntilDue(20), 0);
    // With the pop-up off the countdown runs out without showing.
    tracker.mouseMove(1, 113, 104, 14, false);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(tracker.tick(false));
}

TEST(AlarmTexts, CaptionsCutsAndColours) {
    // Captions name the alarm kind and quote the text.
    EXPECT_EQ(alarmCaption(AlarmKind::Task, "Call"), "Alarm \"Call\"");
    EXPECT_EQ(alarmCaption(AlarmKind::Daily, "Tea"), "Daily alarm \"Tea\"");
    EXPECT_EQ(alarmCaption(AlarmKind::Repeated, "Tea"), "Repeated alarm \"Tea\"");
    // firstCharacters counts UTF-8 characters: two of three two-byte characters keep four bytes.
    // Bytes that start no valid sequence count one each.
    EXPECT_EQ(firstCharacters("\xc3\xa4\xc3\xb6\xc3\xbc", 2), "\xc3\xa4\xc3\xb6");
    EXPECT_EQ(firstCharacters("\xe4\xf6\xfc", 2), "\xe4\xf6");
    // Panel colours cycle aqua, yellow, white, lime and back; any other colour stays as it is.
    EXPECT_EQ(nextPanelColour(kPanelAqua), kPanelYellow);
    EXPECT_EQ(nextPanelColour(kPanelYellow), kPanelWhite);
    EXPECT_EQ(nextPanelColour(kPanelWhite), kPanelLime);
    EXPECT_EQ(nextPanelColour(kPanelLime), kPanelAqua);
    EXPECT_EQ(nextPanelColour(0x123456), 0x123456u);
    // A repeat choice of 9 is kept, and 10 and -1 fall back to 1.
    EXPECT_EQ(repeatChoiceIndex(9), 9);
    EXPECT_EQ(repeatChoiceIndex(10), 1);
    EXPECT_EQ(repeatChoiceIndex(-1), 1);
}

} // namespace
} // namespace orvella
