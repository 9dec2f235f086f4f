/*
 * Checks date navigation and task search against small stores built with storeWith, where row 0 is
 * the header and the tasks start at row 1. goForward and goBack jump to the nearest highlighted
 * day, and a randomised test compares them with a day-by-day scan built on dateTaskState.
 * addMonths and addYears are checked at month ends, and TaskFind is driven press by press, since
 * each FindDialog1Find continues from where the one before stopped and resets after a miss. The
 * TaskVisibility filters below decide which categories count in both navigation and search.
 */
#include "app/Navigation.h"
#include "app/TaskFind.h"
#include "data/DateTime.h"

#include "tests/support/StoreBuilder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace orvella {
namespace {

using test::storeWith;

// Hides the category "Hidden".
class HideHidden final : public TaskVisibility {
public:
    // Only the category decides; the first argument is ignored, so a task in "Hidden" is invisible
    // whatever else it holds.
    bool visible(const std::string&, const std::string& category) const override {
        return category != "Hidden";
    }
    bool active() const override { return true; }
};

// Shared filters: `all` shows every task, while `hideHidden` drops the "Hidden" category so the
// tests can check that filtered tasks neither highlight a day nor are found.
const AllTasksVisible all;
const HideHidden hideHidden;

// 1 March 2024 and its neighbours, as date serials.
const int d1 = encodeDate(2024, 3, 1);

// Sequence 101 is the default, so a second task on the same day needs another sequence, such as
// 102 on d1+5.
std::string key(int date, int sequence = 101) {
    return makeStoreKey(date, sequence);
}

// Done days on d1+2 and d1+5 (with a hidden not-done task on d1+5), not-done days on d1+9 and
// d1+12, and a day whose only task is hidden on d1+20.
Table sampleStore() {
    return storeWith({
        {key(d1 + 2), "09:00", "Work", "report", "Yes", "No"},
        {key(d1 + 5), "09:00", "Hidden", "secret", "No", "No"},
        {key(d1 + 5, 102), "10:00", "Work", "review", "Yes", "No"},
        {key(d1 + 9), "09:00", "Home", "garden", "No", "No"},
        {key(d1 + 12), "09:00", "Home", "roof", "No", "No"},
        {key(d1 + 20), "09:00", "Hidden", "only hidden", "No", "No"},
    });
}

// Each case gives the expected result in both directions from one start day. The start day itself
// never counts, so from d1+5 forward gives d1+9, not d1+5. With no highlighted day in a direction,
// the result is the start day.
TEST(Navigation, JumpsToTheNearestHighlightedDate) {
    const Table store = sampleStore();
    const Highlights both{true, true};
    const Highlights doneOnly{true, false};
    const Highlights notDoneOnly{false, true};
    const Highlights none{false, false};
    // The highlight flags pick done days, not-done days or both. `forward` and `back` are the
    // expected results of goForward and goBack.
    struct Case {
        const char* name;
        int from;
        Highlights highlights;
        const TaskVisibility* filter;
        int forward, back;
    } cases[] = {
        {"from a plain day between", d1 + 7, both, &all, d1 + 9, d1 + 5},
        {"from a highlighted day", d1 + 5, both, &all, d1 + 9, d1 + 2},
        {"before the first", d1, both, &all, d1 + 2, d1},
        {"after the last highlighted date stays", d1 + 30, both, &all, d1 + 30, d1 + 20},
        {"a day of hidden tasks is not highlighted", d1 + 30, both, &hideHidden, d1 + 30, d1 + 12},
        {"hidden not-done task does not count", d1 + 3, notDoneOnly, &hideHidden, d1 + 9, d1 + 3},
        {"only done days", d1 + 6, doneOnly, &all, d1 + 6, d1 + 5},
        {"only not-done days", d1 + 2, notDoneOnly, &all, d1 + 5, d1 + 2},
        {"nothing highlighted stays", d1 + 7, none, &all, d1 + 7, d1 + 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Example "hidden not-done task does not count": d1+5 holds a hidden not-done task and a
        // visible done one. With notDoneOnly and hideHidden, it is skipped and forward lands on
        // d1+9.
        EXPECT_EQ(goForward(store, c.from, c.highlights, *c.filter), c.forward);
        EXPECT_EQ(goBack(store, c.from, c.highlights, *c.filter), c.back);
    }
}

// With no task rows, both directions return the start day.
TEST(Navigation, EmptyStoreStays) {
    const Table store = storeWith({});
    EXPECT_EQ(goForward(store, d1, {true, true}, all), d1);
    EXPECT_EQ(goBack(store, d1, {true, true}, all), d1);
}

// The jumps agree with asking `dateTaskState` day by day, on stores of random days, done
// flags and hidden categories.
TEST(Navigation, AgreesWithTheDayByDayState) {
    // The fixed seed makes every run build the same 40 stores, so a failure can be repeated.
    std::mt19937 random(13);
    for (int round = 0; round < 40; ++round) {
        Table store = newStoreTable();
        // The row count is drawn in the loop condition, so a day may get no task, and a day with
        // no rows is never highlighted.
        for (int date = d1; date < d1 + 40; ++date)
            for (int seq = 101; seq < 101 + static_cast<int>(random() % 3); ++seq) {
                const int r = store.appendRow();
                store.setCell(StoreCol::Key, r, key(date, seq));
                store.setCell(StoreCol::Category, r, random() % 4 == 0 ? "Hidden" : "Work");
                store.setCell(StoreCol::Done, r, random() % 2 ? "Yes" : "No");
            }
        // Both flags are drawn: done is set in about half the rounds and not-done in about two out
        // of three, so some rounds highlight nothing.
        const Highlights h{random() % 2 == 0, random() % 3 != 0};
        const TaskVisibility& filter = random() % 2 ? static_cast<const TaskVisibility&>(hideHidden) : all;
        auto highlighted = [&](int date) {
            // A day counts as highlighted when dateTaskState reports more than zero for the chosen
            // flags and filter.
            return dateTaskState(store, date, h.done, h.notDone, filter) > 0;
        };
        // Start days run from two days before the filled range to two days after it, so starts
        // outside the range are checked as well.
        for (int from = d1 - 2; from < d1 + 42; ++from) {
            int forward = from;
            // Nothing lies past d1+39, so the forward scan can stop there. If no day is found, the
            // expected result stays `from`.
            for (int d = from + 1; d < d1 + 40; ++d)
                if (highlighted(d)) {
                    forward = d;
                    break;
                }
            int back = from;
            for (int d = from - 1; d >= d1; --d)
                if (highlighted(d)) {
                    back = d;
                    break;
                }
            // The trace gives the start as an offset from d1, so a failure names the round and the
            // day.
            SCOPED_TRACE("round " + std::to_string(round) + " from " + std::to_string(from - d1));
            // ASSERT ends the test at the first disagreement, so one bad case does not flood the
            // output.
            ASSERT_EQ(goForward(store, from, h, filter), forward);
            ASSERT_EQ(goBack(store, from, h, filter), back);
        }
    }
}

// The day is kept unless the target month is shorter, and then it becomes that month's last day.
// For example, 31 January plus one month is 28 February in 2023 and 29 February in 2024.
TEST(Navigation, MonthsAndYearsKeepTheDayCutToTheMonth) {
    struct Case {
        const char* name;
        int from;
        int months, years;
        int expected;
    } cases[] = {
        {"next year from 29 February", encodeDate(2024, 2, 29), 0, 1, encodeDate(2025, 2, 28)},
        {"prior year from 29 February", encodeDate(2024, 2, 29), 0, -1, encodeDate(2023, 2, 28)},
        {"four years from 29 February", encodeDate(2024, 2, 29), 0, 4, encodeDate(2028, 2, 29)},
        {"next month from 31 January", encodeDate(2023, 1, 31), 1, 0, encodeDate(2023, 2, 28)},
        {"next month from 31 January of a leap year", encodeDate(2024, 1, 31), 1, 0, encodeDate(2024, 2, 29)},
        {"prior month from 31 March", encodeDate(2023, 3, 31), -1, 0, encodeDate(2023, 2, 28)},
        {"next month over the year end", encodeDate(2023, 12, 15), 1, 0, encodeDate(2024, 1, 15)},
        {"prior month over the year start", encodeDate(2024, 1, 15), -1, 0, encodeDate(2023, 12, 15)},
        {"1900 is no leap year", encodeDate(1900, 1, 29), 1, 0, encodeDate(1900, 2, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case sets either years or months. A nonzero `years` picks addYears, otherwise
        // addMonths runs.
        const int got = c.years ? addYears(c.from, c.years) : addMonths(c.from, c.months);
        EXPECT_EQ(got, c.expected);
    }
}

// --- find ---------------------------------------------------------------------------------

Table findStore() {
    // Rows 1 to 4 all contain "plumber" in different case. Row 2 is in the hidden category, and
    // row 3 holds it only inside "Plumbers", so whole-word and filtered searches skip rows.
    return storeWith({
        {key(d1), "09:00", "Work", "Call the plumber", "No", "No"},
        {key(d1 + 1), "09:00", "Hidden", "plumber secret", "No", "No"},
        {key(d1 + 2), "09:00", "Work", "Plumbers union", "No", "No"},
        {key(d1 + 90), "09:00", "Home", "pay the PLUMBER", "No", "No"},
    });
}

// The fields go in the order text, whole word, match case, direction. Searches default to down,
// ignoring case, matching substrings.
FindRequest request(const char* text, FindDirection direction = FindDirection::Down, bool wholeWord = false,
                    bool matchCase = false) {
    return {text, wholeWord, matchCase, direction};
}

// Presses of the find button and the rows (or -1) each finds.
TEST(TaskFind, StepsThroughMatchesAndWraps) {
    const Table store = findStore();
    const auto down = FindDirection::Down;
    const auto up = FindDirection::Up;
    // Each press in `presses` pairs with the row it should find in `rows`, where -1 means no
    // match. The filter defaults to `all`.
    struct Case {
        const char* name;
        std::vector<FindRequest> presses;
        std::vector<int> rows;
        const TaskVisibility* filter = &all;
    } cases[] = {
        {"down finds each match up to the very last row, then resets to the first",
         {request("plumber"), request("plumber"), request("plumber"), request("plumber"), request("plumber"),
          request("plumber")},
         {1, 2, 3, 4, -1, 1}},
        {"a filtered task is never found", {request("plumber"), request("plumber")}, {1, 3}, &hideHidden},
        {"whole word inside a longer word finds nothing", {request("plumb", down, true)}, {-1}},
        {"whole word", {request("plumber", down, true), request("plumber", down, true)}, {1, 2}},
        {"match case",
         {request("PLUMBER", down, false, true), request("PLUMBER", down, false, true)},
         {4, -1}},
        {"a first search up finds nothing, the next starts from the last row",
         {request("plumber", up), request("plumber", up), request("plumber", up)},
         {-1, 4, 3}},
        {"up after a match down looks back from the row after it, then resets to the last row",
         {request("Call", down), request("Call", up), request("Call", up), request("Call", up)},
         {1, 1, -1, 1}},
        {"down after a failed search up starts at the first row",
         {request("plumber", up), request("plumber", down)},
         {-1, 1}},
        {"up after a failed search down starts at the last row",
         {request("nothing"), request("plumber", up)},
         {-1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new TaskFind for each case, so no position carries over from the case before.
        TaskFind find;
        find.Search1Click();
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            SCOPED_TRACE("press " + std::to_string(i + 1));
            const FindStep step = find.FindDialog1Find(store, *c.filter, c.presses[i]);
            EXPECT_EQ(step.row, c.rows[i]);
            // A step has a message exactly when it found nothing.
            EXPECT_EQ(step.found(), step.message.empty());
            if (step.found()) {
                // After a match, target() points at the row just found.
                EXPECT_EQ(find.target(), step.row);
            }
        }
    }
}

// After a miss, the search reports its reset. Down resets to position 0 and sets the forward wrap,
// while up resets to the last row, sets the backward wrap and clears the forward one.
TEST(TaskFind, NotFoundMessageAndResetPosition) {
    const Table store = findStore();
    TaskFind find;
    FindStep step = find.FindDialog1Find(store, all, request("gone"));
    EXPECT_EQ(step.message, "Could not find \"gone\" in any calendar task. Search reset to first task date");
    EXPECT_EQ(find.position(), 0);
    EXPECT_TRUE(find.forwardWrap());

    step = find.FindDialog1Find(store, all, request("gone", FindDirection::Up));
    EXPECT_EQ(step.message, "Could not find \"gone\" in any calendar task. Search reset to last task date");
    EXPECT_EQ(find.position(), store.rowCount() - 1);
    EXPECT_TRUE(find.backwardWrap());
    EXPECT_FALSE(find.forwardWrap());
}

TEST(TaskFind, TheHeaderRowIsNeverSearched) {
    Table store = findStore();
    // The header row is given a searchable text, so a match there would show.
    store.setCell(StoreCol::What, 0, "What");
    TaskFind find;
    EXPECT_EQ(find.FindDialog1Find(store, all, request("What")).row, -1);
    // The first upward search fails and resets to the last row, so the second scans upward through
    // every task row, and it must still stop short of row 0.
    find.FindDialog1Find(store, all, request("What", FindDirection::Up)); // resets to the last row
    EXPECT_EQ(find.FindDialog1Find(store, all, request("What", FindDirection::Up)).row, -1);
}

TEST(TaskFind, FindsTheDayRowOfTheMatch) {
    // The store has one Work task at 09:00 with the text "same", at row 1.
    const Table store = storeWith({{key(d1), "09:00", "Work", "same", "No", "No"}});
    Table day = newDayTable();
    day.setRowCount(4);
    for (int r = 1; r <= 3; ++r) {
        day.setCell(DayCol::Time, r, "09:00");
        day.setCell(DayCol::Category, r, r == 2 ? "Home" : "Work");
        day.setCell(DayCol::What, r, "same");
    }
    // Day rows 1 and 3 both match store row 1, and row 2 differs only in category. Down picks the
    // first match and Up the last.
    EXPECT_EQ(findDayRow(day, store, 1, FindDirection::Down), 1);
    EXPECT_EQ(findDayRow(day, store, 1, FindDirection::Up), 3);
    // With every day row now Home, none matches the Work task, so -1.
    day.setCell(DayCol::Category, 1, "Home");
    day.setCell(DayCol::Category, 3, "Home");
    EXPECT_EQ(findDayRow(day, store, 1, FindDirection::Down), -1);
}

} // namespace
} // namespace orvella
