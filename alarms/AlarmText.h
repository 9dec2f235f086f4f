#pragma once

#include "data/OptionTypes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace orvella {

// The three kinds of alarm the panel shows.
enum class AlarmKind { Task, Daily, Repeated };

// How many characters of an alarm's text the panel and the repeat list keep.
inline constexpr std::size_t kAlarmTextLength = 40;

// The first `count` characters of a cell text: code points when the text is UTF-8, else
// bytes (a single-byte text from an older file).
std::string firstCharacters(std::string_view text, std::size_t count);

// The caption of the alarm panel: "Alarm ", "Daily alarm " or "Repeated alarm ", then the
// first 40 characters of the text in double quotes.
std::string alarmCaption(AlarmKind kind, std::string_view text);

// The panel's colour after `current` in the cycle aqua, yellow, white, lime, aqua; a colour
// outside the cycle stays.
Colour nextPanelColour(Colour current);

inline constexpr Colour kPanelAqua = 0xFFFF00;
inline constexpr Colour kPanelYellow = 0x00FFFF;
inline constexpr Colour kPanelWhite = 0xFFFFFF;
inline constexpr Colour kPanelLime = 0x00FF00;

} // namespace orvella
