#pragma once

#include "tasks/CompletedList.h"
#include "tasks/Task.h"

#include <optional>
#include <vector>

namespace orvella {

// What the edit dialog asks for when it closes with OK: the task as its fields read, and what
// is to become of it. The caller makes the change through the task book.
struct EditResult {
    enum class Kind {
        Cancelled,   // nothing changes
        Accepted,    // `task` is added, or replaces the task edited
        Completed,   // `task` (Done "Yes", Alarm "No") with `completion` for the completed list
        Rescheduled, // `task` moves to `date`
        Repeated,    // `stored` on the day itself for a new task (`task` for one edited), and
                     // `repeated` on each of `dates` (none when the dates were not confirmed)
    };
    Kind kind = Kind::Cancelled;
    Task task;
    std::optional<CompletionRecord> completion;
    int date = 0;
    Task stored;
    Task repeated;
    std::vector<int> dates;
};

} // namespace orvella
