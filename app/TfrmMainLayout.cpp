// The main window's Resize menu: maximising the day or the to-do tasks, memorising and
// restoring the layout, and the sizing bars that never fold the calendars and the day view
// away for good.
#include "app/CalendarPanel.h"
#include "app/TfrmMain.h"

#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTableView>

namespace orvella {

namespace {
// What a sizing bar dragged to the edge leaves of the calendars and the day view: enough to
// take hold of the bar again.
constexpr int kLeftOver = 24;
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

} // namespace orvella
