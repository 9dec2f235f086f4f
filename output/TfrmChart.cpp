/*
 * A dialog that charts task counts over a date range, read from the settings at start and written
 * back when the dialog closes. redraw recounts the tasks with countChartTasks and refills the
 * weekday, half-hour, day-by-day and top-category charts and the category grid from those counts.
 * The Done and Not done check boxes either hide the existing line series or rebuild the category
 * chart, and the sliders set the depth of two chart views. When animation is on, a timer turns the
 * visible chart from 270 to 360 while raising its zoom, restarting whenever the tab changes.
 */
#include "output/TfrmChart.h"

#include "data/DateFormat.h"
#include "output/ChartDepthView.h"
#include "platform/NamedWidget.h"
#include "platform/Prompts.h"
#include "platform/QtDates.h"
#include "platform/QtText.h"
#include "settings/OptionConversions.h"
#include "settings/TitleShadow.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

namespace orvella {

namespace {

QString q(const char* text) {
    return QString::fromUtf8(text);
}

// removeAllSeries also deletes the series. Axes are only released by removeAxis, so each one is
// deleted here to avoid keeping old axes alive across redraws.
void clearChart(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// The upper bound is at least 1, so a chart with no tasks still gets a valid 0..1 axis.
// applyNiceNumbers may then round the bounds to round values, and the labels show whole numbers.
QValueAxis* frequencyAxis(int highest) {
    auto* axis = new QValueAxis;
    axis->setTitleText(q("Frequency"));
    axis->setRange(0, std::max(1, highest));
    axis->setLabelFormat(q("%d"));
    axis->applyNiceNumbers();
    return axis;
}

// In ObjectMode the gradient coordinates are relative to each bar: vertical bars shade from top to
// bottom, horizontal ones from left to right, going from a lighter to a darker shade of the
// colour, with a still darker outline.
QBarSet* gradientSet(const QString& title, const QColor& colour, Qt::Orientation orientation) {
    auto* set = new QBarSet(title);
    QLinearGradient g(0, 0, orientation == Qt::Vertical ? 0 : 1, orientation == Qt::Vertical ? 1 : 0);
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(1, colour.darker(115));
    set->setBrush(g);
    set->setPen(QPen(colour.darker(140)));
    return set;
}

// The chart takes all the spare height. Controls, if any, sit in a left-packed row underneath;
// with an empty list no row is added.
QWidget* chartPage(QWidget* chart, std::initializer_list<QWidget*> controls) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(chart, 1);
    if (controls.size() > 0) {
        auto* row = new QHBoxLayout;
        for (QWidget* w : controls)
            row->addWidget(w);
        row->addStretch(1);
        column->addLayout(row);
    }
    return page;
}

// The depth range is 5..70 and starts at 5, its minimum.
QSlider* depthSlider(const char* name) {
    auto* s = named<QSlider>(name, Qt::Horizontal);
    s->setRange(5, 70);
    s->setValue(5);
    s->setFixedWidth(160);
    s->setToolTip(q("3-D depth"));
    return s;
}

} // namespace

TfrmChart::TfrmChart(Settings& settings, const Table& store, const TaskVisibility& filter,
                     const FormatSettings& formats, const Clock& clock, const OptionValues& options,
                     DateRangeChoice& choice, QWidget* parent)
    : QDialog(parent), settings_(settings), store_(store), filter_(filter), formats_(formats), clock_(clock),
      options_(options), choice_(choice) {
    setObjectName(q("frmChart"));
    setWindowTitle(q("Chart of Activity"));
    // The chart end defaults to today when it is not stored.
    range_ = {settings_.read(keys::ChartStart), settings_.read(keys::ChartEnd, clock_.today())};

    lblTitle = named<QLabel>("lblTitle", this);
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblTitle->setFont(big);
    lblTitle->setAlignment(Qt::AlignCenter);
    applyTitleShadow(*lblTitle, options_.shadows);

    chrtWeek = new ChartDepthView(new QChart, this);
    chrtWeek->setObjectName(q("chrtWeek"));
    chrtHour = new ChartDepthView(new QChart, this);
    chrtHour->setObjectName(q("chrtHour"));
    chrtDay = new ChartDepthView(new QChart, this);
    chrtDay->setObjectName(q("chrtDay"));
    chrtCat = new ChartDepthView(new QChart, this);
    chrtCat->setObjectName(q("chrtCat"));
    gridCat = named<QTableWidget>("gridCat", this);
    gridCat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridCat->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridCat->verticalHeader()->hide();
    gridCat->horizontalHeader()->setSectionsClickable(true);

    cbHourDone = named<QCheckBox>("cbHourDone", q("Done"));
    cbHourNotDone = named<QCheckBox>("cbHourNotDone", q("Not done"));
    cbDayDone = named<QCheckBox>("cbDayDone", q("Done"));
    cbDayNotDone = named<QCheckBox>("cbDayNotDone", q("Not done"));
    cbCatDone = named<QCheckBox>("cbCatDone", q("Done"));
    cbCatNotDone = named<QCheckBox>("cbCatNotDone", q("Not done"));
    // Every box starts checked, so both series are shown until the user hides one.
    for (QCheckBox* cb : {cbHourDone, cbHourNotDone, cbDayDone, cbDayNotDone, cbCatDone, cbCatNotDone})
        cb->setChecked(true);
    tbHourDepth = depthSlider("tbHourDepth");
    tbDayDepth = depthSlider("tbDayDepth");

    pcChart = named<QTabWidget>("pcChart", this);
    // The tab order matters: visibleChart maps tabs 0 to 3 to these four views, and the category
    // list tab to no chart.
    pcChart->addTab(chartPage(chrtWeek, {}), q("Day of week"));
    pcChart->addTab(chartPage(chrtHour, {cbHourDone, cbHourNotDone, new QLabel(q("Depth:")), tbHourDepth}),
                    q("Hour of day"));
    pcChart->addTab(chartPage(chrtDay, {cbDayDone, cbDayNotDone, new QLabel(q("Depth:")), tbDayDepth}),
                    q("Day by day"));
    pcChart->addTab(chartPage(chrtCat, {cbCatDone, cbCatNotDone}), q("Top 10 Categories"));
    pcChart->addTab(chartPage(gridCat, {}), q("Category list"));

    btDateRange = named<QPushButton>("btDateRange", q("&Date Range"), this);
    btDateRange->setToolTip(q("Select range of dates"));
    btRedraw = named<QPushButton>("btRedraw", q("&Redraw"), this);
    btRedraw->setToolTip(q("Redraw screen"));
    btHints = named<QPushButton>("btHints", q("&Hints"), this);
    btHints->setToolTip(q("Hints on graph scroll/zoom"));
    cbAnimate = named<QCheckBox>("cbAnimate", q("&Animate?"), this);
    cbAnimate->setChecked(settings_.read(keys::Animate));
    btSaveImage = named<QPushButton>("btSaveImage", q("Save image\u2026"), this);
    btSaveImage->setToolTip(q("Save the visible chart as a picture"));
    btClose = named<QPushButton>("btClose", q("&Close"), this);
    btClose->setToolTip(q("Return to Orvella"));
    // Without auto-default, Enter does not trigger any of these buttons.
    for (QPushButton* b : {btDateRange, btRedraw, btHints, btSaveImage, btClose})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btDateRange);
    buttons->addWidget(btRedraw);
    buttons->addWidget(btHints);
    buttons->addWidget(cbAnimate);
    buttons->addStretch(1);
    buttons->addWidget(btSaveImage);
    buttons->addWidget(btClose);

