/*
 * Counts the date tasks that the filter shows in one date range, for the charts. countChartTasks
 * walks the range's store rows once. It tallies each task by weekday, by half-hour slot, by period
 * (a day or a short week) and by category. The category tally is then written into a table sorted
 * by Done. The other functions give the period rule, the category table's shape and order, the
 * top-ten bars, the preset ranges and the title.
 */
#include "output/ChartCounts.h"

#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/Utility.h"
#include "output/StoreRows.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace orvella {

int chartPeriodStart(int date, ChartPeriod period) {
    if (period == ChartPeriod::Day)
        return date;
    int y = 0, m = 0, d = 0;
    decodeDate(date, y, m, d);
    // Day 12 gives (11)/7 = 1, so the week starts on day 8; days 29 to 31 give 4, capped at 4, so
    // the week starts on day 29.
    const int week = std::min((d - 1) / 7, 4);
    return encodeDate(y, m, week * 7 + 1);
}

ChartPeriod chartPeriodFor(int storeRows, int start, int end) {
    // Both conditions are needed: 150 rows over 30 days still charts by day. The row count is that
    // of the whole store, not of the range.
    return storeRows >= 100 && end - start >= 100 ? ChartPeriod::Week : ChartPeriod::Day;
}

Table newCategoryTable() {
    Table t(CatCol::Count, 1 + kCategoryTableRows);
    t.setCell(CatCol::Category, 0, "Category");
    t.setCell(CatCol::Done, 0, "Done");
    t.setCell(CatCol::NotDone, 0, "Not done");
    t.setCell(CatCol::Total, 0, "Total");
    return t;
}

void sortCategoryTable(Table& table, int column, bool descending) {
    std::vector<int> order;
    for (int r = 1; r < table.rowCount(); ++r)
        order.push_back(r);
    const bool numeric = column != CatCol::Category;
    // Any filled row sorts before any empty one, and two empty rows compare equal, so the stable
    // sort leaves empty rows last in their order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const bool emptyA = table.isRowEmpty(a), emptyB = table.isRowEmpty(b);
        if (emptyA || emptyB)
            return !emptyA && emptyB;
        const std::string& x = table.cell(column, a);
        const std::string& y = table.cell(column, b);
        if (numeric) {
            // Counts compare as numbers, so "10" sorts above "9" when the order is descending.
            const int u = textToInt(x), v = textToInt(y);
            return descending ? u > v : u < v;
        }
        return descending ? y < x : x < y;
    });
    for (int& r : order)
        r -= 1; // offsets from the first body row
    table.selectRows(1, order);
}

std::vector<CategoryBar> topCategories(const Table& categories) {
    std::vector<CategoryBar> bars;
    // Only body rows 1 to 10 are read, and rows without a category are skipped, so fewer than ten
    // bars can come back.
    for (int r = 1; r < categories.rowCount() && r <= 10; ++r) {
        if (categories.cell(CatCol::Category, r).empty())
            continue;
        bars.push_back({categories.cell(CatCol::Category, r), textToInt(categories.cell(CatCol::Done, r)),
                        textToInt(categories.cell(CatCol::NotDone, r))});
    }
    return bars;
}

