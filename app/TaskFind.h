#pragma once

#include "data/Table.h"
#include "data/TaskStore.h"

#include <string>

namespace orvella {

enum class FindDirection { Down, Up };

// What the find dialog asks for at one press of its find button.
struct FindRequest {
    std::string text;
    bool wholeWord = false;
    bool matchCase = false;
    FindDirection direction = FindDirection::Down;
};

// The outcome of one search step: the matching store row, or -1 with the message to show.
struct FindStep {
    int row = -1;
    std::string message;
    bool found() const { return row > 0; }
};

// The search through the descriptions of all date tasks: the find position (the next store
// row a search examines), the two wrap flags and the find target (the row of the last match).
class TaskFind {
public:
    // The dialog opened from the menu or the toolbar: the next search starts at the first row.
    void Search1Click() { position_ = 0; }
    // One press of the find button over the sorted store; only rows the filter shows match.
    FindStep FindDialog1Find(const Table& store, const TaskVisibility& filter, const FindRequest& request);

    int position() const { return position_; }
    bool forwardWrap() const { return forwardWrap_; }
    bool backwardWrap() const { return backwardWrap_; }
    int target() const { return target_; }
    // The dialog shows or closes, or the target was selected: no task is sought any more.
    void clearTarget() { target_ = -1; }

private:
    int position_ = 0;
    bool forwardWrap_ = false;
    bool backwardWrap_ = false;
    int target_ = -1;
};

// The row of the day table holding the store row's task (same Time, Category and What): the
// first such row searching down, the last searching up; -1 when there is none.
int findDayRow(const Table& day, const Table& store, int storeRow, FindDirection direction);

// "Could not find \"<text>\" in any calendar task. Search reset to first task date" (or
// "... last task date" searching up).
std::string notFoundMessage(const std::string& text, FindDirection direction);

} // namespace orvella
