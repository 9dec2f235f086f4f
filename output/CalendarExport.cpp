/*
 * Builds iCalendar text from tasks, and reads the tasks for it out of the program's store, day and
 * to-do tables. calendarText writes the header and then, when the zone is not UTC and there are
 * date tasks, a trimmed VTIMEZONE. It then writes one VEVENT per date task and one VTODO per to-do
 * task, sending text values through escapeText and the longer lines through appendFolded. The
 * VTIMEZONE is made by cloning libical's zone component and rewriting each bounded observance as
 * explicit onset dates, keeping only those from a cutoff on. A single UidMaker serves the whole
 * call, so identical tasks within one export get numbered suffixes in the order they are written.
 */
#include "output/CalendarExport.h"

#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/Prompter.h"
#include "data/Utility.h"
#include "output/CalendarZone.h"
#include "output/PrintTable.h"

#include <libical/ical.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

namespace orvella {

namespace {

// The iCalendar line limit in bytes, not counting the CR LF.
constexpr int kFoldBytes = 75;

// Each byte is XORed into the hash, which is then multiplied by a fixed constant. Passing a
// previous result as `h` chains several fields into one hash.
std::uint64_t fnv1a(std::string_view text, std::uint64_t h = 14695981039346656037ull) {
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// The output is sixteen zero-padded lowercase hex digits, and the buffer has one more byte for the
// terminating zero.
std::string hex(std::uint64_t value) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

// "yyyymmdd" and, with a time, "Thhmmss".
std::string dateText(int year, int month, int day) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", year, month, day);
    return buffer;
}

std::string timeText(int hour, int minute, int second) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "T%02d%02d%02d", hour, minute, second);
    return buffer;
}

// The onsets of an observance of a zone, in order: DTSTART, its RDATEs and what a bounded
// RRULE gives. Only DTSTART for the rule when it never ends (`open` is then set).
std::vector<icaltimetype> onsetsOf(icalcomponent* observance, bool& open) {
    // The onsets include DTSTART first, then the RDATEs and the bounded rule's results.
    std::vector<icaltimetype> onsets;
    open = false;
    const icaltimetype start = icalcomponent_get_dtstart(observance);
    onsets.push_back(start);
    for (icalproperty* p = icalcomponent_get_first_property(observance, ICAL_RDATE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(observance, ICAL_RDATE_PROPERTY))
        onsets.push_back(icalproperty_get_rdate(p).time);
    if (icalproperty* p = icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        // A rule with neither UNTIL nor COUNT would never end, so it is not expanded. `open` tells
        // the caller to leave that observance as it is.
        if (icaltime_is_null_time(rule.until) && rule.count == 0) {
            open = true;
        } else if (icalrecur_iterator* it = icalrecur_iterator_new(rule, start)) {
            for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t);
                 t = icalrecur_iterator_next(it))
                onsets.push_back(t);
            icalrecur_iterator_free(it);
        }
    }
    // Sorting and then removing equal neighbours gives one ascending list in which each moment
    // appears once.
    std::sort(onsets.begin(), onsets.end(),
              [](const icaltimetype& a, const icaltimetype& b) { return icaltime_compare(a, b) < 0; });
    onsets.erase(
        std::unique(onsets.begin(), onsets.end(),
                    [](const icaltimetype& a, const icaltimetype& b) { return icaltime_compare(a, b) == 0; }),
        onsets.end());
    return onsets;
}

// Writes an observance's onsets as DTSTART and RDATEs, without a rule.
void setOnsets(icalcomponent* observance, const std::vector<icaltimetype>& onsets) {
    // Every RRULE and RDATE is removed before rewriting, otherwise the old rule would add its
    // onsets again on top of the explicit dates.
    for (const icalproperty_kind kind : {ICAL_RRULE_PROPERTY, ICAL_RDATE_PROPERTY}) {
        while (icalproperty* p = icalcomponent_get_first_property(observance, kind)) {
            icalcomponent_remove_property(observance, p);
            icalproperty_free(p);
        }
    }
    // The first onset becomes DTSTART, so `onsets` must not be empty; the only caller passes a
    // non-empty list.
    icalcomponent_set_dtstart(observance, onsets.front());
    for (std::size_t i = 1; i < onsets.size(); ++i) {
        icaldatetimeperiodtype rdate{};
        rdate.time = onsets[i];
        rdate.period = icalperiodtype_null_period();
        icalcomponent_add_property(observance, icalproperty_new_rdate(rdate));
    }
}

