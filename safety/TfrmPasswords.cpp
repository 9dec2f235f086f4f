/*
 * Shows and edits the enciphered password table. It loads the file on each showing, with a typed
 * passphrase or the program's key, and lets the user add, delete and edit rows. Save writes the
 * table in the shown column order, under a newly chosen passphrase when there is one. The model,
 * the delegate and the window share table_, and edits and keystrokes set modified_, which Cancel
 * checks before it reloads the file. Clicking a web address opens it and copies the row's secret,
 * which a single-shot timer later clears from the clipboard if it is still there.
 */
#include "safety/TfrmPasswords.h"

#include "data/Prompter.h"
#include "data/Utility.h"
#include "platform/Prompts.h"
#include "platform/QtText.h"
#include "safety/PasswordDelegate.h"
#include "safety/PasswordFile.h"
#include "safety/PasswordList.h"
#include "safety/PasswordModel.h"
#include "safety/StreamError.h"
#include "safety/TfrmPassphrase.h"
#include "settings/OptionConversions.h"
#include "settings/TitleShadow.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace orvella {

namespace {

// Each click that copies a secret restarts the timer, so the clipboard is cleared 30 seconds after
// the latest copy.
constexpr int kClipboardClearMs = 30'000;
// The copied data is tagged with this format, and clearCopiedSecret checks for the tag so that it
// clears only this window's own copy.
const QString kSecretHint = QStringLiteral("x-kde-passwordManagerHint");

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // No button is auto-default and none is set as default, so Enter stays with the grid's editing
    // rather than pressing a button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// passphraseInUse_ starts from the stored setting, which decides whether loadFile asks for a
// passphrase before reading.
TfrmPasswords::TfrmPasswords(const std::string& dataFolder, Settings& settings, const FormatSettings& formats,
                             const Clock& clock, QWidget* parent)
    : QDialog(parent), path_(joinPath(dataFolder, kPasswordFile)), settings_(settings), formats_(formats),
      clock_(clock), table_(newPasswordTable()), passphraseInUse_(settings.read(keys::PasswordsPassphrase)),
      openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    setObjectName(QStringLiteral("frmPasswords"));
    setWindowTitle(QStringLiteral("Passwords"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(240, 240);

    lblTitle = new QLabel(QStringLiteral("     Password List"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(toQFont(settings.read(keys::TitleFont)));
    applyTitleShadow(*lblTitle, settings.read(keys::Shadows));

    model_ = new PasswordModel(table_, this);
    delegate_ = new PasswordDelegate(this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(model_);
    grid->setItemDelegate(delegate_);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->setWordWrap(true);
    grid->setTabKeyNavigation(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QHeaderView* header = grid->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    // eventFilter sees the grid's key presses first and marks the list modified when one types
    // text.
    grid->installEventFilter(this);
    // gridClickCell rechecks the row and column bounds, so a click on any cell can be passed on.
    connect(grid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        gridClickCell(TableModel::tableRow(index.row()), index.column());
    });
    connect(model_, &PasswordModel::cellEdited, this, [this] {
        setModified();
        grid->resizeRowsToContents();
    });
    connect(delegate_, &PasswordDelegate::typed, this, &TfrmPasswords::setModified);

    // The designed widths are for an 8-point face; a wider face gets wider columns.
    const double scale = std::max(1.0, grid->fontMetrics().averageCharWidth() / 6.0);
    for (int pos = 0; pos < table_.colCount(); ++pos) {
        // Only the first six positions have stored widths. A stored value of 0 or less, or any
        // later position, falls back to the scaled designed width.
        const int stored = pos < 6 ? settings.read(keys::PwGridCol.at(pos)) : -1;
        grid->setColumnWidth(pos, stored > 0 ? stored : static_cast<int>(table_.colWidth(pos) * scale));
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* insert = PopupMenu1->addAction(QStringLiteral("Insert"), this, &TfrmPasswords::btAddClick);
    insert->setObjectName(QStringLiteral("Insert1"));
    QAction* remove = PopupMenu1->addAction(QStringLiteral("Delete"), this, &TfrmPasswords::btDeleteClick);
    remove->setObjectName(QStringLiteral("Delete1"));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(grid->viewport()->mapToGlobal(at)); });

    btAdd = button(this, "btAdd", QStringLiteral("&Add"));
    btDelete = button(this, "btDelete", QStringLiteral("Delete"));
    btPassphrase = button(this, "btPassphrase", QStringLiteral("Protect with a passphrase\u2026"));
    btOK = button(this, "btOK", QStringLiteral("&Save"));
    btCancel = button(this, "btCancel", QStringLiteral("Cancel"));
    connect(btAdd, &QPushButton::clicked, this, &TfrmPasswords::btAddClick);
    connect(btDelete, &QPushButton::clicked, this, &TfrmPasswords::btDeleteClick);
    connect(btPassphrase, &QPushButton::clicked, this, &TfrmPasswords::btPassphraseClick);
    connect(btOK, &QPushButton::clicked, this, &TfrmPasswords::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &TfrmPasswords::btCancelClick);

    lblNote = new QLabel(QStringLiteral("Store account passwords in this encrypted list."), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));

    tmClipboard = new QTimer(this);
    tmClipboard->setObjectName(QStringLiteral("tmClipboard"));
    tmClipboard->setSingleShot(true);
    tmClipboard->setInterval(kClipboardClearMs);
    connect(tmClipboard, &QTimer::timeout, this, &TfrmPasswords::clearCopiedSecret);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btAdd);
    buttons->addWidget(btDelete);
    buttons->addSpacing(12);
    buttons->addWidget(btPassphrase);
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblTitle);
    column->addWidget(grid, 1);
    column->addLayout(buttons);
    column->addWidget(lblNote);

    restorePlacement();
    model_->reload();
}

// The column widths are saved here, once at exit, and not on each close.
TfrmPasswords::~TfrmPasswords() {
    // A secret copied moments before the program ends does not outlive it.
    if (tmClipboard->isActive())
        clearCopiedSecret();
    storeColumnWidths();
    grid->setModel(nullptr);
}

void TfrmPasswords::restorePlacement() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the placement is worked out against a 1024 by 768 area.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The defaults apply when nothing is stored. On a 1920 by 1080 area the window is 1720 by 880,
    // and it is centred with its top 100 pixels below the area's top. It is never smaller than the
    // minimum size.
    const int height = std::max(settings_.read(keys::MemPassHeight, area.height() - 200), minimumHeight());
    const int width = std::max(settings_.read(keys::MemPassWidth, area.width() - 200), minimumWidth());
    const int top = settings_.read(keys::MemPassTop, area.top() + (area.height() - height) / 2);
    const int left = settings_.read(keys::MemPassLeft, area.left() + (area.width() - width) / 2);
    resize(width, height);
    move(left, top);
    if (settings_.read(keys::MemPassMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmPasswords::storePlacement() {
    // A maximized window saves its normal frame, so the next restore starts from the unmaximized
    // size.
    const QRect frame = isMaximized() ? normalGeometry() : QRect(pos(), size());
    settings_.write(keys::MemPassTop, frame.top());
    settings_.write(keys::MemPassLeft, frame.left());
    settings_.write(keys::MemPassHeight, frame.height());
    settings_.write(keys::MemPassWidth, frame.width());
    settings_.write(keys::MemPassMaximized, false);
}

void TfrmPasswords::storeColumnWidths() {
    const QHeaderView* header = grid->horizontalHeader();
    // The loop walks visual positions, so each saved width belongs to the column shown there, as
    // the constructor reads it back.
    for (int pos = 0; pos < std::min(header->count(), 6); ++pos)
        settings_.write(keys::PwGridCol.at(pos), header->sectionSize(header->logicalIndex(pos)));
}

int TfrmPasswords::showModal() {
    // An already open window is only raised; a second modal loop is never started, and the caller
    // gets Rejected.
    if (isVisible()) {
        raise();
        activateWindow();
        return QDialog::Rejected;
    }
    // FormShow fails when the passphrase is cancelled or wrong, and then the window is never
    // shown.
    if (!FormShow())
        return QDialog::Rejected;
    return dialogs().execModal(*this);
}

bool TfrmPasswords::FormShow() {
    // A passphrase chosen in an earlier showing but never saved is dropped here.
    modified_ = false;
    newPassphrase_.reset();
    return loadFile();
}

std::optional<std::string> TfrmPasswords::askPassphrase() {
    TfrmPassphrase ask(TfrmPassphrase::Mode::Ask, this);
    if (dialogs().execModal(ask) != QDialog::Accepted)
        return std::nullopt;
    return ask.passphrase();
}

bool TfrmPasswords::loadFile() {
    if (passphraseInUse_) {
        const std::optional<std::string> passphrase = askPassphrase();
        if (!passphrase)
            return false;
        keyText_ = *passphrase;
    } else {
        // With no passphrase set, the program's own key text is used.
        keyText_ = passwordKeyText();
    }
    PasswordFileResult result = loadPasswordFile(table_, path_, keyText_);
    // The retry is offered only when no passphrase is set; with one set, an unreadable file goes
    // straight to the error below.
    if (result.status == PasswordFileStatus::Unreadable && !passphraseInUse_) {
        // Not the program's key: the file may have been written with a passphrase whose
        // setting was lost (a restored archive, another account). Offer to open it with one;
        // without one the window opens with the table as it was.
        if (const std::optional<std::string> passphrase = askPassphrase()) {
            result = loadPasswordFile(table_, path_, *passphrase);
            if (result.status == PasswordFileStatus::Loaded) {
                keyText_ = *passphrase;
                passphraseInUse_ = true;
                // The setting is stored so that later showings ask for the passphrase before the
                // first read.
                settings_.write(keys::PasswordsPassphrase, true);
            }
        } else {
            result.status = PasswordFileStatus::Missing;
        }
    }
    switch (result.status) {
    case PasswordFileStatus::Missing:
    case PasswordFileStatus::Loaded:
        break;
    // A read error is reported, but the window still opens with whatever table_ now holds.
    case PasswordFileStatus::ReadError:
        errorBox(result.message);
        break;
    case PasswordFileStatus::Unreadable:
        // Opening the window now would let a save write over the list with the wrong key.
        errorBox("Wrong passphrase");
        // The key text is cleared so that a rejected entry does not stay in memory.
        keyText_.clear();
        return false;
    }
    // Row 0 is never added before, deleted or clicked, since those paths need a row of 1 or more.
    // Two rows guarantee that row 1 exists for editing.
    if (table_.rowCount() < 2)
        table_.setRowCount(2);
    showTable();
    return true;
}

void TfrmPasswords::showTable() {
    // The file's column order is the order shown; the widths stay with their positions.
    QHeaderView* header = grid->horizontalHeader();
    // The widths are taken per visual position, before the reload and the reset of the order.
    std::vector<int> widths;
    for (int pos = 0; pos < header->count(); ++pos)
        widths.push_back(header->sectionSize(header->logicalIndex(pos)));
    model_->reload();
    for (int logical = 0; logical < header->count(); ++logical)
        header->moveSection(header->visualIndex(logical), logical);
    for (int pos = 0; pos < header->count() && pos < static_cast<int>(widths.size()); ++pos)
        header->resizeSection(header->logicalIndex(pos), widths[static_cast<std::size_t>(pos)]);
    grid->resizeRowsToContents();
    grid->setCurrentIndex(model_->index(0, header->logicalIndex(0)));
}

Table TfrmPasswords::shownTable() const {
    const QHeaderView* header = grid->horizontalHeader();
    Table shown = table_;
    std::vector<int> order;
    for (int pos = 0; pos < shown.colCount(); ++pos) {
        // Columns past the header's count keep their own position and their stored width.
        const int logical = pos < header->count() ? header->logicalIndex(pos) : pos;
        order.push_back(logical);
        if (logical < header->count())
            shown.setColWidth(logical, header->sectionSize(logical));
    }
    // For example, a shown order of columns 1, 0, 2 returns a table with column 1 first, which is
    // the order Save writes.
    return withColumnOrder(shown, order);
}

int TfrmPasswords::currentRow() const {
    return currentTableRow(*grid, -1);
}

void TfrmPasswords::btAddClick() {
    setModified();
    // An editor still open is committed first, so its text reaches the table before rows shift or
    // the table is saved.
    delegate_->commitOpenEditor();
    // With no current row, or row 0 current, the new row goes before row 1.
    const int before = currentRow() > 0 ? currentRow() : 1;
    const int column = grid->currentIndex().isValid() ? grid->currentIndex().column()
                                                      : grid->horizontalHeader()->logicalIndex(0);
    const int row = model_->insertRowBefore(before, clock_.now(), formats_);
    grid->setCurrentIndex(model_->index(row - 1, column));
    grid->setFocus();
}

void TfrmPasswords::btDeleteClick() {
    delegate_->commitOpenEditor();
    const int row = currentRow();
    // With no current row (-1) or row 0, nothing is deleted and the list stays unmodified.
    if (row < 1)
        return;
    setModified();
    model_->deleteRow(row);
    grid->setFocus();
}

void TfrmPasswords::btOKClick() {
    delegate_->commitOpenEditor();
    // A passphrase chosen in this showing wins over the key in use, and an empty choice means the
    // program's key. An empty keyText_ also falls back to the program's key.
    std::string key = keyText_.empty() ? passwordKeyText() : keyText_;
    if (newPassphrase_)
        key = newPassphrase_->empty() ? passwordKeyText() : *newPassphrase_;
    try {
        savePasswordFile(shownTable(), path_, key);
    } catch (const StreamError& e) {
        errorBox(e.what());
        return;
    }
    // The setting changes only after a successful write, so it always names the key of the file on
    // disk.
    if (newPassphrase_) {
        passphraseInUse_ = !newPassphrase_->empty();
        settings_.write(keys::PasswordsPassphrase, passphraseInUse_);
    }
    accept();
}

void TfrmPasswords::btCancelClick() {
    delegate_->commitOpenEditor();
    // Without changes Cancel closes at once. With changes the file is read again, because table_
    // outlives the window's showings and still holds the edits.
    if (modified_) {
        if (!confirmBox("Really cancel changes?"))
            return;
        const std::string key = keyText_.empty() ? passwordKeyText() : keyText_;
        // The load result is ignored; whatever the load leaves in table_ is shown.
        loadPasswordFile(table_, path_, key);
        if (table_.rowCount() < 2)
            table_.setRowCount(2);
        showTable();
    }
    reject();
}

void TfrmPasswords::btPassphraseClick() {
    delegate_->commitOpenEditor();
    TfrmPassphrase choose(TfrmPassphrase::Mode::Choose, this);
    if (dialogs().execModal(choose) != QDialog::Accepted)
        return;
    // The choice is held until Save. Every close clears it through done.
    newPassphrase_ = choose.passphrase();
    setModified();
}

void TfrmPasswords::gridClickCell(int row, int col) {
    // Row 0 and any position outside the table are ignored.
    if (row < 1 || row >= table_.rowCount() || col < 0 || col >= table_.colCount())
        return;
    const std::string& text = table_.cell(col, row);
    if (!looksLikeWebAddress(text))
        return;
    openUrl_(QUrl(toQt(webAddressTarget(text))));
    // The address has already opened even when this gives no secret to copy.
    const std::optional<std::string> secret = linkClipboardText(table_, row);
    if (!secret)
        return;
    auto* data = new QMimeData;
    copiedSecret_ = toQt(*secret);
    data->setText(copiedSecret_);
    data->setData(kSecretHint, QByteArrayLiteral("secret"));
    // The clipboard takes ownership of the QMimeData.
    QGuiApplication::clipboard()->setMimeData(data);
    tmClipboard->start();
}

void TfrmPasswords::setClipboardClearDelay(int ms) {
    tmClipboard->setInterval(ms);
}

void TfrmPasswords::clearCopiedSecret() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData();
    // If another program has copied something since, the hint or the text no longer matches, and
    // the clipboard is left alone.
    if (data && data->hasFormat(kSecretHint) && clipboard->text() == copiedSecret_)
        clipboard->clear();
    copiedSecret_.clear();
}

void TfrmPasswords::done(int result) {
    // Save, Cancel, Escape and the close button all end here, so each path stores the placement
    // and drops the key.
    storePlacement();
    keyText_.clear();
    newPassphrase_.reset();
    QDialog::done(result);
}

void TfrmPasswords::keyPressEvent(QKeyEvent* event) {
    // Escape goes through btCancelClick, so unsaved changes still need confirming; Escape with a
    // modifier takes QDialog's path.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btCancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmPasswords::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Control characters up to Escape, such as Tab, Enter and Backspace, do not mark the list
        // modified. The event is always passed on, so the grid still gets the key.
        if (!text.isEmpty() && text.front().unicode() > 27)
            setModified();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace orvella