    auto* column = new QVBoxLayout(this);
    column->addWidget(lblTitle);
    column->addWidget(pcChart, 1);
    column->addLayout(buttons);

    // The hints panel is an overlay child of the dialog, outside the layout, and stays hidden
    // until btHintsClick centres and shows it.
    pnlHints = named<QFrame>("pnlHints", this);
    pnlHints->setFrameShape(QFrame::Panel);
    pnlHints->setFrameShadow(QFrame::Raised);
    pnlHints->setAutoFillBackground(true);
    auto* hintsTitle = new QLabel(q("Graph Zoom/Navigation Hints"), pnlHints);
    QFont bold = hintsTitle->font();
    bold.setBold(true);
    hintsTitle->setFont(bold);
    btHintsOK = named<QPushButton>("btHintsOK", q("OK"), pnlHints);
    auto* hints = new QVBoxLayout(pnlHints);
    hints->addWidget(hintsTitle, 0, Qt::AlignHCenter);
    for (const char* line : {"Left click and drag mouse from upper left to lower right to zoom",
                             "Left click and drag mouse from lower right to upper left to reset",
                             "Right click and drag mouse to move graph"})
        hints->addWidget(new QLabel(q(line), pnlHints));
    hints->addWidget(btHintsOK, 0, Qt::AlignHCenter);
    pnlHints->hide();

    tmAnimate = new QTimer(this);
    tmAnimate->setObjectName(q("tmAnimate"));
    tmAnimate->setInterval(80);

