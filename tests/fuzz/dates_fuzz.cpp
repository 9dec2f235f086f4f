// libFuzzer target: date patterns and the date and time readers must take any text without
// crashing or overflowing; a date that reads is a real date, and a date formatted in the
// short date format reads back as itself.
#include "data/DateFormat.h"
#include "data/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

const orvella::FormatSettings& formats() {
    static const orvella::FormatSettings fs = [] {
        orvella::FormatSettings f = orvella::FormatSettings::enUS();
        orvella::fix2000(f);
        return f;
    }();
    return fs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvella;
    if (size < 8)
        return 0;
    std::int32_t date = 0;
    std::int32_t today = 0;
    std::memcpy(&date, data, 4);
    std::memcpy(&today, data + 4, 4);
    const std::string_view text(reinterpret_cast<const char*>(data + 8), size - 8);
    const FormatSettings& fs = formats();

    // Any int may come from a damaged file; the clock stays inside int.
    const FixedClock clock(static_cast<double>(today) + 0.5);
    if (relativeDateText(date, clock).empty())
        __builtin_trap();

    // Patterns are formatted with the dates the program shows (years 1 to 9999).
    const int shown = encodeDate(1, 1, 1) + static_cast<int>(static_cast<std::uint32_t>(date) % 3'652'059u);
    (void)formatDateTime(text, shown + 0.25, fs);

    int serial = 0;
    if (tryParseDate(text, fs, 2026, serial)) {
        int y = 0, m = 0, d = 0;
        decodeDate(serial, y, m, d);
        if (!isValidDate(y, m, d))
            __builtin_trap();
    }
    double time = 0;
    if (tryParseTime(text, fs, time) && !(time >= 0 && time < 1))
        __builtin_trap();
    double dateTime = 0;
    (void)tryParseDateTime(text, fs, 2026, dateTime);

    const std::string written = formatDateTime("ddddd", shown, fs);
    if (!tryParseDate(written, fs, 2026, serial) || serial != shown)
        __builtin_trap();
    return 0;
}
