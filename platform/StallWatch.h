#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>

class QTimer;

namespace orvella {

// Measures how long the window's thread goes without handling events: a timer that should
// fire every few milliseconds notes each gap between two firings longer than a frame, which is
// a time the window could not repaint or answer. For checking the program's responsiveness on
// large data: each such gap is written to the report as it ends ("<ms since start> <gap ms>"),
// so the report survives the program being killed.
class StallWatch : public QObject {
public:
    StallWatch(const QString& reportPath, QObject* parent);

private:
    void tick();

    QFile report_;
    QTimer* timer_;
    QElapsedTimer started_;
    qint64 last_ = 0;
};

} // namespace orvella
