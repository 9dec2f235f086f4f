/*
 * Builds four month calendars and keeps one of them current, so its selected day is the panel's
 * date. Clicks, focus changes and double clicks make a calendar current through cal1Click, and
 * date changes of the current calendar reach dateSelected through cal1DateChange. After a current
 * date or shown page changes, updateAppropriateMonth sets every calendar from alignedCalendarDates
 * with its signals blocked, and aligning_ and inStep_ keep page changes from re-entering it. Cell
 * painting is passed on to drawCell_ with the calendar's index, and resizeCalendars places the
 * calendars two by two with the navigation bar below.
 */
#include "app/CalendarPanel.h"

#include "app/CalendarRules.h"
#include "platform/QtDates.h"

#include <QSignalBlocker>
#include <QTableView>

namespace orvella {

CalendarPanel::CalendarPanel(QWidget* parent) : QWidget(parent) {
    for (int i = 0; i < 4; ++i) {
        auto* cal = new MonthCalendar(this);
        cal->setObjectName(QStringLiteral("cal%1").arg(i + 1));
        cals_[static_cast<std::size_t>(i)] = cal;
        CalendarGrid* grid = cal->grid();
        // The grid's cell painter forwards to the panel's handler with this calendar's index, and
        // returns an empty optional while no handler is set.
        grid->setDrawCell([this, i](const QDate& date, const QRect&, bool selected, bool inMonth) {
            return drawCell_ ? drawCell_(i, date, selected, inMonth) : std::optional<CellPaint>();
        });
        connect(grid, &QCalendarWidget::clicked, this, [this, i] { cal1Click(i); });
        // Focus switches calendars only once one is current; before the first select or click
        // (current_ is -1), focus alone makes none current.
        connect(grid, &CalendarGrid::focused, this, [this, i] {
            if (current_ >= 0 && current_ != i)
                cal1Click(i);
        });
        // Only the current calendar's date changes are reported; the others change only when
        // aligned around it.
        connect(grid, &QCalendarWidget::selectionChanged, this, [this, i] {
            if (i == current_)
                cal1DateChange();
        });
        connect(grid, &QCalendarWidget::currentPageChanged, this, [this] { cal1MonthChange(); });
        // A double click first makes its calendar current, so selectedDate is the clicked day by
        // the time dayDoubleClicked is emitted.
        connect(grid, &QCalendarWidget::activated, this, [this, i] {
            if (i != current_)
                cal1Click(i);
            emit dayDoubleClicked();
        });
    }
}

void CalendarPanel::setDrawCell(DrawCell handler) {
    drawCell_ = std::move(handler);
}

QDate CalendarPanel::selectedDate() const {
    return current_ >= 0 ? calendar(current_)->date() : QDate();
}

void CalendarPanel::select(int index, const QDate& date) {
    // With no current calendar yet, previous_ takes the new index, so previous_ is never -1 after
    // the first select.
    previous_ = current_ < 0 ? index : current_;
    current_ = index;
    {
        // Blocking the grid keeps setDate from firing selectionChanged and currentPageChanged; the
        // date is reported once, by the explicit cal1DateChange after alignment.
        const QSignalBlocker block(calendar(index)->grid());
        calendar(index)->setDate(date);
    }
    markCurrent();
    updateAppropriateMonth();
    cal1DateChange();
}

void CalendarPanel::cal1Click(int index) {
    // Clicking the calendar that is already current only repaints it; switching to another one
    // reports that calendar's date.
    const bool changed = index != current_;
    previous_ = current_;
    current_ = index;
    markCurrent();
    if (changed)
        cal1DateChange();
    else
        ColorAllCalendars(false);
    emit calendarClicked();
}

void CalendarPanel::markCurrent() {
    for (int i = 0; i < 4; ++i)
        calendar(i)->setRaised(i == current_);
    ColorAllCalendars(true);
}

void CalendarPanel::cal1DateChange() {
    // dateChanging_ stops a dateSelected handler that changes the date from re-entering and
    // emitting again.
    if (dateChanging_ || current_ < 0)
        return;
    dateChanging_ = true;
    previous_ = current_;
    emit dateSelected(calendar(current_)->date());
    ColorAllCalendars(false);
    dateChanging_ = false;
}

void CalendarPanel::cal1MonthChange() {
    // Only page changes made outside an alignment re-align the calendars.
    if (current_ >= 0 && inStep_ && !aligning_)
        updateAppropriateMonth();
}

void CalendarPanel::updateAppropriateMonth() {
    if (current_ < 0)
        return;
    aligning_ = true;
    inStep_ = false;
    // Example: calendar 2 current on 31 March gives calendar 3 30 April, calendar 1 the last day
    // of February and calendar 0 28 January, each day cut from its neighbour.
    const std::array<int, 4> dates = alignedCalendarDates(current_, serialOf(calendar(current_)->date()));
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker block(calendar(i)->grid());
        calendar(i)->setDate(dateOfSerial(dates[static_cast<std::size_t>(i)]));
    }
    inStep_ = true;
    aligning_ = false;
    applyMonthBackground();
    ColorAllCalendars(true);
}

