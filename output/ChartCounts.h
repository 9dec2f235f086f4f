#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/Table.h"
#include "data/TaskStore.h"

#include <array>
#include <string>
#include <vector>

namespace orvella {

// The period of the day-by-day chart: one day, or a short week. Short weeks never span two
// months: days 1-7, 8-14, 15-21, 22-28 and 29 to the end of the month, each plotted at its
// first day.
enum class ChartPeriod { Day, Week };

struct ChartPoint {
    int date = 0;
    int count = 0;
    bool operator==(const ChartPoint&) const = default;
};

// Columns of the category table `gridCat`.
namespace CatCol {
enum { Category = 0, Done, NotDone, Total, Count };
}
inline constexpr int kCategoryTableRows = 7;
inline constexpr const char* kBlankCategory = "BLANK CATEGORY";

// The counts of the charts over the date tasks of a range that the filter shows.
struct ChartCounts {
    // Sunday first.
    std::array<int, 7> weekDone{};
    std::array<int, 7> weekNotDone{};
    // Slot = hour x 2, plus 1 from the half hour on.
    std::array<int, 48> hourDone{};
    std::array<int, 48> hourNotDone{};
    ChartPeriod period = ChartPeriod::Day;
    // One point per period with a count above zero, in date order.
    std::vector<ChartPoint> periodDone;
    std::vector<ChartPoint> periodNotDone;
    // The category table: headings, then one row per distinct Category cell (compared
    // exactly), at least seven body rows, sorted by the Done column, highest first.
    Table categories;
    int charted = 0;
};

// The first date of a date's period.
int chartPeriodStart(int date, ChartPeriod period);

// The period the chart uses: short weeks for a store of at least 100 rows (header included)
// over a range of at least 100 days.
ChartPeriod chartPeriodFor(int storeRows, int start, int end);

// One pass over the store rows of [start, end], found by halving. A Time cell that is no time
// counts in the half hour of the clock's moment.
ChartCounts countChartTasks(const Table& store, const TaskVisibility& filter, int start, int end,
                            const FormatSettings& fs, const Clock& clock);

// An empty category table: the headings and seven empty rows.
Table newCategoryTable();
// Sorts the category table's body rows by a column: the counts as numbers, the category as
// text; empty rows stay last. Equal rows keep their order.
void sortCategoryTable(Table& table, int column, bool descending);

// The categories of the top-ten chart: the rows among the first ten body rows that hold one.
struct CategoryBar {
    std::string category;
    int done = 0;
    int notDone = 0;
    bool operator==(const CategoryBar&) const = default;
};
std::vector<CategoryBar> topCategories(const Table& categories);

// The ranges of the range dialog's two "during the previous" options, ending today.
struct ChartRange {
    int start = 0;
    int end = 0;
    bool operator==(const ChartRange&) const = default;
};
// Starts on the same day of the month `months` months back, or that month's last day.
ChartRange previousMonthsRange(int today, int months);
// Starts `days` days before today.
ChartRange previousDaysRange(int today, int days);

// "All tasks " or "Filtered tasks ", then "from %s through %s" in the short date format.
std::string chartTitle(bool filterActive, int start, int end, const FormatSettings& fs);

} // namespace orvella
