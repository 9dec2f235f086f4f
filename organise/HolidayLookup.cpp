/*
 * Precomputes the holiday name of each day for a span of whole months, so that name() is a single
 * index into a vector. For each row, the constructor asks holidayRowMonths which months the row
 * can fall in. It then calls ruleDate for each of those months and keeps the first row found for
 * each day.
 */
#include "organise/HolidayLookup.h"

#include "data/DateTime.h"
#include "organise/HolidayRules.h"

namespace orvella {

HolidayLookup::HolidayLookup(const Table& holidays, int firstYear, int firstMonth, int months,
                             const FormatSettings& fs) {
    if (months <= 0 || firstMonth < 1 || firstMonth > 12)
        return;
    first_ = encodeDate(firstYear, firstMonth, 1);
    // For November and three months, (10 + 3) / 12 adds one year and 13 % 12 + 1 gives month 2, so
    // the span ends before February 1 of the next year.
    const int endYear = firstYear + (firstMonth - 1 + months) / 12;
    const int endMonth = (firstMonth - 1 + months) % 12 + 1;
    // There is one slot per day from first_ up to that end, indexed by date serial minus first_.
    names_.resize(static_cast<std::size_t>(encodeDate(endYear, endMonth, 1) - first_));

    // taken marks filled days apart from names_, since a holiday with an empty name must still
    // keep later rows off its day.
    std::vector<bool> taken(names_.size(), false);
    std::vector<unsigned> rowMonths(static_cast<std::size_t>(holidays.rowCount()), 0u);
    for (int row = 1; row < holidays.rowCount(); ++row)
        rowMonths[static_cast<std::size_t>(row)] = holidayRowMonths(holidays, row, fs);

    int year = firstYear;
    int month = firstMonth;
    for (int i = 0; i < months; ++i) {
        const int monthFirst = encodeDate(year, month, 1);
        const int monthEnd = encodeDate(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1);
        for (int row = 1; row < holidays.rowCount(); ++row) {
            // Bit month - 1 of the row's mask says whether the rule can fall in this month; rows
            // without it skip the ruleDate call.
            if ((rowMonths[static_cast<std::size_t>(row)] & (1u << (month - 1))) == 0)
                continue;
            const std::optional<int> date = ruleDate(year, month, holidays.cell(HolCol::Rule, row), fs);
            // A rule names a day of this month only; the first row on a day wins.
            if (!date || *date < monthFirst || *date >= monthEnd)
                continue;
            const auto at = static_cast<std::size_t>(*date - first_);
            if (!taken[at]) {
                taken[at] = true;
                names_[at] = holidays.cell(HolCol::Name, row);
            }
        }
        if (++month == 13) {
            month = 1;
            ++year;
        }
    }
}

const std::string& HolidayLookup::name(int date) const {
    // Days outside the span get a reference to one static empty string, which stays valid for the
    // caller.
    static const std::string none;
    return covers(date) ? names_[static_cast<std::size_t>(date - first_)] : none;
}

} // namespace orvella
