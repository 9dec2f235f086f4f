#pragma once

#include "organise/HolidayImport.h"

#include <optional>
#include <vector>

namespace orvella {

// Western (Gregorian) Easter Sunday of a year, as a date serial.
int westernEaster(int year);

// Ash Wednesday, Good Friday, Easter Sunday, Ascension and Pentecost of a year, as date-code
// entries in that order.
std::vector<ImportEntry> christianFeasts(int year);

// The months of the Hebrew calendar as the holidays need them; Adar is Adar II in a leap year.
enum class HebrewMonth { Tishri, Kislev, Adar, Nisan, Sivan };

// The Gregorian date serial of a day of the Hebrew calendar; nothing when the calendar
// library cannot give it.
std::optional<int> hebrewToDate(int hebrewYear, HebrewMonth month, int day);

// The Jewish holidays falling in a Gregorian year, as date-code entries in the order of the
// built-in table: Purim, Pesach, Shavuot, Rosh Hashanah with its year number, Yom Kippur,
// Sukkot, Shemini Atzeret, Hanukkah I. Empty when the calendar library fails.
std::vector<ImportEntry> jewishFeasts(int year);

} // namespace orvella
