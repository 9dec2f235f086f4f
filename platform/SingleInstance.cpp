#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace orvella {

namespace {

const QByteArray kShowRequest = QByteArrayLiteral("show\n");
const QByteArray kShown = QByteArrayLiteral("shown\n");

QString folderOr(const QString& lockFolder) {
    const QString folder = lockFolder.isEmpty() ? SingleInstance::defaultLockFolder() : lockFolder;
    QDir().mkpath(folder);
    return folder;
}

// The socket's full path, when it fits the system's limit for one.
QString socketName(const QString& folder, const QString& key) {
    const QString path = QDir(folder).filePath(key);
    return path.toLocal8Bit().size() < 100 ? path : key;
}

} // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent, const QString& lockFolder)
    : QObject(parent), name_(socketName(folderOr(lockFolder), key)),
      startLock_(QDir(folderOr(lockFolder)).filePath(key + QStringLiteral(".lock"))),
      runLock_(QDir(folderOr(lockFolder)).filePath(key + QStringLiteral(".running"))) {
    // A lock is never stale by age; one whose process has gone is taken over.
    startLock_.setStaleLockTime(0);
    runLock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultLockFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("locks"));
}

QString SingleInstance::keyForDataFolder(const QString& dataFolder) {
    // Resolve the deepest part that exists; the rest is added as written.
    QFileInfo info(QDir(dataFolder).absolutePath());
    QStringList rest;
    while (!info.exists() && !info.isRoot() && !info.fileName().isEmpty()) {
        rest.prepend(info.fileName());
        info = QFileInfo(info.absolutePath());
    }
    QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        canonical = info.absoluteFilePath();
    for (const QString& part : rest)
        canonical = QDir(canonical).filePath(part);
    const QString who = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    const QByteArray hash = QCryptographicHash::hash(
        (who + QLatin1Char('|') + QDir::cleanPath(canonical)).toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("SingInstProgMutex-") + QString::fromLatin1(hash.toHex().left(16));
}

SingleInstance::Start SingleInstance::begin(int waitMs, int endingWaitMs) {
    if (!startLock_.tryLock(waitMs))
        return Start::TimedOut;
    if (runLock_.tryLock(0))
        return Start::Run;
    // Another copy runs. A copy that answers shows itself; one that does not answer is
    // ending (or busy): wait for its end.
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (socket.waitForConnected(1000)) {
        socket.write(kShowRequest);
        socket.waitForBytesWritten(1000);
        QByteArray answer;
        while (!answer.contains(kShown) && socket.waitForReadyRead(2000))
            answer += socket.readAll();
        socket.disconnectFromServer();
        if (answer.contains(kShown)) {
            startLock_.unlock();
            return Start::AnotherShown;
        }
    }
    if (runLock_.tryLock(endingWaitMs))
        return Start::Run;
    // Still there after all that time: it is busy, not ending, and has been asked to show.
    startLock_.unlock();
    return Start::AnotherShown;
}

void SingleInstance::ready() {
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        QLocalServer::removeServer(name_);
        server_->listen(name_);
        connect(server_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* peer = server_->nextPendingConnection()) {
                auto read = [this, peer] {
                    if (peer->readAll().contains(kShowRequest.trimmed())) {
                        peer->write(kShown);
                        peer->flush();
                        emit showRequested();
                    }
                };
                connect(peer, &QLocalSocket::readyRead, this, read);
                if (peer->bytesAvailable() > 0)
                    read();
                connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            }
        });
    }
    startLock_.unlock();
}

void SingleInstance::ending() {
    if (server_) {
        server_->close();
        QLocalServer::removeServer(name_);
    }
}

} // namespace orvella
