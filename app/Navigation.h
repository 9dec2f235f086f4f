#pragma once

#include "data/Table.h"
#include "data/TaskStore.h"

namespace orvella {

// Which days the calendars colour: days with a visible done task, a visible not-done task, or
// both ("&Done Items" and "&Not-done items").
struct Highlights {
    bool done = false;
    bool notDone = false;
};

// The nearest highlighted date after `date` in the sorted store, or `date` itself when there
// is none (or nothing is highlighted). Halves to the end of `date` and walks on from there, so
// it reads each row at most once.
int goForward(const Table& store, int date, Highlights highlights, const TaskVisibility& filter);
// The nearest highlighted date before `date`, or `date` itself when there is none.
int goBack(const Table& store, int date, Highlights highlights, const TaskVisibility& filter);

// The same day number `months` months on (back when negative), cut to that month's length.
int addMonths(int date, int months);
// The same month and day `years` years on (back when negative), 29 February giving 28 February.
int addYears(int date, int years);

} // namespace orvella
