/*
 * Edits the holiday table loaded from the data folder, through a grid over HolidayTableModel; row
 * 0 is never selected or moved. Each button changes list_ in memory and then calls reloadGrid,
 * which refreshes the model and reselects a row. The list goes to disk through saveList on close,
 * straight after a clone and before the import dialog. The event filter is installed on the grid,
 * its viewport and the buttons. It turns Insert and Delete key releases into add and delete, and a
 * left-button drag on the viewport into a row move.
 */
#include "organise/TfrmHoliday.h"

#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/Prompter.h"
#include "organise/HolidayEntry.h"
#include "organise/HolidayRules.h"
#include "organise/HolidayTableModel.h"
#include "organise/ListGrid.h"
#include "organise/ListRows.h"
#include "organise/TfrmEditHoliday.h"
#include "organise/TfrmImport.h"
#include "platform/HelpViewer.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace orvella {

TfrmHoliday::TfrmHoliday(std::string dataFolder, const FormatSettings& formats, const Clock& clock,
                         bool confirmDeletes, QWidget* parent)
    : QDialog(parent), dataFolder_(std::move(dataFolder)), formats_(formats), clock_(clock),
      confirmDeletes_(confirmDeletes), list_(newHolidayTable()) {
    setObjectName(QStringLiteral("frmHoliday"));
    setWindowTitle(QStringLiteral("Holidays"));

    // The model is built over list_, so when list_ is assigned later only model_->reload() is
    // needed, not a new model.
    model_ = new HolidayTableModel(list_, formats_, this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(model_);
    setUpListGrid(*grid);
    grid->setColumnWidth(HolCol::Name, scaledWidth(*grid, 190));
    grid->setColumnWidth(HolCol::MonthNo, scaledWidth(*grid, 36));
    grid->setColumnWidth(HolCol::Month, scaledWidth(*grid, 80));
    // Mouse events arrive on the viewport, not the view, so the drag handling needs this filter;
    // the filters on the view and on each button serve the Insert and Delete keys.
    grid->viewport()->installEventFilter(this);
    grid->installEventFilter(this);

    btAdd = listButton(this, "btAdd", "Add");
    btEdit = listButton(this, "btEdit", "&Edit");
    btDel = listButton(this, "btDel", "Del");
    btClone = listButton(this, "btClone", "&Clone");
    btInternational = listButton(this, "btInternational", "&International");
    btHelp = listButton(this, "btHelp", "&Help");
    btClose = listButton(this, "btClose", "Close");
    btAdd->setToolTip(QStringLiteral("Add a holiday (Insert)"));
    btDel->setToolTip(QStringLiteral("Delete the selected holiday (Delete)"));
    btInternational->setToolTip(QStringLiteral("Import holidays of other countries"));
    btPrint = new QPushButton(QStringLiteral("&Print"), this);
    btPrint->setObjectName(QStringLiteral("btPrint"));
    btPrint->setAutoDefault(false);
    btPrint->setEnabled(false);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btAdd, btEdit, btDel, btClone, btInternational, btPrint, btHelp}) {
        buttons->addWidget(b);
        b->installEventFilter(this);
    }
    buttons->addStretch();
    buttons->addWidget(btClose);
    btClose->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    // The width is the three set column widths plus 130 more, scaled like them, plus the widest
    // button and a margin; the height is 26 text lines.
    resize(scaledWidth(*grid, 190 + 36 + 80 + 130) + btInternational->sizeHint().width() + 60,
           grid->fontMetrics().height() * 26);

    connect(btAdd, &QPushButton::clicked, this, &TfrmHoliday::btAddClick);
    connect(btEdit, &QPushButton::clicked, this, &TfrmHoliday::btEditClick);
    connect(btDel, &QPushButton::clicked, this, &TfrmHoliday::btDelClick);
    connect(btClone, &QPushButton::clicked, this, &TfrmHoliday::btCloneClick);
    connect(btInternational, &QPushButton::clicked, this, &TfrmHoliday::btInternationalClick);
    connect(btPrint, &QPushButton::clicked, this, &TfrmHoliday::btPrintClick);
    connect(btHelp, &QPushButton::clicked, this, [] { HelpViewer::showTopic(300); });
    connect(btClose, &QPushButton::clicked, this, &TfrmHoliday::btCloseClick);
    connect(grid, &QTableView::doubleClicked, this, &TfrmHoliday::btEditClick);

    loadList();
    // Row 1 is the first selectable row; row 0 is kept out of selection and moves throughout.
    setCurrentRow(1);
}

