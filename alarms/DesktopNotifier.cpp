/*
 * Sends alarm notifications to the freedesktop notification service over D-Bus and turns the
 * chosen action back into Qt signals. notifyAlarm sends Notify asynchronously, passing id_ as the
 * id to replace, and the reply stores the new id. withdraw closes that notification. The two
 * bus-signal slots compare incoming ids with id_ and clear it. sent_ numbers every call, so a late
 * reply from an earlier call or from a withdrawn notification is ignored.
 */
#include "alarms/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace orvella {

const QString DesktopNotifier::kService = QStringLiteral("org.freedesktop.Notifications");
const QString DesktopNotifier::kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString DesktopNotifier::kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString DesktopNotifier::kRepeatAction = QStringLiteral("repeat");
const QString DesktopNotifier::kCancelAction = QStringLiteral("do-not-repeat");

DesktopNotifier::DesktopNotifier(QObject* parent) : DesktopNotifier(QDBusConnection::sessionBus(), parent) {}

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, QObject* parent) : QObject(parent), bus_(bus) {
    if (!bus_.isConnected())
        return;
    // subscribed_ is true only when both bus signals are connected; because of &&, the second
    // connect is tried only if the first succeeds.
    subscribed_ = bus_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                               SLOT(onActionInvoked(uint, QString))) &&
                  bus_.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                               SLOT(onNotificationClosed(uint, uint)));
}

void DesktopNotifier::notifyAlarm(const QString& caption, const QString& repeatChoice) {
    if (!bus_.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The list alternates action key and label. The keys are what ActionInvoked sends back.
    const QStringList actions{kRepeatAction, QStringLiteral("Repeat (%1)").arg(repeatChoice), kCancelAction,
                              QStringLiteral("Do not repeat")};
    QVariantMap hints;
    // Urgency 2 is the critical level of the notification hints.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(2));
    hints.insert(QStringLiteral("category"), QStringLiteral("x-orvella.alarm"));
    // The arguments follow Notify's order: app name, the id to replace (so an open notification is
    // replaced), icon, summary, body, actions, hints, and an expire timeout of 0, meaning it never
    // expires on its own.
    call << QStringLiteral("Orvella") << id_ << QStringLiteral("appointment-soon")
         << QStringLiteral("Orvella") << caption << actions << hints << 0;
    // Asynchronous, so a slow or missing service never holds up the alarm.
    const quint64 ticket = ++sent_;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, ticket] {
        const QDBusPendingReply<uint> reply = *watcher;
        // Only the reply to the newest call sets id_; a reply overtaken by a later notifyAlarm or
        // by withdraw is dropped.
        if (ticket == sent_ && !reply.isError())
            id_ = reply.value();
        watcher->deleteLater();
    });
}

void DesktopNotifier::withdraw() {
    ++sent_; // an answer still on its way belongs to a notification already ended
    if (!bus_.isConnected() || id_ == 0)
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    call << id_;
    bus_.asyncCall(call);
    // id_ is cleared at once, without waiting for the service's NotificationClosed.
    id_ = 0;
}

void DesktopNotifier::onActionInvoked(uint id, const QString& action) {
    if (id == 0 || id != id_)
        return;
    // id_ is cleared before emitting, so a slot that calls withdraw finds nothing left to close.
    id_ = 0;
    if (action == kRepeatAction)
        emit repeatInvoked();
    else if (action == kCancelAction)
        emit doNotRepeatInvoked();
}

void DesktopNotifier::onNotificationClosed(uint id, uint) {
    if (id != 0 && id == id_)
        id_ = 0;
}

} // namespace orvella
