/*
 * Tests the TfrmPasswords window with real Qt widgets. Cells are typed through the cell editor,
 * and the tests press the window's buttons, save and reopen the encrypted file, and click links
 * that open addresses and fill the clipboard. They also cover passphrase dialogs, the cancel
 * question, and the placement and column widths stored in settings. The fixture builds each form
 * over a temporary data folder with a fixed clock, and it records addresses instead of opening
 * them. Modal dialogs and message boxes are answered by scripted doubles set up before the call
 * that shows them.
 */
#include "safety/PasswordFile.h"
#include "safety/PasswordList.h"
#include "safety/TfrmPassphrase.h"
#include "safety/TfrmPasswords.h"

#include "tests/support/Controls.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/Surroundings.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

namespace orvella {
namespace {

using test::child;
using test::ScriptedDialogs;
using test::ScriptedPrompter;

// A password window over a temporary data folder and settings held in memory.
class PasswordWindow : public ::testing::Test, protected test::Surroundings {
protected:
    PasswordWindow() : Surroundings(37622.75) {} // 1/1/2003 6 PM

    // Each call builds a new form over the same folder and settings, so a second form sees what
    // the first one saved.
    std::unique_ptr<TfrmPasswords> open() {
        auto form = std::make_unique<TfrmPasswords>(data.path(), settings, formats, clock);
        form->setUrlOpener([this](const QUrl& url) { opened << url.toString(); });
        return form;
    }
    QTableView& grid(TfrmPasswords& form) { return child<QTableView>(form, "grid"); }
    // Types into a cell as the user does: the first key opens the cell editor, Tab ends the edit.
    void type(TfrmPasswords& form, int row, const char* heading, const char* text) {
        QTableView& view = grid(form);
        // View rows are table rows minus one, because table row 0 holds the headings. The column
        // is found by heading, so this still works after columns move.
        view.setCurrentIndex(view.model()->index(row - 1, findHeading(form.table(), heading)));
        const QString keys = QString::fromUtf8(text);
        // Only the first character goes to the view, which opens the cell editor; the rest is
        // typed into that editor.
        QTest::keyClicks(&view, keys.left(1));
        auto* editor = view.findChild<QPlainTextEdit*>(QStringLiteral("cellEditor"));
        ASSERT_NE(editor, nullptr);
        // Each \n becomes a Return key, which starts a new line inside the cell.
        const QStringList lines = keys.mid(1).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(editor, Qt::Key_Return); // a new line in the cell
            QTest::keyClicks(editor, lines[i]);
        }
        QTest::keyClick(editor, Qt::Key_Tab);
        // Runs deferred deletes so the closed editor is gone; otherwise the next findChild could
        // return that stale editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::string passwordFile() const { return data.file(kPasswordFile); }
    // What the file holds, read with the program's key.
    Table onDisk(const std::string& key = passwordKeyText()) const {
        Table t;
        // A failed load fails the test here instead of handing back an empty table.
        EXPECT_EQ(loadPasswordFile(t, passwordFile(), key).status, PasswordFileStatus::Loaded);
        return t;
    }
    // Scripts the next modal dialog. The repeat field is filled only when given, as in the choose
    // form, and the dialog's result after the OK click decides what showModal returns.
    void answerPassphrase(const char* passphrase, const char* repeat = nullptr) {
        dialogs.answerModal([=](QDialog& d) {
            child<QLineEdit>(d, "edPassphrase").setText(QString::fromUtf8(passphrase));
            if (repeat)
                child<QLineEdit>(d, "edRepeat").setText(QString::fromUtf8(repeat));
            QMetaObject::invokeMethod(&child<QPushButton>(d, "btOK"), "click");
            return d.result();
        });
    }

