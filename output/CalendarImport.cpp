/*
 * Imports iCalendar text into task lists and picks out the tasks that are not already present.
 * read checks the BEGIN/END outline itself, parses the text with libical and gives each VCALENDAR
 * to a CalendarReader. The reader turns each event into one date task per occurrence, in the local
 * zone and with its repeats capped. It turns a to-do with DUE into a date task and any other to-do
 * into a to-do task, and it counts everything in a CalendarSummary. Several reads add up tasks and
 * summary, while a read that fails adds nothing. select then compares the gathered tasks with the
 * store and the to-do table by text keys and returns only the new ones. Its progress callback can
 * cancel the run. newCategories lists the categories a selection would add.
 */
#include "output/CalendarImport.h"

#include "data/Categories.h"
#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/TaskStore.h"
#include "data/TextEncoding.h"
#include "data/Utility.h"
#include "output/CalendarZone.h"

#include <libical/ical.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <utility>

namespace orvella {

namespace {

// --- the file's outline: BEGIN and END lines in pairs -------------------------------------

std::string upperName(std::string_view line) {
    // The name runs up to the first ':' or ';' and is upper-cased, so "begin;x=1:vevent" gives
    // "BEGIN".
    const auto end = line.find_first_of(":;");
    return upperAZ(line.substr(0, end == std::string_view::npos ? line.size() : end));
}

// Everything after the first colon is upper-cased, and a line without a colon gives an empty
// value.
std::string valueOf(std::string_view line) {
    const auto colon = line.find(':');
    return colon == std::string_view::npos ? std::string() : upperAZ(line.substr(colon + 1));
}

// Names the first line that breaks the outline of a calendar file; empty when it holds.
std::string outlineError(std::string_view text) {
    struct Open {
        std::string name;
        int line;
    };
    // This is a stack of open BEGINs with their line numbers, innermost last.
    std::vector<Open> open;
    bool seenCalendar = false;
    int number = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        auto end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        // `number` counts physical lines, blank lines and continuations included, so reported line
        // numbers match a text editor.
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A folded BEGIN or END line is judged by its first piece only.
        if (line.empty() || line.front() == ' ' || line.front() == '\t')
            continue; // a blank line, or a folded line's continuation
        const std::string name = upperName(line);
        // While nothing is open, only BEGIN:VCALENDAR is accepted. Another calendar may follow a
        // closed one, but any other line after it is reported.
        if (open.empty() && !(name == "BEGIN" && valueOf(line) == "VCALENDAR")) {
            if (!seenCalendar)
                return "line " + std::to_string(number) + ": the file does not begin with BEGIN:VCALENDAR";
            return "line " + std::to_string(number) + ": text after the end of the calendar";
        }
        if (name == "BEGIN") {
            open.push_back({valueOf(line), number});
            seenCalendar = true;
        } else if (name == "END") {
            const std::string closes = valueOf(line);
            // `open` cannot be empty here, because with nothing open the check above lets only
            // BEGIN through.
            if (closes != open.back().name)
                return "line " + std::to_string(number) + ": END:" + closes +
                       " does not close BEGIN:" + open.back().name + " of line " +
                       std::to_string(open.back().line);
            open.pop_back();
        }
    }
    if (!seenCalendar)
        return "the file holds no calendar (no BEGIN:VCALENDAR)";
    if (!open.empty())
        return "component " + open.back().name + " of line " + std::to_string(open.back().line) +
               " is not closed";
    return {};
}

// --- times ------------------------------------------------------------------------------

struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

// The time of a property with the zone its TZID names: a VTIMEZONE of the calendar, else the
// system's zone data; floating when the zone is unknown.
icaltimetype zonedTime(icalcomponent* calendar, icalproperty* prop, icaltimetype t) {
    // Null times, whole dates and UTC times are returned unchanged. So is a time without a TZID or
    // with a zone that is found nowhere, which stays floating.
    if (icaltime_is_null_time(t) || t.is_date || icaltime_is_utc(t))
        return t;
    icalparameter* param = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER);
    if (param == nullptr)
        return t;
    const char* tzid = icalparameter_get_tzid(param);
    if (tzid == nullptr)
        return t;
    // The lookup order is the calendar's own VTIMEZONE, then libical's built-in zone by location
    // name, then by its TZID form.
    icaltimezone* zone = icalcomponent_get_timezone(calendar, tzid);
    if (zone == nullptr)
        zone = icaltimezone_get_builtin_timezone(tzid);
    if (zone == nullptr)
        zone = icaltimezone_get_builtin_timezone_from_tzid(tzid);
    if (zone == nullptr)
        return t;
    return icaltime_set_timezone(&t, zone);
}

