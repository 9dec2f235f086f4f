#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/Table.h"
#include "data/TaskStore.h"

#include <string>
#include <vector>

namespace orvella {

// The lines of the pop-up summary of `date`: the day's visible store rows (found by
// halving), pending ones first ("n", TAB, " Pending tasks", an empty line, then Time, TAB
// and the first line of What for each), then completed ones in the same way after an empty
// line.
std::vector<std::string> FillPopupBox(const Table& store, int date, const TaskVisibility& filter);

// The whole list: a holiday's name and an empty line first when the day is a holiday.
std::vector<std::string> popupLines(const Table& store, int date, const TaskVisibility& filter,
                                    const std::string& holidayName);

// The panel shows only when its list holds more than one line.
inline bool popupWorthShowing(const std::vector<std::string>& lines) {
    return lines.size() > 1;
}

// The two headings of the pop-up: the long date and how far it lies from today.
struct PopupHeading {
    std::string date;
    std::string when;
};
PopupHeading popupHeading(int date, const Clock& clock, const FormatSettings& formats);

// The tray icon's hint: "Today is " and the long date.
std::string trayHint(int today, const FormatSettings& formats);
// The name of the tray picture: "ICON" and the day of the month with "qIcons" on, else
// empty for the program's standard icon.
std::string trayIconName(int today, bool dayIcons);

} // namespace orvella
