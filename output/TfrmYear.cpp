/*
 * Shows a whole year as twelve month calendars with a movable selected day, backed by view_ and by
 * a YearViewHost. The host supplies day colours, month backgrounds, the font, the filter state and
 * the status text. Every navigation path (buttons, clicks and keys) changes view_ first and then
 * calls selectDate, which retitles the window and pushes the state into all twelve calendars. Key
 * presses reach FormKeyDown through an event filter on every calendar, its children and the
 * buttons. The window's size and place are read from the settings at creation and written back on
 * every close.
 */
#include "output/TfrmYear.h"

#include "organise/FilterIcons.h"
#include "output/YearViewHost.h"
#include "platform/MonthCalendar.h"
#include "platform/NamedWidget.h"
#include "platform/QtDates.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orvella {

namespace {

// Converts a UTF-8 literal to QString for captions and names.
QString q(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TfrmYear::TfrmYear(YearViewHost& host, Settings& settings, const Clock& clock, int date, QWidget* parent)
    : QDialog(parent), host_(host), settings_(settings), clock_(clock), view_(date) {
    setObjectName(q("frmYear"));
    setSizeGripEnabled(true);
    // A wait cursor covers building and first filling the twelve calendars; it is restored at the
    // end of the constructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    pnlCalendars = named<QWidget>("pnlCalendars", this);
    for (int m = 1; m <= 12; ++m) {
        auto* cal = new MonthCalendar(pnlCalendars);
        cal->setObjectName(QStringLiteral("cal%1").arg(m));
        cal->grid()->setFirstDayOfWeek(host_.yearWeekStartsSunday() ? Qt::Sunday : Qt::Monday);
        // The cell painter asks the host how to draw each day of its own month; days from
        // neighbouring months fall back to the default look. A day is highlighted only in the
        // current month, and only on that month's selected day.
        cal->grid()->setDrawCell(
            [this, m](const QDate& d, const QRect&, bool, bool inMonth) -> std::optional<CellPaint> {
                if (!inMonth)
                    return std::nullopt;
                const bool highlighted = m == view_.currentMonth() && d.day() == view_.selectedDay(m);
                return host_.yearDayPaint(serialOf(d), highlighted);
            });
        // clicked only moves the selection, while activated also accepts the dialog. Both go
        // through dayClicked with the month this calendar shows.
        connect(cal->grid(), &QCalendarWidget::clicked, this,
                [this, m](QDate d) { dayClicked(m, d, false); });
        connect(cal->grid(), &QCalendarWidget::activated, this,
                [this, m](QDate d) { dayClicked(m, d, true); });
        // The filter goes on the calendar and on every child, so arrow keys reach FormKeyDown
        // before the inner grid handles them itself.
        cal->installEventFilter(this);
        for (QWidget* child : cal->findChildren<QWidget*>())
            child->installEventFilter(this);
        calendars_[static_cast<std::size_t>(m - 1)] = cal;
    }

    pnlButtons = named<QWidget>("pnlButtons", this);
    btPrior = named<QPushButton>("btPrior", q("&Prior"), pnlButtons);
    btNext = named<QPushButton>("btNext", q("&Next"), pnlButtons);
    btToday = named<QPushButton>("btToday", q("&Today"), pnlButtons);
    btFilter = named<QPushButton>("btFilter", q("&Filter"), pnlButtons);
    btPrior->setToolTip(q("Prior year"));
    btNext->setToolTip(q("Next year"));
    btToday->setToolTip(q("Ctrl-Home - go to today"));
    btFilter->setToolTip(q("Filter"));
    for (QPushButton* b : {btPrior, btNext, btToday, btFilter}) {
        // These buttons are not auto-default, so a focused button does not take the Enter key.
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    auto* buttons = new QHBoxLayout(pnlButtons);
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addWidget(btPrior);
    buttons->addWidget(btNext);
    buttons->addWidget(btToday);
    buttons->addStretch(1);
    buttons->addWidget(btFilter);
    StatusBar1 = named<QLabel>("StatusBar1", q(kYearStatusText), this);
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    StatusBar1->setContentsMargins(4, 1, 4, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pnlCalendars, 1);
    column->addWidget(pnlButtons);
    column->addWidget(StatusBar1);

    connect(btPrior, &QPushButton::clicked, this, &TfrmYear::btPriorClick);
    connect(btNext, &QPushButton::clicked, this, &TfrmYear::btNextClick);
    connect(btToday, &QPushButton::clicked, this, &TfrmYear::btTodayClick);
    connect(btFilter, &QPushButton::clicked, this, &TfrmYear::btFilterClick);

    // A kept size is the user's; a new user gets one that shows the months unclipped.
    const bool sizeKept =
        settings_.backend().value(keys::YearWidth.section(), keys::YearWidth.name()).has_value() ||
        settings_.backend().value(keys::YearHeight.section(), keys::YearHeight.name()).has_value();
    // Either key being present counts as a kept size. Both are then read, so a missing one takes
    // whatever settings_.read returns for it.
    if (sizeKept)
        resize(settings_.read(keys::YearWidth), settings_.read(keys::YearHeight));
    else
        resize(fittedSize());
    // The place is always restored from the settings, whether a size was kept or not; fittedSize
    // bounds a new size against this same place.
    move(settings_.read(keys::YearLeft), settings_.read(keys::YearTop));
    showFilterPicture();
    selectDate();
    // selectDate has just set the status text from the host; this replaces it, so the window opens
    // showing kYearStatusText.
    StatusBar1->setText(q(kYearStatusText));
    QApplication::restoreOverrideCursor();
}

// Each month shows its own selected day from view_, and only the current month is raised. A month
// without a host background uses the dialog's button colour. repaintCells reruns the cell painter,
// since the highlight and the day colours follow view_.
void TfrmYear::selectDate() {
    setWindowTitle(QString::fromStdString(yearCaption(view_.year())));
    for (int m = 1; m <= 12; ++m) {
        MonthCalendar* cal = calendar(m);
        cal->setDate(QDate(view_.year(), m, view_.selectedDay(m)));
        cal->setRaised(m == view_.currentMonth());
        QPalette pal = cal->palette();
        const auto background = host_.yearMonthBackground(view_.year(), m);
        pal.setColor(QPalette::Window, background ? *background : palette().color(QPalette::Button));
        cal->setAutoFillBackground(true);
        cal->setPalette(pal);
        cal->grid()->repaintCells();
    }
    StatusBar1->setText(host_.yearSelectDate(view_.selectedDate()));
}

void TfrmYear::showFilterPicture() {
    btFilter->setIcon(host_.yearFilterActive() ? filtersOnIcon() : filtersOffIcon());
}

// A calendar can show and report days of neighbouring months. Such clicks are ignored, so only
// days of this calendar's own month in the shown year change the selection.
void TfrmYear::dayClicked(int month, const QDate& date, bool close) {
    if (date.year() != view_.year() || date.month() != month)
        return;
    view_.select(month, date.day());
    selectDate();
    if (close)
        accept();
}

void TfrmYear::btPriorClick() {
    view_.moveYears(-1);
    selectDate();
}

void TfrmYear::btNextClick() {
    view_.moveYears(1);
    selectDate();
}

void TfrmYear::btTodayClick() {
    view_.goToday(clock_.today());
    selectDate();
}

// The host shows its filter; the icon and every month's cells are then refreshed, since
// yearFilterActive and yearDayPaint may answer differently afterwards.
void TfrmYear::btFilterClick() {
    host_.yearShowFilter();
    showFilterPicture();
    for (MonthCalendar* cal : calendars_)
        cal->grid()->repaintCells();
}

// Returns true when the key was handled. Arrows and page keys move the selection through view_,
// Ctrl+Home goes to today, and Escape closes with reject. Home without Ctrl and every other key
// return false and pass on.
bool TfrmYear::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    YearKey k = YearKey::Other;
    switch (key) {
    case Qt::Key_Left:
        k = YearKey::Left;
        break;
    case Qt::Key_Right:
        k = YearKey::Right;
        break;
    case Qt::Key_Up:
        k = YearKey::Up;
        break;
    case Qt::Key_Down:
        k = YearKey::Down;
        break;
    case Qt::Key_PageUp:
        k = YearKey::PageUp;
        break;
    case Qt::Key_PageDown:
        k = YearKey::PageDown;
        break;
    case Qt::Key_Home:
        if (modifiers & Qt::ControlModifier)
            k = YearKey::CtrlHome;
        break;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        break;
    }
    if (k == YearKey::Other)
        return false;
    view_.key(k, clock_.today());
    selectDate();
    return true;
}

// Because the filter sits on the calendars, their children and the buttons, a key that FormKeyDown
// handles never reaches the focused widget.
bool TfrmYear::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Every resize recomputes the month grid and the day font from the space pnlCalendars now has.
void TfrmYear::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutCalendars();
}

// yearCalendarLayout turns the panel's size into a cell size, the visibility of the month labels
// and day names, and a font size. A fontPoints of zero or less keeps the host font's size.
// yearCalendarPosition gives each month's corner from its index, 0 to 11.
void TfrmYear::layoutCalendars() {
    const YearCalendarLayout l = yearCalendarLayout(pnlCalendars->width(), pnlCalendars->height(), 0);
    QFont font = host_.yearCalendarFont();
    if (l.fontPoints > 0)
        font.setPointSize(l.fontPoints);
    for (int i = 0; i < 12; ++i) {
        int x = 0, y = 0;
        yearCalendarPosition(l, i, x, y);
        MonthCalendar* cal = calendars_[static_cast<std::size_t>(i)];
        cal->setGeometry(x, y, l.width, l.height);
        cal->setMonthLabelVisible(l.monthLabels);
        cal->setWeekDayHeaderVisible(l.dayNames);
        cal->setDayFont(font);
    }
}

QSize TfrmYear::fittedSize() {
    // A month as it shows when there is room for everything.
    MonthCalendar* probe = calendars_[0];
    // The probe shows every part, so its size hint is the largest a month needs.
    probe->setMonthLabelVisible(true);
    probe->setWeekDayHeaderVisible(true);
    probe->setDayFont(host_.yearCalendarFont());
    // Room to read each day: two digits with space around them, a row and a half high, for
    // the title, the day names and six weeks.
    const QFontMetrics fm(probe->grid()->font());
    const int cellWidth = fm.horizontalAdvance(QStringLiteral("00")) + 3 * fm.averageCharWidth();
    const int cellHeight = fm.height() * 3 / 2 + 4;
    const QSize month = probe->sizeHint().expandedTo(QSize(7 * cellWidth + 8, 8 * cellHeight + 8));
    const int bars = pnlButtons->sizeHint().height() + StatusBar1->sizeHint().height();
    // Four months across and three down. With 7-pixel digits, an 8-pixel average width and a
    // 16-pixel line, a cell is 14 + 24 = 38 wide by 24 + 4 = 28 high, so a month is at least 274
    // by 232. The grid then wants 4 × 273 + 1 = 1093 wide and 3 × 233 = 699 high, plus the button
    // and status bars.
    QSize wanted(4 * (month.width() - 1) + 1, 3 * (month.height() + 1) + bars);
    // The window opens at its kept place; leave room for its frame and title bar.
    constexpr int kFrame = 48;
    // Without a parent the primary screen is used; with no screen at all the size is left
    // unbounded.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect free = screen->availableGeometry();
        wanted = wanted.boundedTo(QSize(free.width() - settings_.read(keys::YearLeft) - kFrame,
                                        free.height() - settings_.read(keys::YearTop) - kFrame));
    }
    // The result is finally raised to at least the width and height that settings_.read returns,
    // so those act as a floor even above the screen bound.
    return wanted.expandedTo(QSize(settings_.read(keys::YearWidth), settings_.read(keys::YearHeight)));
}

// Size and place are written on every close, accepted or not, before the base done ends the
// dialog.
void TfrmYear::done(int result) {
    settings_.write(keys::YearWidth, width());
    settings_.write(keys::YearHeight, height());
    settings_.write(keys::YearLeft, x());
    settings_.write(keys::YearTop, y());
    QDialog::done(result);
}

} // namespace orvella