    connect(btDateRange, &QPushButton::clicked, this, &TfrmChart::btDateRangeClick);
    connect(btRedraw, &QPushButton::clicked, this, &TfrmChart::redraw);
    connect(btHints, &QPushButton::clicked, this, &TfrmChart::btHintsClick);
    connect(btHintsOK, &QPushButton::clicked, pnlHints, &QWidget::hide);
    connect(btSaveImage, &QPushButton::clicked, this, &TfrmChart::btSaveImageClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
    // Toggling animation or changing tabs restarts the turn on the chart that is now visible, or
    // stops it.
    connect(cbAnimate, &QCheckBox::toggled, this, &TfrmChart::startAnimation);
    connect(pcChart, &QTabWidget::currentChanged, this, &TfrmChart::startAnimation);
    connect(tmAnimate, &QTimer::timeout, this, &TfrmChart::tmAnimateTimer);
    // The hour and day boxes only show or hide existing series. The category boxes rebuild that
    // chart, because an unchecked bar set is never added to it.
    for (QCheckBox* cb : {cbHourDone, cbHourNotDone, cbDayDone, cbDayNotDone})
        connect(cb, &QCheckBox::toggled, this, &TfrmChart::updateSeriesVisibility);
    connect(cbCatDone, &QCheckBox::toggled, this, &TfrmChart::fillCategories);
    connect(cbCatNotDone, &QCheckBox::toggled, this, &TfrmChart::fillCategories);
    connect(tbHourDepth, &QSlider::valueChanged, chrtHour, &ChartDepthView::setDepth);
    connect(tbDayDepth, &QSlider::valueChanged, chrtDay, &ChartDepthView::setDepth);
    connect(gridCat->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmChart::gridCatHeaderClick);

    // The sliders' starting values were set before the connections existed, so they are applied to
    // the views here by hand.
    chrtHour->setDepth(tbHourDepth->value());
    chrtDay->setDepth(tbDayDepth->value());
    resize(760, 520);
    // Runs after every widget exists, because redraw touches all of them.
    redraw();
}

// counts_.categories stays as counted and feeds the top-10 chart, while the categories_ copy is
// what grid header clicks sort. The sort state is reset to Done descending, so the first click on
// the Done header sorts it ascending.
void TfrmChart::redraw() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lblTitle->setText(toQt(chartTitle(filter_.active(), range_.start, range_.end, formats_)));
    counts_ = countChartTasks(store_, filter_, range_.start, range_.end, formats_, clock_);
    categories_ = counts_.categories;
    sortColumn_ = CatCol::Done;
    sortDescending_ = true;
    fillWeek();
    fillHour();
    fillDay();
    fillCategories();
    fillCategoryGrid();
    QApplication::restoreOverrideCursor();
    startAnimation();
}

void TfrmChart::fillWeek() {
    QChart* chart = chrtWeek->chart();
    clearChart(chart);
    auto* series = new QBarSeries;
    auto* done = gradientSet(q("Done"), toQColor(options_.done.background), Qt::Vertical);
    auto* notDone = gradientSet(q("Not Done"), toQColor(options_.notDone.background), Qt::Vertical);
    int highest = 0;
    QStringList days;
    // Seven weekdays, labelled from formats_.shortDayNames in index order. The axis top is the
    // largest count of either set.
    for (std::size_t d = 0; d < 7; ++d) {
        *done << counts_.weekDone[d];
        *notDone << counts_.weekNotDone[d];
        highest = std::max({highest, counts_.weekDone[d], counts_.weekNotDone[d]});
        days << toQt(formats_.shortDayNames[d]);
    }
    series->append(done);
    series->append(notDone);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(days);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = frequencyAxis(highest);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
}

void TfrmChart::fillHour() {
    QChart* chart = chrtHour->chart();
    clearChart(chart);
    auto* done = new QLineSeries;
    done->setName(q("Done"));
    auto* notDone = new QLineSeries;
    notDone->setName(q("Not done"));
    int highest = 0;
    auto* x = new QCategoryAxis;
    // The range runs from 0 to 48 for 48 half-hour slots. Each label is formatted from the slot as
    // a fraction of a day: slot 18 gives 0.375.
    x->setRange(0, 48);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int slot = 0; slot < 48; ++slot) {
        done->append(slot, counts_.hourDone[static_cast<std::size_t>(slot)]);
        notDone->append(slot, counts_.hourNotDone[static_cast<std::size_t>(slot)]);
        highest = std::max({highest, counts_.hourDone[static_cast<std::size_t>(slot)],
                            counts_.hourNotDone[static_cast<std::size_t>(slot)]});
        x->append(toQt(formatDateTime("t", slot / 48.0, formats_)), slot);
    }
    x->setLabelsAngle(-90);
    done->setColor(toQColor(options_.done.background));
    notDone->setColor(toQColor(options_.notDone.background));
    for (QLineSeries* s : {done, notDone}) {
        QPen pen = s->pen();
        pen.setWidth(2);
        s->setPen(pen);
        chart->addSeries(s);
    }
    chart->addAxis(x, Qt::AlignBottom);
    auto* y = frequencyAxis(highest);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* s : {done, notDone}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // New series start out visible, so the check boxes are applied to them again.
    updateSeriesVisibility();
}

