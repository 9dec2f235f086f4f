#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace orvella {

// Tells the desktop of a raised alarm through the freedesktop notification service on the
// session bus, with the actions "Repeat" (naming the repeat choice) and "Do not repeat",
// which report as the panel's buttons do. Closing the notification changes nothing.
// Without a bus or a notification service nothing happens.
class DesktopNotifier : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotifier(QObject* parent = nullptr);
    DesktopNotifier(const QDBusConnection& bus, QObject* parent);

    // Shows the alarm's caption; `repeatChoice` is the caption of the current repeat choice.
    // A notification still open from an earlier alarm is replaced.
    void notifyAlarm(const QString& caption, const QString& repeatChoice);
    // Takes the notification away (the alarm was ended on the panel).
    void withdraw();

    // The id the service gave the open notification; 0 when none is open.
    uint notificationId() const { return id_; }

    static const QString kService;
    static const QString kPath;
    static const QString kInterface;
    static const QString kRepeatAction;
    static const QString kCancelAction;

signals:
    void repeatInvoked();
    void doNotRepeatInvoked();

private slots:
    // Connected by name: QtDBus delivers bus signals to slots named in a string.
    void onActionInvoked(uint id, const QString& action);
    void onNotificationClosed(uint id, uint reason);

private:
    QDBusConnection bus_;
    uint id_ = 0;
    // A call whose answer has not come yet: an action for it is matched when the id comes.
    quint64 sent_ = 0;
    bool subscribed_ = false;
};

} // namespace orvella