void TfrmHoliday::loadList() {
    try {
        list_ = loadHolidayFile(dataFolder_);
    } catch (const GridFileError& e) {
        errorBox(e.what());
        // A file that fails to load shows its error and leaves an empty new table, so the dialog
        // still opens.
        list_ = newHolidayTable();
    }
    model_->reload();
}

TfrmHoliday::~TfrmHoliday() {
    // The filters come off first so that no event reaches eventFilter during teardown. Without the
    // explicit delete, the grid would be deleted by the QObject base destructor, which runs after
    // list_ is destroyed.
    grid->viewport()->removeEventFilter(this);
    grid->removeEventFilter(this);
    delete grid;
    grid = nullptr;
}

int TfrmHoliday::currentRow() const {
    return currentTableRow(*grid, 1);
}

void TfrmHoliday::setCurrentRow(int row) {
    selectTableRow(*grid, row);
}

void TfrmHoliday::reloadGrid(int selectRow) {
    model_->reload();
    // The selection is kept within 1..rowCount-1. Example: with 5 rows, a request for row 7 after
    // deleting at the bottom selects row 4, and a request for 0 selects 1.
    setCurrentRow(std::clamp(selectRow, 1, list_.rowCount() - 1));
}

void TfrmHoliday::btAddClick() {
    TfrmEditHoliday editor(formats_, this);
    editor.setEntry(newHolidayEntry(clock_.today()));
    if (dialogs().execModal(editor) != QDialog::Accepted)
        return;
    // rowForNewEntry picks the table row for the new holiday from the current row, and reloadGrid
    // then selects it.
    const int row = rowForNewEntry(list_, currentRow(), HolCol::Name);
    setHolidayRow(list_, row, editor.entry(), formats_);
    reloadGrid(row);
}

void TfrmHoliday::btEditClick() {
    const int row = currentRow();
    // A blank Name cell marks an empty row, which has no holiday to edit.
    if (list_.cell(HolCol::Name, row).empty()) {
        errorBox("Nothing to edit");
        return;
    }
    TfrmEditHoliday editor(formats_, this);
    editor.setEntry(holidayEntryOfRow(list_, row, formats_, clock_.today()));
    if (dialogs().execModal(editor) != QDialog::Accepted)
        return;
    setHolidayRow(list_, row, editor.entry(), formats_);
    reloadGrid(row);
}

void TfrmHoliday::btDelClick() {
    const int row = currentRow();
    // With the Confirm option off, the row is deleted without a prompt.
    if (confirmDeletes_ && !confirmBox("Really delete \"" + list_.cell(HolCol::Name, row) + "\"?"))
        return;
    deleteListRow(list_, row);
    reloadGrid(row);
}

void TfrmHoliday::btCloneClick() {
    const int row = currentRow();
    const std::string name = list_.cell(HolCol::Name, row);
    if (name.empty() || !confirmBox("Clone this holiday - \"" + name + "\"?"))
        return;
    cloneListRow(list_, row);
    reloadGrid(row);
    // A clone is written at once; adds, edits, deletes and moves wait for the close.
    saveList();
}

void TfrmHoliday::btInternationalClick() {
    // The import dialog reads and writes holiday.grd itself, so unsaved edits go to disk first. If
    // that write fails the import is skipped, because the reload afterwards would drop the edits.
    if (!saveList())
        return;
    int year = 0, month = 0, day = 0;
    // Only the year is used, to bound the holidays the import computes.
    decodeDate(clock_.today(), year, month, day);
    TfrmImport import(dataFolder_, formats_, year, this);
    import.FormShow();
    dialogs().execModal(import);
    // The reload picks up the rows that the import added to the file.
    loadList();
    setCurrentRow(1);
}

