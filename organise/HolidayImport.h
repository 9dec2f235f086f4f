#pragma once

#include "data/FormatSettings.h"
#include "data/Table.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// A holiday the import offers: a code of the built-in table's three forms and a name.
struct ImportEntry {
    std::string code;
    std::string name;
    bool operator==(const ImportEntry&) const = default;
};

// A code read: the month-day form ("Jan01"), the occurrence form ("45Nov") or the date form
// ("20030420"). Month abbreviations are English, whatever the locale, compared without case.
struct HolidayCode {
    enum class Kind { MonthDay, Occurrence, Date, None };
    Kind kind = Kind::None;
    int year = 0;       // date form
    int month = 0;      // 1 to 12
    int day = 0;        // month-day and date forms
    int occurrence = 0; // occurrence form: 1 to 4, 5 for the last
    int weekday = 0;    // occurrence form: 1 Sunday to 7 Saturday
};
HolidayCode parseHolidayCode(std::string_view code);

// "st", "nd", "rd" or "th" for a number.
std::string ordinalSuffix(int n);

// What the import list shows for a code: "Jan 1st", "4th Thu in Nov", "20 Apr 2003:".
std::string codeDescription(std::string_view code, const FormatSettings& fs);
// One line of the import list: the description, a TAB and the name.
std::string importLine(const ImportEntry& entry, const FormatSettings& fs);

// The holidays the import offers for a country (an index of holidayCountryNames): the
// built-in entries in table order, and for the two lunar countries the same feasts computed
// for the years after the table's up to ten years after `currentYear`.
std::vector<ImportEntry> countryHolidays(int country, int currentYear);

// The holiday row of an entry, with the locale's full month and weekday names; an empty
// vector for a code of none of the forms.
std::vector<std::string> importedRow(const ImportEntry& entry, const FormatSettings& fs);

// Puts the rows of the entries at the top of the list, each above the ones before it, so
// that the last entry ends up first. An empty list's one empty row goes.
void importHolidays(Table& holidays, const std::vector<ImportEntry>& entries, const FormatSettings& fs);

} // namespace orvella
