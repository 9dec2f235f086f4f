/*
 * Holds the twelve-month view's navigation state and the arithmetic of its layout. YearView keeps
 * a year, a current month and one selected day per month. setYear and select hold each day within
 * its month's length, and key turns arrow, page and Ctrl+Home keys into moves over that state.
 * yearCalendarLayout and yearCalendarPosition size and place the twelve calendars four across and
 * three down from the client area.
 */
#include "output/YearView.h"

#include "data/DateTime.h"

#include <algorithm>

namespace orvella {

namespace {

// Counts down from 31 until the date is valid. For example, year 2024 with month 2 gives 29, and
// 2023 gives 28.
int lastDay(int year, int month) {
    int day = 31;
    while (!isValidDate(year, month, day))
        --day;
    return day;
}

} // namespace

YearView::YearView(int date) {
    int d = 0;
    decodeDate(date, year_, month_, d);
    days_.fill(21);
    days_[static_cast<std::size_t>(month_ - 1)] = d;
}

int YearView::selectedDate() const {
    return encodeDate(year_, month_, selectedDay(month_));
}

void YearView::setYear(int year) {
    year_ = year;
    for (int m = 1; m <= 12; ++m) {
        auto& d = days_[static_cast<std::size_t>(m - 1)];
        // Days only shrink here: a 29 February kept from a leap year becomes 28 in the next year
        // and stays 28 after a move back.
        d = std::min(d, lastDay(year_, m));
    }
}

void YearView::select(int month, int day) {
    month_ = month;
    days_[static_cast<std::size_t>(month - 1)] = std::clamp(day, 1, lastDay(year_, month));
}

void YearView::moveYears(int years) {
    setYear(year_ + years);
}

void YearView::goToday(int today) {
    int y = 0, m = 0, d = 0;
    decodeDate(today, y, m, d);
    if (y != year_)
        setYear(y);
    select(m, d);
}

bool YearView::key(YearKey key, int today) {
    const int before = selectedDate();
    const int yearBefore = year_;
    int step = 0;
    switch (key) {
    case YearKey::Left:
        step = -1;
        break;
    case YearKey::Right:
        step = 1;
        break;
    case YearKey::Up:
        step = -7;
        break;
    case YearKey::Down:
        step = 7;
        break;
    case YearKey::PageUp:
        if (month_ == 1)
            setYear(year_ - 1);
        else
            --month_;
        break;
    case YearKey::PageDown:
        if (month_ == 12)
            setYear(year_ + 1);
        else
            ++month_;
        // PageDown always lands on day 1 of the month it reaches, while PageUp keeps that month's
        // own selected day.
        days_[static_cast<std::size_t>(month_ - 1)] = 1;
        break;
    case YearKey::CtrlHome:
        goToday(today);
        break;
    case YearKey::Other:
        break;
    }
    // A step that lands in another year is dropped, so Left on 1 January leaves the view unchanged
    // and key returns false. A step across a month changes the current month: Right on 31 January
    // selects 1 February.
    if (step != 0) {
        int y = 0, m = 0, d = 0;
        decodeDate(before + step, y, m, d);
        if (y == year_)
            select(m, d);
    }
    return selectedDate() != before || year_ != yearBefore;
}

std::string yearCaption(int year) {
    return "Yearly calendar for " + std::to_string(year);
}

YearCalendarLayout yearCalendarLayout(int clientWidth, int clientHeight, int barsHeight) {
    YearCalendarLayout l;
    // For example, a client area of 800 by 600 with 60 pixels of bars gives width 201 and height
    // 180. Since 180 is above 106, the month labels are raised and the day names are shown, and
    // fontPoints stays 0. A height of 60 gives labels at 6 points.
    l.width = clientWidth / 4 + 1;
    l.height = std::max(0, clientHeight - barsHeight) / 3;
    if (l.height < 50) {
        l.fontPoints = 4;
    } else if (l.height == 50) {
        l.fontPoints = 6;
    } else if (l.height < 75) {
        l.monthLabels = true;
        l.fontPoints = 6;
    } else {
        l.monthLabels = true;
        l.raisedLabels = true;
        l.dayNames = l.height > 106;
    }
    return l;
}

void yearCalendarPosition(const YearCalendarLayout& layout, int index, int& x, int& y) {
    // Columns step by width-1, so neighbours share a border pixel, and rows step by height+1. For
    // example, index 5 at 201 by 180 stands at x 200 and y 181.
    x = (index % 4) * (layout.width - 1);
    y = (index / 4) * (layout.height + 1);
}

} // namespace orvella
