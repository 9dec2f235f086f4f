#pragma once

#include "alarms/AlarmScheduler.h"
#include "alarms/DailyAlarms.h"
#include "data/Clock.h"
#include "data/FormatSettings.h"

#include <QObject>

namespace orvella {

class AlarmPanel;
class DesktopNotifier;
class Settings;
class SoundPlayer;
struct OptionValues;

// Joins the minute check to what a user sees and hears: it raises each waiting alarm on the
// alarm panel with its sound and a desktop notification, and ends it from the panel's
// buttons or the notification's actions (saving the repeat choice as "SnoozeIndex"), then
// raises the next waiting one. The main window owns it, calls Timer1Timer from the timer
// pool and answers its signals.
class AlarmController : public QObject {
    Q_OBJECT

public:
    struct Environment {
        const Clock& clock;
        const FormatSettings& formats;
        Settings& settings;
        SoundPlayer& player;
        const OptionValues& options; // the live options: "PlayAlarm", "AlarmMin", "AlarmPath", "RepeatAlarm"
    };

    // `notifier` may be null (no desktop notifications).
    AlarmController(AlarmPanel& panel, const Environment& env, DesktopNotifier* notifier,
                    QObject* parent = nullptr);

    // The minute check on today's tasks through the filter and the daily records; raises
    // the first waiting alarm when none shows. Emits refreshTrayWanted for the minutes
    // 00:00, 00:01, 01:00 and 01:01.
    AlarmScheduler::CheckResult Timer1Timer(const Table& store, const TaskVisibility& filter,
                                            const DailyAlarmRecords& daily);
    // "Repeat" (true) or "Do not repeat" on the alarm on show, with the repeat choice.
    void btSnoozeClick(bool repeat, int choiceIndex);
    // The program closes: no alarm from now on; a shown one is ended without a repeat.
    void shutDown();

    AlarmScheduler& scheduler() { return scheduler_; }
    const AlarmState& state() const { return scheduler_.state(); }

signals:
    // An alarm is about to show: restore the window from the tray, bring it to the front,
    // keep it on top and start the status clock.
    void alarmRaised();
    // The alarm was ended: the window is an ordinary one again.
    void alarmEnded();
    void refreshTrayWanted();

private:
    void raiseNext();

    AlarmPanel& panel_;
    Environment env_;
    DesktopNotifier* notifier_;
    AlarmScheduler scheduler_;
};

} // namespace orvella