// The VTIMEZONE of the zone for tasks from `firstDate` on, made from libical's zone data and
// named by the zone's own name. It holds the observance in force a year before that date, with
// its last onset, and the onsets after, each rule that ends written as its dates: short, and
// readable by readers that cannot take a rule's end in UTC.
std::string vtimezoneText(icaltimezone* zone, const std::string& name, int firstDate) {
    icalcomponent* source = icaltimezone_get_component(zone);
    if (source == nullptr)
        return {};
    int year = 0, month = 0, day = 0;
    // The cutoff is January 1 of the year before the first task's year. For example, a first task
    // on 2024-03-15 gives a cutoff of 2023-01-01.
    decodeDate(firstDate, year, month, day);
    const int cutoff = encodeDate(year - 1, 1, 1);
    auto serialOf = [](const icaltimetype& t) { return encodeDate(t.year, t.month, t.day); };

    icalcomponent* copy = icalcomponent_new_clone(source);
    // The TZID is renamed to the option's zone name so that it matches the DTSTART;TZID= lines of
    // the events.
    if (icalproperty* tzid = icalcomponent_get_first_property(copy, ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(tzid, name.c_str());
    // All children are collected before any is removed, so the removals below do not disturb the
    // walk over the component's children.
    std::vector<icalcomponent*> observances;
    for (icalcomponent* c = icalcomponent_get_first_component(copy, ICAL_ANY_COMPONENT); c != nullptr;
         c = icalcomponent_get_next_component(copy, ICAL_ANY_COMPONENT))
        observances.push_back(c);
    // The onsets of each observance; the latest onset before the cutoff sets the offset there.
    std::vector<std::vector<icaltimetype>> onsets(observances.size());
    std::vector<bool> open(observances.size(), false);
    // An index equal to the count means that no onset before the cutoff has been found yet.
    std::size_t inForce = observances.size();
    icaltimetype inForceOnset = icaltime_null_time();
    for (std::size_t i = 0; i < observances.size(); ++i) {
        bool isOpen = false;
        onsets[i] = onsetsOf(observances[i], isOpen);
        open[i] = isOpen;
        // The in-force observance is the one holding the latest onset before the cutoff across all
        // observances. For example, a STANDARD onset on 2022-10-30 beats a DAYLIGHT onset on
        // 2022-03-27 for a cutoff of 2023-01-01.
        for (const icaltimetype& t : onsets[i])
            if (serialOf(t) < cutoff &&
                (inForce == observances.size() || icaltime_compare(t, inForceOnset) > 0)) {
                inForce = i;
                inForceOnset = t;
            }
    }
    for (std::size_t i = 0; i < observances.size(); ++i) {
        // Observances with a never-ending rule keep their rule and all their onsets untouched.
        if (open[i])
            continue;
        std::vector<icaltimetype> kept;
        if (i == inForce)
            kept.push_back(inForceOnset);
        for (const icaltimetype& t : onsets[i])
            if (serialOf(t) >= cutoff)
                kept.push_back(t);
        if (kept.empty()) {
            // An observance with no onset left is removed from the clone and freed.
            icalcomponent_remove_component(copy, observances[i]);
            icalcomponent_free(observances[i]);
        } else {
            setOnsets(observances[i], kept);
        }
    }
    char* text = icalcomponent_as_ical_string_r(copy);
    std::string result = text == nullptr ? std::string() : std::string(text);
    free(text); // NOLINT: libical hands its strings to the caller to free
    icalcomponent_free(copy);
    return result;
}

// The export moment is read as a local date-time in `zone` and converted to UTC, then written as a
// date, a time and a "Z" suffix.
std::string stampText(const CalendarExportOptions& options, icaltimezone* zone) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    decodeDate(dateOf(options.stamp), year, month, day);
    decodeTime(options.stamp, hour, minute, second, ms);
    icaltimetype t = icaltime_null_time();
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t = icaltime_set_timezone(&t, zone);
    const icaltimetype utc = icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone());
    return dateText(utc.year, utc.month, utc.day) + timeText(utc.hour, utc.minute, utc.second) + "Z";
}

