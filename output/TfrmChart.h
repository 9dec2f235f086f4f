#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/SettingsStore.h"
#include "data/Table.h"
#include "data/TaskStore.h"
#include "output/ChartCounts.h"
#include "output/TfrmSelectDateRange.h"
#include "settings/OptionValues.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace orvella {

class ChartDepthView;

// "Chart of Activity": how the date tasks of the chart range spread over the weekdays, the
// half hours, the days (or short weeks) and the categories, done and not done.
class TfrmChart : public QDialog {
    Q_OBJECT

public:
    // `choice` keeps the range dialog's choices for the run; it outlives the window.
    TfrmChart(Settings& settings, const Table& store, const TaskVisibility& filter,
              const FormatSettings& formats, const Clock& clock, const OptionValues& options,
              DateRangeChoice& choice, QWidget* parent = nullptr);

    ChartRange range() const { return range_; }
    const ChartCounts& counts() const { return counts_; }
    const Table& categoryTable() const { return categories_; }

    // Rebuilds every chart and the category table from the store.
    void redraw();
    void btDateRangeClick();
    void btHintsClick();
    void btSaveImageClick();
    void gridCatHeaderClick(int column);
    // One step of the turning: every 80 ms rotation and elevation grow by 4, the zoom by 3.
    void tmAnimateTimer();

    QLabel* lblTitle;
    QTabWidget* pcChart;
    ChartDepthView* chrtWeek;
    ChartDepthView* chrtHour;
    ChartDepthView* chrtDay;
    ChartDepthView* chrtCat;
    QTableWidget* gridCat;
    QCheckBox* cbHourDone;
    QCheckBox* cbHourNotDone;
    QCheckBox* cbDayDone;
    QCheckBox* cbDayNotDone;
    QCheckBox* cbCatDone;
    QCheckBox* cbCatNotDone;
    QSlider* tbHourDepth;
    QSlider* tbDayDepth;
    QPushButton* btDateRange;
    QPushButton* btRedraw;
    QPushButton* btHints;
    QCheckBox* cbAnimate;
    QPushButton* btSaveImage;
    QPushButton* btClose;
    QFrame* pnlHints;
    QPushButton* btHintsOK;
    QTimer* tmAnimate;

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillWeek();
    void fillHour();
    void fillDay();
    void fillCategories();
    void fillCategoryGrid();
    void updateSeriesVisibility();
    void startAnimation();
    ChartDepthView* visibleChart() const;

    Settings& settings_;
    const Table& store_;
    const TaskVisibility& filter_;
    const FormatSettings& formats_;
    const Clock& clock_;
    const OptionValues& options_;
    DateRangeChoice& choice_;
    ChartRange range_;
    ChartCounts counts_;
    Table categories_;
    int sortColumn_ = 1;
    bool sortDescending_ = true;
    ChartDepthView* turning_ = nullptr;
    int zoom_ = 100;
};

} // namespace orvella
