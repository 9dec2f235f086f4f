/*
 * Converts between times of day and pixels of the time bar, and snaps picked times to five
 * minutes. It also steps times for the dialog's keys without wrapping past the day's ends. It
 * places the hour labels so that none crowds the label before it.
 */
#include "tasks/TimeBarScale.h"

#include <algorithm>

namespace orvella {

namespace {
// 60 / 20 = 3 minutes a pixel.
constexpr int kMinutesPerPixel = 60 / kBarPixelsPerHour;
constexpr int kMinutesPerDay = 24 * 60;
} // namespace

// Example: 10:00 gives 600 / 3 + 15 = 215, and 24:00 gives 495, one past the bar's last pixel.
int TimetoX(int hour, int minute) {
    return (hour * 60 + minute) / kMinutesPerPixel + kBarHourZero;
}

// Counts minutes from pixel 16. Pixel 215 gives m = 597, which is 9:57; that snaps to minute 60
// and carries to 10:00. Pixel 495 gives 23:57, which carries to 24:00 and so returns 0:00.
TimeOfDay Xtotime(int x) {
    const int m = kMinutesPerPixel * x - 48;
    if (x == 16 || m < 0 || m >= kMinutesPerDay)
        return {};
    TimeOfDay t{m / 60, adjustTo5Minutes(m % 60)};
    if (t.minute == 60) {
        t.minute = 0;
        ++t.hour;
    }
    if (t.hour > 23)
        t.hour = 0;
    return t;
}

int adjustTo5Minutes(int minute) {
    switch (minute) {
    case 3:
    case 6:
        return 5;
    case 9:
    case 12:
        return 10;
    case 15:
    case 18:
        return 15;
    case 21:
        return 20;
    case 24:
        return 25;
    case 27:
    case 30:
        return 30;
    case 33:
    case 36:
        return 35;
    case 39:
        return 40;
    case 42:
    case 45:
        return 45;
    case 48:
    case 51:
        return 50;
    case 54:
        return 55;
    case 57:
    case 60:
        return 60;
    default:
        return 0;
    }
}

bool pointerFits(int x) {
    return x >= 0 && x < kBarWidth;
}

bool inDayZone(int hour) {
    return hour >= kDayZoneFirstHour && hour < kDayZoneEndHour;
}

TimeOfDay minuteUp(TimeOfDay t) {
    if (t.minute < 59)
        ++t.minute;
    else if (t.hour < 23)
        t = {t.hour + 1, 0};
    return t;
}

TimeOfDay minuteDown(TimeOfDay t) {
    if (t.minute > 0)
        --t.minute;
    else if (t.hour > 0)
        --t.hour; // the previous hour on the hour, as the key always went
    return t;
}

TimeOfDay hourUp(TimeOfDay t) {
    if (t.hour < 23)
        ++t.hour;
    return t;
}

TimeOfDay hourDown(TimeOfDay t) {
    if (t.hour > 0)
        --t.hour;
    return t;
}

bool usesTwelveHourClock(std::string_view shortTimeFormat) {
    return shortTimeFormat.find("AM") != std::string_view::npos;
}

// previousRight starts far enough left that the first label always fits. Each label keeps at least
// 2 pixels from either bar end, even when that pulls it off-centre.
std::vector<int> hourLabelLefts(const std::vector<int>& widths, int gap) {
    std::vector<int> lefts(widths.size(), -1);
    int previousRight = -gap - 1;
    for (std::size_t hour = 0; hour < widths.size(); ++hour) {
        const int w = widths[hour];
        const int x = TimetoX(static_cast<int>(hour), 0);
        const int left = std::clamp(x - w / 2, 2, std::max(kBarWidth - 2 - w, 2));
        if (left - previousRight < gap)
            continue;
        lefts[hour] = left;
        previousRight = left + w;
    }
    return lefts;
}

} // namespace orvella