// A moment to compare occurrences by: seconds, floating and whole-day times as written.
long long instantOf(const icaltimetype& t) {
    // Floating and all-day values count as date serial × 86400 plus the written clock time. For
    // example, serial 45000 at 01:00 gives 3888003600.
    if (t.is_date || t.zone == nullptr)
        return static_cast<long long>(encodeDate(t.year, t.month, t.day)) * 86400 + t.hour * 3600 +
               t.minute * 60 + t.second;
    // Zoned times are made to use the same scale.
    return static_cast<long long>(icaltime_as_timet_with_zone(t, t.zone)) +
           static_cast<long long>(25569) * 86400; // Unix epoch as a date serial
}

int dateSerialOf(const icaltimetype& t) {
    return encodeDate(t.year, t.month, t.day);
}

bool isBadComponent(icalcomponent* c) {
    // libical marks parse problems with X-LIC-ERROR properties, and a component that has one is
    // skipped as a whole.
    return icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY) != nullptr;
}

std::string textOf(const char* text) {
    // A missing text becomes empty; any other text is converted to UTF-8.
    return text == nullptr ? std::string() : cellTextAsUtf8(text);
}

std::string firstCategory(icalcomponent* c) {
    // Only the first CATEGORIES property is read, and it is cut to kImportCategoryLimit
    // characters.
    icalproperty* prop = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY);
    if (prop == nullptr)
        return {};
    // libical gives each value of a list of categories as a property of its own.
    return cutCharacters(textOf(icalproperty_get_categories(prop)), kImportCategoryLimit);
}

bool hasAlarm(icalcomponent* c) {
    for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a != nullptr;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
        icalproperty* action = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
        if (action == nullptr)
            continue;
        const icalproperty_action kind = icalproperty_get_action(action);
        // Only DISPLAY and AUDIO alarms count, so an event with only an EMAIL alarm imports
        // without an alarm.
        if (kind == ICAL_ACTION_DISPLAY || kind == ICAL_ACTION_AUDIO)
            return true;
    }
    return false;
}

bool isDone(icalcomponent* c) {
    // STATUS is read only when present. COMPLETED or CANCELLED marks the task done, and for a
    // to-do a COMPLETED date does too.
    if (icalcomponent_get_first_property(c, ICAL_STATUS_PROPERTY) != nullptr) {
        const icalproperty_status status = icalcomponent_get_status(c);
        if (status == ICAL_STATUS_COMPLETED || status == ICAL_STATUS_CANCELLED)
            return true;
    }
    return icalcomponent_isa(c) == ICAL_VTODO_COMPONENT &&
           icalcomponent_get_first_property(c, ICAL_COMPLETED_PROPERTY) != nullptr;
}

std::vector<std::string> splitLines(std::string_view text) {
    // CR LF and lone CR both become line breaks, so "a\r\nb\r" gives "a", "b" and "". Empty text
    // gives one empty line.
    std::string plain = replaceAll(text, "\r\n", "\n");
    std::replace(plain.begin(), plain.end(), '\r', '\n');
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (;;) {
        const auto end = plain.find('\n', at);
        if (end == std::string::npos) {
            lines.push_back(plain.substr(at));
            return lines;
        }
        lines.push_back(plain.substr(at, end - at));
        at = end + 1;
    }
}

// The time cell's text as duplicates compare it: minutes of the day when it reads as a time.
std::string timeKey(const std::string& time, const FormatSettings& fs) {
    double t = 0;
    if (tryParseTime(time, fs, t))
        return std::to_string(std::lround(t * 24 * 60));
    return "?" + time;
}

