#pragma once

#include "data/FormatSettings.h"
#include "data/Table.h"

#include <string>
#include <vector>

namespace orvella {

// The holidays of a run of whole months, worked out once, so that painting the calendars asks
// each day cell's holiday without going through the list again. Answers as holidayName does
// for every date of the months; nothing outside them. Build a new one when the months shown,
// the holiday list or the locale's names change.
class HolidayLookup {
public:
    HolidayLookup() = default;
    // The months from `firstYear`/`firstMonth` on, `months` of them.
    HolidayLookup(const Table& holidays, int firstYear, int firstMonth, int months, const FormatSettings& fs);

    // The name of the holiday on `date`; empty when none or outside the months.
    const std::string& name(int date) const;
    bool isHoliday(int date) const { return !name(date).empty(); }
    // Whether the lookup answers for `date`.
    bool covers(int date) const { return date >= first_ && date < first_ + static_cast<int>(names_.size()); }
    int firstDate() const { return first_; }
    int lastDate() const { return first_ + static_cast<int>(names_.size()) - 1; }

private:
    int first_ = 0;
    std::vector<std::string> names_; // one per day
};

} // namespace orvella
