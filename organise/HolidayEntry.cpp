/*
 * Converts between one row of the holiday table (name, month number, month name and rule text) and
 * the HolidayEntry the edit dialog works on. holidayEntryOfRow parses the rule as one-time,
 * specific-day or floating, and fills what the row lacks from today. setHolidayRow writes an entry
 * back in the same three rule forms that holidayEntryOfRow reads.
 */
#include "organise/HolidayEntry.h"

#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/Utility.h"
#include "organise/HolidayRules.h"

#include <algorithm>
#include <cstdio>

namespace orvella {

HolidayEntry newHolidayEntry(int today) {
    HolidayEntry e;
    int y = 0;
    decodeDate(today, y, e.month, e.day);
    e.date = today;
    return e;
}

HolidayEntry holidayEntryOfRow(const Table& holidays, int row, const FormatSettings& fs, int today) {
    HolidayEntry e = newHolidayEntry(today);
    e.name = holidays.cell(HolCol::Name, row);
    int month = monthNumber(holidays.cell(HolCol::Month, row), fs);
    // A month name that monthNumber does not recognise falls back to the number column, which is
    // accepted only from 1 to 12; otherwise today's month stays.
    if (month == 0) {
        const int number = textToInt(holidays.cell(HolCol::MonthNo, row));
        month = number >= 1 && number <= 12 ? number : 0;
    }
    if (month != 0)
        e.month = month;
    const std::string& rule = holidays.cell(HolCol::Rule, row);
    const RuleKind kind = ruleKind(rule);
    if (kind == RuleKind::OneTime) {
        // A one-time rule that ruleDate cannot turn into a date leaves today's date in place.
        if (const std::optional<int> date = ruleDate(0, 0, rule, fs))
            e.date = *date;
        return e;
    }
    e.type = HolidayEntry::Type::Annual;
    const std::size_t colon = rule.find(" : ");
    if (colon != std::string::npos) {
        e.kind = HolidayEntry::Kind::Floating;
        const std::string occurrence = lowerAZ(rule.substr(0, colon));
        const std::string weekday = lowerAZ(rule.substr(colon + 3));
        // The occurrence and weekday are matched without case against the occurrence words and the
        // locale's full day names. A part that matches nothing keeps its default of 1.
        for (int n = 1; n <= 5; ++n)
            if (occurrence == lowerAZ(occurrenceWord(n)))
                e.occurrence = n;
        for (int w = 1; w <= 7; ++w)
            if (weekday == lowerAZ(fs.longDayNames[static_cast<std::size_t>(w - 1)]))
                e.weekday = w;
        return e;
    }
    e.kind = HolidayEntry::Kind::Specific;
    // Clamping keeps the day within the dialog's range: "31" in February gives 29, and a rule that
    // is not a number reads as 0 and gives 1.
    e.day = std::clamp(textToInt(rule), 1, dayListLength(e.month));
    return e;
}

void setHolidayRow(Table& holidays, int row, const HolidayEntry& entry, const FormatSettings& fs) {
    int month = entry.month;
    std::string rule;
    if (entry.type == HolidayEntry::Type::OneTime) {
        int y = 0, d = 0;
        decodeDate(entry.date, y, month, d);
        rule = formatDateTime("yyyymmdd", entry.date, fs);
    } else if (entry.kind == HolidayEntry::Kind::Specific) {
        rule = std::to_string(entry.day);
    } else {
        rule = occurrenceWord(entry.occurrence) + " : " +
               fs.longDayNames[static_cast<std::size_t>(entry.weekday - 1)];
    }
    // The clamp keeps the index into longMonthNames in range, and "%.2d" writes month 3 as "03".
    month = std::clamp(month, 1, 12);
    char number[16];
    std::snprintf(number, sizeof number, "%.2d", month);
    holidays.setCell(HolCol::Name, row, entry.name);
    holidays.setCell(HolCol::MonthNo, row, number);
    holidays.setCell(HolCol::Month, row, fs.longMonthNames[static_cast<std::size_t>(month - 1)]);
    holidays.setCell(HolCol::Rule, row, rule);
}

int dayListLength(int month) {
    // 1996 is a leap year, so February offers 29 days, and one list serves every year.
    return daysInMonth(month, 1996);
}

} // namespace orvella
