#pragma once

#include "data/FormatSettings.h"
#include "data/Table.h"
#include "tasks/Task.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// The longest category a task takes, as the task dialog's category box allows.
inline constexpr int kImportCategoryLimit = 20;
// How far a repeating event is followed: the program's repeat limit, in days from its first
// occurrence.
inline constexpr int kImportRepeatDays = 7400;
// The most copies one series makes, whatever its rule (an hourly rule stops here).
inline constexpr int kImportMaxCopies = 100'000;

// How many copies one repeating event makes.
struct CalendarSeries {
    std::string title; // the first line of its What
    int copies = 0;
};

// What the files hold, for the preview.
struct CalendarSummary {
    int files = 0;       // calendar files read into it
    int timedEvents = 0; // date tasks with a time of day, repeats counted one by one
    int allDayEvents = 0;
    int todos = 0;     // to-do components, with or without a due date
    int skipped = 0;   // components that could not be read or are not events or to-dos
    int firstDate = 0; // the date range of the date tasks; 0 when there is none
    int lastDate = 0;
    std::vector<CalendarSeries> series;
};

// The tasks of one or more iCalendar files, read through libical. Each event becomes a date
// task on its start date in local time (repeats as one copy per occurrence), each to-do with
// a due date a date task on that date, each to-do without one a to-do task.
class CalendarImport {
public:
    // `localZone` is the zone name the times are converted to ("Europe/Berlin", "UTC"); the
    // time texts follow the short time format of `formats`.
    CalendarImport(std::string localZone, FormatSettings formats);

    // Reads one file's text; `name` names it in messages. A file that is no calendar adds
    // nothing and returns false with `error()` naming the line or the component that failed.
    bool read(std::string_view text, const std::string& name);

    // Reads a file as `read` does; one that cannot be read gives "Cannot open file <path>".
    bool readFile(const std::string& path);

    const std::string& error() const { return error_; }
    const std::vector<Task>& dateTasks() const { return dateTasks_; }
    const std::vector<Task>& todoTasks() const { return todoTasks_; }
    const CalendarSummary& summary() const { return summary_; }

    // The tasks to add: the date tasks from `fromDate` on (0 takes all) and the to-do tasks,
    // without those already in the store or the to-do table (same date, time, category and
    // text; for to-do tasks the same category and text) and without doubles among
    // themselves. `progress` hears (done, total) now and then and stops the work by answering
    // false; the result is then empty and `cancelled` set.
    struct Selection {
        std::vector<Task> dateTasks;
        std::vector<Task> todoTasks;
        int duplicates = 0;
        bool cancelled = false;
    };
    Selection select(int fromDate, const Table& store, const Table& todo,
                     const std::function<bool(int, int)>& progress = {}) const;

    // The categories of `tasks` not in `known` (case ignored), each once, in task order.
    static std::vector<std::string> newCategories(const Selection& tasks,
                                                  const std::vector<std::string>& known);

private:
    std::string zone_;
    FormatSettings formats_;
    std::string error_;
    std::vector<Task> dateTasks_;
    std::vector<Task> todoTasks_;
    CalendarSummary summary_;
};

// The text of a What cell made of a summary and a description: the summary, and when there
// is a description a blank line and the description, the lines joined as notes are stored. A
// description whose first line is the summary already holds the whole text and is taken alone.
std::string importedWhat(std::string_view summary, std::string_view description);

// The first `limit` characters of UTF-8 text.
std::string cutCharacters(std::string_view text, int limit);

} // namespace orvella
