/*
 * Edits a list of category names in a dialog whose main list stays in sorted category order.
 * Deleted entries move to a hidden second list so that deletedItems can report them. A delete is
 * refused while any of the chosen categories is in use in the store. On OK the optional TfrmFilter
 * gets the kept and deleted lists; editCategories reads the category file, shows the dialog once
 * modally and writes the kept list back. Items carry their category bytes in Qt::UserRole, and
 * every read of a category goes through those bytes, not the shown text.
 */
#include "organise/TfrmListBox.h"

#include "data/Categories.h"
#include "data/GridFile.h"
#include "data/Prompter.h"
#include "data/Utility.h"
#include "organise/TfrmFilter.h"
#include "platform/Prompts.h"
#include "platform/QtText.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <memory>

namespace orvella {

namespace {

template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Items keep the category's bytes; the text they show is only its display.
std::string itemBytes(const QListWidgetItem& item) {
    // Reading the stored bytes returns the category exactly as it was set, whatever its display
    // text became.
    const QByteArray bytes = item.data(Qt::UserRole).toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::vector<std::string> listItems(const QListWidget& list) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(list.count()));
    for (int i = 0; i < list.count(); ++i)
        out.push_back(itemBytes(*list.item(i)));
    return out;
}

// The list stays in category order, which a plain sorted list widget would not keep.
QListWidgetItem* insertSorted(QListWidget& list, const std::string& text) {
    auto* item = new QListWidgetItem(toQt(text));
    item->setData(Qt::UserRole, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    // The position is worked out from the list's current entries, read afresh on each insert.
    list.insertItem(sortedPosition(listItems(list), text), item);
    return item;
}

} // namespace

TfrmListBox::TfrmListBox(const Table& store, TfrmFilter* filter, QWidget* parent)
    : QDialog(parent), store_(store), filter_(filter) {
    setObjectName(QStringLiteral("frmListBox"));

    ListBox1 = named(new QListWidget(this), "ListBox1");
    // Extended selection lets a single Delete remove several categories.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbDelete = named(new QListWidget(this), "lbDelete");
    // The hidden list gathers the entries deleted in this showing, sorted like the main one.
    lbDelete->setVisible(false);

    btAdd = named(new QPushButton(QStringLiteral("&Add"), this), "btAdd");
    btAdd->setToolTip(QStringLiteral("Press INS to add a new one'"));
    btDel = named(new QPushButton(QStringLiteral("&Delete"), this), "btDel");
    btDel->setToolTip(QStringLiteral("Press DEL to delete"));
    btRebuild = named(new QPushButton(QStringLiteral("&Rebuild"), this), "btRebuild");
    btRebuild->setToolTip(QStringLiteral("Rebuild category list from existing categories"));
    btOK = named(new QPushButton(QStringLiteral("OK"), this), "btOK");
    btOK->setDefault(true);
    btCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "btCancel");
    for (QPushButton* b : {btAdd, btDel, btRebuild, btCancel})
        b->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btAdd);
    buttons->addWidget(btDel);
    buttons->addWidget(btRebuild);
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(lbDelete);
    layout->addLayout(buttons);
    resize(340, 300);

    connect(btAdd, &QPushButton::clicked, this, &TfrmListBox::btAddClick);
    connect(btDel, &QPushButton::clicked, this, &TfrmListBox::btDelClick);
    connect(btRebuild, &QPushButton::clicked, this, &TfrmListBox::btRebuildClick);
    connect(btOK, &QPushButton::clicked, this, &TfrmListBox::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &TfrmListBox::btCancelClick);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TfrmListBox::btOKClick);
    connect(lbDelete, &QListWidget::itemDoubleClicked, this, &TfrmListBox::btOKClick);
    // Insert and Delete work wherever the focus is in the dialog.
    auto* insertKey = new QShortcut(QKeySequence(Qt::Key_Insert), this);
    connect(insertKey, &QShortcut::activated, this, &TfrmListBox::btAddClick);
    auto* deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), this);
    connect(deleteKey, &QShortcut::activated, this, &TfrmListBox::btDelClick);
}

void TfrmListBox::setItems(const std::vector<std::string>& items) {
    ListBox1->clear();
    for (const std::string& text : items)
        insertSorted(*ListBox1, text);
}

std::vector<std::string> TfrmListBox::items() const {
    return listItems(*ListBox1);
}

std::vector<std::string> TfrmListBox::deletedItems() const {
    return listItems(*lbDelete);
}

