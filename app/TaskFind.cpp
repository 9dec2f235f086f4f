/*
 * Runs a text search through the task store one match per call, and maps a store row to the
 * matching day-table row. TaskFind keeps the next row to examine and two wrap flags. A match
 * becomes the target and moves the position one row past it in the search direction. A miss resets
 * the position to the end it started from and sets a flag, so that the next search in the other
 * direction starts from the opposite end. The not-found text and the day-row lookup are free
 * functions used next to it.
 */
#include "app/TaskFind.h"

#include "data/Utility.h"

#include <algorithm>

namespace orvella {

namespace {

// A row matches only when the filter shows it by its Done and Category cells and its What text
// matches under the request's case and whole-word choices.
bool rowMatches(const Table& store, int row, const TaskVisibility& filter, const FindRequest& request) {
    return filter.visible(store.cell(StoreCol::Done, row), store.cell(StoreCol::Category, row)) &&
           textMatches(store.cell(StoreCol::What, row), request.wholeWord, request.matchCase, request.text);
}

} // namespace

FindStep TaskFind::FindDialog1Find(const Table& store, const TaskVisibility& filter,
                                   const FindRequest& request) {
    // With only the header row, last is 0 and neither loop runs; with an empty table it is -1.
    const int last = store.rowCount() - 1;
    FindStep step;
    if (request.direction == FindDirection::Down) {
        // An upward miss left position_ at the last row; a downward search starts over from the
        // top instead.
        if (backwardWrap_)
            position_ = 0;
        backwardWrap_ = false;
        // Row 0 is the header, never a task.
        for (int r = std::max(position_, 1); r <= last; ++r)
            if (rowMatches(store, r, filter, request)) {
                step.row = r;
                break;
            }
    } else {
        if (forwardWrap_)
            position_ = last;
        forwardWrap_ = false;
        // min pulls back a position past the end: a downward match on the last row leaves
        // position_ at last + 1.
        for (int r = std::min(position_, last); r >= 1; --r)
            if (rowMatches(store, r, filter, request)) {
                step.row = r;
                break;
            }
    }
    if (step.found()) {
        target_ = step.row;
        // Example: a downward match at row 7 sets position_ to 8; an upward one sets it to 6.
        position_ = request.direction == FindDirection::Down ? step.row + 1 : step.row - 1;
        return step;
    }
    step.message = notFoundMessage(request.text, request.direction);
    // A downward miss makes the next downward search start at row 1 and, through forwardWrap_,
    // makes the next upward search start at the last row; an upward miss is the mirror of this.
    if (request.direction == FindDirection::Down) {
        position_ = 0;
        forwardWrap_ = true;
    } else {
        position_ = last;
        backwardWrap_ = true;
    }
    return step;
}

// Cells are compared as exact strings; row 0 of the day table is skipped as its header, so a table
// with only a header gives -1.
int findDayRow(const Table& day, const Table& store, int storeRow, FindDirection direction) {
    auto same = [&](int r) {
        return day.cell(DayCol::Time, r) == store.cell(StoreCol::Time, storeRow) &&
               day.cell(DayCol::Category, r) == store.cell(StoreCol::Category, storeRow) &&
               day.cell(DayCol::What, r) == store.cell(StoreCol::What, storeRow);
    };
    if (direction == FindDirection::Down) {
        for (int r = 1; r < day.rowCount(); ++r)
            if (same(r))
                return r;
    } else {
        for (int r = day.rowCount() - 1; r >= 1; --r)
            if (same(r))
                return r;
    }
    return -1;
}

std::string notFoundMessage(const std::string& text, FindDirection direction) {
    return "Could not find \"" + text + "\" in any calendar task. " +
           (direction == FindDirection::Down ? "Search reset to first task date"
                                             : "Search reset to last task date");
}

} // namespace orvella
