#pragma once

#include "tasks/TaskFields.h"

#include <string>

namespace orvella {

// One task as the task book hands it over: its day and sequence number (0 for a to-do task)
// and its cells as they are stored, so a Done or Alarm text other than "Yes" and "No"
// travels unchanged.
struct Task {
    int date = 0;
    int sequence = 0;
    std::string time;
    std::string category;
    std::string what;
    std::string done = "No";
    std::string alarm = "No";

    bool isDone() const { return done == "Yes"; }
    bool hasAlarm() const { return alarm == "Yes"; }

    // The edit dialog's fields of the task, and a task from them.
    TaskFields fields() const { return {time, category, what, done, alarm}; }
    static Task of(const TaskFields& fields, int date = 0) {
        return {date, 0, fields.time, fields.category, fields.what, fields.done, fields.alarm};
    }

    bool operator==(const Task&) const = default;
};

} // namespace orvella
