#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/SettingsStore.h"
#include "data/Table.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class QUrl;

namespace orvella {

class PasswordDelegate;
class PasswordModel;

// The password window "Passwords": the password table, kept enciphered in "gridPass.grd".
// Created once at start-up and kept until exit; it loads the file each time it is shown.
class TfrmPasswords : public QDialog {
    Q_OBJECT

public:
    TfrmPasswords(const std::string& dataFolder, Settings& settings, const FormatSettings& formats,
                  const Clock& clock, QWidget* parent = nullptr);
    ~TfrmPasswords() override;

    // Brings the window forward when it is showing; otherwise loads the file and shows it
    // modally through the dialog seam. The result code (Rejected when it did not open).
    int showModal();
    // The showing step: clears the modified flag and loads the file (asking for the
    // passphrase when one is in use). False when the window must not open.
    bool FormShow();

    void btAddClick();
    void btDeleteClick();
    void btOKClick();
    void btCancelClick();
    void btPassphraseClick();
    // A click on a cell: a web address opens and the row's user ID or password is copied.
    void gridClickCell(int row, int col);

    const Table& table() const { return table_; }
    bool modified() const { return modified_; }
    QLabel& titleCaption() const { return *lblTitle; }

    // Seams for tests: how an address is opened, and how long a copied secret stays.
    void setUrlOpener(std::function<void(const QUrl&)> opener) { openUrl_ = std::move(opener); }
    void setClipboardClearDelay(int ms);

    // Every closing writes the window's placement and forgets the key.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Loads the file with the key in use; false when the window must not open.
    bool loadFile();
    std::optional<std::string> askPassphrase();
    void restorePlacement();
    void storePlacement();
    void storeColumnWidths();
    // The table with its columns in the order shown and their widths as shown.
    Table shownTable() const;
    void showTable();
    void clearCopiedSecret();
    int currentRow() const;
    void setModified() { modified_ = true; }

    std::string path_;
    Settings& settings_;
    const FormatSettings& formats_;
    const Clock& clock_;
    Table table_;
    bool modified_ = false;
    // The key text while the window is open, and a passphrase chosen but not yet saved
    // (empty: back to the program's key).
    std::string keyText_;
    std::optional<std::string> newPassphrase_;
    bool passphraseInUse_ = false;
    std::function<void(const QUrl&)> openUrl_;
    QString copiedSecret_;

    QLabel* lblTitle = nullptr;
    QTableView* grid = nullptr;
    PasswordModel* model_ = nullptr;
    PasswordDelegate* delegate_ = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QPushButton* btAdd = nullptr;
    QPushButton* btDelete = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    QPushButton* btPassphrase = nullptr;
    QLabel* lblNote = nullptr;
    QTimer* tmClipboard = nullptr;
};

} // namespace orvella