ChartCounts countChartTasks(const Table& store, const TaskVisibility& filter, int start, int end,
                            const FormatSettings& fs, const Clock& clock) {
    ChartCounts c;
    c.period = chartPeriodFor(store.rowCount(), start, end);
    c.categories = newCategoryTable();
    struct CatCount {
        int done = 0;
        int notDone = 0;
    };
    // Rows come in date order and repeat their times and categories: the weekday and period
    // are worked out once per date, each distinct Time and Category text once per drawing.
    std::unordered_map<std::string, CatCount> byCategory;
    std::vector<std::string> order;
    std::unordered_map<std::string, int> slotOfTime;

    int periodDate = 0;
    int periodDone = 0, periodNotDone = 0;
    bool havePeriod = false;
    // Stores the period just finished, giving a point only for a count above zero; it does nothing
    // before the first visible row.
    const auto emit = [&] {
        if (!havePeriod)
            return;
        if (periodDone > 0)
            c.periodDone.push_back({periodDate, periodDone});
        if (periodNotDone > 0)
            c.periodNotDone.push_back({periodDate, periodNotDone});
    };

    int lastDate = 0;
    bool haveDate = false;
    std::size_t weekday = 0;
    int period = 0;
    const StoreRows rows = storeRowsBetween(store, start, end);
    for (int r = rows.first; r < rows.end; ++r) {
        const std::string& doneCell = store.cell(StoreCol::Done, r);
        const std::string& category = store.cell(StoreCol::Category, r);
        if (!filter.visible(doneCell, category))
            continue;
        const bool done = doneCell == "Yes";
        const int date = storeRowDate(store, r);
        // Rows come in date order, so the weekday and period are recomputed only when the date
        // changes; dayOfWeek is 1-based, so subtracting 1 gives an index from 0 to 6.
        if (!haveDate || date != lastDate) {
            haveDate = true;
            lastDate = date;
            weekday = static_cast<std::size_t>(dayOfWeek(date) - 1);
            period = chartPeriodStart(date, c.period);
        }
        ++c.charted;

        auto& week = done ? c.weekDone : c.weekNotDone;
        ++week[weekday];

        const std::string& timeCell = store.cell(StoreCol::Time, r);
        // The slot is cached per distinct Time text. A text that is no time is therefore placed by
        // the clock's moment only once.
        auto [slotIt, newTime] = slotOfTime.try_emplace(timeCell, 0);
        if (newTime) {
            const double time = timeOrNow(timeCell, fs, clock);
            int hour = 0, minute = 0, second = 0, ms = 0;
            decodeTime(time, hour, minute, second, ms);
            // For 14:45, 14 x 2 + 1 = 29; clamp keeps the index inside the 48 slots.
            slotIt->second = std::clamp(hour * 2 + (minute >= 30 ? 1 : 0), 0, 47);
        }
        auto& hours = done ? c.hourDone : c.hourNotDone;
        ++hours[static_cast<std::size_t>(slotIt->second)];

        // Because the rows are sorted, each period's rows lie together, and a change of period
        // closes the previous one.
        if (!havePeriod || period != periodDate) {
            emit();
            havePeriod = true;
            periodDate = period;
            periodDone = periodNotDone = 0;
        }
        ++(done ? periodDone : periodNotDone);

        // Categories compare as exact text; order keeps the first appearance of each.
        auto [it, added] = byCategory.try_emplace(category);
        if (added)
            order.push_back(category);
        ++(done ? it->second.done : it->second.notDone);
    }
    // Closes the last period, which no later change of period would close.
    emit();

    Table& t = c.categories;
    // With seven or fewer categories the seven body rows stay, and the unused ones remain empty
    // and sort last.
    if (static_cast<int>(order.size()) > kCategoryTableRows)
        t.setRowCount(1 + static_cast<int>(order.size()));
    int row = 1;
    for (const std::string& category : order) {
        const CatCount& n = byCategory[category];
        t.setCell(CatCol::Category, row, isBlank(category) ? std::string(kBlankCategory) : category);
        t.setCell(CatCol::Done, row, std::to_string(n.done));
        t.setCell(CatCol::NotDone, row, std::to_string(n.notDone));
        t.setCell(CatCol::Total, row, std::to_string(n.done + n.notDone));
        ++row;
    }
    // The sort is stable, so categories with equal Done counts keep their order of first
    // appearance.
    sortCategoryTable(t, CatCol::Done, true);
    return c;
}

ChartRange previousMonthsRange(int today, int months) {
    int y = 0, m = 0, d = 0;
    decodeDate(today, y, m, d);
    // A month index lets the subtraction cross years: January minus one month gives index y x 12 -
    // 1, which is December of the year before.
    int index = y * 12 + (m - 1) - months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    int day = d;
    // A day past the target month's end steps down to its last day, so the 31st going into a
    // 30-day month becomes the 30th.
    while (!isValidDate(year, month, day))
        --day;
    return {encodeDate(year, month, day), today};
}

ChartRange previousDaysRange(int today, int days) {
    // Dates are day numbers, so subtracting `days` steps back that many calendar days.
    return {today - days, today};
}

std::string chartTitle(bool filterActive, int start, int end, const FormatSettings& fs) {
    return std::string(filterActive ? "Filtered tasks " : "All tasks ") + "from " +
           formatDateTime("ddddd", start, fs) + " through " + formatDateTime("ddddd", end, fs);
}

} // namespace orvella
