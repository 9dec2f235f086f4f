/*
 * A dialog that shows the task book's completed list in a read-only grid, with the current row's
 * What and completion notes in two editable memo boxes. The grid's model works directly on the
 * book's completed table. The memos are tied to the row they were filled from, and a change in
 * them is written back to that row when a memo loses focus or the dialog closes. Row deletes,
 * clears and memo edits are saved at once through the book. Heading sorts change the table in
 * place and are saved when the dialog closes.
 */
#include "tasks/TfrmComplete.h"

#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/GridSort.h"
#include "data/Prompter.h"
#include "data/Utility.h"
#include "platform/ColumnWidth.h"
#include "platform/MemoText.h"
#include "platform/QtText.h"
#include "platform/TableModel.h"
#include "settings/OptionValues.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace orvella {

namespace {

constexpr int kRowHeight = 28;
// These are passed to `fixedColumnWidth` for the first four columns, together with sample texts.
// The width those columns do not take is split between What and the completion notes.
constexpr std::array<int, 4> kFixedWidths{70, 62, 58, 128};

QPlainTextEdit* memo(QWidget* parent, const char* name) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Tab moves the focus on instead of typing a tab into the memo.
    box->setTabChangesFocus(true);
    box->setMinimumHeight(60);
    return box;
}

QLabel* caption(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TfrmComplete::TfrmComplete(TaskBook& book, const FormatSettings& formats, const Clock& clock, QWidget* parent)
    : QDialog(parent), book_(book), formats_(formats), clock_(clock) {
    setObjectName(QStringLiteral("frmComplete"));
    setWindowTitle(QStringLiteral("Completed Tasks"));

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = MainMenu1->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Deleterow1 = file->addAction(QStringLiteral("Delete row"), this, &TfrmComplete::Deleterow1Click);
    Deleterow1->setObjectName(QStringLiteral("Deleterow1"));
    Deleterow1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Clearallrows1 =
        file->addAction(QStringLiteral("Clear all rows"), this, &TfrmComplete::Clearallrows1Click);
    Clearallrows1->setObjectName(QStringLiteral("Clearallrows1"));
    Clearallrows1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    file->addSeparator();
    Close1 = file->addAction(QStringLiteral("Close"), this, &TfrmComplete::Close1Click);
    Close1->setObjectName(QStringLiteral("Close1"));
    // The two delete actions are added to the dialog as well, so the dialog itself carries their
    // shortcuts.
    addActions({Deleterow1, Clearallrows1});

    lblTitle = caption(this, "lblTitle", "Completed Tasks");
    QFont heading = lblTitle->font();
    heading.setPointSize(heading.pointSize() + 6);
    lblTitle->setFont(heading);

    // Model row n shows table row n + 1, since the heading row 0 is not shown; `selectRow`
    // subtracts one for this reason.
    model_ = new TableModel(book_.completedTable(), this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(model_);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // A heading click sorts by that column, the dates as dates; a second click reverses it.
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        QHeaderView* header = grid->horizontalHeader();
        // A click on a new column sorts ascending. A second click on the same column flips the
        // order: descending after ascending, and ascending again after descending.
        const bool ascending =
            header->sortIndicatorSection() != column || header->sortIndicatorOrder() == Qt::DescendingOrder;
        // The table is sorted in place and not saved here; `done` saves it when the dialog closes.
        sortGridRows(book_.completedTable(), column, ascending, false, formats_, clock_);
        header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        model_->reload();
    });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(Deleterow1);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(grid->viewport()->mapToGlobal(at)); });

    memWhat = memo(this, "memWhat");
    memPurpose = memo(this, "memPurpose");
    // Focus leaving either memo goes through `eventFilter` to `memoExit`, which writes the edit
    // back.
    memWhat->installEventFilter(this);
    memPurpose->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->setMenuBar(MainMenu1);
    column->addWidget(lblTitle);
    column->addWidget(grid, 3);
    column->addWidget(caption(this, "lblWhat", "WHAT"));
    column->addWidget(memWhat, 1);
    column->addWidget(caption(this, "lblPurpose", "COMPLETION NOTES"));
    column->addWidget(memPurpose, 1);
    resize(640, 480);

    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmComplete::showSelected);
    // A reload resets the model, so the memos are refilled from whatever row is current
    // afterwards.
    connect(model_, &QAbstractItemModel::modelReset, this, &TfrmComplete::showSelected);
    model_->reload();
    selectRow(1);
}

TfrmComplete::~TfrmComplete() {
    // Detaches the model from the view before the dialog's children, the model among them, are
    // deleted.
    grid->setModel(nullptr);
}

int TfrmComplete::currentRow() const {
    return currentTableRow(*grid, -1);
}

void TfrmComplete::selectRow(int row) {
    // A row outside the data rows keeps the current selection, but the memos are still refreshed.
    if (row > 0 && row < list().rowCount())
        grid->setCurrentIndex(model_->index(row - 1, 0));
    showSelected();
}

void TfrmComplete::showSelected() {
    // Records which row the memos were filled from, so `memoExit` writes back to that row even
    // after the current row moves.
    memoRow_ = currentRow();
    const bool valid = memoRow_ > 0 && memoRow_ < list().rowCount();
    auto fill = [this, valid](QPlainTextEdit* box, int col) {
        // Blocks the memo's signals while its text is replaced by code.
        const QSignalBlocker block(box);
        setMemoText(*box, valid ? list().cell(col, memoRow_) : std::string());
    };
    fill(memWhat, CompCol::What);
    fill(memPurpose, CompCol::CompNotes);
}

