#pragma once

#include <optional>
#include <vector>

namespace orvella {

enum class ChimeSound { Hour, HalfHour };

// Which chime `HourlyChime` plays. The 15-second trigger chimes in the first 15 seconds of
// minute 0 (the hour) and minute 30 (the half hour); the options dialog's test buttons play
// their chime whatever the settings and the mute flag say. A trigger that comes twice in
// one such window chimes once.
class ChimeSchedule {
public:
    struct Settings {
        bool hourChime = true; // "HourChime"
        bool halfChime = true; // "HalfChime"
        bool muted = false;    // the tray menu's "Mute chimes?"
    };

    std::vector<ChimeSound> HourlyChime(bool testHour, bool testHalf, double now, const Settings& settings);

    // The chime trigger runs only while one of the chimes is on.
    static bool triggerWanted(const Settings& settings) { return settings.hourChime || settings.halfChime; }

private:
    std::optional<long long> lastChimed_;
};

} // namespace orvella