std::string plainText(std::string_view text) {
    // CR LF is turned into LF first and any lone CR after it, so "a\r\nb\rc" becomes "a\nb\nc".
    // escapeText later writes each LF as "\n".
    std::string plain = replaceAll(text, "\r\n", "\n");
    for (char& c : plain)
        if (c == '\r')
            c = '\n';
    return plain;
}

// The UID of a task: its content hashed, and a count for the same content met again.
class UidMaker {
public:
    // The fields are chained with a multiply by 31 between them, so the same texts in different
    // fields give different hashes.
    std::string make(std::string_view kind, int date, std::string_view time, std::string_view category,
                     std::string_view what) {
        std::uint64_t h = fnv1a(kind);
        h = fnv1a(std::to_string(date), h * 31);
        h = fnv1a(time, h * 31);
        h = fnv1a(category, h * 31);
        h = fnv1a(what, h * 31);
        // The counter is kept per hash, so the second identical task gets "-2" and the third "-3"
        // in output order. A fixed domain suffix is then appended.
        const int seen = ++count_[h];
        std::string uid = hex(h);
        if (seen > 1)
            uid += "-" + std::to_string(seen);
        return uid + "@orvella";
    }

private:
    std::unordered_map<std::uint64_t, int> count_;
};

void appendText(std::string& out, std::string_view name, std::string_view value) {
    std::string line(name);
    line += ':';
    line += escapeText(value);
    appendFolded(out, line);
}

void appendCommon(std::string& out, const Task& task, const std::string& summary) {
    appendText(out, "SUMMARY", summary);
    // DESCRIPTION is written only when What has a line break, because a single-line What is
    // already the whole SUMMARY.
    if (task.what.find_first_of("\r\n") != std::string::npos)
        appendText(out, "DESCRIPTION", plainText(task.what));
    if (!task.category.empty())
        appendText(out, "CATEGORIES", task.category);
}

} // namespace

// A CR is dropped rather than escaped, so a CR LF pair becomes a single "\n" escape.
std::string escapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case ';':
            out += "\\;";
            break;
        case ',':
            out += "\\,";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            break;
        default:
            out += c;
        }
    }
    return out;
}

// For example, an 80-byte ASCII line is written as 75 bytes, CR LF and a blank, and then the last
// 5 bytes with a closing CR LF.
void appendFolded(std::string& out, std::string_view line) {
    std::size_t limit = kFoldBytes;
    while (line.size() > limit) {
        std::size_t cut = limit;
        // The cut steps back over UTF-8 continuation bytes (10xxxxxx), so each piece starts at the
        // first byte of a character.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        limit = kFoldBytes - 1; // the leading blank of the continuation counts
    }
    out.append(line);
    out += "\r\n";
}

