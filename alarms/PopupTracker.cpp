/*
 * Counts down to showing the pop-up summary for the cell under the pointer. mouseMove records the
 * position and the cell, and restarts the countdown when the cell changes. tick, called on each
 * trigger interval, steps the countdown down.
 */
#include "alarms/PopupTracker.h"

#include <cstdlib>

namespace orvella {

PopupTracker::MoveResult PopupTracker::mouseMove(int calendar, int x, int y, int cell, bool panelVisible) {
    MoveResult result;
    calendar_ = calendar;
    if (std::abs(x - x_) > kMoveTolerance || std::abs(y - y_) > kMoveTolerance) {
        result.hide = true;
        // After a large move the panel counts as hidden, so a new cell waits the full first delay
        // and is hidden too.
        panelVisible = false;
    }
    x_ = x;
    y_ = y;
    if (cell != cell_) {
        cell_ = cell;
        if (panelVisible) {
            countdown_ = kNextDelay;
        } else {
            countdown_ = kFirstDelay;
            result.hide = true;
        }
    }
    return result;
}

bool PopupTracker::tick(bool popupOn) {
    if (countdown_ <= 0)
        return false;
    --countdown_;
    // The countdown reaches 0 once per restart; later ticks stop at the first check. A cell of 0
    // or below never shows.
    return popupOn && countdown_ == 0 && cell_ > 0;
}

} // namespace orvella
