/*
 * Turns the built-in holiday table's short codes into rows of the holiday list. In this file,
 * parseHolidayCode is the single parser for the three code forms, and the description, row and
 * date helpers all call it. countryHolidays picks a country's entries and, for the two lunar
 * countries, adds feasts computed year by year. importHolidays then inserts the rows built by
 * importedRow at the top of a Table. Their rules are a day number, "<occurrence> : <weekday>" or
 * eight digits.
 */
#include "organise/HolidayImport.h"

#include "data/DateTime.h"
#include "data/Utility.h"
#include "organise/HolidayRules.h"
#include "organise/HolidayTable.h"
#include "organise/LunarHolidays.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace orvella {

namespace {

constexpr std::array<const char*, 12> kEnglishMonths{"jan", "feb", "mar", "apr", "may", "jun",
                                                     "jul", "aug", "sep", "oct", "nov", "dec"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Every byte must be a digit, or the result is -1; an empty text gives 0.
int digits(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// 1 to 12 for an English month abbreviation, compared without case; 0 otherwise.
int englishMonth(std::string_view text) {
    if (text.size() != 3)
        return 0;
    const std::string lower = lowerAZ(text);
    const auto it = std::find(kEnglishMonths.begin(), kEnglishMonths.end(), lower);
    return it == kEnglishMonths.end() ? 0 : static_cast<int>(it - kEnglishMonths.begin()) + 1;
}

std::string twoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2d", n);
    return text;
}

// Gives the date serial of a date-form code and 0 for the other forms, so those forms never count
// as the latest date.
int codeDate(std::string_view code) {
    const HolidayCode c = parseHolidayCode(code);
    return c.kind == HolidayCode::Kind::Date ? encodeDate(c.year, c.month, c.day) : 0;
}

} // namespace

HolidayCode parseHolidayCode(std::string_view code) {
    HolidayCode c;
    // The eight-digit form must also be a real calendar date, so "20030231" matches no form.
    if (code.size() == 8 && digits(code) >= 0) {
        const int y = digits(code.substr(0, 4));
        const int m = digits(code.substr(4, 2));
        const int d = digits(code.substr(6, 2));
        if (isValidDate(y, m, d)) {
            c.kind = HolidayCode::Kind::Date;
            c.year = y;
            c.month = m;
            c.day = d;
        }
    } else if (code.size() == 5 && englishMonth(code.substr(0, 3)) != 0 && digits(code.substr(3)) >= 1 &&
               digits(code.substr(3)) <= 31) {
        // The day only has to lie from 1 to 31, whatever the month; "Jan01" gives month 1, day 1.
        c.kind = HolidayCode::Kind::MonthDay;
        c.month = englishMonth(code.substr(0, 3));
        c.day = digits(code.substr(3));
    } else if (code.size() == 5 && englishMonth(code.substr(2)) != 0 && digits(code.substr(0, 1)) >= 1 &&
               digits(code.substr(0, 1)) <= 5 && digits(code.substr(1, 1)) >= 1 &&
               digits(code.substr(1, 1)) <= 7) {
        // "45Nov" gives occurrence 4, weekday 5 (Thursday, counting Sunday as 1) and month 11.
        c.kind = HolidayCode::Kind::Occurrence;
        c.occurrence = digits(code.substr(0, 1));
        c.weekday = digits(code.substr(1, 1));
        c.month = englishMonth(code.substr(2));
    }
    return c;
}

std::string ordinalSuffix(int n) {
    // 11, 12 and 13 fall to the default and take "th"; only the numbers listed get another suffix.
    switch (n) {
    case 1:
    case 21:
    case 31:
        return "st";
    case 2:
    case 22:
    case 32:
        return "nd";
    case 3:
    case 23:
    case 33:
        return "rd";
    default:
        return "th";
    }
}

std::string codeDescription(std::string_view code, const FormatSettings& fs) {
    const HolidayCode c = parseHolidayCode(code);
    switch (c.kind) {
    case HolidayCode::Kind::MonthDay:
        // The month keeps the code's own letters as written, so "Jan01" shows "Jan 1st".
        return std::string(code.substr(0, 3)) + " " + std::to_string(c.day) + ordinalSuffix(c.day);
    case HolidayCode::Kind::Occurrence:
        // Occurrence 5 reads "Last" rather than "5th".
        return (c.occurrence == 5 ? std::string("Last")
                                  : std::to_string(c.occurrence) + ordinalSuffix(c.occurrence)) +
               " " + fs.shortDayNames[static_cast<std::size_t>(c.weekday - 1)] + " in " +
               std::string(code.substr(2));
    case HolidayCode::Kind::Date:
        return twoDigits(c.day) + " " + fs.shortMonthNames[static_cast<std::size_t>(c.month - 1)] + " " +
               std::to_string(c.year) + ":";
    case HolidayCode::Kind::None:
        break;
    }
    // A code of no form is shown as it is.
    return std::string(code);
}

std::string importLine(const ImportEntry& entry, const FormatSettings& fs) {
    return codeDescription(entry.code, fs) + "\t" + entry.name;
}

std::vector<ImportEntry> countryHolidays(int country, int currentYear) {
    std::vector<ImportEntry> out;
    for (const HolidayStructure& h : holidayTable())
        if (h.country == country)
            out.push_back({h.code, h.name});
    // Only the two lunar countries, and only when they have at least one built-in entry, are
    // extended.
    if ((country != kChristianLunar && country != kJewishLunar) || out.empty())
        return out;
    // The movable feasts go on past the table's last date, computed in the same form.
    int last = 0;
    for (const ImportEntry& e : out)
        last = std::max(last, codeDate(e.code));
    int lastYear = 0, month = 0, day = 0;
    decodeDate(last, lastYear, month, day);
    // The loop starts in the year of the last built-in date, not the year after, so feasts later
    // in that year are added too. The codeDate test keeps any date up to the last built-in one
    // from being added a second time.
    for (int year = lastYear; year <= currentYear + 10; ++year)
        for (ImportEntry& e : country == kChristianLunar ? christianFeasts(year) : jewishFeasts(year))
            if (codeDate(e.code) > last)
                out.push_back(std::move(e));
    return out;
}

std::vector<std::string> importedRow(const ImportEntry& entry, const FormatSettings& fs) {
    const HolidayCode c = parseHolidayCode(entry.code);
    if (c.kind == HolidayCode::Kind::None)
        return {};
    // Each cell is placed by its HolCol index, so the vector follows the column order that
    // importHolidays copies cell by cell.
    std::vector<std::string> row(HolCol::Count);
    row[HolCol::Name] = entry.name;
    row[HolCol::MonthNo] = twoDigits(c.month);
    row[HolCol::Month] = fs.longMonthNames[static_cast<std::size_t>(c.month - 1)];
    switch (c.kind) {
    case HolidayCode::Kind::MonthDay:
        row[HolCol::Rule] = std::to_string(c.day);
        break;
    case HolidayCode::Kind::Occurrence:
        row[HolCol::Rule] =
            occurrenceWord(c.occurrence) + " : " + fs.longDayNames[static_cast<std::size_t>(c.weekday - 1)];
        break;
    case HolidayCode::Kind::Date:
        row[HolCol::Rule] = entry.code;
        break;
    case HolidayCode::Kind::None:
        break;
    }
    return row;
}

void importHolidays(Table& holidays, const std::vector<ImportEntry>& entries, const FormatSettings& fs) {
    if (holidays.colCount() < HolCol::Count)
        holidays.setColCount(HolCol::Count);
    if (holidays.rowCount() < 1)
        holidays.setRowCount(1);
    // empty is true when no data row holds text, which includes a list with only the header.
    bool empty = true;
    for (int r = 1; r < holidays.rowCount() && empty; ++r)
        empty = holidays.isRowEmpty(r);
    for (const ImportEntry& entry : entries) {
        const std::vector<std::string> row = importedRow(entry, fs);
        if (row.empty())
            continue;
        // The blank rows of an empty list are dropped before the first row goes in. Entries of no
        // form change nothing, not even this.
        if (empty) {
            holidays.setRowCount(1);
            empty = false;
        }
        // Each row goes in at row 1, just below the header, so entries A, B, C end up as C, B, A.
        holidays.insertRows(1, 1);
        for (int col = 0; col < HolCol::Count; ++col)
            holidays.setCell(col, 1, row[static_cast<std::size_t>(col)]);
    }
}

} // namespace orvella
