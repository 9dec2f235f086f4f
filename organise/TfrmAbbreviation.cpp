/*
 * Shows and edits the abbreviation list (codes and the texts that replace them) in a modal dialog
 * backed by a Table that is loaded from the data folder. The grid displays list_ through model_.
 * Each button or key changes list_ directly, then calls reloadGrid so the view and the selection
 * follow. Editing goes through TfrmEditAbbreviation, and every change stays in memory until done()
 * saves the list; Clone is the one action that saves at once. Placement is restored when the
 * dialog is built and stored again when it closes.
 */
#include "organise/TfrmAbbreviation.h"

#include "data/GridFile.h"
#include "data/Prompter.h"
#include "organise/Abbreviations.h"
#include "organise/ListGrid.h"
#include "organise/ListRows.h"
#include "organise/TfrmEditAbbreviation.h"
#include "platform/FormPlacement.h"
#include "platform/Prompts.h"
#include "platform/TableModel.h"
#include "settings/TObjMgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace orvella {

TfrmAbbreviation::TfrmAbbreviation(std::string dataFolder, Settings& settings, bool confirmDeletes,
                                   QWidget* parent)
    : QDialog(parent), dataFolder_(std::move(dataFolder)), settings_(settings),
      confirmDeletes_(confirmDeletes), list_(newAbbreviationTable()) {
    setObjectName(QStringLiteral("frmAbbreviation"));
    setWindowTitle(QStringLiteral("Abbreviations"));
    setMinimumSize(380, 210);
    resize(530, 400);

    try {
        // A load failure is reported and replaced by an empty new table, so the dialog still
        // opens.
        list_ = loadAbbreviationFile(dataFolder_);
    } catch (const GridFileError& e) {
        errorBox(e.what());
        list_ = newAbbreviationTable();
    }
    // Row 0 is never selected, since selections start at 1. Two rows leave at least one selectable
    // row, so setCurrentRow(1) and the clamp in reloadGrid have a non-empty range when the dialog
    // opens.
    if (list_.rowCount() < 2)
        list_.setRowCount(2);

    // model_ is not told when list_ changes, so every edit below must call reloadGrid, which calls
    // reload().
    model_ = new TableModel(list_, this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(model_);
    setUpListGrid(*grid);
    grid->setColumnWidth(AbbrevCol::Code, scaledWidth(*grid, 122));
    // The text column fills the rest (383 pixels at the dialog's first size).

    btAdd = listButton(this, "btAdd", "Add");
    btEdit = listButton(this, "btEdit", "&Edit");
    btDel = listButton(this, "btDel", "Del");
    btClone = listButton(this, "btClone", "&Clone");
    btClose = listButton(this, "btClose", "Close");
    btAdd->setToolTip(QStringLiteral("Add an abbreviation (Insert)"));
    btDel->setToolTip(QStringLiteral("Delete the selected abbreviation (Delete)"));

    lblNote = new QLabel(
        QStringLiteral("Note: Use abbreviations to quickly enter data into the note portion of the "
                       "task.  To use abbreviations, press Space, Enter or punctuation while "
                       "editing the note."),
        this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btAdd, btEdit, btDel, btClone})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btClose);
    auto* top = new QHBoxLayout;
    top->addWidget(grid, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(lblNote);

    connect(btAdd, &QPushButton::clicked, this, &TfrmAbbreviation::btAddClick);
    connect(btEdit, &QPushButton::clicked, this, &TfrmAbbreviation::btEditClick);
    connect(btDel, &QPushButton::clicked, this, &TfrmAbbreviation::btDelClick);
    connect(btClone, &QPushButton::clicked, this, &TfrmAbbreviation::btCloneClick);
    connect(btClose, &QPushButton::clicked, this, &TfrmAbbreviation::btCloseClick);
    connect(grid, &QTableView::doubleClicked, this, &TfrmAbbreviation::btEditClick);
    // Insert and Delete work wherever the focus is in the dialog.
    auto* insertKey = new QShortcut(QKeySequence(Qt::Key_Insert), this);
    connect(insertKey, &QShortcut::activated, this, &TfrmAbbreviation::btAddClick);
    auto* deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), this);
    connect(deleteKey, &QShortcut::activated, this, &TfrmAbbreviation::btDelClick);

    // Restored before the first row is selected, so the saved size and position are already in
    // place when the grid selects its row.
    FormPlacement placement(*this, "frmAbbreviation");
    TObjMgr::forAbbreviation().restorePlacements(settings_, placement);
    setCurrentRow(1);
}

