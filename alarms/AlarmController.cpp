/*
 * Joins the scheduler's minute check to the alarm panel, the sound player and the optional desktop
 * notifier. Timer1Timer builds the sources from the given tables, the scheduler's own repeat list
 * and the live options, runs the scheduler's check, then calls raiseNext to show the first waiting
 * alarm if none is on show. Ending an alarm, from the panel's signal or a notification action,
 * goes through btSnoozeClick. It hides everything, lets the scheduler record the repeat, saves the
 * choice and raises the next waiting alarm, so queued alarms show one after another. shutDown ends
 * a shown alarm without a repeat before closing the scheduler.
 */
#include "alarms/AlarmController.h"

#include "alarms/AlarmPanel.h"
#include "alarms/DesktopNotifier.h"
#include "alarms/RepeatList.h"
#include "data/SettingsStore.h"
#include "platform/QtText.h"
#include "settings/OptionValues.h"
#include "settings/SoundPlayer.h"

namespace orvella {

AlarmController::AlarmController(AlarmPanel& panel, const Environment& env, DesktopNotifier* notifier,
                                 QObject* parent)
    : QObject(parent), panel_(panel), env_(env), notifier_(notifier) {
    // The saved repeat choice is restored before any alarm shows, so the panel and the
    // notification caption start from it.
    panel_.setSnoozeIndex(env_.settings.read(keys::SnoozeIndex));
    connect(&panel_, &AlarmPanel::snoozeChosen, this, &AlarmController::btSnoozeClick);
    if (notifier_) {
        connect(notifier_, &DesktopNotifier::repeatInvoked, this,
                [this] { btSnoozeClick(true, panel_.snoozeIndex()); });
        connect(notifier_, &DesktopNotifier::doNotRepeatInvoked, this,
                [this] { btSnoozeClick(false, panel_.snoozeIndex()); });
    }
}

AlarmScheduler::CheckResult AlarmController::Timer1Timer(const Table& store, const TaskVisibility& filter,
                                                         const DailyAlarmRecords& daily) {
    const AlarmSources sources{store,
                               filter,
                               daily,
                               scheduler_.lbSnooze(),
                               env_.formats,
                               env_.options.playAlarm,
                               env_.options.alarmMinutes};
    // AlarmSources holds only references, so it is built fresh for each check and lives no longer
    // than this call.
    const AlarmScheduler::CheckResult result = scheduler_.Timer1Timer(sources, env_.clock.now());
    if (result.refreshTray)
        emit refreshTrayWanted();
    // Does nothing while an alarm is already on show or when nothing was queued.
    raiseNext();
    return result;
}

void AlarmController::raiseNext() {
    const std::optional<PendingAlarm> alarm = scheduler_.raiseNext();
    if (!alarm)
        return;
    // Emitted before the sound and the panel, so the window's handlers run before the panel covers
    // it.
    emit alarmRaised();
    const AlarmState& state = scheduler_.state();
    // The task alarm gets the "AlarmPath" file, the others their own sound; the last argument
    // follows the "RepeatAlarm" option.
    env_.player.playAlarmSound(alarmSoundFile(state, env_.options.alarmPath), true, env_.options.repeatAlarm);
    const QString caption = toQt(alarmCaption(state.shownKind, state.shownText));
    panel_.showAlarm(caption);
    if (notifier_) {
        const std::string_view choice =
            kRepeatChoices[static_cast<std::size_t>(repeatChoiceIndex(panel_.snoozeIndex()))].caption;
        notifier_->notifyAlarm(caption, toQt(choice));
    }
}

void AlarmController::btSnoozeClick(bool repeat, int choiceIndex) {
    // A second end for the same alarm is ignored, for example a notification action after the
    // panel button already closed it.
    if (!scheduler_.state().alarmShowing)
        return;
    panel_.hideAlarm();
    env_.player.playAlarmSound({}, false, false);
    if (notifier_)
        notifier_->withdraw();
    // The scheduler must leave the showing state before raiseNext below, which refuses while an
    // alarm shows.
    scheduler_.btSnoozeClick(repeat, choiceIndex, env_.clock.now(), env_.formats);
    env_.settings.write(keys::SnoozeIndex, repeatChoiceIndex(choiceIndex));
    emit alarmEnded();
    // Shows the next alarm that waited while this one was on show.
    raiseNext();
}

void AlarmController::shutDown() {
    if (scheduler_.state().alarmShowing) {
        panel_.hideAlarm();
        env_.player.playAlarmSound({}, false, false);
        if (notifier_)
            notifier_->withdraw();
    }
    // The scheduler keeps alarmShowing set for good after this, so no later alarm shows.
    scheduler_.shutDown();
}

} // namespace orvella
