#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace orvella {

// Only one copy of the program runs on one data folder. Two lock files in the user's own
// state folder (not the temporary folder, which differs between sessions) order the copies:
// the start lock, held while a copy builds its windows, and the run lock, held for the whole
// life of a copy. A second copy waits for the start lock (at most 10 s), then asks the running
// copy through a local socket to show itself, and ends. A copy that is ending no longer
// answers; a second copy that finds it so waits for it to end (at most 30 s) and then runs.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Start { Run, AnotherShown, TimedOut };

    // `key` names the instance; copies with the same key exclude each other. The lock files
    // and the socket lie in `lockFolder` (by default the per-user state folder).
    explicit SingleInstance(const QString& key, QObject* parent = nullptr,
                            const QString& lockFolder = QString());
    ~SingleInstance() override;

    Start begin(int waitMs = 10000, int endingWaitMs = 30000);
    // The windows exist: answer later copies, then let them go on.
    void ready();
    // The copy is ending: later copies no longer hand over to it but wait for its end.
    void ending();

    // The same folder however it is reached (links resolved, also of folders that do not
    // exist yet) gives the same key.
    static QString keyForDataFolder(const QString& dataFolder);
    static QString defaultLockFolder();

signals:
    void showRequested();

private:
    QString name_;
    QLockFile startLock_;
    QLockFile runLock_;
    QLocalServer* server_ = nullptr;
};

} // namespace orvella