// Time keys by time text: a store and a file hold few different times.
class TimeKeys {
public:
    explicit TimeKeys(const FormatSettings& fs) : fs_(fs) {}
    // Each distinct time text is parsed once; `fs_` is held by reference and must outlive this
    // object.
    const std::string& of(const std::string& time) {
        auto it = keys_.find(time);
        if (it == keys_.end())
            it = keys_.emplace(time, timeKey(time, fs_)).first;
        return it->second;
    }

private:
    const FormatSettings& fs_;
    std::unordered_map<std::string, std::string> keys_;
};

std::string taskKey(int date, const std::string& time, const std::string& category, const std::string& what,
                    TimeKeys& times) {
    std::string key = std::to_string(date);
    // The fields are joined by the 0x1F separator, so "ab" + "c" and "a" + "bc" give different
    // keys.
    key += '\x1f';
    key += times.of(time);
    key += '\x1f';
    key += category;
    key += '\x1f';
    key += what;
    return key;
}

std::string todoKey(const std::string& category, const std::string& what) {
    return category + '\x1f' + what;
}

// Reads the components of one calendar into tasks.
class CalendarReader {
public:
    CalendarReader(icaltimezone* local, const FormatSettings& fs, std::vector<Task>& dates,
                   std::vector<Task>& todos, CalendarSummary& summary)
        : local_(local), fs_(fs), dates_(dates), todos_(todos), summary_(summary) {}

    void read(icalcomponent* calendar) {
        // The overrides are rebuilt for each calendar, so RECURRENCE-IDs only match UIDs within
        // the same VCALENDAR.
        calendar_ = calendar;
        overrides_.clear();
        // The first pass collects each UID's overridden instants before any event is read, so a
        // master event can drop those occurrences whatever order the file uses.
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c != nullptr;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
            const icalcomponent_kind kind = icalcomponent_isa(c);
            if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT)
                continue;
            icalproperty* rid = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
            const char* uid = icalcomponent_get_uid(c);
            if (rid != nullptr && uid != nullptr)
                overrides_[uid].insert(
                    instantOf(zonedTime(calendar, rid, icalproperty_get_recurrenceid(rid))));
        }
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c != nullptr;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
            switch (icalcomponent_isa(c)) {
            case ICAL_VEVENT_COMPONENT:
                if (!event(c))
                    ++summary_.skipped;
                break;
            case ICAL_VTODO_COMPONENT:
                if (!todo(c))
                    ++summary_.skipped;
                break;
            case ICAL_VTIMEZONE_COMPONENT:
                break;
            default:
                // Components other than events, to-dos and time zones, such as VJOURNAL, are
                // counted as skipped.
                ++summary_.skipped;
            }
        }
    }

