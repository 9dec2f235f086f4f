#pragma once

#include <array>

namespace orvella {

// One entry of the built-in international holiday table: the country's index in the country
// list, the code and the holiday's name. Codes come in three forms: a month-day code
// ("Jan01", a fixed day every year), an occurrence code ("45Nov": occurrence 1 to 4 or 5 for
// the last, weekday 1 Sunday to 7 Saturday, month; every year) and a date code ("20030420").
struct HolidayStructure {
    int country;
    const char* code;
    const char* name;
};

inline constexpr int kHolidayCountries = 25;
inline constexpr int kHolidayTableSize = 311;
// The two countries whose entries are one-time dates of movable feasts.
inline constexpr int kChristianLunar = 23;
inline constexpr int kJewishLunar = 24;

// The table, ordered by country.
const std::array<HolidayStructure, kHolidayTableSize>& holidayTable();
// The countries in the order of the import dialog's list.
const std::array<const char*, kHolidayCountries>& holidayCountryNames();

} // namespace orvella
