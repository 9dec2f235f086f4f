// The main window's navigation: the Navigate menu and the navigation toolbar below the
// calendars, the jumps between highlighted dates, month and year steps, the find dialog and
// the window-wide keys.
#include "app/CalendarPanel.h"
#include "app/Navigation.h"
#include "app/TfrmFind.h"
#include "app/TfrmMain.h"
#include "data/DateFormat.h"
#include "data/Prompter.h"
#include "platform/QtDates.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

namespace orvella {

namespace {

QAction* navigationAction(QMenu* menu, const char* caption, const char* name, QKeySequence keys) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
}

} // namespace

// Builds the Find command, the Navigate menu and the navigation toolbar. The menu actions must
// exist before the toolbar buttons, because each button copies its command's text and forwards its
// click to that command.
void TfrmMain::buildNavigation() {
    // File ▸ Find and its toolbar button.
    Search1 = new QAction(QStringLiteral("&Find"), this);
    Search1->setObjectName(QStringLiteral("Search1"));
    Search1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Search1->setShortcutContext(Qt::WindowShortcut);
    connect(Search1, &QAction::triggered, this, &TfrmMain::Search1Click);
    // Find goes to the top of the File menu, and value(0) gives null on an empty menu, so
    // insertAction then appends. Without a File1 menu the action belongs to no widget, so Ctrl+F
    // stays inactive and only the toolbar button reaches Search1Click.
    if (QMenu* file = findChild<QMenu*>(QStringLiteral("File1")))
        file->insertAction(file->actions().value(0), Search1);
    tbSearch = ToolBar1->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                   QStringLiteral("Find"), this, &TfrmMain::Search1Click);
    tbSearch->setObjectName(QStringLiteral("tbSearch"));
    tbSearch->setToolTip(QStringLiteral("Find text in date oriented task"));

    // The Navigate menu follows the Edit menu.
    auto* navigate = new QMenu(QStringLiteral("&Navigate"), this);
    navigate->setObjectName(QStringLiteral("Navigate1"));
    QAction* before = nullptr;
    // This finds the menu bar entry just after Edit. If Edit is missing or last, before stays null
    // and insertMenu appends Navigate at the end of the bar.
    if (auto* edit = findChild<QMenu*>(QStringLiteral("Edit1"))) {
        const QList<QAction*> bar = menuBar()->actions();
        const qsizetype at = bar.indexOf(edit->menuAction());
        before = at >= 0 && at + 1 < bar.size() ? bar.at(at + 1) : nullptr;
    }
    menuBar()->insertMenu(before, navigate);
    NextTask1 =
        navigationAction(navigate, "Next Highlighted Task", "NextTask1", QKeySequence(Qt::CTRL | Qt::Key_N));
    PriorTask1 = navigationAction(navigate, "Prior Highlighted Task", "PriorTask1",
                                  QKeySequence(Qt::CTRL | Qt::Key_P));
    navigate->addSeparator();
    NextMonth1 = navigationAction(navigate, "Next Month", "NextMonth1", QKeySequence(Qt::Key_PageDown));
    PriorMonth1 = navigationAction(navigate, "Prior Month", "PriorMonth1", QKeySequence(Qt::Key_PageUp));
    navigate->addSeparator();
    NextYear1 =
        navigationAction(navigate, "Next Year", "NextYear1", QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    PriorYear1 =
        navigationAction(navigate, "Prior Year", "PriorYear1", QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    navigate->addSeparator();
    Today1 = navigationAction(navigate, "Today", "Today1", QKeySequence(Qt::CTRL | Qt::Key_Home));
    connect(NextTask1, &QAction::triggered, this, &TfrmMain::NextTask1Click);
    connect(PriorTask1, &QAction::triggered, this, &TfrmMain::PriorTask1Click);
    connect(NextMonth1, &QAction::triggered, this, &TfrmMain::NextMonth1Click);
    connect(PriorMonth1, &QAction::triggered, this, &TfrmMain::PriorMonth1Click);
    connect(NextYear1, &QAction::triggered, this, &TfrmMain::NextYear1Click);
    connect(PriorYear1, &QAction::triggered, this, &TfrmMain::PriorYear1Click);
    connect(Today1, &QAction::triggered, this, &TfrmMain::Today1Click);

    // The navigation toolbar below the calendars: back on the left, on to the right.
    tbNavigate = new QToolBar(pnlCalendars);
    tbNavigate->setObjectName(QStringLiteral("tbNavigate"));
    tbNavigate->setIconSize(QSize(16, 16));
    QStyle* s = style();
    auto button = [this, s](QStyle::StandardPixmap icon, QAction* command, const char* name,
                            const char* hint) {
        // The button has no shortcut of its own and only triggers the menu action. Each key
        // therefore belongs to one action, and the handler is connected once, to the menu action.
        QAction* a = tbNavigate->addAction(s->standardIcon(icon), command->text());
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(QString::fromLatin1(hint));
        connect(a, &QAction::triggered, command, &QAction::trigger);
        return a;
    };
    button(QStyle::SP_MediaSkipBackward, PriorYear1, "tbPriorYear", "Prior year - Ctrl-PgUp");
    button(QStyle::SP_MediaSeekBackward, PriorMonth1, "tbPriorMonth", "Prior month - PgUp");
    button(QStyle::SP_ArrowLeft, PriorTask1, "tbPriorTask", "Prior highlighted date - Ctrl-P");
    button(QStyle::SP_DialogResetButton, Today1, "tbToday", "Today - Ctrl-Home");
    button(QStyle::SP_ArrowRight, NextTask1, "tbNextTask", "Next highlighted date - Ctrl-N");
    button(QStyle::SP_MediaSeekForward, NextMonth1, "tbNextMonth", "Next month - PgDn");
    button(QStyle::SP_MediaSkipForward, NextYear1, "tbNextYear", "Next year - Ctrl-PgDn");
    pnlCalendars->setNavigationBar(tbNavigate);

    // The main window sees every key before its controls.
    qApp->installEventFilter(this);
}

// --- highlighted dates, months and years ------------------------------------------------------

namespace {
// The done and not-done colours decide which dates count as highlighted for the jumps. Without
// options an empty Highlights is passed.
Highlights highlightsOf(const OptionValues* options) {
    return options ? Highlights{options->doneColor, options->notDoneColor} : Highlights{};
}
} // namespace

// The free function must be named with its namespace, because inside the member an unqualified
// goForward would find this member first. goBack below works the same way.
int TfrmMain::goForward(int date) const {
    return orvella::goForward(book().store(), date, highlightsOf(options_), taskFilter());
}

int TfrmMain::goBack(int date) const {
    return orvella::goBack(book().store(), date, highlightsOf(options_), taskFilter());
}

// Sets the current calendar's date; its date change shows the day.
void TfrmMain::setCurrentDate(int date) {
    // A negative index means no calendar is current, and the call then does nothing. The day
    // itself is shown by the calendar's date change, not here.
    const int current = pnlCalendars->current();
    if (current < 0)
        return;
    pnlCalendars->select(current, dateOfSerial(date));
}

int TfrmMain::currentDate() const {
    // The date is read from the calendar panel, with selectedDate_ as the fallback when the panel
    // has no valid selection.
    const QDate date = pnlCalendars->selectedDate();
    return date.isValid() ? serialOf(date) : selectedDate_;
}

void TfrmMain::NextTask1Click() {
    setCurrentDate(goForward(currentDate()));
}

void TfrmMain::PriorTask1Click() {
    setCurrentDate(goBack(currentDate()));
}

void TfrmMain::NextMonth1Click() {
    setCurrentDate(addMonths(currentDate(), 1));
}

void TfrmMain::PriorMonth1Click() {
    setCurrentDate(addMonths(currentDate(), -1));
}

void TfrmMain::NextYear1Click() {
    setCurrentDate(addYears(currentDate(), 1));
}

void TfrmMain::PriorYear1Click() {
    setCurrentDate(addYears(currentDate(), -1));
}

// --- find ----------------------------------------------------------------------------------

void TfrmMain::Search1Click() {
    // The dialog is made once and kept. Its three signals are connected only at creation, so
    // opening it again never doubles the handlers. show, raise and activateWindow bring an
    // existing non-modal dialog to the front.
    find_.Search1Click();
    if (!FindDialog1) {
        FindDialog1 = new TfrmFind(this);
        connect(FindDialog1, &TfrmFind::find, this, &TfrmMain::FindDialog1Find);
        connect(FindDialog1, &TfrmFind::shown, this, &TfrmMain::FindDialog1Show);
        connect(FindDialog1, &TfrmFind::closed, this, &TfrmMain::FindDialog1Close);
    }
    FindDialog1->show();
    FindDialog1->raise();
    FindDialog1->activateWindow();
}

void TfrmMain::FindDialog1Show() {
    // Beside the calendars, below the calendars and the day view.
    const QRect frame = frameGeometry();
    // As an example, a window frame at (100, 50) with calendars 300 wide and a task panel 400 high
    // puts the dialog at (400, 450). Clearing the target makes the next search start afresh.
    FindDialog1->move(frame.left() + pnlCalendars->width(), frame.top() + pnlTasks->height());
    find_.clearTarget();
}

void TfrmMain::FindDialog1Close() {
    find_.clearTarget();
}

// The find step returns a store row, or a message that is shown on failure. The direction is kept
// for selectFindTarget. The row's key is parsed to get its date.
void TfrmMain::FindDialog1Find() {
    const FindRequest request = FindDialog1->request();
    const FindStep step = find_.FindDialog1Find(book().store(), taskFilter(), request);
    if (!step.found()) {
        errorBox(step.message);
        return;
    }
    findDirection_ = request.direction;
    const int date = static_cast<int>(parseStoreKey(book().store().cell(StoreCol::Key, step.row)).date);
    // When the found task is on the day already shown, no date change will happen, so the task is
    // selected here. Otherwise moving to the date shows that day.
    if (date == currentDate()) {
        gridDay->setFocus();
        selectFindTarget();
    }
    if (date != currentDate())
        setCurrentDate(date);
}

// The day shown holds the task found last: select it.
void TfrmMain::selectFindTarget() {
    const int target = find_.target();
    // The target is a store row; zero and rows past the end are ignored.
    if (target <= 0 || target >= book().store().rowCount())
        return;
    const int row = findDayRow(book().day(), book().store(), target, findDirection_);
    // Day table rows count from 1 into the grid, so table row 3 is grid row 2; a result of 0
    // selects nothing.
    if (row > 0)
        gridDay->selectRow(row - 1);
}

// --- keys ------------------------------------------------------------------------------------

void TfrmMain::hidePopupSummary() {
    if (auto* popup = findChild<QWidget*>(QStringLiteral("pnlPop")))
        popup->hide();
}

// This acts only on key events for widgets of this window, and only on the focus widget, or on the
// window itself when nothing has focus. A true result consumes the key.
bool TfrmMain::windowKey(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // A key reaches its focus widget first and then its parents: act on it once.
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    if (!widget || widget->window() != this || (focus ? widget != focus : widget != this))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    return event->type() == QEvent::KeyPress ? FormKeyDown(key) : FormKeyUp(key);
}

bool TfrmMain::FormKeyDown(QKeyEvent* event) {
    hidePopupSummary();
    // rows excludes the day table's first row. row is the 1-based current grid row, or 0 when
    // there is none.
    const int rows = book().day().rowCount() - 1;
    const int row = gridDay->currentIndex().isValid() ? gridDay->currentIndex().row() + 1 : 0;
    const bool inDayGrid = gridDay->hasFocus() && event->modifiers() == Qt::NoModifier;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Left and Right move one day whatever the modifiers, except in memWhat, which keeps them
        // for its caret.
        if (memWhat->hasFocus())
            return false;
        setCurrentDate(currentDate() + (event->key() == Qt::Key_Left ? -1 : 1));
        return true;
    case Qt::Key_Up:
        // Up moves back a week only in the day grid, with no modifiers, on its first row or when
        // the grid has at most one row. With rows=5 and row=1 it moves a week; with row=3 the grid
        // moves its own selection. Down works the same way on the last row.
        if (!inDayGrid || !(rows <= 1 || row <= 1))
            return false;
        setCurrentDate(currentDate() - 7);
        return true;
    case Qt::Key_Down:
        if (!inDayGrid || !(rows <= 1 || row >= rows))
            return false;
        setCurrentDate(currentDate() + 7);
        return true;
    default:
        return FormKeyPress(event);
    }
}

// Only Escape is consumed; every other key goes on to its widget.
bool TfrmMain::FormKeyPress(QKeyEvent* event) {
    // Esc does nothing in the main window.
    return event->key() == Qt::Key_Escape;
}

bool TfrmMain::FormKeyUp(QKeyEvent* event) {
    // Auto-repeated releases are ignored, so a held Insert adds only one task.
    if (event->isAutoRepeat())
        return false;
    // Insert with no modifiers adds a task to whichever grid has focus, day or to-do. It acts on
    // release, and the release still reaches the widget because false is returned.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        if (gridDay->hasFocus())
            btAddClick(true);
        else if (gridNonday->hasFocus())
            btAddClick(false);
    }
    // Every key release refreshes the status bar with today's date.
    statusBar()->showMessage(QStringLiteral("Today is ") +
                             toQt(formatDateTime("dddddd", env_.clock.today(), env_.formats)));
    return false;
}

} // namespace orvella