private:
    Task taskOf(icalcomponent* c) const {
        Task task;
        task.category = firstCategory(c);
        task.what =
            importedWhat(textOf(icalcomponent_get_summary(c)), textOf(icalcomponent_get_description(c)));
        // Done and Alarm are stored as the cell texts "Yes" and "No".
        task.done = isDone(c) ? "Yes" : "No";
        task.alarm = hasAlarm(c) ? "Yes" : "No";
        return task;
    }

    icaltimetype localOf(icaltimetype t) const {
        // Whole dates and floating times are kept as written; zoned times are converted to the
        // local zone unless already in it.
        if (t.is_date || t.zone == nullptr)
            return t;
        if (t.zone == local_)
            return t;
        return icaltime_convert_to_zone(t, local_);
    }

    void emit(const Task& task, const icaltimetype& start) {
        const icaltimetype local = localOf(start);
        Task copy = task;
        copy.date = dateSerialOf(local);
        // An all-day occurrence gets the text of minute 0.
        copy.time = timeText(start.is_date ? 0 : local.hour * 60 + local.minute);
        // A firstDate of 0 means no date has been seen yet, so the first emitted date always sets
        // it.
        if (summary_.firstDate == 0 || copy.date < summary_.firstDate)
            summary_.firstDate = copy.date;
        summary_.lastDate = std::max(summary_.lastDate, copy.date);
        dates_.push_back(std::move(copy));
    }

    bool event(icalcomponent* c) {
        if (isBadComponent(c))
            return false;
        icalproperty* dtstart = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
        if (dtstart == nullptr)
            return false;
        const icaltimetype start = zonedTime(calendar_, dtstart, icalproperty_get_dtstart(dtstart));
        // An event whose start is missing, null or invalid is rejected and counted as skipped by
        // the caller.
        if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start))
            return false;
        const Task task = taskOf(c);
        std::vector<icaltimetype> starts;
        if (!occurrences(c, start, starts))
            return false;
        const bool series = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY) != nullptr ||
                            icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY) != nullptr;
        for (const icaltimetype& t : starts) {
            emit(task, t);
            // Each kept occurrence counts as one all-day or one timed event.
            ++(t.is_date ? summary_.allDayEvents : summary_.timedEvents);
        }
        // A series is listed with the number of occurrences kept after limits, exclusions and
        // duplicates.
        if (series)
            summary_.series.push_back({firstLine(task.what), static_cast<int>(starts.size())});
        return true;
    }

    // The start of every occurrence, in order: DTSTART, the RRULE's and the RDATEs' dates up
    // to the repeat limit, less the EXDATEs and the occurrences given by their own component.
    bool occurrences(icalcomponent* c, const icaltimetype& start, std::vector<icaltimetype>& starts) const {
        starts.push_back(start);
        // A component with a RECURRENCE-ID is one changed occurrence, so only its own start is
        // returned.
        if (icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY) != nullptr)
            return true; // an overridden occurrence stands for itself
        // The repeat window ends kImportRepeatDays after the local date of the first start.
        const int limit = dateSerialOf(localOf(start)) + kImportRepeatDays;
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY)) {
            icalrecur_iterator* it = icalrecur_iterator_new(icalproperty_get_rrule(p), start);
            // A rule libical cannot iterate rejects the whole event.
            if (it == nullptr)
                return false;
            for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t);
                 t = icalrecur_iterator_next(it)) {
                // Iterator results get the start's zone so that localOf converts them like the
                // start.
                if (!t.is_date)
                    t = icaltime_set_timezone(&t, start.zone);
                // The stop also applies when `starts` reaches kImportMaxCopies entries, DTSTART
                // included. Each further RRULE then adds nothing.
                if (dateSerialOf(localOf(t)) > limit || starts.size() >= kImportMaxCopies)
                    break;
                starts.push_back(t);
            }
            icalrecur_iterator_free(it);
        }
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
            const icaltimetype t =
                zonedTime(calendar_, p, icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time);
            if (!icaltime_is_null_time(t) && dateSerialOf(localOf(t)) <= limit)
                starts.push_back(t);
        }
        // EXDATEs that are whole dates exclude whole days, while date-times exclude exact
        // instants.
        std::set<long long> excluded;
        std::set<int> excludedDays;
        for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype t = zonedTime(calendar_, p, icalproperty_get_exdate(p));
            if (t.is_date)
                excludedDays.insert(dateSerialOf(t));
            else
                excluded.insert(instantOf(t));
        }
        if (const char* uid = icalcomponent_get_uid(c); uid != nullptr)
            if (const auto it = overrides_.find(uid); it != overrides_.end())
                excluded.insert(it->second.begin(), it->second.end());
        std::vector<std::pair<long long, icaltimetype>> keyed;
        keyed.reserve(starts.size());
        for (const icaltimetype& t : starts) {
            const long long instant = instantOf(t);
            // Days are compared by the date as written, not converted to the local zone.
            if (excluded.count(instant) != 0 || excludedDays.count(dateSerialOf(t)) != 0)
                continue;
            keyed.emplace_back(instant, t);
        }
        // The stable sort keeps the first of equal instants, so DTSTART wins over the same moment
        // repeated by a rule.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        keyed.erase(std::unique(keyed.begin(), keyed.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; }),
                    keyed.end());
        starts.clear();
        for (const auto& [instant, t] : keyed)
            starts.push_back(t);
        return true;
    }

    bool todo(icalcomponent* c) {
        if (isBadComponent(c))
            return false;
        const Task task = taskOf(c);
        // The to-do is counted first and the count is taken back if its DUE is invalid.
        ++summary_.todos;
        icalproperty* due = icalcomponent_get_first_property(c, ICAL_DUE_PROPERTY);
        if (due == nullptr) {
            // A to-do without DUE stays a to-do task. One with DUE becomes a date task and is not
            // counted as an event.
            todos_.push_back(task);
            return true;
        }
        const icaltimetype t = zonedTime(calendar_, due, icalproperty_get_due(due));
        if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t)) {
            --summary_.todos;
            return false;
        }
        emit(task, t);
        return true;
    }

    // The short time text of a minute of the day, made once.
    const std::string& timeText(int minute) {
        // Each minute's text is formatted once on first use and then reused.
        std::string& text = timeTexts_[static_cast<std::size_t>(minute)];
        if (text.empty())
            text = formatDateTime("t", encodeTime(minute / 60, minute % 60), fs_);
        return text;
    }

    icaltimezone* local_;
    const FormatSettings& fs_;
    // The cache has one entry per minute of a day, so `minute` must lie in 0..1439.
    std::vector<std::string> timeTexts_ = std::vector<std::string>(24 * 60);
    std::vector<Task>& dates_;
    std::vector<Task>& todos_;
    CalendarSummary& summary_;
    icalcomponent* calendar_ = nullptr;
    // This maps each UID to the instants of its RECURRENCE-IDs.
    std::map<std::string, std::set<long long>> overrides_;
};

} // namespace