std::string calendarText(const std::vector<Task>& dateTasks, const std::vector<Task>& todoTasks,
                         const CalendarExportOptions& options, const FormatSettings& formats) {
    icaltimezone* zone = calendarZone(options.zone);
    // With the UTC zone, no VTIMEZONE is written and timed events carry a "Z" suffix instead of a
    // TZID.
    const bool utc = zone == icaltimezone_get_utc_timezone();
    // The stamp is computed once and repeated in every component.
    const std::string stamp = "DTSTAMP:" + stampText(options, zone) + "\r\n";
    const std::string tzid = utc ? std::string() : options.zone;
    // A negative alarm lead is clamped to 0 minutes, for example -5 gives "TRIGGER:-PT0M".
    const std::string trigger = "TRIGGER:-PT" + std::to_string(std::max(0, options.alarmMinutes)) + "M\r\n";
    std::string out;
    out.reserve(256 + (dateTasks.size() + todoTasks.size()) * 256);
    out += "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    appendFolded(out, std::string("PRODID:") + kCalendarProductId);
    out += "CALSCALE:GREGORIAN\r\n";
    if (!utc && !dateTasks.empty()) {
        // The VTIMEZONE cutoff is based on the earliest date among the tasks, not the first in
        // list order.
        int first = dateTasks.front().date;
        for (const Task& task : dateTasks)
            first = std::min(first, task.date);
        out += vtimezoneText(zone, options.zone, first);
    }
    UidMaker uids;
    for (const Task& task : dateTasks) {
        int year = 0, month = 0, day = 0;
        decodeDate(task.date, year, month, day);
        double time = 0;
        const bool timed = tryParseTime(task.time, formats, time);
        int hour = 0, minute = 0, second = 0, ms = 0;
        if (timed)
            decodeTime(time, hour, minute, second, ms);
        const std::string summary = firstLine(task.what);
        out += "BEGIN:VEVENT\r\n";
        // A timed task's UID uses its minute of the day, so "9:00" and "09:00" give the same UID.
        // An untimed task uses its raw Time text.
        appendFolded(out, "UID:" + uids.make("E", task.date,
                                             timed ? std::to_string(hour * 60 + minute) : task.time,
                                             task.category, task.what));
        out += stamp;
        if (!timed)
            out += "DTSTART;VALUE=DATE:" + dateText(year, month, day) + "\r\n";
        else if (utc)
            out += "DTSTART:" + dateText(year, month, day) + timeText(hour, minute, 0) + "Z\r\n";
        else
            appendFolded(out, "DTSTART;TZID=" + tzid + ":" + dateText(year, month, day) +
                                  timeText(hour, minute, 0));
        appendCommon(out, task, summary);
        if (task.isDone())
            out += "STATUS:CANCELLED\r\n";
        if (task.hasAlarm()) {
            out += "BEGIN:VALARM\r\nACTION:DISPLAY\r\n";
            appendText(out, "DESCRIPTION", summary);
            out += trigger;
            out += "END:VALARM\r\n";
        }
        out += "END:VEVENT\r\n";
    }
    for (const Task& task : todoTasks) {
        out += "BEGIN:VTODO\r\n";
        // To-dos are hashed with the "T" kind, date 0 and an empty time, so only their category
        // and text tell them apart.
        appendFolded(out, "UID:" + uids.make("T", 0, {}, task.category, task.what));
        out += stamp;
        appendCommon(out, task, firstLine(task.what));
        out += task.isDone() ? "STATUS:COMPLETED\r\n" : "STATUS:NEEDS-ACTION\r\n";
        out += "END:VTODO\r\n";
    }
    out += "END:VCALENDAR\r\n";
    return out;
}

// Row 0 is the header. Rows with an empty Key are skipped before the key is parsed.
std::vector<Task> rangeTasks(const Table& store, const PrintRange& range, const TaskVisibility& filter) {
    std::vector<Task> tasks;
    for (int r = 1; r < store.rowCount(); ++r) {
        if (store.cell(StoreCol::Key, r).empty())
            continue;
        const int date = static_cast<int>(parseStoreKey(store.cell(StoreCol::Key, r)).date);
        if (!okToPrintDateTask(range, filter, store, r, date))
            continue;
        // The second value is always 0 here.
        tasks.push_back({date, 0, store.cell(StoreCol::Time, r), store.cell(StoreCol::Category, r),
                         store.cell(StoreCol::What, r), store.cell(StoreCol::Done, r),
                         store.cell(StoreCol::Alarm, r)});
    }
    return tasks;
}

// Only category, text and Done are taken; all other task values keep their defaults.
std::vector<Task> todoTableTasks(const Table& todo) {
    std::vector<Task> tasks;
    for (int r = 1; r < todo.rowCount(); ++r) {
        if (todo.isRowEmpty(r))
            continue;
        Task task;
        task.category = todo.cell(TodoCol::Category, r);
        task.what = todo.cell(TodoCol::What, r);
        task.done = todo.cell(TodoCol::Done, r);
        tasks.push_back(std::move(task));
    }
    return tasks;
}

// Every task gets the given date, and rows whose Time cell is empty are left out.
std::vector<Task> dayTableTasks(const Table& day, int date) {
    std::vector<Task> tasks;
    for (int r = 1; r < day.rowCount(); ++r) {
        if (day.cell(DayCol::Time, r).empty())
            continue;
        tasks.push_back({date, 0, day.cell(DayCol::Time, r), day.cell(DayCol::Category, r),
                         day.cell(DayCol::What, r), day.cell(DayCol::Done, r), day.cell(DayCol::Alarm, r)});
    }
    return tasks;
}

SaveDialogSetup calendarSaveDialog() {
    return {"Save as an iCalendar file", "tasks.ics", ".ics", "iCalendar files (*.ics);;All files (*.*)"};
}

bool writeCalendarFile(const std::string& path, std::string_view text) {
    if (writeFileSafely(path, text))
        return true;
    errorBox("Cannot Create file " + path);
    return false;
}

} // namespace orvella
