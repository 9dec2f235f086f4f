#pragma once

namespace orvella {

// When the pop-up summary appears: the pointer's moves over a calendar and the 120 ms
// trigger's ticks. A move of more than 6 pixels hides the panel; a new cell starts a
// countdown of 10 ticks (2 when the panel already shows), and the summary of the cell is
// shown when the countdown reaches 0.
class PopupTracker {
public:
    struct MoveResult {
        bool hide = false;
    };

    // A move over calendar `calendar` to (x, y), over cell `cell` (above 0 for a day cell).
    MoveResult mouseMove(int calendar, int x, int y, int cell, bool panelVisible);
    // One tick of the trigger; true when the summary of the remembered cell is due.
    bool tick(bool popupOn);

    int calendar() const { return calendar_; }
    int cell() const { return cell_; }
    int countdown() const { return countdown_; }

    static constexpr int kMoveTolerance = 6;
    static constexpr int kFirstDelay = 10;
    static constexpr int kNextDelay = 2;

private:
    int calendar_ = -1;
    int x_ = 0;
    int y_ = 0;
    int cell_ = -1;
    int countdown_ = 0;
};

} // namespace orvella
