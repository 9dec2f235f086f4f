#pragma once

#include "data/Clock.h"
#include "data/SettingsStore.h"
#include "output/YearView.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QWidget;

namespace orvella {

class MonthCalendar;
class YearViewHost;

// "Yearly calendar for <year>": the twelve months of a year four across and three down,
// coloured as the main window's calendars; every date chosen here becomes the main window's
// selected date at once.
class TfrmYear : public QDialog {
    Q_OBJECT

public:
    TfrmYear(YearViewHost& host, Settings& settings, const Clock& clock, int date, QWidget* parent = nullptr);

    const YearView& view() const { return view_; }
    MonthCalendar* calendar(int month) const { return calendars_[static_cast<std::size_t>(month - 1)]; }

    void btPriorClick();
    void btNextClick();
    void btTodayClick();
    void btFilterClick();
    // A key as the window sees it before its controls; true when handled.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    QWidget* pnlCalendars;
    QWidget* pnlButtons;
    QPushButton* btPrior;
    QPushButton* btNext;
    QPushButton* btToday;
    QPushButton* btFilter;
    QLabel* StatusBar1;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the view's year and selections and makes the selected date the main window's.
    void selectDate();
    void showFilterPicture();
    void layoutCalendars();
    // The client size a view opens with when none was kept: twelve months with their day
    // names and labels at the calendar font, within the screen's free area.
    QSize fittedSize();
    void dayClicked(int month, const QDate& date, bool close);

    YearViewHost& host_;
    Settings& settings_;
    const Clock& clock_;
    YearView view_;
    std::array<MonthCalendar*, 12> calendars_{};
};

} // namespace orvella