void TfrmChart::fillDay() {
    QChart* chart = chrtDay->chart();
    clearChart(chart);
    auto* done = new QLineSeries;
    done->setName(q("Done"));
    auto* notDone = new QLineSeries;
    notDone->setName(q("Not Done"));
    int highest = 0;
    // QDateTimeAxis works in milliseconds since the epoch, so each date serial is placed at its
    // midnight.
    const auto msecs = [](int serial) {
        return static_cast<qreal>(QDateTime(dateOfSerial(serial), QTime(0, 0)).toMSecsSinceEpoch());
    };
    for (const ChartPoint& p : counts_.periodDone) {
        done->append(msecs(p.date), p.count);
        highest = std::max(highest, p.count);
    }
    for (const ChartPoint& p : counts_.periodNotDone) {
        notDone->append(msecs(p.date), p.count);
        highest = std::max(highest, p.count);
    }
    done->setColor(toQColor(options_.done.background));
    notDone->setColor(toQColor(options_.notDone.background));
    for (QLineSeries* s : {done, notDone}) {
        s->setPointsVisible(true);
        chart->addSeries(s);
    }
    auto* x = new QDateTimeAxis;
    x->setFormat(q("dd/MMM/yy"));
    x->setRange(QDateTime(dateOfSerial(range_.start), QTime(0, 0)),
                QDateTime(dateOfSerial(range_.end), QTime(0, 0)));
    // Integer weeks plus one extra tick, kept between 2 and 14. For example, a 30-day range gives
    // 30/7 + 1 = 5 weeks and 6 ticks, and any range of 84 days or more gives 14.
    const int weeks = (range_.end - range_.start) / 7 + 1;
    x->setTickCount(std::clamp(weeks + 1, 2, 14));
    x->setLabelsAngle(-45);
    chart->addAxis(x, Qt::AlignBottom);
    auto* y = frequencyAxis(highest);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* s : {done, notDone}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    updateSeriesVisibility();
}

// Horizontal bar categories are drawn from the bottom up, so the bars are added in reverse and the
// first entry of topCategories ends up at the top.
void TfrmChart::fillCategories() {
    QChart* chart = chrtCat->chart();
    clearChart(chart);
    const std::vector<CategoryBar> bars = topCategories(counts_.categories);
    auto* series = new QHorizontalBarSeries;
    auto* done = gradientSet(q("Done"), toQColor(options_.done.background), Qt::Horizontal);
    auto* notDone = gradientSet(q("Not done"), toQColor(options_.notDone.background), Qt::Horizontal);
    QStringList names;
    int highest = 0;
    // The first row of the table stands at the top.
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
        *done << it->done;
        *notDone << it->notDone;
        names << toQt(it->category);
        highest = std::max({highest, it->done, it->notDone});
    }
    // A set left out of the series has no owner and is deleted here. The axis top still counts its
    // values, so the scale does not jump when a box is toggled.
    if (cbCatDone->isChecked())
        series->append(done);
    else
        delete done;
    if (cbCatNotDone->isChecked())
        series->append(notDone);
    else
        delete notDone;
    chart->addSeries(series);
    auto* y = new QBarCategoryAxis;
    y->append(names);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    auto* x = frequencyAxis(highest);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
}

// Row 0 of categories_ holds the column headings and becomes the grid's header, so table row r
// goes to grid row r-1. Every column except the category name is right-aligned.
void TfrmChart::fillCategoryGrid() {
    gridCat->clear();
    gridCat->setColumnCount(CatCol::Count);
    gridCat->setRowCount(categories_.rowCount() - 1);
    gridCat->horizontalHeader()->setSectionResizeMode(CatCol::Category, QHeaderView::Stretch);
    for (int c = 0; c < CatCol::Count; ++c)
        gridCat->setHorizontalHeaderItem(c, new QTableWidgetItem(toQt(categories_.cell(c, 0))));
    for (int r = 1; r < categories_.rowCount(); ++r)
        for (int c = 0; c < CatCol::Count; ++c) {
            auto* item = new QTableWidgetItem(toQt(categories_.cell(c, r)));
            if (c != CatCol::Category)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridCat->setItem(r - 1, c, item);
        }
}

