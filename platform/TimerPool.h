#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace orvella {

class Clock;

// Numbered periodic triggers that report through one dispatch. A trigger never runs more
// often than every 55 ms; an exception thrown by its work is caught and dropped, so one
// failing trigger cannot stop the others.
class TimerPool : public QObject {
    Q_OBJECT

public:
    static constexpr int kShortestInterval = 55;
    // An aligned trigger aims this long after its boundary, so that it never runs just
    // before it.
    static constexpr int kAlignMargin = 20;
    // An aligned trigger whose timer runs out at most this long (or a quarter of its period)
    // before its boundary waits for the boundary instead of running.
    static constexpr int kEarlyTolerance = 1000;

    explicit TimerPool(QObject* parent = nullptr);
    ~TimerPool() override;

    // Adds a trigger and returns its handle (0, 1, 2, ... in order of adding).
    int add(int intervalMs, bool enabled, std::function<void()> work);
    // Adds a trigger that runs at the boundaries of its period on `clock`'s time of day
    // (every minute just after second 0 for 60 000 ms): each arming aims at the next
    // boundary as the clock tells it, so the runs neither drift nor fall late in their period.
    // `clock` must outlive the pool.
    int addAligned(int periodMs, const Clock& clock, bool enabled, std::function<void()> work);
    void setEnabled(int handle, bool enabled);
    bool isEnabled(int handle) const;
    // The time until the next run as last armed: the interval, or for an aligned trigger
    // the wait for its next boundary.
    int interval(int handle) const;
    void stopAll();

    // Names a trigger, so that a test can find it; -1 when no trigger has that name.
    void setName(int handle, const QString& name);
    int find(const QString& name) const;

    // Runs the work of one trigger, as its firing does.
    void dispatch(int handle);
    // What a trigger's timer does when it runs out: an aligned trigger aims at its next
    // boundary (and runs only when its boundary has passed), then the work runs.
    void timeout(int handle);

    // The wait in milliseconds from `now` (a date serial with the time of day) to the
    // next boundary of `periodMs` after it, plus the margin.
    static int delayToBoundary(double now, int periodMs);

private:
    struct Trigger {
        QTimer* timer = nullptr;
        std::function<void()> work;
        const Clock* clock = nullptr; // set for an aligned trigger
        int period = 0;
        QString name;
    };
    void aim(Trigger& t);

    std::vector<Trigger> triggers_;
};

} // namespace orvella