void TfrmListBox::selectItem(const std::string& text) {
    ListBox1->clearSelection();
    // MatchFixedString compares the shown text without regard to case; with no match the selection
    // is left empty.
    const QList<QListWidgetItem*> found = ListBox1->findItems(toQt(text), Qt::MatchFixedString);
    if (found.isEmpty())
        return;
    ListBox1->setCurrentItem(found.front());
    found.front()->setSelected(true);
}

std::vector<std::string> TfrmListBox::selectedItems() const {
    std::vector<std::string> selected;
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->isSelected())
            selected.push_back(itemBytes(*ListBox1->item(i)));
    return selected;
}

int TfrmListBox::showModal() {
    FormShow();
    return dialogs().execModal(*this);
}

void TfrmListBox::FormShow() {
    // Each showing starts with no deletions and no additions, so neither carries over when the
    // dialog is shown again.
    lbDelete->clear();
    added_ = false;
}

void TfrmListBox::btAddClick() {
    const auto answer = prompter().inputBox("Quick Pick", "New Quick Pick", "");
    // A cancelled prompt, an empty answer or a name already in the list adds nothing.
    if (!answer || answer->empty() || findCategory(items(), *answer) >= 0)
        return;
    QListWidgetItem* item = insertSorted(*ListBox1, *answer);
    ListBox1->clearSelection();
    ListBox1->setCurrentItem(item);
    item->setSelected(true);
    ListBox1->setFocus();
    // From here on, cancelling still accepts the dialog, so the new category is kept.
    added_ = true;
}

void TfrmListBox::btDelClick() {
    std::vector<std::string> selected;
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->isSelected())
            selected.push_back(itemBytes(*ListBox1->item(i)));
    if (selected.empty()) {
        errorBox("Select one or more items");
        return;
    }
    const DeleteCheck check = checkDeletable(store_, selected);
    // Every selected category is checked before any is removed; if one is in use, nothing is
    // deleted and inUseMessage reports it.
    if (!check.inUse.empty()) {
        errorBox(inUseMessage(check));
        return;
    }
    // Walking backwards keeps the indexes of rows not yet visited valid while takeItem removes
    // rows.
    for (int i = ListBox1->count() - 1; i >= 0; --i) {
        if (!ListBox1->item(i)->isSelected())
            continue;
        // takeItem hands over the item, so the unique_ptr frees it once its bytes have been copied
        // into lbDelete.
        const std::unique_ptr<QListWidgetItem> item(ListBox1->takeItem(i));
        insertSorted(*lbDelete, itemBytes(*item));
    }
    ListBox1->setFocus();
}

void TfrmListBox::btRebuildClick() {
    if (!confirmBox("This will rebuild the list of categories from the existing tasks, both pending and "
                    "completed.  Continue?"))
        return;
    // Only categories the store uses that the list lacks are added; the entries already there stay
    // as they are.
    const std::vector<std::string> added = categoriesMissingFrom(store_, items());
    for (const std::string& text : added)
        insertSorted(*ListBox1, text);
    infoBox(rebuildReport(added));
}

void TfrmListBox::btOKClick() {
    // Without a filter, OK only closes the dialog.
    if (filter_)
        filter_->UpdateFilterList(items(), deletedItems());
    accept();
}

void TfrmListBox::btCancelClick() {
    reject();
}

// This accept does not go through btOKClick, so the filter gets no update on this path, while
// editCategories still sees Accepted and writes the file.
void TfrmListBox::reject() {
    // Categories added in this showing are kept even when the user cancels.
    if (added_)
        accept();
    else
        QDialog::reject();
}

bool editCategories(QWidget* parent, const std::string& dataFolder, const Table& store, TfrmFilter& filter,
                    std::string* category) {
    const std::string path = joinPath(dataFolder, kCategoryFile);
    TfrmListBox editor(store, &filter, parent);
    editor.setWindowTitle(QStringLiteral("Edit Category Choices"));
    try {
        // A missing category file reads as empty and starts an empty list.
        editor.setItems(readCategoryFile(path).value_or(std::vector<std::string>()));
        if (category)
            editor.selectItem(*category);
        if (editor.showModal() != QDialog::Accepted)
            return false;
        if (category) {
            const std::vector<std::string> selected = editor.selectedItems();
            // With none or several selected, category is left as it was passed in.
            if (selected.size() == 1)
                *category = selected.front();
        }
        // The file gets the editor's kept entries in their sorted order.
        writeCategoryFile(path, editor.items());
    } catch (const GridFileError& e) {
        // A read or write failure shows its error and counts as not confirmed.
        errorBox(e.what());
        return false;
    }
    return true;
}

} // namespace orvella