// Clicking the sorted column again flips the direction. A new column starts ascending for the
// category name and descending for the counts.
void TfrmChart::gridCatHeaderClick(int column) {
    sortDescending_ = column == sortColumn_ ? !sortDescending_ : column != CatCol::Category;
    sortColumn_ = column;
    sortCategoryTable(categories_, column, sortDescending_);
    fillCategoryGrid();
}

// The series are indexed in the order fillHour and fillDay add them: 0 is Done and 1 is Not done.
// A chart without exactly two series is left unchanged, and the scene is repainted either way.
void TfrmChart::updateSeriesVisibility() {
    const auto apply = [](ChartDepthView* view, bool done, bool notDone) {
        const QList<QAbstractSeries*> series = view->chart()->series();
        if (series.size() == 2) {
            series[0]->setVisible(done);
            series[1]->setVisible(notDone);
        }
        view->scene()->update();
    };
    apply(chrtHour, cbHourDone->isChecked(), cbHourNotDone->isChecked());
    apply(chrtDay, cbDayDone->isChecked(), cbDayNotDone->isChecked());
}

ChartDepthView* TfrmChart::visibleChart() const {
    switch (pcChart->currentIndex()) {
    case 0:
        return chrtWeek;
    case 1:
        return chrtHour;
    case 2:
        return chrtDay;
    case 3:
        return chrtCat;
    default:
        return nullptr;
    }
}

// The chart that was turning is first set back to its rest pose (turn 360, zoom 100), so switching
// tabs mid-turn leaves no chart skewed. A new turn starts at 270 with zoom 33.
void TfrmChart::startAnimation() {
    if (turning_)
        turning_->setTurn(360, 100);
    turning_ = nullptr;
    tmAnimate->stop();
    if (!cbAnimate->isChecked() || !visibleChart())
        return;
    turning_ = visibleChart();
    zoom_ = 33;
    turning_->setTurn(270, zoom_);
    tmAnimate->start();
}

void TfrmChart::tmAnimateTimer() {
    if (!turning_) {
        tmAnimate->stop();
        return;
    }
    // Each 80 ms tick adds 4 to the turn and 3 to the zoom. From 270, the 23rd tick would reach
    // 362, so the chart snaps to 360 and 100 after about 1.8 seconds, with the zoom at 99 just
    // before.
    const int next = turning_->turn() + 4;
    zoom_ += 3;
    if (next >= 360) {
        turning_->setTurn(360, 100);
        turning_ = nullptr;
        tmAnimate->stop();
        return;
    }
    turning_->setTurn(next, zoom_);
}

// Cancelling keeps the current range. On OK, the range and the shared date-range choice are both
// taken over, and the charts are recounted.
void TfrmChart::btDateRangeClick() {
    TfrmSelectDateRange dialog(range_, choice_, clock_, this);
    applyTitleShadow(*dialog.lblTitle, options_.shadows);
    if (dialogs().execModal(dialog) != QDialog::Accepted)
        return;
    range_ = dialog.range();
    choice_ = dialog.choice();
    redraw();
}

void TfrmChart::btHintsClick() {
    // adjustSize comes first so the size used for centring is current.
    pnlHints->adjustSize();
    pnlHints->move((width() - pnlHints->width()) / 2, (height() - pnlHints->height()) / 2);
    pnlHints->raise();
    pnlHints->show();
}

void TfrmChart::btSaveImageClick() {
    // The grab takes the whole current tab page, including its control row, so the category list
    // tab saves the grid. An empty name means the file dialog was cancelled.
    QWidget* page = pcChart->currentWidget();
    const QString name = dialogs().saveFileName(this, q("Save image"), q("chart.png"),
                                                q("PNG images (*.png);;All files (*.*)"));
    if (name.isEmpty())
        return;
    if (!page->grab().save(name, "PNG"))
        errorBox("Cannot Create " + fromQt(name));
}

void TfrmChart::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Keeps an open hints panel centred when the dialog is resized.
    if (pnlHints->isVisible())
        btHintsClick();
}

// Stopping the timer and saving here covers every way the dialog closes, Close and Escape alike.
void TfrmChart::done(int result) {
    tmAnimate->stop();
    settings_.write(keys::ChartStart, range_.start);
    settings_.write(keys::ChartEnd, range_.end);
    settings_.write(keys::Animate, cbAnimate->isChecked());
    QDialog::done(result);
}

} // namespace orvella
