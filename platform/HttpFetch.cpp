/*
 * Runs one blocking HTTP GET at a time. get() starts the request on the owned manager, keeps the
 * reply in reply_ and runs a local event loop until that reply finishes. Both the single-shot
 * timer and abort() end the fetch early by aborting that reply, leaving their cause in
 * abortReason_. reply_ is non-null only while get() waits, which is what busy() and the reentry
 * check test.
 */
#include "platform/HttpFetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace orvella {

HttpFetch::HttpFetch(QObject* parent) : QObject(parent), manager_(new QNetworkAccessManager(this)) {}

HttpFetch::~HttpFetch() {
    abort();
}

HttpFetch::Result HttpFetch::get(const QUrl& url, int limitMs) {
    Result result;
    // Slots run inside the event loop of a fetch in progress can call get() again; such a call is
    // refused without emitting failed.
    if (reply_ != nullptr) {
        result.error = QStringLiteral("Another transfer is in progress");
        return result;
    }
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        result.error = QStringLiteral("Not a web address: ") + url.toString();
        emit failed(result.error);
        return result;
    }
    emit opening();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    abortReason_.clear();
    QNetworkReply* reply = manager_->get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpFetch::progress);

    QEventLoop loop;
    loop_ = &loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, this, [this, limitMs] {
        abortReason_ = QStringLiteral("The server did not answer within %1 seconds").arg(limitMs / 1000.0);
        if (reply_ != nullptr)
            reply_->abort();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    // The loop is skipped when the reply has already finished, since its finished signal would
    // then not come again to quit the loop.
    if (!reply->isFinished())
        loop.exec(QEventLoop::AllEvents);
    limit.stop();
    loop_ = nullptr;
    reply_ = nullptr;

    if (reply->error() == QNetworkReply::NoError) {
        result.ok = true;
        result.body = reply->readAll();
    } else {
        // A stored timeout or cancellation reason is reported instead of the reply's own error
        // text from the abort.
        result.error = abortReason_.isEmpty() ? reply->errorString() : abortReason_;
        emit failed(result.error);
    }
    reply->deleteLater();
    return result;
}

void HttpFetch::abort() {
    if (reply_ == nullptr)
        return;
    if (abortReason_.isEmpty())
        abortReason_ = QStringLiteral("The transfer was cancelled");
    reply_->abort();
}

} // namespace orvella
