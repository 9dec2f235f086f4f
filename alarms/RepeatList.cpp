/*
 * Formats and parses repeat-list entries, each one line of TAB-separated fields, and keeps a
 * choice index inside kRepeatChoices.
 */
#include "alarms/RepeatList.h"

#include "alarms/AlarmText.h"
#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/Utility.h"

namespace orvella {

int repeatChoiceIndex(int index) {
    // Any index out of range, negative or past 9, falls back to 1, the "2 minutes" choice.
    return index >= 0 && index < static_cast<int>(kRepeatChoices.size()) ? index : 1;
}

void RepeatList::add(char kind, double now, int minutes, std::string_view text, std::string_view sound,
                     const FormatSettings& formats) {
    // now is in days, so the minutes are divided by 1440. 30 minutes after 0.5 (noon) gives
    // 0.520833, which is 12:30.
    const double due = now + minutes / (24.0 * 60.0);
    std::string line(1, kind);
    line += '\t';
    // The date and the time both come from the same due value, so a repeat that runs past midnight
    // carries the next day's date.
    line += formatDateTime("yyyymmdd", due, formats);
    line += '\t';
    line += formatDateTime("tt", due, formats);
    line += '\t';
    line += firstCharacters(text, kAlarmTextLength);
    line += '\t';
    line += sound;
    entries_.push_back(std::move(line));
}

bool RepeatList::parse(std::string_view line, const FormatSettings& formats, RepeatEntry& entry) {
    const std::string kind = tabField(line, 1);
    const std::string date = tabField(line, 2);
    // The kind must be one character and the date exactly eight digits; the next check then
    // requires a real calendar date.
    if (kind.size() != 1 || date.size() != 8 || countDigits(date) != 8)
        return false;
    const int year = textToInt(date.substr(0, 4));
    const int month = textToInt(date.substr(4, 2));
    const int day = textToInt(date.substr(6, 2));
    if (!isValidDate(year, month, day))
        return false;
    double time = 0;
    if (!tryParseTime(tabField(line, 3), formats, time))
        return false;
    // entry is written only after every check has passed, so a false result leaves it as it was.
    entry.kind = kind[0];
    entry.date = encodeDate(year, month, day);
    entry.time = time;
    entry.text = tabField(line, 4);
    entry.sound = tabField(line, 5);
    return true;
}

} // namespace orvella