TfrmAbbreviation::~TfrmAbbreviation() {
    // Qt deletes child widgets only in the QDialog destructor, and that runs after list_ has been
    // destroyed. Deleting grid here removes the view before the table it shows goes away.
    delete grid;
    grid = nullptr;
}

int TfrmAbbreviation::currentRow() const {
    return currentTableRow(*grid, 1);
}

void TfrmAbbreviation::setCurrentRow(int row) {
    selectTableRow(*grid, row);
}

void TfrmAbbreviation::reloadGrid(int selectRow) {
    model_->reload();
    // Keeps the selection on a real row after the row count changes. For example, selectRow 4 with
    // rowCount 4 gives 3, and selectRow 0 gives 1.
    setCurrentRow(std::clamp(selectRow, 1, list_.rowCount() - 1));
}

void TfrmAbbreviation::btAddClick() {
    TfrmEditAbbreviation editor(this);
    editor.setValues("", "");
    // A cancelled editor leaves list_ unchanged.
    if (dialogs().execModal(editor) != QDialog::Accepted)
        return;
    // The new entry goes in whatever row rowForNewEntry picks from the current row; the grid then
    // selects that row.
    const int row = rowForNewEntry(list_, currentRow(), AbbrevCol::Code);
    list_.setCell(AbbrevCol::Code, row, editor.code());
    list_.setCell(AbbrevCol::Text, row, editor.text());
    reloadGrid(row);
}

void TfrmAbbreviation::btEditClick() {
    const int row = currentRow();
    // An empty code marks a row with no entry, so there is nothing to edit.
    if (list_.cell(AbbrevCol::Code, row).empty()) {
        errorBox("Nothing to edit");
        return;
    }
    TfrmEditAbbreviation editor(this);
    editor.setValues(list_.cell(AbbrevCol::Code, row), list_.cell(AbbrevCol::Text, row));
    if (dialogs().execModal(editor) != QDialog::Accepted)
        return;
    list_.setCell(AbbrevCol::Code, row, editor.code());
    list_.setCell(AbbrevCol::Text, row, editor.text());
    reloadGrid(row);
}

void TfrmAbbreviation::btDelClick() {
    const int row = currentRow();
    // With confirmDeletes_ off, the row is deleted with no prompt.
    if (confirmDeletes_ && !confirmBox("Really delete \"" + list_.cell(AbbrevCol::Code, row) + "\"?"))
        return;
    deleteListRow(list_, row);
    reloadGrid(row);
}

void TfrmAbbreviation::btCloneClick() {
    const int row = currentRow();
    const std::string code = list_.cell(AbbrevCol::Code, row);
    // Empty rows are never cloned. A declined confirmation also leaves list_ untouched.
    if (code.empty() || !confirmBox("Clone this abbreviation - \"" + code + "\"?"))
        return;
    cloneListRow(list_, row);
    reloadGrid(row);
    // Clone saves at once, while Add, Edit and Delete wait for done().
    saveList();
}

void TfrmAbbreviation::btCloseClick() {
    accept();
}

// accept, reject and closing the window all end here, so placements and the list are written
// however the dialog closes.
void TfrmAbbreviation::done(int result) {
    FormPlacement placement(*this, "frmAbbreviation");
    TObjMgr::forAbbreviation().storePlacements(settings_, placement);
    saveList();
    QDialog::done(result);
}

void TfrmAbbreviation::saveList() {
    try {
        // A save failure is only reported. The dialog still closes and the in-memory edits are
        // lost when it does.
        saveAbbreviationFile(list_, dataFolder_);
    } catch (const GridFileError& e) {
        errorBox(e.what());
    }
}

void showAbbreviations(QWidget* parent, const std::string& dataFolder, Settings& settings,
                       bool confirmDeletes) {
    // The dialog lives on the stack for the modal run; its result is ignored because done() has
    // already saved.
    TfrmAbbreviation dialog(dataFolder, settings, confirmDeletes, parent);
    dialogs().execModal(dialog);
}

} // namespace orvella