std::string cutCharacters(std::string_view text, int limit) {
    std::size_t at = 0;
    int count = 0;
    // Characters are counted by skipping UTF-8 continuation bytes, so "héllo" with limit 2 gives
    // "hé", 3 bytes. A limit of 0 or less gives empty text.
    while (at < text.size() && count < limit) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
        ++count;
    }
    return std::string(text.substr(0, at));
}

std::string importedWhat(std::string_view summary, std::string_view description) {
    // Normally the result is the summary lines, an empty line, and then the description lines.
    std::vector<std::string> lines = splitLines(summary);
    if (description.empty())
        return memoText(lines);
    std::vector<std::string> notes = splitLines(description);
    // The size check keeps at least one line, so notes.front() below is always valid.
    if (notes.size() > 1 && notes.back().empty())
        notes.pop_back(); // the line break that ends the description
    // A description that only repeats a one-line summary is used alone. For example, summary
    // "Call" with description "Call\n" gives "Call".
    if (lines.size() == 1 && notes.front() == lines.front())
        return memoText(notes);
    lines.emplace_back();
    lines.insert(lines.end(), notes.begin(), notes.end());
    return memoText(lines);
}

CalendarImport::CalendarImport(std::string localZone, FormatSettings formats)
    : zone_(std::move(localZone)), formats_(std::move(formats)) {
    // libical errors are set not to abort, so a bad file is reported through results and
    // X-LIC-ERROR properties instead.
    icalerror_set_errors_are_fatal(0);
}

bool CalendarImport::read(std::string_view text, const std::string& name) {
    error_.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3); // the byte order mark some programs write first
    // The outline check and the parser both work on this UTF-8 copy.
    const std::string utf8 = cellTextAsUtf8(text);
    if (std::string problem = outlineError(utf8); !problem.empty()) {
        error_ = "The file " + name + " is not a calendar file that can be read: " + problem +
                 ". Nothing was imported.";
        return false;
    }
    const ComponentPtr root(icalparser_parse_string(utf8.c_str()));
    if (!root) {
        error_ = "The file " + name + " is not a calendar file that can be read. Nothing was imported.";
        return false;
    }
    std::vector<Task> dates;
    std::vector<Task> todos;
    // The reader fills local copies, and they are merged only at the end.
    CalendarSummary summary = summary_;
    CalendarReader reader(calendarZone(zone_), formats_, dates, todos, summary);
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        reader.read(root.get());
    } else {
        for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
             c != nullptr; c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            reader.read(c);
    }
    ++summary.files;
    summary_ = std::move(summary);
    dateTasks_.insert(dateTasks_.end(), std::make_move_iterator(dates.begin()),
                      std::make_move_iterator(dates.end()));
    todoTasks_.insert(todoTasks_.end(), std::make_move_iterator(todos.begin()),
                      std::make_move_iterator(todos.end()));
    return true;
}

