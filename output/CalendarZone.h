#pragma once

#include <libical/ical.h>

#include <string>

namespace orvella {

// The name of the machine's time zone in the zone database ("Europe/Berlin"): the TZ
// variable when it names one, else the zone /etc/localtime points to, else "UTC".
std::string systemZoneName();

// The libical zone of a zone name; UTC for "UTC" and for a name the zone data does not know.
icaltimezone* calendarZone(const std::string& name);

// Whether the zone name stands for UTC.
bool isUtcZoneName(const std::string& name);

} // namespace orvella