void CalendarPanel::ColorAllCalendars(bool all) {
    for (int i = 0; i < 4; ++i)
        if (all || i == current_)
            calendar(i)->grid()->repaintCells();
}

CalendarPanel::DayHit CalendarPanel::dayAt(const QPoint& pos) const {
    for (int i = 0; i < 4; ++i) {
        CalendarGrid* grid = calendar(i)->grid();
        const auto* view = grid->findChild<QTableView*>();
        if (!view || !calendar(i)->isVisible())
            continue;
        const QPoint at = view->viewport()->mapFrom(this, pos);
        if (!view->viewport()->rect().contains(at))
            continue;
        const QModelIndex index = view->indexAt(at);
        // When shown, the header row and column take the view's first row and column; subtracting
        // them counts day cells from 0, and a header cell gives a negative index and no hit.
        const int row =
            index.row() - (grid->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1);
        const int column =
            index.column() - (grid->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1);
        if (!index.isValid() || row < 0 || column < 0)
            return {};
        // Qt numbers the week days from Monday (1) to Sunday (7).
        const int firstWeekDay = static_cast<int>(grid->firstDayOfWeek()) % 7 + 1;
        // firstWeekDay is now in dayOfWeek numbering, as calendarCellDate expects: Qt's Sunday (7)
        // becomes 1 and Monday (1) becomes 2.
        return {i, dateOfSerial(
                       calendarCellDate(grid->yearShown(), grid->monthShown(), firstWeekDay, row, column))};
    }
    return {};
}

void CalendarPanel::setMonthBackground(const QColor& colour, const QDate& today) {
    monthBackground_ = colour;
    today_ = today;
    applyMonthBackground();
}

void CalendarPanel::applyMonthBackground() {
    for (MonthCalendar* cal : cals_) {
        // Only a calendar showing today's month and year gets the month colour; the others use the
        // panel's Button colour, and AlternateBase copies Base so alternate rows match.
        const bool thisMonth =
            cal->grid()->monthShown() == today_.month() && cal->grid()->yearShown() == today_.year();
        QPalette pal = cal->grid()->palette();
        pal.setColor(QPalette::Base, monthBackground_.isValid() && thisMonth
                                         ? monthBackground_
                                         : palette().color(QPalette::Button));
        pal.setColor(QPalette::AlternateBase, pal.color(QPalette::Base));
        cal->grid()->setPalette(pal);
    }
}

void CalendarPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resizeCalendars();
}

void CalendarPanel::setNavigationBar(QWidget* bar) {
    navigationBar_ = bar;
    resizeCalendars();
}

void CalendarPanel::resizeCalendars() {
    const QSize bar = navigationBar_ ? navigationBar_->sizeHint() : QSize();
    // Without a bar, a toolbar width of width() + 1 exceeds the panel width, so calendarLayout
    // reports the navigation as hidden.
    const int barHeight = navigationBar_ ? bar.height() + 2 : 0;
    const CalendarLayout l =
        calendarLayout(width(), height(), barHeight, navigationBar_ ? bar.width() : width() + 1);
    if (navigationBar_) {
        navigationBar_->setVisible(l.navigationVisible);
        // The bar is centred horizontally just below the second row of calendars.
        navigationBar_->setGeometry((width() - bar.width()) / 2, 2 * l.height + 1, bar.width(), bar.height());
    }
    for (int i = 0; i < 4; ++i) {
        MonthCalendar* cal = calendar(i);
        const int left = i % 2 == 0 ? 1 : l.width; // the right column overlaps the left by a pixel
        // The bottom row starts a pixel above the top row's bottom edge, overlapping it as the
        // right column does.
        const int top = i / 2 == 0 ? 0 : l.height - 1;
        cal->setGeometry(left, top, l.width, l.height);
        cal->setWeekDayHeaderVisible(l.weekDayHeader);
        cal->setMonthLabelVisible(l.monthLabels);
        QFont font = calendarFont_;
        if (l.dayFontPoints > 0)
            font.setPointSize(l.dayFontPoints);
        cal->setDayFont(font);
    }
}

} // namespace orvella