    ScriptedPrompter prompter;
    ScriptedDialogs dialogs;
    QStringList opened;
};

TEST_F(PasswordWindow, ControlsAndColumns) {
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Passwords"));
    EXPECT_EQ(child<QLabel>(*form, "lblTitle").text(), QStringLiteral("     Password List"));
    EXPECT_EQ(child<QLabel>(*form, "lblNote").text(),
              QStringLiteral("Store account passwords in this encrypted list."));
    const std::pair<const char*, const char*> buttons[] = {
        {"btAdd", "&Add"},
        {"btDelete", "Delete"},
        {"btOK", "&Save"},
        {"btCancel", "Cancel"},
        {"btPassphrase", "Protect with a passphrase\u2026"}};
    // Each button is checked by object name with its exact text, including any & accelerator.
    for (const auto& [name, text] : buttons)
        EXPECT_EQ(child<QPushButton>(*form, name).text(), QString::fromUtf8(text)) << name;
    QHeaderView* header = grid(*form).horizontalHeader();
    EXPECT_TRUE(header->sectionsMovable());
    EXPECT_TRUE(header->stretchLastSection());
    EXPECT_EQ(form->minimumSize(), QSize(240, 240));
    QStringList headings;
    for (int c = 0; c < header->count(); ++c)
        headings << grid(*form).model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The headings appear in the table's designed column order.
    EXPECT_EQ(headings, (QStringList{QStringLiteral("Description"), QStringLiteral("Website"),
                                     QStringLiteral("Password"), QStringLiteral("Notes"),
                                     QStringLiteral("Date added"), QStringLiteral("User ID")}));
}

TEST_F(PasswordWindow, TwoAccountsSaveUnreadableAndOwnerOnlyAndOpenAgain) {
    {
        auto form = open();
        ASSERT_TRUE(form->FormShow());
        // Each Add inserts a new row 1 above the others, so Mail, added last, ends up in row 1 and
        // Bank in row 2.
        form->btAddClick();
        type(*form, 1, "Description", "Bank");
        type(*form, 1, "Password", "s3cret");
        form->btAddClick();
        type(*form, 1, "Description", "Mail");
        EXPECT_TRUE(form->modified());
        form->btOKClick();
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
    const std::string bytes = data.read(kPasswordFile);
    EXPECT_EQ(bytes.find("Bank"), std::string::npos);
    EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
    struct stat info {};
    stat(passwordFile().c_str(), &info);
    // Only the owner may read or write the saved file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto again = open();
    ASSERT_TRUE(again->FormShow());
    const Table& t = again->table();
    EXPECT_EQ(t.cell(0, 1), "Mail");
    EXPECT_EQ(t.cell(0, 2), "Bank");
    EXPECT_EQ(t.cell(2, 2), "s3cret");
    // The date comes from the fixture's clock when the row is added.
    EXPECT_EQ(t.cell(findHeading(t, pwheading::DateAdded), 1), "1/1/2003 6:00:00 PM");
    EXPECT_FALSE(again->modified());
    EXPECT_TRUE(prompter.log().empty());
}

TEST_F(PasswordWindow, AMovedPasswordColumnIsSavedInFrontAndTheLinkStillCopiesTheUserID) {
    {
        auto form = open();
        ASSERT_TRUE(form->FormShow());
        // No Add is pressed, so this types into the empty row the window starts with.
        type(*form, 1, "Website", "https://bank.example");
        type(*form, 1, "Password", "s3cret");
        type(*form, 1, "User ID", "jane");
        QHeaderView* header = grid(*form).horizontalHeader();
        // Moves the Password column, logical index 2, to the first visual position.
        header->moveSection(header->visualIndex(2), 0);
        form->btOKClick();
    }
    const Table saved = onDisk();
    EXPECT_EQ(saved.cell(0, 0), "Password");
    EXPECT_EQ(saved.cell(0, 1), "s3cret");

    auto form = open();
    ASSERT_TRUE(form->FormShow());
    EXPECT_EQ(form->table().cell(0, 0), "Password");
    // Clicking the Website cell both opens the address and puts the user ID on the clipboard.
    form->gridClickCell(1, findHeading(form->table(), pwheading::Website));
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://bank.example")});
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("jane"));
    // The copied text also carries the passwordManagerHint type with the value secret.
    EXPECT_EQ(data->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
}

TEST_F(PasswordWindow, LinkCopyRulesAndTheSecretLeavesTheClipboard) {
    auto form = open();
    ASSERT_TRUE(form->FormShow());
    // A 50 ms delay lets the clearing of the secret be seen inside the test.
    form->setClipboardClearDelay(50);
    form->btAddClick();
    type(*form, 1, "Website", "www.mail.example");
    type(*form, 1, "Password", "hunter2");
    type(*form, 2, "Website", "www.empty.example");
    QClipboard* clipboard = QGuiApplication::clipboard();

    clipboard->setText(QStringLiteral("held before"));
    // Row 2 has an address but neither a user ID nor a password, so the address still opens while
    // the clipboard keeps its old text.
    form->gridClickCell(2, findHeading(form->table(), pwheading::Website));
    EXPECT_EQ(clipboard->text(), QStringLiteral("held before")); // both empty: left alone
    form->gridClickCell(1, findHeading(form->table(), pwheading::Description));
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://www.empty.example")}); // no link: nothing

    form->gridClickCell(1, findHeading(form->table(), pwheading::Website));
    EXPECT_EQ(clipboard->text(), QStringLiteral("hunter2")); // empty user ID: the password
    // The clipboard is cleared once the delay has passed.
    EXPECT_TRUE(test::waitFor([&] { return clipboard->text().isEmpty(); }));

    // Something the user copied since stays.
    form->gridClickCell(1, findHeading(form->table(), pwheading::Website));
    // Text replaced before the delay ends is not cleared, because the clear only removes the
    // window's own secret.
    clipboard->setText(QStringLiteral("copied since"));
    QTest::qWait(150);
    EXPECT_EQ(clipboard->text(), QStringLiteral("copied since"));

    // Nor does a secret outlive the window.
    form->setClipboardClearDelay(60'000);
    form->gridClickCell(1, findHeading(form->table(), pwheading::Website));
    EXPECT_EQ(clipboard->text(), QStringLiteral("hunter2"));
    form.reset();
    EXPECT_TRUE(clipboard->text().isEmpty());
}

TEST_F(PasswordWindow, DeletingTheOnlyRowLeavesOneEmptyRow) {
    auto form = open();
    ASSERT_TRUE(form->FormShow());
    type(*form, 1, "Description", "Bank");
    form->btDeleteClick();
    EXPECT_EQ(form->table().rowCount(), 2);
    EXPECT_TRUE(form->table().isRowEmpty(1));
    // The view shows one row, because table row 0 holds the headings.
    EXPECT_EQ(grid(*form).model()->rowCount(), 1);
    EXPECT_TRUE(form->modified());
}

TEST_F(PasswordWindow, CancelAsksOnlyAfterChanges) {
    // The file is saved first so the window has a stored list to return to when an edit is
    // discarded.
    savePasswordFile(newPasswordTable(), passwordFile(), passwordKeyText());
    auto form = open();

    // Only moving the selection: closes at once.
    ASSERT_TRUE(form->FormShow());
    // Moving the selection does not mark the form as modified.
    QTest::keyClick(&grid(*form), Qt::Key_Right);
    form->btCancelClick();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_TRUE(prompter.log().empty());

    // Typing: asks; No keeps the window and the edit, Yes discards the edit.
    ASSERT_TRUE(form->FormShow());
    // -1 is set as a marker, so an unchanged result shows the window stayed open.
    form->setResult(-1);
    type(*form, 1, "Notes", "typed");
    prompter.answerConfirm(false);
    form->btCancelClick();
    EXPECT_EQ(form->result(), -1);
    EXPECT_EQ(form->table().cell(3, 1), "typed");
    prompter.answerConfirm(true);
    form->btCancelClick();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // Yes discards the typed note, and the cell returns to the saved empty value.
    EXPECT_EQ(form->table().cell(3, 1), "");
    EXPECT_EQ(prompter.texts(BoxKind::Confirm),
              (std::vector<std::string>{"Really cancel changes?", "Really cancel changes?"}));
}

TEST_F(PasswordWindow, AFileOfBrokenLengthIsAReadErrorAndLoadsNothing) {
    savePasswordFile(newPasswordTable(), passwordFile(), passwordKeyText());
    // Five extra bytes break the file length. FormShow still returns true, but it shows the read
    // error and leaves a default table.
    data.write(kPasswordFile, data.read(kPasswordFile) + "12345");
    auto form = open();
    EXPECT_TRUE(form->FormShow());
    EXPECT_EQ(prompter.texts(BoxKind::Error), std::vector<std::string>{"Stream read error"});
    EXPECT_EQ(form->table(), newPasswordTable());
}

TEST_F(PasswordWindow, APassphraseRoundTripAWrongOneAndItsRemoval) {
    {
        auto form = open();
        ASSERT_TRUE(form->FormShow());
        type(*form, 1, "Description", "Bank");
        // Two answers are scripted, one for each Passphrase click: first a mismatched pair, then a
        // matching one.
        answerPassphrase("open sesame", "open sesamE");
        answerPassphrase("open sesame", "open sesame");
        form->btPassphraseClick(); // differ: the dialog stays
        EXPECT_EQ(prompter.texts(BoxKind::Error), std::vector<std::string>{"The two passphrases differ"});
        form->btPassphraseClick();
        form->btOKClick();
    }
    // Keeping a passphrase sets the setting, which the backend stores as "1".
    EXPECT_TRUE(settings.read(keys::PasswordsPassphrase));
    EXPECT_EQ(backend.value("Passwords", "Passphrase"), "1");
    Table t;
    // Once a passphrase is set, the program's key can no longer read the file.
    EXPECT_EQ(loadPasswordFile(t, passwordFile(), passwordKeyText()).status, PasswordFileStatus::Unreadable);
    EXPECT_EQ(onDisk("open sesame").cell(0, 1), "Bank");

    prompter.clear();
    {
        auto form = open();
        answerPassphrase("open sesamo");
        // The setting makes FormShow ask. A wrong answer gives an error, and FormShow returns
        // false.
        EXPECT_FALSE(form->FormShow());
        EXPECT_EQ(prompter.texts(BoxKind::Error), std::vector<std::string>{"Wrong passphrase"});
        // No answer is left in the script, so the dialog comes back Rejected.
        EXPECT_EQ(form->showModal(), QDialog::Rejected); // no answer left: cancelled
        answerPassphrase("open sesame");
        ASSERT_TRUE(form->FormShow());
        EXPECT_EQ(form->table().cell(0, 1), "Bank");
        // An empty pair removes the passphrase, so the next save uses the program's key and clears
        // the setting.
        answerPassphrase("", ""); // back to the program's key
        form->btPassphraseClick();
        form->btOKClick();
    }
    EXPECT_FALSE(settings.read(keys::PasswordsPassphrase));
    EXPECT_EQ(onDisk().cell(0, 1), "Bank");
}

TEST_F(PasswordWindow, AListWrittenWithAPassphraseWhoseSettingWasLostAsksForIt) {
    Table accounts = newPasswordTable();
    accounts.setCell(0, 1, "Bank");
    // The file is written under a passphrase while the setting stays unset. The form still asks
    // for it when the program's key fails, and then records the setting.
    savePasswordFile(accounts, passwordFile(), "open sesame");
    auto form = open();
    answerPassphrase("open sesame");
    ASSERT_TRUE(form->FormShow());
    EXPECT_EQ(form->table().cell(0, 1), "Bank");
    EXPECT_TRUE(settings.read(keys::PasswordsPassphrase));
}

TEST_F(PasswordWindow, PlacementAndColumnWidthsAreKept) {
    // Width 200 is stored for position 1 and applied when the form is built, before FormShow.
    settings.write(keys::PwGridCol.at(1), 200);
    {
        auto form = open();
        EXPECT_EQ(grid(*form).columnWidth(1), 200);
        ASSERT_TRUE(form->FormShow());
        form->resize(700, 500);
        form->move(30, 40);
        QHeaderView* header = grid(*form).horizontalHeader();
        header->moveSection(header->visualIndex(5), 0); // "User ID" first
        // User ID is logical column 5. After the move, the visual order is User ID, Description,
        // Website, and so on.
        header->resizeSection(5, 150);
        form->btCancelClick();
    }
    // Placement is saved even when the window is cancelled.
    EXPECT_EQ(settings.read(keys::MemPassWidth, 0), 700);
    EXPECT_EQ(settings.read(keys::MemPassHeight, 0), 500);
    EXPECT_EQ(settings.read(keys::MemPassLeft, 0), 30);
    EXPECT_EQ(settings.read(keys::MemPassTop, 0), 40);
    EXPECT_FALSE(settings.read(keys::MemPassMaximized));
    EXPECT_EQ(settings.read(keys::PwGridCol.at(0)), 150); // widths by position
    // Website moved from position 1 to position 2 and carries its width of 200 with it.
    EXPECT_EQ(settings.read(keys::PwGridCol.at(2)), 200);
}

// Shown as a new user meets it, the window's texts fit. With ORVELLA_SCREENSHOTS set, the
// window is also saved there as a picture; on a 1280x800 screen:
//   test_safety_ui -platform offscreen:configfile=screen.json --gtest_filter=*LooksFinished*
// with screen.json {"screens": [{"name": "S", "x": 0, "y": 0, "width": 1280, "height": 800}]}.
TEST_F(PasswordWindow, LooksFinished) {
    auto form = open();
    ASSERT_TRUE(form->FormShow());
    type(*form, 1, "Description", "Bank");
    type(*form, 1, "Website", "https://bank.example/login");
    type(*form, 1, "Password", "s3cret!");
    type(*form, 1, "User ID", "jane.doe");
    form->btAddClick();
    type(*form, 1, "Description", "Mail");
    type(*form, 1, "Website", "www.mail.example");
    type(*form, 1, "Notes", "Recovery codes\nin the desk drawer");
    form->show();
    ASSERT_TRUE(test::waitFor([&] { return form->isVisible(); }));
    QApplication::processEvents();
    // Each button and label must be at least as large as its size hint, so its text is not cut
    // off.
    for (const char* name : {"btAdd", "btDelete", "btOK", "btCancel", "btPassphrase"}) {
        const QPushButton& b = child<QPushButton>(*form, name);
        EXPECT_GE(b.width(), b.sizeHint().width()) << name;
    }
    for (const char* name : {"lblTitle", "lblNote"}) {
        const QLabel& l = child<QLabel>(*form, name);
        EXPECT_GE(l.width(), l.sizeHint().width()) << name;
        EXPECT_GE(l.height(), l.sizeHint().height()) << name;
    }
    QHeaderView* header = grid(*form).horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        const QString heading =
            grid(*form).model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // Each header section must be at least as wide as its heading text.
        EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(heading))
            << heading.toStdString();
    }
    if (const QByteArray folder = qgetenv("ORVELLA_SCREENSHOTS"); !folder.isEmpty()) {
        QTest::qWait(200);
        EXPECT_TRUE(form->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/passwords.png")));
    }
    form->hide();

    TfrmPassphrase choose(TfrmPassphrase::Mode::Choose);
    choose.show();
    ASSERT_TRUE(test::waitFor([&] { return choose.isVisible(); }));
    QApplication::processEvents();
    const QLabel& prompt = child<QLabel>(choose, "lblPrompt");
    // The prompt label must be tall enough for its wrapped text at its current width.
    EXPECT_GE(prompt.height(), prompt.heightForWidth(prompt.width()));
    if (const QByteArray folder = qgetenv("ORVELLA_SCREENSHOTS"); !folder.isEmpty()) {
        EXPECT_TRUE(choose.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/passphrase.png")));
    }
}

} // namespace
} // namespace orvella
