/*
 * Finds the machine's zone name and turns zone names into libical zones. systemZoneName tries the
 * TZ variable first, then the file /etc/localtime resolves to, and otherwise gives "UTC". A
 * candidate name is kept only when it is a UTC alias or a zone that libical's builtin zone data
 * knows. calendarZone falls back to the UTC zone the same way.
 */
#include "output/CalendarZone.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace orvella {

namespace {

constexpr std::string_view kZoneFolder = "zoneinfo/";

// The part of a zone file path after ".../zoneinfo/".
std::string zoneOfPath(const std::string& path) {
    // rfind takes the last "zoneinfo/", so "/usr/share/zoneinfo/Asia/Tokyo" gives "Asia/Tokyo"; a
    // path without it gives empty text.
    const auto at = path.rfind(kZoneFolder);
    return at == std::string::npos ? std::string() : path.substr(at + kZoneFolder.size());
}

} // namespace

// An empty name counts as UTC too.
bool isUtcZoneName(const std::string& name) {
    return name.empty() || name == "UTC" || name == "Etc/UTC" || name == "UTC0" || name == "GMT" ||
           name == "Etc/GMT" || name == "Universal" || name == "Zulu";
}

std::string systemZoneName() {
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
        std::string name = tz[0] == ':' ? std::string(tz + 1) : std::string(tz);
        // Only an absolute path is cut down to its zone part; a plain name such as "Europe/Berlin"
        // is kept as it is.
        if (name.find('/') != std::string::npos && name.front() == '/')
            name = zoneOfPath(name);
        // UTC aliases come back as "UTC"; a TZ value the zone data does not know falls through to
        // /etc/localtime.
        if (isUtcZoneName(name) || icaltimezone_get_builtin_timezone(name.c_str()) != nullptr)
            return isUtcZoneName(name) ? "UTC" : name;
    }
    std::error_code ec;
    // canonical follows the links; when it fails, ec is set and the result is "UTC".
    const auto target = std::filesystem::canonical("/etc/localtime", ec);
    if (!ec) {
        const std::string name = zoneOfPath(target.string());
        if (!name.empty() && !isUtcZoneName(name) &&
            icaltimezone_get_builtin_timezone(name.c_str()) != nullptr)
            return name;
    }
    return "UTC";
}

icaltimezone* calendarZone(const std::string& name) {
    if (isUtcZoneName(name))
        return icaltimezone_get_utc_timezone();
    if (icaltimezone* zone = icaltimezone_get_builtin_timezone(name.c_str()))
        return zone;
    return icaltimezone_get_utc_timezone();
}

} // namespace orvella
