#include "organise/TfrmAbbreviation.h"

#include "data/GridFile.h"
#include "data/Prompter.h"
#include "data/Utility.h"
#include "organise/Abbreviations.h"
#include "organise/TfrmEditAbbreviation.h"
#include "platform/FormPlacement.h"
#include "platform/Prompts.h"
#include "platform/TableModel.h"
#include "settings/TObjMgr.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace orvella {

namespace {

QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A width designed for an 8-point face of 5 pixels a character, in the view's own font.
int scaledWidth(const QWidget& view, int designPixels) {
    return static_cast<int>(std::lround(designPixels * view.fontMetrics().averageCharWidth() / 5.0));
}

} // namespace

TfrmAbbreviation::TfrmAbbreviation(std::string dataFolder, Settings& settings, bool confirmDeletes,
                                   QWidget* parent)
    : QDialog(parent), dataFolder_(std::move(dataFolder)), settings_(settings),
      confirmDeletes_(confirmDeletes), list_(newAbbreviationTable()) {
    setObjectName(QStringLiteral("frmAbbreviation"));
    setWindowTitle(QStringLiteral("Abbreviations"));
    setMinimumSize(380, 210);
    resize(530, 400);

    try {
        list_ = loadAbbreviationFile(dataFolder_);
    } catch (const GridFileError& e) {
        errorBox(e.what());
        list_ = newAbbreviationTable();
    }
    if (list_.rowCount() < 2)
        list_.setRowCount(2);

    model_ = new TableModel(list_, this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(model_);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(AbbrevCol::Code, scaledWidth(*grid, 122));
    // The text column fills the rest (383 pixels at the dialog's first size).

    btAdd = button(this, "btAdd", "Add");
    btEdit = button(this, "btEdit", "&Edit");
    btDel = button(this, "btDel", "Del");
    btClone = button(this, "btClone", "&Clone");
    btClose = button(this, "btClose", "Close");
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

    FormPlacement placement(*this, "frmAbbreviation");
    TObjMgr::forAbbreviation().restorePlacements(settings_, placement);
    setCurrentRow(1);
}

TfrmAbbreviation::~TfrmAbbreviation() {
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
    setCurrentRow(std::clamp(selectRow, 1, list_.rowCount() - 1));
}

void TfrmAbbreviation::btAddClick() {
    TfrmEditAbbreviation editor(this);
    editor.setValues("", "");
    if (dialogs().execModal(editor) != QDialog::Accepted)
        return;
    int row = currentRow();
    if (!list_.cell(AbbrevCol::Code, row).empty())
        list_.insertRows(row, 1);
    list_.setCell(AbbrevCol::Code, row, editor.code());
    list_.setCell(AbbrevCol::Text, row, editor.text());
    reloadGrid(row);
}

void TfrmAbbreviation::btEditClick() {
    const int row = currentRow();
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
    if (confirmDeletes_ && !confirmBox("Really delete \"" + list_.cell(AbbrevCol::Code, row) + "\"?"))
        return;
    if (list_.rowCount() <= 2)
        clearRows(list_);
    else
        list_.removeRow(row);
    reloadGrid(row);
}

void TfrmAbbreviation::btCloneClick() {
    const int row = currentRow();
    const std::string code = list_.cell(AbbrevCol::Code, row);
    if (code.empty() || !confirmBox("Clone this abbreviation - \"" + code + "\"?"))
        return;
    const std::string text = list_.cell(AbbrevCol::Text, row);
    list_.insertRows(row, 1);
    list_.setCell(AbbrevCol::Code, row, code);
    list_.setCell(AbbrevCol::Text, row, text);
    reloadGrid(row);
    saveList();
}

void TfrmAbbreviation::btCloseClick() {
    accept();
}

void TfrmAbbreviation::done(int result) {
    FormPlacement placement(*this, "frmAbbreviation");
    TObjMgr::forAbbreviation().storePlacements(settings_, placement);
    saveList();
    QDialog::done(result);
}

void TfrmAbbreviation::saveList() {
    try {
        saveAbbreviationFile(list_, dataFolder_);
    } catch (const GridFileError& e) {
        errorBox(e.what());
    }
}

void showAbbreviations(QWidget* parent, const std::string& dataFolder, Settings& settings,
                       bool confirmDeletes) {
    TfrmAbbreviation dialog(dataFolder, settings, confirmDeletes, parent);
    dialogs().execModal(dialog);
}

} // namespace orvella
