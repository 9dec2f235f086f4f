#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QEventLoop;
class QNetworkAccessManager;
class QNetworkReply;

namespace orvella {

// The program's HTTP client: one GET at a time that waits, handling events, until the whole
// body has arrived, the request failed, the time limit passed or abort() was called. Plain
// HTTP and HTTPS alike; redirects are followed unless they go from HTTPS to HTTP.
class HttpFetch : public QObject {
    Q_OBJECT

public:
    struct Result {
        bool ok = false;
        QByteArray body;
        QString error; // the reason of a failure
    };

    explicit HttpFetch(QObject* parent = nullptr);
    ~HttpFetch() override;

    // Fetches `url`, giving up after `limitMs` milliseconds.
    Result get(const QUrl& url, int limitMs);
    // Ends the fetch in progress as failed; nothing when none runs.
    void abort();
    bool busy() const { return reply_ != nullptr; }

signals:
    // A fetch opens its connection.
    void opening();
    // Part of the body has arrived.
    void progress(qint64 received, qint64 total);
    // A fetch failed, with the reason.
    void failed(const QString& error);

private:
    QNetworkAccessManager* manager_;
    QNetworkReply* reply_ = nullptr;
    QEventLoop* loop_ = nullptr;
    QString abortReason_;
};

} // namespace orvella
