/*
 * Turns a RecurrenceRule into the dates a repeating task falls on, then formats and stores them.
 * generateDates refuses ranges longer than kMaxRecurDays and hands a DateOffers to the routine for
 * the rule's pattern. Each routine walks the calendar its own way and offers candidate dates.
 * DateOffers alone keeps or drops them, so a routine may offer dates before the start, zeros, or
 * more than fit. The kept dates feed the preview lines and appendRepeatRows.
 */
#include "tasks/Recurrence.h"

#include "data/Clock.h"
#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/Prompter.h"
#include "data/TaskStore.h"

#include <algorithm>

namespace orvella {

namespace {

constexpr int kSaturday = 7;
constexpr int kSunday = 1;

int lastDayOfMonth(int year, int month) {
    // Indexed by month - 1, so month must be 1..12; February gains a day in leap years.
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return lengths[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

bool avoided(const RecurrenceRule& rule, int date) {
    const int weekday = dayOfWeek(date);
    return (weekday == kSaturday && rule.avoidSaturdays) || (weekday == kSunday && rule.avoidSundays);
}

// Only steps forward: month 11 stepped by 3 becomes 14, then 2 of the next year, so month stays in
// 1..12.
void incrementMonth(int& year, int& month, int by) {
    month += by;
    while (month > 12) {
        month -= 12;
        ++year;
    }
}

// Runs `visit` for every month from the month of the start while the month's first day is
// not after the end, stepping by `every` months.
template <typename Visit>
void forEachMonth(const RecurrenceRule& rule, const DateOffers& offers, Visit visit) {
    // Only the start's year and month are used: the walk begins on the first of that month, and
    // DateOffers drops the days before the start.
    int year = 0;
    int month = 0;
    int day = 0;
    decodeDate(offers.start(), year, month, day);
    // A step of 0 would never leave the month.
    const int every = std::max(rule.every, 1);
    while (encodeDate(year, month, 1) <= offers.end()) {
        visit(year, month);
        incrementMonth(year, month, every);
    }
}

// Counts characters, not bytes, so a cut never splits a UTF-8 sequence.
std::string firstChars(const std::string& text, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A byte of the form 10xxxxxx continues a character and any other byte starts one. The cut
        // falls before character number count + 1: for "abc" and 2 the test succeeds at byte 2 and
        // "ab" comes back. Text of count characters or fewer is returned whole.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == count)
            return text.substr(0, i);
    }
    return text;
}

} // namespace

DateOffers::DateOffers(int start, int end, std::size_t capacity)
    : start_(start), end_(end), capacity_(capacity) {}

void DateOffers::offer(int date) {
    // The range test comes before the capacity test, so only a date that would have been kept can
    // fill the list and raise the warning; after that, continuing_ refuses everything.
    if (date == 0 || date < start_ || date > end_ || !continuing_)
        return;
    if (dates_.size() >= capacity_) {
        warningBox(kListFullMessage);
        continuing_ = false;
        return;
    }
    dates_.push_back(date);
}

void doDaily(const RecurrenceRule& rule, DateOffers& offers) {
    const int every = std::max(rule.every, 1);
    // Steps are counted from the start, so a skipped weekend date still uses its step and later
    // dates keep their spacing.
    for (int date = offers.start(); date <= offers.end(); date += every)
        if (!avoided(rule, date))
            offers.offer(date);
}

// The walk starts on the Sunday of the start's week: a Wednesday start (dayOfWeek 4) goes back 3
// days, and the days before the start are dropped by DateOffers. Weekend avoidance is not applied;
// only the ticked weekdays count.
void doWeekly(const RecurrenceRule& rule, DateOffers& offers) {
    // Weeks run Sunday to Saturday; the week holding the start is the first.
    int date = offers.start() - (dayOfWeek(offers.start()) - 1);
    const int every = std::max(rule.every, 1);
    while (date <= offers.end()) {
        for (int i = 0; i < 7; ++i, ++date)
            if (rule.weekdays[static_cast<std::size_t>(dayOfWeek(date))])
                offers.offer(date);
        // The inner loop has already moved one week on, so every 2 skips one more week.
        date += (every - 1) * 7;
    }
}

void doDayofMonth(const RecurrenceRule& rule, DateOffers& offers) {
    forEachMonth(rule, offers, [&](int year, int month) {
        const int last = lastDayOfMonth(year, month);
        // Ticked days the month lacks are skipped, such as 31 in April.
        for (int day = 1; day <= 31; ++day) {
            if (!rule.monthDays[static_cast<std::size_t>(day)] || day > last)
                continue;
            const int date = encodeDate(year, month, day);
            if (!avoided(rule, date))
                offers.offer(date);
        }
        if (rule.lastDayOfMonth) {
            const int date = encodeDate(year, month, last);
            if (!avoided(rule, date))
                offers.offer(date);
        }
    });
}

void doWeekOfMonth(const RecurrenceRule& rule, DateOffers& offers) {
    forEachMonth(rule, offers, [&](int year, int month) {
        // Dates come out grouped by occurrence, then by weekday, not in date order. A missing
        // fifth occurrence comes back as 0, and DateOffers drops it.
        for (int occurrence = 0; occurrence < kOccurrenceCount; ++occurrence) {
            if (!rule.occurrences[static_cast<std::size_t>(occurrence)])
                continue;
            for (int weekday = 1; weekday <= 7; ++weekday)
                if (rule.weekdays[static_cast<std::size_t>(weekday)])
                    offers.offer(nthToDate(static_cast<Occurrence>(occurrence), weekday, year, month));
        }
    });
}

void doAnnual(const RecurrenceRule&, DateOffers& offers) {
    int year = 0;
    int month = 0;
    int day = 0;
    decodeDate(offers.start(), year, month, day);
    // The start stays the reference, so later leap years get 29 February back.
    for (int date = offers.start(); date <= offers.end(); date = dateInYear(offers.start(), ++year))
        offers.offer(date);
}

int nthToDate(Occurrence occurrence, int weekday, int year, int month) {
    const int last = lastDayOfMonth(year, month);
    const int first = encodeDate(year, month, 1);
    if (occurrence == Occurrence::Last) {
        for (int day = last; day >= 1; --day)
            if (dayOfWeek(first + day - 1) == weekday)
                return first + day - 1;
        return 0;
    }
    int found = 0;
    int day = 1;
    // Each pass finds the next matching weekday from day on: First takes one pass and Fifth takes
    // five. A month with only four such weekdays runs out and gives 0.
    for (int k = 0; k <= static_cast<int>(occurrence); ++k) {
        while (day <= last && dayOfWeek(first + day - 1) != weekday)
            ++day;
        if (day > last)
            return 0;
        found = first + day - 1;
        ++day;
    }
    return found;
}

int dateInYear(int date, int year) {
    int y = 0;
    int month = 0;
    int day = 0;
    decodeDate(date, y, month, day);
    // An invalid day in the target year falls back one day, which turns 29 February into 28
    // February.
    return isValidDate(year, month, day) ? encodeDate(year, month, day) : encodeDate(year, month, day - 1);
}

std::optional<std::vector<int>> generateDates(const RecurrenceRule& rule, int start, int end,
                                              std::size_t capacity) {
    // A range that ends before it starts passes this test and yields an empty list, because every
    // routine either stops at once or offers only dates that DateOffers drops.
    if (end - start > kMaxRecurDays) {
        errorBox(kRangeTooLongMessage);
        return std::nullopt;
    }
    DateOffers offers(start, end, capacity);
    switch (rule.pattern) {
    case RecurPattern::WeekOfMonth:
        doWeekOfMonth(rule, offers);
        break;
    case RecurPattern::DayOfMonth:
        doDayofMonth(rule, offers);
        break;
    case RecurPattern::Weekly:
        doWeekly(rule, offers);
        break;
    case RecurPattern::Daily:
        doDaily(rule, offers);
        break;
    case RecurPattern::Annual:
        doAnnual(rule, offers);
        break;
    }
    return offers.take();
}

std::string previewDateFormat(const FormatSettings& fs) {
    // The format is cut to 25 characters first. A format holding "yy" but not "yyyy" then gets
    // "yy" inserted before its first "yy", so "dd/MM/yy" becomes "dd/MM/yyyy".
    std::string format = firstChars(fs.shortDateFormat, 25);
    if (format.find("yyyy") == std::string::npos)
        if (const std::size_t at = format.find("yy"); at != std::string::npos)
            format.insert(at, "yy");
    return format;
}

std::string previewLine(int date, const FormatSettings& fs, const Clock& clock) {
    return formatDateTime(previewDateFormat(fs), date, fs) + '\t' + formatDateTime("ddd", date, fs) + '\t' +
           relativeDateText(date, clock);
}

// The table grows once by the number of dates, and the rows are filled from the old end in the
// order given. Every key carries kFirstSequence.
void appendRepeatRows(Table& store, const RepeatedTask& task, const std::vector<int>& dates) {
    int row = store.rowCount();
    store.setRowCount(row + static_cast<int>(dates.size()));
    for (const int date : dates) {
        store.setCell(StoreCol::Key, row, makeStoreKey(date, kFirstSequence));
        store.setCell(StoreCol::Time, row, task.time);
        store.setCell(StoreCol::Category, row, task.category);
        store.setCell(StoreCol::What, row, task.what);
        store.setCell(StoreCol::Done, row, "No");
        store.setCell(StoreCol::Alarm, row, task.alarm);
        ++row;
    }
}

} // namespace orvella
