/*
 * Sorts a grid's data rows, leaving row 0 out, by one column and then by each column to its right
 * to break ties. Two cells compare as numbers when both read as numbers, else as dates when both
 * parse as dates, else as text; column 0 flagged as times compares by time instead. sortGridRows
 * orders row indices with std::stable_sort through a LookComparer that caches each cell's
 * readings, then passes that order to the table from row 1. compareCellsByLook and
 * compareTimeCells make the same choices for one pair, without a cache.
 */
#include "data/GridSort.h"

#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/Utility.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace orvella {

namespace {

// Reduces a difference to -1, 0 or 1, the scale every comparer here returns.
int sign(double d) {
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// Empty text is never a number; a zero result counts only for text made of zeros, dots and spaces,
// such as "0.00", so other text that reads as zero is not a number.
bool readsAsNumber(const std::string& s, double& value) {
    if (s.empty())
        return false;
    const FormatSettings plain;
    value = textToNumber(s, plain);
    return value != 0 || s.find_first_not_of("0. ") == std::string::npos;
}

} // namespace

int compareTimeCells(const std::string& a, const std::string& b, const FormatSettings& fs,
                     const Clock& clock) {
    // An empty cell compares equal to any other, and neither side is then read as a time.
    if (a.empty() || b.empty())
        return 0;
    const double ta = timeOrNow(a, fs, clock);
    const double tb = timeOrNow(b, fs, clock);
    return sign(ta - tb);
}

int compareCellsByLook(const std::string& a, const std::string& b, const FormatSettings& fs,
                       const Clock& clock) {
    double na = 0, nb = 0;
    if (readsAsNumber(a, na) && readsAsNumber(b, nb))
        return sign(na - nb);
    // Today's year, from clock.today(), goes to tryParseDateTime with each cell.
    int y = 0, m = 0, d = 0;
    decodeDate(clock.today(), y, m, d);
    double da = 0, db = 0;
    if (tryParseDateTime(a, fs, y, da) && tryParseDateTime(b, fs, y, db))
        return sign(da - db);
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

namespace {

// A cell as a heading sort compares it, read at its first comparison and kept for the others.
struct CellLook {
    bool numberRead = false;
    bool dateRead = false;
    bool timeRead = false;
    bool isNumber = false;
    bool isDate = false;
    double number = 0;
    double date = 0;
    double time = 0;
};

// Compares cells as compareCellsByLook and compareTimeCells do, reading each cell once.
class LookComparer {
public:
    // cols_ counts only the columns from firstCol to the last, as no column left of it is
    // compared; the cache has one entry per row and such column, row 0 included though it is never
    // read.
    LookComparer(const Table& grid, int firstCol, bool timeColumnIsTime, const FormatSettings& fs,
                 const Clock& clock)
        : grid_(grid), firstCol_(firstCol), cols_(grid.colCount() - firstCol),
          timeColumnIsTime_(timeColumnIsTime), fs_(fs), clock_(clock),
          looks_(static_cast<std::size_t>(grid.rowCount()) * static_cast<std::size_t>(cols_)) {
        int m = 0, d = 0;
        decodeDate(clock.today(), year_, m, d);
    }

    int compare(int c, int ra, int rb) {
        const std::string& a = grid_.cell(c, ra);
        const std::string& b = grid_.cell(c, rb);
        // Column 0 flagged as times compares only by time, with empty cells equal to any other,
        // and skips the number and date tries.
        if (c == 0 && timeColumnIsTime_) {
            if (a.empty() || b.empty())
                return 0;
            return sign(time(c, ra) - time(c, rb));
        }
        // Both number reads come first; date reads happen only when at least one cell is not a
        // number, so a column of numbers never parses dates.
        CellLook& la = number(c, ra);
        CellLook& lb = number(c, rb);
        if (la.isNumber && lb.isNumber)
            return sign(la.number - lb.number);
        if (date(c, ra).isDate && date(c, rb).isDate)
            return sign(la.date - lb.date);
        const int cmp = a.compare(b);
        return cmp < 0 ? -1 : cmp > 0 ? 1 : 0;
    }

private:
    // Row-major index: r times cols_ plus the offset from firstCol_; with firstCol_ 2 and cols_ 3,
    // cell (4, 5) is entry 5*3+2 = 17.
    CellLook& look(int c, int r) {
        return looks_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) +
                      static_cast<std::size_t>(c - firstCol_)];
    }
    double time(int c, int r) {
        CellLook& l = look(c, r);
        if (!l.timeRead) {
            l.time = timeOrNow(grid_.cell(c, r), fs_, clock_);
            l.timeRead = true;
        }
        return l.time;
    }
    CellLook& number(int c, int r) {
        CellLook& l = look(c, r);
        if (!l.numberRead) {
            l.isNumber = readsAsNumber(grid_.cell(c, r), l.number);
            l.numberRead = true;
        }
        return l;
    }
    CellLook& date(int c, int r) {
        CellLook& l = look(c, r);
        if (!l.dateRead) {
            l.isDate = tryParseDateTime(grid_.cell(c, r), fs_, year_, l.date);
            l.dateRead = true;
        }
        return l;
    }

    const Table& grid_;
    int firstCol_;
    int cols_;
    bool timeColumnIsTime_;
    const FormatSettings& fs_;
    const Clock& clock_;
    int year_ = 0;
    std::vector<CellLook> looks_;
};

} // namespace

void sortGridRows(Table& grid, int column, bool ascending, bool timeColumnIsTime, const FormatSettings& fs,
                  const Clock& clock) {
    // A grid with fewer than two data rows, or a column outside the grid, is left unchanged.
    const int rows = grid.rowCount() - 1;
    if (rows < 2 || column < 0 || column >= grid.colCount())
        return;
    std::vector<int> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    // Each cell is read as a number, date or time once, not at every comparison.
    LookComparer looks(grid, column, timeColumnIsTime, fs, clock);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const int ra = x + 1;
        const int rb = y + 1;
        // Descending flips each column's comparison rather than the final result, so equal rows
        // still give false.
        for (int c = column; c < grid.colCount(); ++c) {
            const int cmp = looks.compare(c, ra, rb);
            if (cmp != 0)
                return ascending ? cmp < 0 : cmp > 0;
        }
        // All compared columns equal: false, so std::stable_sort keeps these rows in their current
        // order.
        return false;
    });
    grid.selectRows(1, order);
}

} // namespace orvella
