/*
 * Checks a CalendarPanel of four month calendars in two ways. At small sizes, every calendar must
 * still show all its week rows inside its day view and keep its grid within its own bounds. The
 * font given to setCalendarFont must reach both the day cells and the month label of each
 * calendar.
 */
#include "app/CalendarPanel.h"
#include "platform/MonthCalendar.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

namespace orvella {
namespace {

// The bottom edge of the last week row of a calendar, inside its day view's viewport.
struct WeekRows {
    int lastRowBottom = 0;
    int viewportHeight = 0;
    int rows = 0;
};

// Takes the first QTableView under the calendar's grid as its day view. The model's last row is
// the bottom week, so that row ends at its viewport position plus its height, and the row count is
// last + 1.
WeekRows weekRows(const MonthCalendar& cal) {
    const auto* view = cal.grid()->findChild<QTableView*>();
    const int last = view->model()->rowCount() - 1;
    return {view->rowViewportPosition(last) + view->rowHeight(last), view->viewport()->height(), last + 1};
}

TEST(CalendarPanel, EveryWeekRowStaysWholeWhenTheCalendarsAreSmall) {
    CalendarPanel panel;
    panel.setCalendarFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    panel.show();
    panel.select(1, QDate(2026, 8, 12)); // August 2026 spans six weeks
    // The panel is made twice each listed height. processEvents lets the resize reach the layouts
    // before any row is measured.
    for (int calendarHeight : {40, 60, 80, 95, 101, 110, 125, 160}) {
        SCOPED_TRACE(calendarHeight);
        panel.resize(300, calendarHeight * 2);
        QApplication::processEvents();
        for (int i = 0; i < 4; ++i) {
            const MonthCalendar& cal = *panel.calendar(i);
            const WeekRows rows = weekRows(cal);
            EXPECT_LE(rows.lastRowBottom, rows.viewportHeight) << "calendar " << i;
            EXPECT_LE(cal.grid()->geometry().bottom(), cal.rect().bottom()) << "calendar " << i;
            // The count covers every model row, so this proves the model keeps six or more rows at
            // every height tried, whatever the space.
            EXPECT_GE(rows.rows, 6);
        }
    }
}

TEST(CalendarPanel, TheCalendarFontReachesDayCellsAndTheMonthLabels) {
    CalendarPanel panel;
    const QFont font(QStringLiteral("DejaVu Serif"), 11, QFont::Bold, true);
    panel.setCalendarFont(font);
    panel.resize(600, 500); // large enough for the calendar font itself
    panel.show();
    QApplication::processEvents();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const MonthCalendar& cal = *panel.calendar(i);
        // FindDirectChildrenOnly limits the search to labels the calendar owns directly, not ones
        // nested in its grid; the first such label is taken as the month label.
        const auto* label = cal.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(label);
        EXPECT_EQ(cal.grid()->font().family(), font.family());
        EXPECT_EQ(label->font().family(), font.family());
        EXPECT_EQ(label->font().pointSize(), 11);
        EXPECT_TRUE(label->font().italic());
    }
}

} // namespace
} // namespace orvella
