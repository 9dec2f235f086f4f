#pragma once

#include "platform/MonthCalendar.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

namespace orvella {

// What the twelve-month view asks of the main window: the day colours of its month calendars
// (whose rules live with the main window), its selected date and the filter dialog.
class YearViewHost {
public:
    virtual ~YearViewHost() = default;
    // A day cell's colours as the main window's calendars give them (holiday, done / not done
    // through the filter, today); `highlighted` for the selected day of the current calendar.
    virtual CellPaint yearDayPaint(int date, bool highlighted) const = 0;
    // The background of the calendar of `month`/`year`: the "Current month" colour for today's
    // month while that option is on, else nothing (the button face).
    virtual std::optional<QColor> yearMonthBackground(int year, int month) const = 0;
    // Makes `date` the main window's selected date with its usual handling; the status bar's
    // text after it.
    virtual QString yearSelectDate(int date) = 0;
    // Shows the filter dialog modally and refreshes the main window's filter indicator.
    virtual void yearShowFilter() = 0;
    virtual bool yearFilterActive() const = 0;
    virtual bool yearWeekStartsSunday() const = 0;
    // The calendar font of the options.
    virtual QFont yearCalendarFont() const = 0;
};

} // namespace orvella
