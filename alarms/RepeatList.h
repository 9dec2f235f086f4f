#pragma once

#include "data/FormatSettings.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// One choice of the panel's repeat list: its caption and its delay.
struct RepeatChoice {
    std::string_view caption;
    int minutes;
};

// The ten choices in list order; "SnoozeIndex" stores the index.
inline constexpr std::array<RepeatChoice, 10> kRepeatChoices{{{"1 minute", 1},
                                                              {"2 minutes", 2},
                                                              {"3 minutes", 3},
                                                              {"5 minutes", 5},
                                                              {"10 minutes", 10},
                                                              {"15 minutes", 15},
                                                              {"20 minutes", 20},
                                                              {"30 minutes", 30},
                                                              {"1 hour", 60},
                                                              {"2 hours", 120}}};

// A choice index brought into the list (the default choice for anything outside it).
int repeatChoiceIndex(int index);

// The fields of one repeat entry.
struct RepeatEntry {
    char kind = 'a';   // 'a' task alarm, 'd' daily alarm
    int date = 0;      // due date serial
    double time = 0;   // due time of day (fraction), as read back from its text
    std::string text;  // at most 40 characters
    std::string sound; // possibly empty
};

// The repeat list `lbSnooze`: entries of five TAB-separated fields (kind, due date as
// "yyyymmdd", due time as the long time format writes it, text, sound), kept for the run.
class RepeatList {
public:
    // Adds the entry for an alarm repeated `minutes` after `now`.
    void add(char kind, double now, int minutes, std::string_view text, std::string_view sound,
             const FormatSettings& formats);
    const std::vector<std::string>& entries() const { return entries_; }
    void addLine(std::string line) { entries_.push_back(std::move(line)); }

    // The fields of one line; false when its date or time cannot be read.
    static bool parse(std::string_view line, const FormatSettings& formats, RepeatEntry& entry);

private:
    std::vector<std::string> entries_;
};

} // namespace orvella