void TfrmHoliday::setPrintList(PrintList print) {
    printList_ = std::move(print);
    // Print is enabled only when a callback was given.
    btPrint->setEnabled(static_cast<bool>(printList_));
}

void TfrmHoliday::btPrintClick() {
    if (printList_)
        printList_(holidayListAsShown(list_, formats_));
}

void TfrmHoliday::btCloseClick() {
    accept();
}

void TfrmHoliday::gridDragDrop(int from, int to) {
    // Both rows must lie in 1..rowCount-1. With 6 rows, a drag from row 0 or a drop on row 6 is
    // ignored. A row dropped on itself moves nothing but is still reselected.
    if (from < 1 || to < 1 || from >= list_.rowCount() || to >= list_.rowCount())
        return;
    if (from != to)
        list_.moveRow(from, to);
    reloadGrid(to);
}

void TfrmHoliday::done(int result) {
    // The list is written on every close; a failed write shows its error, yet the dialog still
    // closes.
    saveList();
    QDialog::done(result);
}

bool TfrmHoliday::saveList() {
    try {
        saveHolidayFile(list_, dataFolder_);
        return true;
    } catch (const GridFileError& e) {
        errorBox(e.what());
        return false;
    }
}

bool TfrmHoliday::eventFilter(QObject* watched, QEvent* event) {
    // Insert adds and Delete deletes when the key comes up.
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Acting on release and skipping auto-repeat makes a held key add or delete only once;
        // this applies on every object the filter watches.
        if (!key->isAutoRepeat() && key->key() == Qt::Key_Insert) {
            btAddClick();
            return true;
        }
        if (!key->isAutoRepeat() && key->key() == Qt::Key_Delete) {
            btDelClick();
            return true;
        }
    }
    // Only the viewport's mouse events drive the drag; everything else passes to the base filter.
    if (!grid || watched != grid->viewport())
        return QDialog::eventFilter(watched, event);
    // Dragging a row to another row moves it there.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int viewRow = grid->rowAt(mouse->position().toPoint().y());
        // A drag can start only from a left press on a row. rowAt gives -1 below the last row,
        // which leaves dragRow_ at -1.
        dragRow_ = mouse->button() == Qt::LeftButton && viewRow >= 0 ? TableModel::tableRow(viewRow) : -1;
        dragging_ = false;
        pressAt_ = mouse->position().toPoint();
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (dragRow_ < 0 || !(mouse->buttons() & Qt::LeftButton))
            break;
        // The move becomes a drag only once it passes the platform's drag distance from the press
        // point, so a slightly shaky click still selects as usual.
        if (!dragging_ &&
            (mouse->position().toPoint() - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
            dragging_ = true;
            grid->viewport()->setCursor(Qt::DragMoveCursor);
        }
        // The dragged row stays the selected one while the mouse moves.
        return dragging_;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool dropped = dragging_;
        const int from = dragRow_;
        // The drag state is cleared and the cursor restored whether or not this release ends a
        // drag.
        dragRow_ = -1;
        dragging_ = false;
        grid->viewport()->unsetCursor();
        if (dropped) {
            const int viewRow = grid->rowAt(mouse->position().toPoint().y());
            if (viewRow >= 0)
                gridDragDrop(from, TableModel::tableRow(viewRow));
            // A drag release is swallowed even when it lands below the last row, where nothing
            // moves.
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        // A double click opens the editor, so it must not leave a drag pending from its press.
        dragRow_ = -1;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void showHolidays(QWidget* parent, const std::string& dataFolder, const FormatSettings& formats,
                  const Clock& clock, bool confirmDeletes, TfrmHoliday::PrintList printList) {
    // The dialog lives on the stack for one modal showing, and closing it writes the list through
    // done().
    TfrmHoliday dialog(dataFolder, formats, clock, confirmDeletes, parent);
    dialog.setPrintList(std::move(printList));
    dialogs().execModal(dialog);
}

} // namespace orvella
