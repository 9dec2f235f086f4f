// The main window's Resize menu: maximising the day or the to-do tasks, memorising and
// restoring the layout, and the sizing bars that never fold the calendars and the day view
// away for good.
#include "app/CalendarPanel.h"
#include "app/SizingBarHotSpot.h"
#include "app/TfrmMain.h"
#include "app/WindowLayout.h"
#include "platform/TimerPool.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTableView>

namespace orvella {

namespace {
// What a sizing bar dragged to the edge leaves of the calendars and the day view: enough to
// take hold of the bar again.
constexpr int kLeftOver = 24;
// The steps of a sizing bar's flash.
constexpr int kFlashSteps = 15;
} // namespace

void TfrmMain::buildResizeMenu() {
    auto* resize = new QMenu(QStringLiteral("&Resize"), this);
    resize->setObjectName(QStringLiteral("Resize1"));
    menuBar()->addMenu(resize);
    auto item = [this, resize](const char* caption, const char* name, QKeySequence keys, auto handler) {
        QAction* a = resize->addAction(QString::fromLatin1(caption), this, handler);
        a->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty()) {
            a->setShortcut(keys);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        return a;
    };
    item("4-month Calendars Width", "N4monthCalendars1", QKeySequence(),
         [this] { N4monthCalendars1Click(); });
    item("Day to To-do Tasks", "DaytoNonDayEvents1", QKeySequence(), [this] { DaytoNonDayEvents1Click(); });
    item("Daily Tasks/Notes", "DailyEventsNotes1", QKeySequence(), [this] { DailyEventsNotes1Click(); });
    resize->addSeparator();
    item("Maximize daily tasks", "Maximizedailyevents1", QKeySequence(Qt::CTRL | Qt::Key_D),
         [this] { Maximizedailyevents1Click(); });
    item("Maximize to-do tasks", "Maximizenondaytasks1", QKeySequence(Qt::CTRL | Qt::Key_T),
         [this] { Maximizenondaytasks1Click(); });
    resize->addSeparator();
    item("Memorize screen size/positions", "Memorizescreen1", QKeySequence(),
         [this] { MemorizeScreen(true); });
    item("Restore screen size/positions", "Restorescreen1", QKeySequence(Qt::CTRL | Qt::Key_R),
         [this] { RecoverScreenSize(true); });

    // The panels may be made as small as the menu commands make them.
    pnlTodo->setMinimumHeight(1);
    pnlTasks->setMinimumHeight(1);
    // A bar dragged to the edge leaves the calendars and the day view within reach.
    connect(splitTodo, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = splitTodo->sizes();
        if (sizes.size() == 2 && sizes[0] < kLeftOver)
            splitTodo->setSizes({kLeftOver, sizes[0] + sizes[1] - kLeftOver});
    });
    connect(pnlTasks, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = pnlTasks->sizes();
        if (sizes.size() == 2 && sizes[1] < kLeftOver)
            pnlTasks->setSizes({sizes[0] + sizes[1] - kLeftOver, kLeftOver});
    });
    // Each bar's hot spot folds the calendars, the to-do list or the description away and back.
    new SizingBarHotSpot(pnlTasks, 0, QStringLiteral("hsCalendars"));
    new SizingBarHotSpot(splitTodo, 1, QStringLiteral("hsTodo"));
    new SizingBarHotSpot(splitDay, 1, QStringLiteral("hsMemo"));
}

void TfrmMain::Maximizedailyevents1Click() {
    const QList<int> sizes = splitTodo->sizes();
    splitTodo->setSizes({sizes.value(0) + sizes.value(1) - 8, 8});
    gridDay->setFocus();
}

void TfrmMain::Maximizenondaytasks1Click() {
    const QList<int> sizes = splitTodo->sizes();
    splitTodo->setSizes({0, sizes.value(0) + sizes.value(1)});
    gridNonday->setFocus();
}

// --- pointing at a sizing bar ---------------------------------------------------------------

void TfrmMain::N4monthCalendars1Click() {
    pointAtSizingBar(pnlTasks);
}

void TfrmMain::DaytoNonDayEvents1Click() {
    pointAtSizingBar(splitTodo);
}

void TfrmMain::DailyEventsNotes1Click() {
    pointAtSizingBar(splitDay);
}

namespace {

// The alternate look of a sizing bar while it flashes: a highlight laid over the bar, under
// its hot spot.
QWidget* flashCover(QWidget* bar) {
    auto* cover = bar->findChild<QWidget*>(QStringLiteral("sizingBarFlash"), Qt::FindDirectChildrenOnly);
    if (!cover) {
        cover = new QWidget(bar);
        cover->setObjectName(QStringLiteral("sizingBarFlash"));
        cover->setAttribute(Qt::WA_TransparentForMouseEvents);
        cover->setAutoFillBackground(true);
        QPalette pal = cover->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
        cover->setPalette(pal);
    }
    cover->setGeometry(bar->rect());
    cover->lower();
    return cover;
}

} // namespace

void TfrmMain::pointAtSizingBar(QSplitter* splitter) {
    if (flashing_ && flashing_ != splitter)
        flashCover(flashing_->handle(1))->hide();
    flashing_ = splitter;
    flashCount_ = kFlashSteps;
    QWidget* bar = splitter->handle(1);
    flashCover(bar);
    if (timerPool_)
        timerPool_->setEnabled(tmLayout_, true);
    const QPoint middle = bar->mapToGlobal(bar->rect().center());
    if (QGuiApplication::screenAt(middle))
        QCursor::setPos(middle);
}

bool TfrmMain::flashSizingBar() {
    if (!flashing_)
        return false;
    QWidget* cover = flashCover(flashing_->handle(1));
    if (flashCount_ >= 1) {
        // The alternate look on even steps, the normal one on odd steps: the last step is odd.
        cover->setVisible(flashCount_ % 2 == 0);
        --flashCount_;
    }
    if (flashCount_ < 1) {
        flashing_ = nullptr;
        timerPool_->setEnabled(tmLayout_, false);
    }
    return true;
}

// --- the narrowest window ------------------------------------------------------------------

void TfrmMain::applyMinimumWidth() {
    const qreal dpi = screen() ? screen()->logicalDotsPerInchX() : 96.0;
    // The minimum counts the frame, whose two sides the window manager adds to the client.
    const int frame = std::max(frameGeometry().width() - width(), 0);
    setMinimumWidth(std::max(minimumWindowWidth(dpi, frame / 2) - frame, 1));
}

} // namespace orvella
