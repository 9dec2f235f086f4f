// Moving tasks by drag: a row dragged within its grid, between the day grid and the to-do grid,
// or onto a day of a month calendar. Every move is one operation of the task book.
#include "app/CalendarPanel.h"
#include "app/TfrmMain.h"
#include "platform/Prompts.h"
#include "platform/QtDates.h"
#include "platform/TableModel.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>

namespace orvella {

namespace {

// The drag names the grid it started in, the row and the process: "day 3 4711", "todo 1 4711".
const QString kTaskRowMime = QStringLiteral("application/x-orvella-task-row");

QByteArray dragText(TaskBook::Grid grid, int row) {
    return (grid == TaskBook::Grid::Day ? QByteArrayLiteral("day ") : QByteArrayLiteral("todo ")) +
           QByteArray::number(row) + ' ' + QByteArray::number(QCoreApplication::applicationPid());
}

} // namespace

void TfrmMain::buildDragAndDrop() {
    for (QTableView* grid : {gridDay, gridNonday}) {
        grid->viewport()->installEventFilter(this);
        grid->viewport()->setAcceptDrops(true);
    }
    pnlCalendars->setAcceptDrops(true);
    pnlCalendars->installEventFilter(this);
}

std::optional<TfrmMain::DraggedRow> TfrmMain::draggedRow(const QDropEvent& event) const {
    // Only a drag that one of this window's grids started: a row of another copy of the
    // program names a row of its own grids, not of these.
    if (event.source() && event.source() != gridDay->viewport() && event.source() != gridNonday->viewport())
        return std::nullopt;
    const QList<QByteArray> parts = event.mimeData()->data(kTaskRowMime).split(' ');
    if (parts.size() != 3 || parts[2] != QByteArray::number(QCoreApplication::applicationPid()))
        return std::nullopt;
    bool number = false;
    const int row = parts[1].toInt(&number);
    if (!number || (parts[0] != "day" && parts[0] != "todo"))
        return std::nullopt;
    return DraggedRow{parts[0] == "day" ? TaskBook::Grid::Day : TaskBook::Grid::Todo, row};
}

bool TfrmMain::dragEvent(QObject* watched, QEvent* event) {
    if (!gridDay || !gridNonday || !pnlCalendars)
        return false; // events that come while the window is being built
    QTableView* grid = watched == gridDay->viewport()      ? gridDay
                       : watched == gridNonday->viewport() ? gridNonday
                                                           : nullptr;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return grid && gridDayMouseDown(grid, static_cast<QMouseEvent*>(event));
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        if (grid)
            gridDayDragOver(grid, move);
        else if (watched == pnlCalendars)
            cal1DragOver(move);
        else
            return false;
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (grid)
            gridDayDragDrop(grid, drop);
        else if (watched == pnlCalendars)
            cal1DragDrop(drop);
        else
            return false;
        return true;
    }
    default:
        return false;
    }
}

bool TfrmMain::gridDayMouseDown(QTableView* grid, QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QModelIndex index = grid->indexAt(at);
        dragGrid_ = event->button() == Qt::LeftButton && index.isValid() ? grid : nullptr;
        dragRow_ = index.isValid() ? TableModel::tableRow(index.row()) : 0;
        dragFrom_ = at;
        return false;
    }
    case QEvent::MouseMove:
        if (dragGrid_ != grid || !(event->buttons() & Qt::LeftButton))
            return false;
        // The row stays selected while the drag may begin.
        if ((at - dragFrom_).manhattanLength() >= QApplication::startDragDistance()) {
            dragGrid_ = nullptr;
            startRowDrag(grid, dragRow_);
        }
        return true;
    default: // a release, or the second click of a double click, starts no drag
        dragGrid_ = nullptr;
        return false;
    }
}

void TfrmMain::startRowDrag(QTableView* grid, int row) {
    auto* mime = new QMimeData;
    mime->setData(kTaskRowMime, dragText(grid == gridDay ? TaskBook::Grid::Day : TaskBook::Grid::Todo, row));
    auto* drag = new QDrag(grid->viewport());
    drag->setMimeData(mime);
    const QRect rect =
        grid->visualRect(grid->model()->index(row - 1, 0))
            .united(grid->visualRect(grid->model()->index(row - 1, grid->model()->columnCount() - 1)));
    if (rect.isValid()) {
        drag->setPixmap(grid->viewport()->grab(rect));
        drag->setHotSpot(dragFrom_ - rect.topLeft());
    }
    drag->exec(Qt::MoveAction);
}

void TfrmMain::gridDayDragOver(QTableView* grid, QDragMoveEvent* event) {
    if (!draggedRow(*event)) {
        event->ignore();
        return;
    }
    // Entering is accepted so that the moves follow; a move is accepted over a row.
    if (event->type() == QEvent::DragEnter || grid->indexAt(event->position().toPoint()).isValid())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TfrmMain::gridDayDragDrop(QTableView* grid, QDropEvent* event) {
    const std::optional<DraggedRow> source = draggedRow(*event);
    if (!source)
        return;
    event->acceptProposedAction();
    const TaskBook::Grid target = grid == gridDay ? TaskBook::Grid::Day : TaskBook::Grid::Todo;
    const QModelIndex index = grid->indexAt(event->position().toPoint());
    const int to = index.isValid() ? TableModel::tableRow(index.row()) : 0;
    TaskBook& tasks = book();
    tasks.setFilter(&taskFilter());
    if (source->grid == target) {
        if (to < 1)
            return;
        const BookChange change = tasks.moveRow(target, source->row, to);
        showChange(change);
        if (change.row > 0)
            selectTableRow(*grid, change.row);
        return;
    }
    if (!tasks.holdsMovableTask(source->grid, source->row))
        return;
    const bool ask = !options_ || options_->dragConfirm;
    if (ask && !confirmBox(source->grid == TaskBook::Grid::Day
                               ? "Really move task between grids?  You will lose the Time and Alarm fields."
                               : "Really move task between grids?"))
        return;
    if (to < 1)
        return;
    const BookChange change = tasks.moveToOtherGrid(source->grid, source->row, to);
    showChange(change);
    if (change.row > 0)
        selectTableRow(*grid, change.row);
}

void TfrmMain::cal1DragOver(QDragMoveEvent* event) {
    if (draggedRow(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TfrmMain::cal1DragDrop(QDropEvent* event) {
    const std::optional<DraggedRow> source = draggedRow(*event);
    if (!source)
        return;
    event->acceptProposedAction();
    const CalendarPanel::DayHit hit = pnlCalendars->dayAt(event->position().toPoint());
    TaskBook& tasks = book();
    if (hit.calendar < 0 || !tasks.holdsMovableTask(source->grid, source->row))
        return;
    const bool ask = !options_ || options_->dragConfirm;
    if (ask && !confirmBox("Really move task?"))
        return;
    tasks.setFilter(&taskFilter());
    const BookChange change = tasks.moveToDate(source->grid, source->row, serialOf(hit.date));
    // The calendar dropped on becomes current with the date, as by a click on it, and the day
    // is read afresh even when it was that calendar's date already.
    pnlCalendars->select(hit.calendar, hit.date);
    showChange(change);
    if (change.row > 0)
        selectTableRow(*gridDay, change.row);
}

} // namespace orvella
