/*
 * Builds the text and colours of the alarm panel: a cut of text by characters, the caption with
 * its kind's prefix, and the next step of the panel's colour cycle.
 */
#include "alarms/AlarmText.h"

#include "data/TextEncoding.h"

namespace orvella {

std::string firstCharacters(std::string_view text, std::size_t count) {
    if (!isValidUtf8(text))
        return std::string(text.substr(0, count));
    std::size_t pos = 0;
    // Each step passes one lead byte and its continuation bytes (10xxxxxx): "é!" with count 1
    // stops at byte 2 and gives "é".
    for (std::size_t n = 0; n < count && pos < text.size(); ++n) {
        ++pos;
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            ++pos;
    }
    return std::string(text.substr(0, pos));
}

std::string alarmCaption(AlarmKind kind, std::string_view text) {
    std::string caption;
    switch (kind) {
    case AlarmKind::Task:
        caption = "Alarm ";
        break;
    case AlarmKind::Daily:
        caption = "Daily alarm ";
        break;
    case AlarmKind::Repeated:
        caption = "Repeated alarm ";
        break;
    }
    // Daily with text Walk gives: Daily alarm "Walk".
    return caption + '"' + firstCharacters(text, kAlarmTextLength) + '"';
}

Colour nextPanelColour(Colour current) {
    switch (current) {
    case kPanelAqua:
        return kPanelYellow;
    case kPanelYellow:
        return kPanelWhite;
    case kPanelWhite:
        return kPanelLime;
    case kPanelLime:
        return kPanelAqua;
    default:
        // A colour outside the cycle is returned unchanged, so the cycle stays on it.
        return current;
    }
}

} // namespace orvella