bool CalendarImport::readFile(const std::string& path) {
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        error_ = "Cannot open file " + path;
        return false;
    }
    return read(bytes, path);
}

CalendarImport::Selection CalendarImport::select(int fromDate, const Table& store, const Table& todo,
                                                 const std::function<bool(int, int)>& progress) const {
    constexpr int kStep = 4096;
    Selection selection;
    // The total counts the store's header row too, so it may exceed the steps actually taken by
    // one.
    const int total = static_cast<int>(dateTasks_.size() + todoTasks_.size()) + store.rowCount();
    int done = 0;
    // Each item calls step once. Every 4096th call asks `progress`, and a false answer empties the
    // selection and marks it cancelled.
    auto step = [&]() {
        ++done;
        if (progress && done % kStep == 0 && !progress(done, total)) {
            selection = Selection{};
            selection.cancelled = true;
            return false;
        }
        return true;
    };
    TimeKeys times(formats_);
    std::unordered_set<std::string> seen;
    seen.reserve(static_cast<std::size_t>(store.rowCount()) + dateTasks_.size());
    for (int r = 1; r < store.rowCount(); ++r) {
        // The store rows seed `seen` by the same keys the imported tasks use. Rows with an empty
        // Key add nothing but still count as progress.
        if (!store.cell(StoreCol::Key, r).empty())
            seen.insert(taskKey(static_cast<int>(parseStoreKey(store.cell(StoreCol::Key, r)).date),
                                store.cell(StoreCol::Time, r), store.cell(StoreCol::Category, r),
                                store.cell(StoreCol::What, r), times));
        if (!step())
            return selection;
    }
    for (const Task& task : dateTasks_) {
        // Tasks before `fromDate` are ignored but still count toward progress.
        if (task.date >= fromDate) {
            // `seen` also holds tasks already accepted, so a task repeated within the imported
            // files counts as a duplicate.
            if (seen.insert(taskKey(task.date, task.time, task.category, task.what, times)).second)
                selection.dateTasks.push_back(task);
            else
                ++selection.duplicates;
        }
        if (!step())
            return selection;
    }
    std::unordered_set<std::string> todoSeen;
    // To-do keys ignore date and time, and reading the to-do table takes no progress steps.
    for (int r = 1; r < todo.rowCount(); ++r)
        todoSeen.insert(todoKey(todo.cell(TodoCol::Category, r), todo.cell(TodoCol::What, r)));
    for (const Task& task : todoTasks_) {
        if (todoSeen.insert(todoKey(task.category, task.what)).second)
            selection.todoTasks.push_back(task);
        else
            ++selection.duplicates;
        if (!step())
            return selection;
    }
    // A last call reports completion, and the user can still cancel at that point.
    if (progress && !progress(total, total)) {
        selection = Selection{};
        selection.cancelled = true;
    }
    return selection;
}

std::vector<std::string> CalendarImport::newCategories(const Selection& tasks,
                                                       const std::vector<std::string>& known) {
    std::vector<std::string> added;
    // Blank categories are skipped, as is any that findCategory finds among the known ones or
    // those already added. Each new one is listed once, first from the date tasks, then from the
    // to-dos.
    auto consider = [&](const std::string& category) {
        if (isBlank(category) || findCategory(known, category) >= 0 || findCategory(added, category) >= 0)
            return;
        added.push_back(category);
    };
    for (const Task& task : tasks.dateTasks)
        consider(task.category);
    for (const Task& task : tasks.todoTasks)
        consider(task.category);
    return added;
}

} // namespace orvella
