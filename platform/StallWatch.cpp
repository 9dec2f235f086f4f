/*
 * Records stalls of the thread's event loop in a report file. A precise 5 ms timer measures each
 * gap between firings, and any delay past one 17 ms frame is written as a line.
 */
#include "platform/StallWatch.h"

#include <QTimer>

namespace orvella {

namespace {
constexpr int kTickMs = 5;
constexpr qint64 kFrameMs = 17;
} // namespace

StallWatch::StallWatch(const QString& reportPath, QObject* parent)
    : QObject(parent), report_(reportPath), timer_(new QTimer(this)) {
    report_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &StallWatch::tick);
    started_.start();
    timer_->start();
}

void StallWatch::tick() {
    const qint64 now = started_.elapsed();
    // Firings at 100 and 130 ms give 130 − 100 − 5 = 25, which is over 17, so "130 25" is written.
    const qint64 gap = now - last_ - kTickMs;
    last_ = now;
    if (gap > kFrameMs && report_.isOpen())
        report_.write(QStringLiteral("%1 %2\n").arg(now).arg(gap).toUtf8());
}

} // namespace orvella
