// The main window's alarms: the minute check and the alarm panel, toggling a task's alarm,
// the daily alarms, the chimes, the pop-up summary over the calendars and the tray icon's day.

#include "app/TfrmMain.h"

#include "alarms/AlarmController.h"
#include "alarms/AlarmPanel.h"
#include "alarms/DayIcon.h"
#include "alarms/DesktopNotifier.h"
#include "alarms/PopupPanel.h"
#include "alarms/PopupSummary.h"
#include "alarms/TfrmDailyTimer.h"
#include "app/CalendarPanel.h"
#include "app/ProgramIcon.h"
#include "platform/Prompts.h"
#include "platform/QtDates.h"
#include "platform/QtText.h"
#include "platform/TableModel.h"
#include "platform/TimerPool.h"
#include "platform/TrayIcon.h"
#include "settings/SoundPlayer.h"
#include "settings/TfrmOptions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

namespace orvella {

namespace {

// Runs the main window's alarm side: buildAlarms creates the alarm and pop-up panels and the
// AlarmController, then starts three timers that drive the minute check, the chimes and the pop-up
// summary. Each minute the check passes the task store, the filter and daily_ to the controller,
// which answers through alarmRaised and alarmEnded to bring the window forward and then release
// it. Mouse moves over the calendars feed popupTracker_ through alarmsEventFilter; the pop-up
// timer then asks the tracker whether to fill, size and place pnlPop. buildAlarms needs the
// calendars, grids and toolbars built first, because it installs filters on them and adds actions
// to them.
constexpr int kMinuteCheckMs = 60 * 1000;
constexpr int kChimeCheckMs = 15 * 1000;
// Polling interval of the pop-up timer; popupTracker_.tick decides when a pop-up is actually due.
constexpr int kPopupTickMs = 120;

// The table of day cells inside a month calendar.
QTableView* dayTableOf(CalendarGrid* grid) {
    // Looks the table up by the object name Qt gives it inside QCalendarWidget; this returns null
    // if no such child exists, and every caller checks for that.
    return grid->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

// The day of the shown month under `pos` in a calendar's day table; invalid elsewhere (the
// headings, the days of the neighbouring months). The grid shows six weeks and always at
// least one day of the month before.
QDate dayAt(CalendarGrid* grid, QTableView* view, const QPoint& pos) {
    // The index counts the header row and column when they are shown, so each is subtracted to get
    // week and weekday positions; a header cell comes out negative and is rejected.
    const QModelIndex index = view->indexAt(pos);
    if (!index.isValid())
        return {};
    const int row =
        index.row() - (grid->horizontalHeaderFormat() != QCalendarWidget::NoHorizontalHeader ? 1 : 0);
    const int column =
        index.column() - (grid->verticalHeaderFormat() != QCalendarWidget::NoVerticalHeader ? 1 : 0);
    if (row < 0 || column < 0)
        return {};
    const QDate first(grid->yearShown(), grid->monthShown(), 1);
    // Day 1 on a Wednesday with Monday first gives (3 - 1 + 7) % 7 = 2, so cell (0, 2) is
    // addDays(0 + 2 - 2), the 1st. A month starting on the first weekday gets 0, which becomes 7
    // because a whole week of the previous month is shown.
    int before = (first.dayOfWeek() - static_cast<int>(grid->firstDayOfWeek()) + 7) % 7;
    if (before < 1)
        before += 7;
    const QDate date = first.addDays(row * 7 + column - before);
    // Cells that fall in the neighbouring months give an invalid date, and the pop-up treats that
    // as no day.
    return date.month() == first.month() ? date : QDate();
}

} // namespace

void TfrmMain::buildAlarms() {

    pnlAlarm = new AlarmPanel(centralWidget());
    pnlAlarm->hide();
    pnlPop = new PopupPanel(centralWidget());
    pnlPop->hide();
    notifier_ = new DesktopNotifier(this);
    // The controller keeps pnlAlarm, so the panel is created before it.
    alarms_ = std::make_unique<AlarmController>(
        *pnlAlarm, AlarmController::Environment{env_.clock, env_.formats, env_.settings, player_, *options_},
        notifier_);
    connect(alarms_.get(), &AlarmController::alarmRaised, this, &TfrmMain::alarmRaised);
    connect(alarms_.get(), &AlarmController::alarmEnded, this, &TfrmMain::alarmEnded);
    // Each refresh has its own try block, so a tray failure does not stop the labels from
    // updating, and neither exception escapes the signal.
    connect(alarms_.get(), &AlarmController::refreshTrayWanted, this, [this] {
        try {
            UpdateTrayIcon();
        } catch (...) {
        }
        try {
            UpdateLabels(pnlCalendars->current());
        } catch (...) {
        }
    });
    // Read once here; only an accepted Daily alarms dialog replaces it later.
    daily_ = ReadDailyAlarmSettings(env_.settings, env_.formats, env_.clock);

    // The minute check runs just after each minute begins and the chime check at each
    // quarter minute, by the program's clock, so a minute's alarms ring at its start.
    tmAlarm_ = timerPool_->addAligned(kMinuteCheckMs, env_.clock, true, [this] { Timer1Timer(); });
    timerPool_->setName(tmAlarm_, QStringLiteral("Timer1"));
    // Whether this timer runs is set by applyAlarmOptions at the end, after all three timers
    // exist.
    tmChime_ = timerPool_->addAligned(kChimeCheckMs, env_.clock, false, [this] { HourlyChime(); });
    timerPool_->setName(tmChime_, QStringLiteral("tmChime"));
    tmPopup_ = timerPool_->add(kPopupTickMs, true, [this] { tmPopupTimerTimer(); });
    timerPool_->setName(tmPopup_, QStringLiteral("tmPopupTimer"));

    // File "Daily alarms", its toolbar button and the tray menu's entries.
    const QIcon bell = style()->standardIcon(QStyle::SP_MediaVolume);
    Dailytimer1 = new QAction(QStringLiteral("&Daily alarms"), this);
    Dailytimer1->setObjectName(QStringLiteral("Dailytimer1"));
    Dailytimer1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
    connect(Dailytimer1, &QAction::triggered, this, &TfrmMain::Dailytimer1Click);
    if (QMenu* file = findChild<QMenu*>(QStringLiteral("File1")))
        file->insertAction(Hide1, Dailytimer1);
    tbDailyTimer =
        ToolBar1->addAction(bell, QStringLiteral("Daily alarms"), this, &TfrmMain::Dailytimer1Click);
    tbDailyTimer->setObjectName(QStringLiteral("tbDailyTimer"));
    tbDailyTimer->setToolTip(QStringLiteral("Daily alarms"));

    Dailyalarms1 = new QAction(QStringLiteral("Daily alarms"), popTray);
    Dailyalarms1->setObjectName(QStringLiteral("Dailyalarms1"));
    connect(Dailyalarms1, &QAction::triggered, this, &TfrmMain::Dailytimer1Click);
    Mutechimes1 = new QAction(QStringLiteral("Mute chimes?"), popTray);
    Mutechimes1->setObjectName(QStringLiteral("Mutechimes1"));
    Mutechimes1->setCheckable(true);
    // Only the flag changes; HourlyChime passes it to the schedule, so muting takes effect at the
    // next quarter-minute check.
    connect(Mutechimes1, &QAction::toggled, this, [this](bool muted) { chimesMuted_ = muted; });
    const QList<QAction*> tray = popTray->actions();
    const int at = static_cast<int>(tray.indexOf(Showcalendar1));
    // Daily alarms goes right after the entry that follows Show calendar, or before Exit if Show
    // calendar is missing or last. A separator is added only when that anchor isn't one already.
    QAction* afterCalendar = at >= 0 && at + 1 < tray.size() ? tray[at + 1] : ExitOrvella1;
    popTray->insertAction(afterCalendar, Dailyalarms1);
    if (!afterCalendar->isSeparator())
        popTray->insertSeparator(afterCalendar);
    popTray->insertAction(ExitOrvella1, Mutechimes1);
    popTray->insertSeparator(ExitOrvella1);

    // The day toolbar's alarm switch.
    ToolButton15 = tbDay->addAction(bell, QStringLiteral("Toggle alarm"), this, &TfrmMain::ToolButton15Click);
    ToolButton15->setObjectName(QStringLiteral("ToolButton15"));
    ToolButton15->setToolTip(QStringLiteral("Toggle alarm (yes/no)"));

    // The calendars' pop-up menu turns the pop-up summary on and off; its marks follow "qPopup".
    popCalendar = new QMenu(this);
    popCalendar->setObjectName(QStringLiteral("popCalendar"));
    memPopupEnable =
        popCalendar->addAction(QStringLiteral("Enable popup summary"), this, &TfrmMain::memPopupEnableClick);
    memPopupEnable->setObjectName(QStringLiteral("memPopupEnable"));
    memPopupDisable = popCalendar->addAction(QStringLiteral("Disable popup summary"), this,
                                             &TfrmMain::memPopupDisableClick);
    memPopupDisable->setObjectName(QStringLiteral("memPopupDisable"));
    auto* popupChoice = new QActionGroup(popCalendar);
    for (QAction* a : {memPopupEnable, memPopupDisable}) {
        a->setCheckable(true);
        popupChoice->addAction(a);
    }
    // The marks are set again each time the menu opens, so a change made in the options dialog
    // shows up here.
    connect(popCalendar, &QMenu::aboutToShow, this,
            [this] { (options_->popup ? memPopupEnable : memPopupDisable)->setChecked(true); });
    for (int i = 0; i < 4; ++i) {
        MonthCalendar* calendar = pnlCalendars->calendar(i);
        calendar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(calendar, &QWidget::customContextMenuRequested, this,
                [this, calendar](const QPoint& pos) { popCalendar->popup(calendar->mapToGlobal(pos)); });
    }

    // The pop-up summary follows the pointer over the calendars and hides over the rest.
    for (int i = 0; i < 4; ++i)
        if (QTableView* days = dayTableOf(pnlCalendars->calendar(i)->grid())) {
            // Without mouse tracking the viewport only gets moves while a button is held, and the
            // pop-up would never follow the pointer.
            days->viewport()->setMouseTracking(true);
            days->viewport()->installEventFilter(this);
        }
    // These widgets are watched only so that moving onto them hides the pop-up; a null entry is
    // skipped.
    for (QWidget* w : std::initializer_list<QWidget*>{
             gridDay->viewport(), gridNonday->viewport(), gridDay->horizontalHeader()->viewport(),
             gridNonday->horizontalHeader()->viewport(), lblDate, EsLabel1, memWhat->viewport(), ToolBar1,
             tbDay, tbTodo}) {
        if (!w)
            continue;
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    applyAlarmOptions();
}

// --- the minute check and the alarm panel --------------------------------------------------

void TfrmMain::Timer1Timer() {
    // Null until buildAlarms has run.
    if (!alarms_)
        return;
    alarms_->Timer1Timer(book().store(), taskFilter(), daily_);
    // The window's flag mirrors the controller's state after each check.
    alarmShowing = alarms_->state().alarmShowing;
}

void TfrmMain::alarmRaised() {
    alarmShowing = true;
    if (TrayIcon_->programHidden() || !isVisible())
        Showcalendar1Click();
    setShownOnlyTriggers(true);
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    // Changing a window flag hides the window in Qt, so show() is called again.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    // The alarm panel takes the space, and tmPopupTimerTimer shows nothing while an alarm is up.
    if (pnlPop)
        pnlPop->hide();
    // The window grows to fit the alarm panel but never shrinks here.
    const int needed = pnlAlarm->requiredClientHeight(centralWidget()->y(), statusBar()->height());
    if (height() < needed)
        resize(width(), needed);
}

void TfrmMain::alarmEnded() {
    alarmShowing = false;
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    // Called again because removing the flag hid the window.
    show();
}

void TfrmMain::TurnOffAlarmSignals() {
    if (alarms_)
        alarms_->shutDown();
    alarmShowing = true; // nothing raises an alarm from now on
}

// --- a task's alarm ------------------------------------------------------------------------

void TfrmMain::ToolButton15Click() {
    const int row = currentRow(gridDay);
    // Rows below 1 or past the day's row count are ignored.
    if (row < 1 || row >= book().day().rowCount())
        return;
    Task task = book().dayTask(row);
    // A task without a time cannot carry an alarm, so the button does nothing for it.
    if (task.time.empty())
        return;
    task.alarm = task.hasAlarm() ? "No" : "Yes";
    showChange(filteredBook().updateDayTask(row, task));
}

// --- daily alarms and chimes ---------------------------------------------------------------

void TfrmMain::Dailytimer1Click() {
    TfrmDailyTimer d(daily_,
                     TfrmDailyTimer::Environment{env_.formats, env_.clock, env_.settings, player_,
                                                 options_->shadows, options_->systemSound},
                     this);
    d.FormShow();
    // On cancel daily_ keeps its previous records.
    if (dialogs().execModal(d) == QDialog::Accepted)
        daily_ = d.records(); // the dialog has saved them
}

void TfrmMain::HourlyChime() {
    // The schedule returns the sounds due now, and each one is played as an hour or a half-hour
    // chime.
    for (const ChimeSound c : chimes_.HourlyChime(false, false, env_.clock.now(),
                                                  {options_->hourChime, options_->halfChime, chimesMuted_}))
        player_.playChime(c == ChimeSound::Hour);
}

void TfrmMain::applyAlarmOptions() {
    // The chime timer runs only when an hour or half chime is wanted, according to triggerWanted.
    timerPool_->setEnabled(
        tmChime_, ChimeSchedule::triggerWanted({options_->hourChime, options_->halfChime, chimesMuted_}));
    UpdateTrayIcon();
}

// --- the pop-up summary on and off --------------------------------------------------------

void TfrmMain::memPopupEnableClick() {
    // The options checkbox is set before SaveSettings, so the saved settings include the new
    // choice.
    if (auto* box = frmOptions_->findChild<QCheckBox*>(QStringLiteral("cbPopup")))
        box->setChecked(true);
    memPopupEnable->setChecked(true);
    frmOptions_->SaveSettings();
    timerPool_->setEnabled(tmPopup_, true);
}

void TfrmMain::memPopupDisableClick() {
    if (auto* box = frmOptions_->findChild<QCheckBox*>(QStringLiteral("cbPopup")))
        box->setChecked(false);
    timerPool_->setEnabled(tmPopup_, false);
    memPopupDisable->setChecked(true);
    frmOptions_->SaveSettings();
    // The panel hides at once rather than waiting for the next tick.
    pnlPop->hide();
}

// --- the tray icon -------------------------------------------------------------------------

void TfrmMain::UpdateTrayIcon() {
    const int today = env_.clock.today();
    TrayIcon_->setHint(toQt(trayHint(today, env_.formats)));
    const std::string name = trayIconName(today, options_->iconDay);
    // An empty name, or a day icon that fails to load, falls back to the program icon. The same
    // icon is used for the tray, the window and the application.
    QIcon icon = name.empty() ? QIcon() : DayIcon::named(toQt(name));
    if (icon.isNull())
        icon = programIcon();
    TrayIcon_->setIcon(icon);
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
}

// --- the pop-up summary --------------------------------------------------------------------

bool TfrmMain::alarmsEventFilter(QObject* watched, QEvent* event) {
    // Returns false in every case, so the watched widgets still get their events.
    if (!pnlPop || event->type() != QEvent::MouseMove)
        return false;
    const auto* move = static_cast<QMouseEvent*>(event);
    for (int i = 0; i < 4; ++i) {
        CalendarGrid* grid = pnlCalendars->calendar(i)->grid();
        QTableView* days = dayTableOf(grid);
        if (!days || watched != days->viewport())
            continue;
        const QPoint pos = move->position().toPoint();
        const QDate date = dayAt(grid, days, pos);
        // 0 stands for no day, such as a header or a neighbouring month's date.
        const int cell = date.isValid() ? serialOf(date) : 0;
        if (popupTracker_.mouseMove(i, pos.x(), pos.y(), cell, pnlPop->isVisible()).hide)
            pnlPop->hide();
        return false;
    }
    // A move over any other watched widget hides the pop-up.
    pnlPop->hide();
    return false;
}

void TfrmMain::tmPopupTimerTimer() {
    // No pop-up appears while an alarm is showing.
    if (!pnlPop || (alarms_ && alarms_->state().alarmShowing))
        return;
    // Nothing happens unless the tracker reports a due pop-up for a real day.
    if (!popupTracker_.tick(options_->popup) || popupTracker_.cell() <= 0)
        return;
    const int date = popupTracker_.cell();
    // A holiday is named first, and the list takes the holiday colours.
    const std::string holiday = dayHolidayName(date);
    const std::vector<std::string> lines = popupLines(book().store(), date, taskFilter(), holiday);
    const std::optional<ColourPair> colours =
        holiday.empty() ? std::nullopt : std::optional<ColourPair>(options_->holiday);
    // When fill returns false, the panel is hidden instead of being shown.
    if (!pnlPop->fill(popupHeading(date, env_.clock, env_.formats), lines, colours)) {
        pnlPop->hide();
        return;
    }
    QWidget* client = centralWidget();
    // As tall as its lines and as wide as the longest, so every line shows whole.
    pnlPop->adjustSize();
    QSize wanted = pnlPop->size();
    if (auto* list = pnlPop->findChild<QListWidget*>(QStringLiteral("lbPopup")); list && list->count() > 0) {
        // Frames above and below plus 4 pixels, then each row's height. With a 1-pixel frame and
        // three 18-pixel rows this gives 2 + 4 + 54 = 60.
        int listHeight = 2 * list->frameWidth() + 4;
        for (int i = 0; i < list->count(); ++i)
            listHeight += list->sizeHintForRow(i);
        const int listWidth = list->sizeHintForColumn(0) + 2 * list->frameWidth() + 8;
        const QMargins margins = pnlPop->layout()->contentsMargins();
        const int around = margins.left() + margins.right() + 2 * pnlPop->frameWidth();
        wanted = QSize(std::max(wanted.width(), around + listWidth),
                       pnlPop->sizeHint().height() - list->sizeHint().height() + listHeight);
    }
    // Never larger than the client area.
    const QSize size = wanted.boundedTo(client->size());
    pnlPop->resize(size);
    // The panel sits 12 pixels right of and 16 below the pointer, then is clamped inside the
    // client. With a client 800 wide and a panel 300 wide, a pointer at x 700 gives 712, clamped
    // to 500. max(0, …) keeps the range valid when the panel fills the client.
    QPoint at = client->mapFromGlobal(QCursor::pos()) + QPoint(12, 16);
    at.setX(std::clamp(at.x(), 0, std::max(0, client->width() - size.width())));
    at.setY(std::clamp(at.y(), 0, std::max(0, client->height() - size.height())));
    pnlPop->move(at);
    pnlPop->show();
    pnlPop->raise();
}

} // namespace orvella