void TfrmComplete::memoExit() {
    if (memoRow_ <= 0 || memoRow_ >= list().rowCount())
        return;
    const std::string what = memoTextOf(*memWhat);
    const std::string notes = memoTextOf(*memPurpose);
    // Nothing is written or saved when neither memo differs from its cell.
    if (what == list().cell(CompCol::What, memoRow_) && notes == list().cell(CompCol::CompNotes, memoRow_))
        return;
    book_.completedTable().setCell(CompCol::What, memoRow_, what);
    book_.completedTable().setCell(CompCol::CompNotes, memoRow_, notes);
    save();
    // The row is copied first because the reload calls `showSelected`, which resets `memoRow_`
    // from the current row.
    const int row = memoRow_;
    model_->reload();
    selectRow(row);
}

bool TfrmComplete::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == memWhat || watched == memPurpose) && event->type() == QEvent::FocusOut)
        memoExit();
    // The event is passed on and not consumed, so the memo still handles its focus-out.
    return QDialog::eventFilter(watched, event);
}

void TfrmComplete::AddToCompleteGrid(const CompletionRecord& record) {
    const BookChange change = book_.addCompletion(record);
    // The grid is reloaded before any error is shown. A failed save leaves the record in the
    // table, so it still appears at the top, in row 1.
    reload();
    if (!change.ok())
        errorBox(change.error);
}

void TfrmComplete::reload() {
    model_->reload();
    selectRow(1);
}

void TfrmComplete::attachOutputCommands(OutputCommands commands) {
    QMenu* file = MainMenu1->findChild<QMenu*>(QStringLiteral("File1"));
    Print1 = new QAction(QStringLiteral("Print"), this);
    Print1->setObjectName(QStringLiteral("Print1"));
    connect(Print1, &QAction::triggered, this, commands.print);
    auto* exportMenu = new QMenu(QStringLiteral("Export"), this);
    exportMenu->setObjectName(QStringLiteral("Export1"));
    HTMLFormat1 = exportMenu->addAction(QStringLiteral("HTML Format"), this, commands.exportHtml);
    HTMLFormat1->setObjectName(QStringLiteral("HTMLFormat1"));
    CommaDelimited1 =
        exportMenu->addAction(QStringLiteral("Comma-Delimited"), this, commands.exportCommaDelimited);
    CommaDelimited1->setObjectName(QStringLiteral("CommaDelimited1"));
    // Print, the Export submenu and a separator are inserted before Delete row, so they come first
    // in the File menu.
    file->insertAction(Deleterow1, Print1);
    file->insertMenu(Deleterow1, exportMenu);
    file->insertSeparator(Deleterow1);
}

void TfrmComplete::Deleterow1Click() {
    const int row = currentRow();
    if (row <= 0)
        return;
    // Without options the delete is always confirmed; with options, only when `confirm` is set.
    if ((!options_ || options_->confirm) && !confirmBox("Really delete?"))
        return;
    removeGridRow(book_.completedTable(), row);
    save();
    model_->reload();
    // Keeps the selection at the same position, or on the new last row when the last row was
    // deleted.
    selectRow(std::min(row, list().rowCount() - 1));
}

void TfrmComplete::Clearallrows1Click() {
    // Clearing everything is confirmed regardless of the options.
    if (!confirmBox("Really clear out ALL completed tasks?"))
        return;
    clearCompletedList(book_.completedTable());
    save();
    model_->reload();
    selectRow(1);
}

void TfrmComplete::Close1Click() {
    // Rejecting still passes through `done`, which writes back memo edits and saves.
    reject();
}

void TfrmComplete::save() {
    const BookChange change = book_.saveCompleted();
    if (!change.ok())
        errorBox(change.error);
}

void TfrmComplete::done(int result) {
    // Memo edits that no focus-out has written yet are taken first, so the final save includes
    // them along with any heading sort.
    memoExit();
    save();
    QDialog::done(result);
}

void TfrmComplete::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    fitColumns();
}

void TfrmComplete::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (layout())
        layout()->activate();
    fitColumns();
}

void TfrmComplete::fitColumns() {
    // The dates and times of the list as they are written, at their widest.
    const double sample = encodeDate(2026, 12, 28) + (12 * 60 + 55) / 1440.0;
    const QString date = toQt(formatDateTime("ddddd", sample, formats_));
    const QString time = toQt(formatDateTime("tt", sample, formats_));
    const std::array<QStringList, 4> samples{QStringList{date}, QStringList{time}, QStringList{},
                                             QStringList{date}};
    // For example, if the four fixed columns take 318 of a 640-pixel viewport, What and the
    // completion notes get 161 each.
    int rest = grid->viewport()->width();
    for (std::size_t c = 0; c < kFixedWidths.size(); ++c) {
        const int width = fixedColumnWidth(*grid, static_cast<int>(c), kFixedWidths[c], samples[c]);
        grid->setColumnWidth(static_cast<int>(c), width);
        rest -= width;
    }
    // The viewport already excludes a shown scroll bar.
    const int half = std::max(rest / 2, 40);
    grid->setColumnWidth(CompCol::What, half);
    grid->setColumnWidth(CompCol::CompNotes, half);
}

} // namespace orvella
