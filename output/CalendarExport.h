#pragma once

#include "data/FormatSettings.h"
#include "data/Table.h"
#include "data/TaskStore.h"
#include "output/PrintRange.h"
#include "output/SaveDialogSetup.h"
#include "tasks/Task.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// The program's product identifier in the files it writes.
inline constexpr const char* kCalendarProductId = "-//Orvella//Orvella Calendar//EN";

// How tasks are written as iCalendar.
struct CalendarExportOptions {
    std::string zone = "UTC"; // the local zone, a zone database name
    int alarmMinutes = 0;     // how long before a task its alarm goes off
    double stamp = 0;         // the moment of the export, local date-time (DTSTAMP)
};

// The iCalendar text of the tasks: each date task a VEVENT at its time in the local zone (a
// Time that does not read as a time makes an all-day event) with that zone's VTIMEZONE, each
// to-do task a VTODO. SUMMARY is the first line of What, DESCRIPTION the whole text when it
// has more lines, CATEGORIES the category; a done task has a status (CANCELLED for an event,
// COMPLETED for a to-do); Alarm "Yes" adds a display alarm the options' minutes ahead. The UID
// comes from the task's date, time, category and text, so it is the same at every export.
std::string calendarText(const std::vector<Task>& dateTasks, const std::vector<Task>& todoTasks,
                         const CalendarExportOptions& options, const FormatSettings& formats);

// The date tasks of the store the range dialog and the task filter choose, in store order.
std::vector<Task> rangeTasks(const Table& store, const PrintRange& range, const TaskVisibility& filter);
// Every to-do task of the to-do table, in its order (rows with every cell empty left out).
std::vector<Task> todoTableTasks(const Table& todo);
// The tasks of a day table of `date`, rows without a Time left out.
std::vector<Task> dayTableTasks(const Table& day, int date);

// One content line as iCalendar writes it: folded after 75 bytes (never inside a UTF-8
// character), each piece ending in CR LF.
void appendFolded(std::string& out, std::string_view line);
// A TEXT value with its backslashes, semicolons, commas and line breaks escaped.
std::string escapeText(std::string_view text);

// The save dialog of an iCalendar export: "Save as an iCalendar file", "tasks.ics".
SaveDialogSetup calendarSaveDialog();

// Replaces the file with the text through a temporary file that is renamed over it. On
// failure the user sees "Cannot Create file " and the path, and the result is false.
bool writeCalendarFile(const std::string& path, std::string_view text);

} // namespace orvella
