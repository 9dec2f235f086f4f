#pragma once

#include <array>
#include <string>

namespace orvella {

// The keys the twelve-month view acts on.
enum class YearKey { Left, Right, Up, Down, PageUp, PageDown, CtrlHome, Other };

// The state of the twelve-month view: its year, the current month and the day each of the
// twelve calendars has selected.
class YearView {
public:
    // Opens on `date`: its month is current with its day, every other month has the 21st.
    explicit YearView(int date);

    int year() const { return year_; }
    int currentMonth() const { return month_; }
    // The day selected in month `month` (1 to 12).
    int selectedDay(int month) const { return days_[static_cast<std::size_t>(month - 1)]; }
    // The view's selected date: the current calendar's date.
    int selectedDate() const;

    // A key; true when the selected date or the year changed.
    bool key(YearKey key, int today);
    // A click on a day of month `month` of the shown year.
    void select(int month, int day);
    // "&Prior" / "&Next": the year moves, each calendar keeps its month and day.
    void moveYears(int years);
    // "&Today".
    void goToday(int today);

private:
    void setYear(int year);

    int year_ = 0;
    int month_ = 1;
    std::array<int, 12> days_{};
};

// The status line when the view opens.
inline constexpr const char* kYearStatusText = "Use the arrow keys to move from date to date";

// "Yearly calendar for " and the year.
std::string yearCaption(int year);

// Where a calendar stands and what it shows for a client area of W x H pixels above the
// button bar and status line of `barsHeight` pixels.
struct YearCalendarLayout {
    int width = 0;
    int height = 0;
    bool dayNames = false;
    bool monthLabels = false;
    bool raisedLabels = false;
    int fontPoints = 0; // 0: the calendar font size of the options
};
YearCalendarLayout yearCalendarLayout(int clientWidth, int clientHeight, int barsHeight);
// The top-left corner of calendar `index` (0 January to 11 December, four across).
void yearCalendarPosition(const YearCalendarLayout& layout, int index, int& x, int& y);

} // namespace orvella
