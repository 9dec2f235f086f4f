/*
 * Builds the text of the pop-up summary and of the tray hint and icon name. FillPopupBox walks the
 * store rows of one date, starting from the first one, and splits the visible tasks into a pending
 * group and a completed group, each headed by its count. popupLines puts a holiday name in front
 * of that. popupHeading and trayHint format dates with the long date format "dddddd".
 */
#include "alarms/PopupSummary.h"

#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/Utility.h"

namespace orvella {

std::vector<std::string> FillPopupBox(const Table& store, int date, const TaskVisibility& filter) {
    std::vector<std::string> pending;
    std::vector<std::string> completed;
    // A negative result means there is no row to start from. The walk stops at the first row of
    // another date, so it relies on a date's rows lying together.
    const int first = findFirstDateRow(store, date, filter);
    if (first >= 0) {
        for (int row = first;
             row < store.rowCount() && parseStoreKey(store.cell(StoreCol::Key, row)).date == date; ++row) {
            if (!filter.visible(store.cell(StoreCol::Done, row), store.cell(StoreCol::Category, row)))
                continue;
            std::string line =
                store.cell(StoreCol::Time, row) + '\t' + firstLine(store.cell(StoreCol::What, row));
            (store.cell(StoreCol::Done, row) == "Yes" ? completed : pending).push_back(std::move(line));
        }
    }
    std::vector<std::string> lines;
    if (!pending.empty()) {
        lines.push_back(std::to_string(pending.size()) + "\t Pending tasks");
        lines.emplace_back();
        lines.insert(lines.end(), pending.begin(), pending.end());
    }
    if (!completed.empty()) {
        // The empty line between the groups appears only when both exist. Two pending tasks and
        // one done give "2\t Pending tasks", "", two tasks, "", "1\t Completed tasks", "", one
        // task.
        if (!pending.empty())
            lines.emplace_back();
        lines.push_back(std::to_string(completed.size()) + "\t Completed tasks");
        lines.emplace_back();
        lines.insert(lines.end(), completed.begin(), completed.end());
    }
    return lines;
}

std::vector<std::string> popupLines(const Table& store, int date, const TaskVisibility& filter,
                                    const std::string& holidayName) {
    std::vector<std::string> lines;
    if (!holidayName.empty()) {
        lines.push_back(holidayName);
        lines.emplace_back();
    }
    std::vector<std::string> tasks = FillPopupBox(store, date, filter);
    lines.insert(lines.end(), tasks.begin(), tasks.end());
    return lines;
}

PopupHeading popupHeading(int date, const Clock& clock, const FormatSettings& formats) {
    return {formatDateTime("dddddd", date, formats), relativeDateText(date, clock)};
}

std::string trayHint(int today, const FormatSettings& formats) {
    return "Today is " + formatDateTime("dddddd", today, formats);
}

std::string trayIconName(int today, bool dayIcons) {
    if (!dayIcons)
        return {};
    int year = 0, month = 0, day = 0;
    // Only the day of the month is used: the 7th gives "ICON7", the form DayIcon::named reads.
    decodeDate(today, year, month, day);
    return "ICON" + std::to_string(day);
}

} // namespace orvella
