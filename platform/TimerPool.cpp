/*
 * Runs numbered triggers, each on its own QTimer, and routes every firing through timeout and then
 * dispatch. The handle is the trigger's index in triggers_. Aligned triggers are single-shot
 * timers that are re-aimed at the next boundary of the clock's time of day on each firing.
 */
#include "platform/TimerPool.h"

#include "data/Clock.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace orvella {

namespace {

constexpr long long kMsPerDay = 24LL * 60 * 60 * 1000;

// Milliseconds since the last boundary of `periodMs` before or at `now`.
long long intoPeriod(double now, int periodMs) {
    // The fraction of the date serial is the time of day. 45000.75 gives 64 800 000 ms, and with a
    // period of 60 000 that is 0 ms into the period.
    const long long ofDay = std::llround((now - std::floor(now)) * static_cast<double>(kMsPerDay));
    return ofDay % periodMs;
}

} // namespace

TimerPool::TimerPool(QObject* parent) : QObject(parent) {}

TimerPool::~TimerPool() = default;

int TimerPool::add(int intervalMs, bool enabled, std::function<void()> work) {
    const int handle = static_cast<int>(triggers_.size());
    auto* timer = new QTimer(this);
    // Shorter requests are raised to 55 ms.
    timer->setInterval(std::max(intervalMs, kShortestInterval));
    connect(timer, &QTimer::timeout, this, [this, handle] { timeout(handle); });
    Trigger& t = triggers_.emplace_back();
    t.timer = timer;
    t.work = std::move(work);
    if (enabled)
        timer->start();
    return handle;
}

int TimerPool::addAligned(int periodMs, const Clock& clock, bool enabled, std::function<void()> work) {
    // Added disabled, so the timer starts only after it has been made single-shot and aimed.
    const int handle = add(periodMs, false, std::move(work));
    Trigger& t = triggers_.back();
    t.clock = &clock;
    t.period = std::max(periodMs, kShortestInterval);
    t.timer->setSingleShot(true);
    t.timer->setTimerType(Qt::PreciseTimer);
    if (enabled)
        aim(t);
    return handle;
}

int TimerPool::delayToBoundary(double now, int periodMs) {
    // At 12:00:45.000 with a 60 000 ms period, 45 000 ms have passed, so the wait is 15 000 + 20 =
    // 15 020 ms.
    return static_cast<int>(periodMs - intoPeriod(now, periodMs)) + kAlignMargin;
}

void TimerPool::aim(Trigger& t) {
    t.timer->start(delayToBoundary(t.clock->now(), t.period));
}

void TimerPool::setEnabled(int handle, bool enabled) {
    Trigger& t = triggers_.at(static_cast<std::size_t>(handle));
    // An active trigger is left running, so enabling it again does not restart its wait.
    if (enabled && !t.timer->isActive()) {
        if (t.clock)
            aim(t);
        else
            t.timer->start();
    } else if (!enabled) {
        t.timer->stop();
    }
}

bool TimerPool::isEnabled(int handle) const {
    return triggers_.at(static_cast<std::size_t>(handle)).timer->isActive();
}

int TimerPool::interval(int handle) const {
    return triggers_.at(static_cast<std::size_t>(handle)).timer->interval();
}

void TimerPool::stopAll() {
    for (Trigger& t : triggers_)
        t.timer->stop();
}

void TimerPool::setName(int handle, const QString& name) {
    triggers_.at(static_cast<std::size_t>(handle)).name = name;
}

int TimerPool::find(const QString& name) const {
    for (std::size_t i = 0; i < triggers_.size(); ++i)
        if (triggers_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void TimerPool::timeout(int handle) {
    Trigger& t = triggers_.at(static_cast<std::size_t>(handle));
    if (t.clock) {
        // A 60 000 ms period allows 1000 ms, and a 2000 ms period allows 500 ms.
        const int tolerance = std::min(kEarlyTolerance, t.period / 4);
        // Firing 59.5 s into a minute is at or past 59 000 ms, so it is early. The trigger re-aims
        // at 520 ms and skips this run.
        const bool early = intoPeriod(t.clock->now(), t.period) >= t.period - tolerance;
        // Aimed before the work runs, so that work which stops the trigger keeps it stopped.
        aim(t);
        if (early)
            return;
    }
    dispatch(handle);
}

void TimerPool::dispatch(int handle) {
    const Trigger& t = triggers_.at(static_cast<std::size_t>(handle));
    // A trigger added without work only keeps its timer running.
    if (!t.work)
        return;
    try {
        t.work();
    } catch (...) {
        // A failing trigger must not take the program down; its next firing tries again.
    }
}

} // namespace orvella
