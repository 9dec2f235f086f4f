/*
 * Decides which chimes one trigger call plays. The test buttons' chimes pass straight through,
 * ignoring the settings and the mute flag. Otherwise a chime plays only in seconds 0 to 14 of
 * minute 0 or 30, and at most once per minute slot, which is remembered in lastChimed_.
 */
#include "alarms/ChimeSchedule.h"

#include "data/DateTime.h"

#include <cmath>

namespace orvella {

std::vector<ChimeSound> ChimeSchedule::HourlyChime(bool testHour, bool testHalf, double now,
                                                   const Settings& settings) {
    std::vector<ChimeSound> chimes;
    if (testHour)
        chimes.push_back(ChimeSound::Hour);
    if (testHalf)
        chimes.push_back(ChimeSound::HalfHour);
    if (testHour || testHalf || settings.muted)
        return chimes;
    int hour = 0, minute = 0, second = 0, ms = 0;
    decodeTime(now, hour, minute, second, ms);
    if (second > 14)
        return chimes;
    // The minute count since day 0, since now is in days: 0.5 (noon) gives 720. The 1e-6 stops a
    // time a hair under a whole minute from flooring into the minute before.
    const long long slot = static_cast<long long>(std::floor(now * 24.0 * 60.0 + 1e-6));
    if (lastChimed_ == slot)
        return chimes;
    if (settings.hourChime && minute == 0)
        chimes.push_back(ChimeSound::Hour);
    else if (settings.halfChime && minute == 30)
        chimes.push_back(ChimeSound::HalfHour);
    // Only a chime that plays records its slot, so a call with nothing to play leaves the next
    // call free to chime.
    if (!chimes.empty())
        lastChimed_ = slot;
    return chimes;
}

} // namespace orvella
