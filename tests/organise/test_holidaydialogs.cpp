/*
 * Tests the holiday dialogs (the entry editor, the holiday list and the import form), the
 * abbreviation list dialog, and the note editor TpopMemo that expands abbreviations while typing.
 * Holiday and abbreviation tables keep row 0 for headers and hold entries from row 1. The helpers
 * build, save, load and read tables by row, and tests compare the dialog's in-memory list with
 * what reaches disk. Scripted prompters and dialogs answer confirmations and the modal forms each
 * button opens. The fixture pins a US format and a fixed clock so default dates and displayed
 * rules are predictable.
 */
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "data/GridFile.h"
#include "data/SettingsStore.h"
#include "data/SettingsTable.h"
#include "organise/Abbreviations.h"
#include "organise/HolidayLookup.h"
#include "organise/HolidayRules.h"
#include "organise/TfrmAbbreviation.h"
#include "organise/TfrmEditAbbreviation.h"
#include "organise/TfrmEditHoliday.h"
#include "organise/TfrmHoliday.h"
#include "organise/TfrmImport.h"
#include "organise/TpopMemo.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvella {
namespace {

using Row = std::vector<std::string>;

// Copies every cell of one row, so row 0 yields the headers, as the print test uses.
Row rowOf(const Table& t, int row) {
    Row out;
    for (int c = 0; c < t.colCount(); ++c)
        out.push_back(t.cell(c, row));
    return out;
}

// Starts at row 1, skipping the header row.
std::vector<std::string> names(const Table& holidays) {
    std::vector<std::string> out;
    for (int r = 1; r < holidays.rowCount(); ++r)
        out.push_back(holidays.cell(HolCol::Name, r));
    return out;
}

// One extra row is allocated because the given rows fill rows 1 onward, while row 0 stays as
// newHolidayTable made it.
Table holidaysOf(const std::vector<Row>& rows) {
    Table t = newHolidayTable();
    t.setRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            t.setCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    return t;
}

// Sends a key press then a key release straight to the widget, so the widget needs neither focus
// nor an active window.
void releaseKey(QWidget* widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

class HolidayDialogs : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedPrompter prompter;
    test::ScriptedDialogs dialogs;
    FormatSettings en = FormatSettings::enUS();
    // Noon on 12 November 2003, the day a new one-time holiday defaults to.
    FixedClock clock{encodeDate(2003, 11, 12) + 0.5};

    void writeHolidays(const std::vector<Row>& rows) { saveHolidayFile(holidaysOf(rows), folder.path()); }
    Table fileHolidays() { return loadHolidayFile(folder.path()); }
};

TEST_F(HolidayDialogs, EditDialogShowsOnlyTheChosenKindsControls) {
    TfrmEditHoliday editor(en);
    // The dialog is shown so that isVisible reflects each control's own visibility.
    editor.show();
    struct Case {
        const char* what;
        QRadioButton* type;
        QRadioButton* kind;
        bool date, month, day, floating;
    } cases[] = {
        {"one-time", editor.rbOneTime, editor.rbSpecific, true, false, false, false},
        {"annual, specific", editor.rbAnnual, editor.rbSpecific, false, true, true, false},
        {"annual, floating", editor.rbAnnual, editor.rbFloating, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.type->setChecked(true);
        c.kind->setChecked(true);
        EXPECT_EQ(editor.dtDate->isVisible(), c.date);
        EXPECT_EQ(editor.cbMonth->isVisible(), c.month);
        EXPECT_EQ(editor.cbDay->isVisible(), c.day);
        EXPECT_EQ(editor.cbOccurrence->isVisible(), c.floating);
        EXPECT_EQ(editor.cbWeekday->isVisible(), c.floating);
    }
}

TEST_F(HolidayDialogs, DayListFollowsTheMonthOf1996) {
    TfrmEditHoliday editor(en);
    HolidayEntry e;
    e.type = HolidayEntry::Type::Annual;
    e.month = 1;
    e.day = 31;
    editor.setEntry(e);
    EXPECT_EQ(editor.cbDay->count(), 31);
    // The day list is built for 1996, a leap year. February (index 1) gives 29 days and clamps day
    // 31 to 29, and April (index 3) has 30 days and keeps 29.
    editor.cbMonth->setCurrentIndex(1);
    EXPECT_EQ(editor.cbDay->count(), 29);
    EXPECT_EQ(editor.cbDay->currentText(), QStringLiteral("29"));
    editor.cbMonth->setCurrentIndex(3);
    EXPECT_EQ(editor.cbDay->count(), 30);
    EXPECT_EQ(editor.cbDay->currentText(), QStringLiteral("29"));
}

TEST_F(HolidayDialogs, BlankNameKeepsTheEditDialogOpen) {
    TfrmEditHoliday editor(en);
    editor.show();
    editor.edName->setText(QStringLiteral("   "));
    // A name of spaces only counts as blank. OK reports the error and leaves the dialog open with
    // a Rejected result.
    editor.btOKClick();
    EXPECT_EQ(prompter.texts(BoxKind::Error), std::vector<std::string>{"The holiday name cannot be blank"});
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_TRUE(editor.isVisible());
}

TEST_F(HolidayDialogs, AddEditAndCloneFillRowsAndCloseSaves) {
    writeHolidays({{"Christmas", "12", "December", "25"}});
    TfrmHoliday dialog(folder.path(), en, clock, true);
    // Add: a new holiday goes above the selected one.
    dialogs.answerModal([](QDialog& d) {
        // The editor opens as one-time on the clock's date. Month index 4 with occurrence index 4
        // and weekday index 1 gives the "Last : Monday" of May seen below.
        auto& editor = dynamic_cast<TfrmEditHoliday&>(d);
        EXPECT_TRUE(editor.rbOneTime->isChecked());
        EXPECT_EQ(editor.dtDate->date(), QDate(2003, 11, 12));
        editor.edName->setText(QStringLiteral("Memorial Day"));
        editor.rbAnnual->setChecked(true);
        editor.cbMonth->setCurrentIndex(4);
        editor.rbFloating->setChecked(true);
        editor.cbOccurrence->setCurrentIndex(4);
        editor.cbWeekday->setCurrentIndex(1);
        editor.btOKClick();
        return d.result();
    });
    dialog.btAddClick();
    // The month is stored as two digits, and a floating rule is stored as its text.
    EXPECT_EQ(rowOf(dialog.list(), 1), (Row{"Memorial Day", "05", "May", "Last : Monday"}));
    EXPECT_EQ(dialog.currentRow(), 1);
    // Edit: a one-time date takes its month.
    dialogs.answerModal([](QDialog& d) {
        auto& editor = dynamic_cast<TfrmEditHoliday&>(d);
        EXPECT_TRUE(editor.rbFloating->isChecked());
        EXPECT_EQ(editor.cbWeekday->currentText(), QStringLiteral("Monday"));
        editor.rbOneTime->setChecked(true);
        editor.dtDate->setDate(QDate(2003, 4, 20));
        editor.btOKClick();
        return d.result();
    });
    dialog.btEditClick();
    // A one-time date is stored as yyyymmdd and sets the month, while the grid shows it in US
    // form. Grid model row 0 is list row 1.
    EXPECT_EQ(rowOf(dialog.list(), 1), (Row{"Memorial Day", "04", "April", "20030420"}));
    EXPECT_EQ(dialog.grid->model()->index(0, HolCol::Rule).data().toString(), QStringLiteral("4/20/2003"));
    // Clone asks, puts the copy above and saves at once.
    prompter.answerConfirm(true);
    // Row 2 is Christmas. Clone confirms, inserts the copy above it, saves at once, and leaves the
    // copy current.
    dialog.setCurrentRow(2);
    dialog.btCloneClick();
    EXPECT_EQ(prompter.log().back().text, "Clone this holiday - \"Christmas\"?");
    EXPECT_EQ(names(fileHolidays()), (std::vector<std::string>{"Memorial Day", "Christmas", "Christmas"}));
    EXPECT_EQ(dialog.currentRow(), 2);
    // The close box saves like Close.
    dialog.setCurrentRow(3);
    prompter.answerConfirm(true);
    dialog.btDelClick();
    // Row 3 is the original Christmas. Deleting it and then rejecting the dialog saves like Close.
    dialog.reject();
    EXPECT_EQ(names(fileHolidays()), (std::vector<std::string>{"Memorial Day", "Christmas"}));
}

TEST_F(HolidayDialogs, NothingToEditOnAnEmptyRow) {
    TfrmHoliday dialog(folder.path(), en, clock, true);
    // An empty list still has one empty row, and Edit on it reports an error without opening the
    // editor.
    dialog.btEditClick();
    EXPECT_EQ(prompter.texts(BoxKind::Error), std::vector<std::string>{"Nothing to edit"});
    EXPECT_TRUE(dialogs.modalForms().isEmpty());
}

TEST_F(HolidayDialogs, DeletingTheOnlyHolidayLeavesOneEmptyRowAndNoHoliday) {
    writeHolidays({{"Christmas", "12", "December", "25"}});
    TfrmHoliday dialog(folder.path(), en, clock, true);
    prompter.answerConfirm(false);
    dialog.btDelClick();
    EXPECT_EQ(names(dialog.list()), std::vector<std::string>{"Christmas"});
    prompter.answerConfirm(true);
    // The Delete key on the grid asks the same confirmation as the button. Deleting the only
    // holiday leaves a single empty row, and the saved file matches it.
    releaseKey(dialog.grid, Qt::Key_Delete);
    EXPECT_EQ(prompter.texts(BoxKind::Confirm),
              (std::vector<std::string>{"Really delete \"Christmas\"?", "Really delete \"Christmas\"?"}));
    dialog.btCloseClick();
    const Table saved = fileHolidays();
    ASSERT_EQ(saved.rowCount(), 2);
    EXPECT_TRUE(saved.isRowEmpty(1));
    EXPECT_FALSE(HolidayLookup(saved, 2003, 12, 1, en).isHoliday(encodeDate(2003, 12, 25)));
}

TEST_F(HolidayDialogs, InsertKeyAddsAndRowsMoveByDragging) {
    writeHolidays({{"A", "01", "January", "1"}, {"B", "02", "February", "2"}, {"C", "03", "March", "3"}});
    TfrmHoliday dialog(folder.path(), en, clock, false);
    dialog.resize(640, 480);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // A drag of row A onto row C moves it there.
    QWidget* viewport = dialog.grid->viewport();
    const QPoint a = dialog.grid->visualRect(dialog.grid->model()->index(0, 0)).center();
    const QPoint c = dialog.grid->visualRect(dialog.grid->model()->index(2, 0)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, a);
    // The move carries the left button in its held buttons so the view treats it as a drag from A
    // to C.
    QMouseEvent move(QEvent::MouseMove, c, viewport->mapToGlobal(c), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, c);
    // A lands after C, and the current row follows it to row 3.
    EXPECT_EQ(names(dialog.list()), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(dialog.currentRow(), 3);

    dialogs.answerModal([](QDialog&) { return QDialog::Rejected; });
    // Insert on the Close button opens the entry editor, whose object name the scripted dialogs
    // record.
    releaseKey(dialog.btClose, Qt::Key_Insert);
    EXPECT_EQ(dialogs.modalForms(), QStringList{QStringLiteral("frmEditHoliday")});
}

TEST_F(HolidayDialogs, ImportPutsTheSelectedHolidaysFirstAndTheyNameTheirDays) {
    writeHolidays({{"Own", "07", "July", "4"}});
    TfrmHoliday dialog(folder.path(), en, clock, true);
    dialogs.answerModal([](QDialog& d) {
        auto& import = dynamic_cast<TfrmImport&>(d);
        EXPECT_EQ(import.lbCountries->currentRow(), 0);
        EXPECT_EQ(import.lbHolidays->item(0)->text(), QStringLiteral("Jan 1st\tNew Year's Day"));
        import.btOKClick();
        import.lbCountries->setCurrentRow(22);
        for (const char* name : {"Christmas", "Thanksgiving", "Memorial Day (Observed)"})
            for (int i = 0; i < import.lbHolidays->count(); ++i)
                if (import.lbHolidays->item(i)->text().endsWith(QLatin1Char('\t') + QString::fromUtf8(name)))
                    import.lbHolidays->item(i)->setSelected(true);
        import.btOKClick();
        return d.result();
    });
    dialog.btInternationalClick();
    EXPECT_EQ(prompter.texts(BoxKind::Error),
              std::vector<std::string>{"Nothing selected!  Click on holiday(s) above to select."});
    // The imported holidays are placed ahead of the existing "Own" entry.
    EXPECT_EQ(names(dialog.list()),
              (std::vector<std::string>{"Christmas", "Thanksgiving", "Memorial Day (Observed)", "Own"}));
    EXPECT_EQ(rowOf(dialog.list(), 2), (Row{"Thanksgiving", "11", "November", "Fourth : Thursday"}));
    // The imported floating rule resolves to 27 November 2003, the fourth Thursday, and the fixed
    // date to 25 December.
    const HolidayLookup lookup(dialog.list(), 2003, 11, 2, en);
    EXPECT_EQ(lookup.name(encodeDate(2003, 11, 27)), "Thanksgiving");
    EXPECT_EQ(lookup.name(encodeDate(2003, 12, 25)), "Christmas");
}

TEST_F(HolidayDialogs, ImportCloseImportsNothing) {
    TfrmImport import(folder.path(), en, 2026, nullptr);
    import.FormShow();
    import.lbHolidays->item(0)->setSelected(true);
    import.btCloseClick();
    EXPECT_FALSE(folder.exists(kHolidayFile));
}

// Abbreviations.

TEST_F(HolidayDialogs, PrintHandsOverTheListAsShown) {
    // Print stays disabled until a print callback is set. The printed copy has the header row and
    // shows the one-time rule as the grid does.
    writeHolidays({{"Christmas", "12", "December", "25"}, {"Easter", "04", "April", "20030420"}});
    TfrmHoliday dialog(folder.path(), en, clock, true);
    EXPECT_EQ(dialog.btPrint->text(), QStringLiteral("&Print"));
    EXPECT_FALSE(dialog.btPrint->isEnabled()); // nobody to print it

    std::vector<Table> printed;
    dialog.setPrintList([&printed](const Table& shown) { printed.push_back(shown); });
    ASSERT_TRUE(dialog.btPrint->isEnabled());
    dialog.btPrint->click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(rowOf(printed[0], 0), (Row{"Holiday name", "Mo #", "Month", "Day of month"}));
    EXPECT_EQ(rowOf(printed[0], 1), (Row{"Christmas", "12", "December", "25"}));
    EXPECT_EQ(rowOf(printed[0], 2), (Row{"Easter", "04", "April", "4/20/2003"}));
    // The list itself keeps its rule.
    EXPECT_EQ(dialog.list().cell(HolCol::Rule, 2), "20030420");
    // Printing opens no modal form.
    EXPECT_TRUE(dialogs.modalForms().isEmpty());
}

class AbbreviationDialogs : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedPrompter prompter;
    test::ScriptedDialogs dialogs;
    MemorySettingsBackend backend;
    Settings settings{backend};

    // Queues an editor answer that fills the code and text and returns Accepted without pressing
    // OK.
    void answerEditor(const char* code, const char* text) {
        dialogs.answerModal([code, text](QDialog& d) {
            auto& editor = dynamic_cast<TfrmEditAbbreviation&>(d);
            editor.edCode->setText(QString::fromUtf8(code));
            editor.edText->setText(QString::fromUtf8(text));
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(AbbreviationDialogs, AddEditCloneAndDeleteTheLast) {
    TfrmAbbreviation dialog(folder.path(), settings, true);
    answerEditor("ty", "thank you");
    dialog.btAddClick();
    answerEditor("brb", "be right back");
    dialog.btAddClick();
    const Table& list = dialog.list();
    ASSERT_EQ(list.rowCount(), 3);
    // The second entry ends up at row 1, above "ty".
    EXPECT_EQ(list.cell(AbbrevCol::Code, 1), "brb");
    EXPECT_EQ(list.cell(AbbrevCol::Code, 2), "ty");

    prompter.answerConfirm(true);
    // Clone confirms using the current code and saves at once, giving four rows: the header and
    // three entries.
    dialog.btCloneClick();
    EXPECT_EQ(prompter.texts(BoxKind::Confirm),
              std::vector<std::string>{"Clone this abbreviation - \"brb\"?"});
    EXPECT_EQ(loadAbbreviationFile(folder.path()).rowCount(), 4);

    dialogs.answerModal([](QDialog& d) {
        auto& editor = dynamic_cast<TfrmEditAbbreviation&>(d);
        EXPECT_EQ(editor.edCode->text(), QStringLiteral("brb"));
        editor.edText->setText(QStringLiteral("back soon"));
        return int(QDialog::Accepted);
    });
    dialog.btEditClick();
    EXPECT_EQ(list.cell(AbbrevCol::Text, 1), "back soon");

    // Three confirmed deletes remove all entries and leave one empty row, after which Edit reports
    // nothing to edit.
    for (int i = 0; i < 3; ++i) {
        prompter.answerConfirm(true);
        dialog.btDelClick();
    }
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_TRUE(list.isRowEmpty(1));
    dialog.btEditClick();
    EXPECT_EQ(prompter.texts(BoxKind::Error), std::vector<std::string>{"Nothing to edit"});

    dialog.resize(600, 420);
    // Close saves the header and the empty row, and stores the window's frame height in settings.
    dialog.btCloseClick();
    const Table saved = loadAbbreviationFile(folder.path());
    ASSERT_EQ(saved.rowCount(), 2);
    EXPECT_EQ(saved.cell(AbbrevCol::Code, 0), "Abbreviation");
    EXPECT_TRUE(saved.isRowEmpty(1));
    EXPECT_EQ(settings.read(keys::AbbrevHeight), dialog.frameGeometry().height());
}

TEST_F(AbbreviationDialogs, InsertAndDeleteKeysWorkWhereverTheFocusIs) {
    TfrmAbbreviation dialog(folder.path(), settings, false);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    answerEditor("ok", "okay");
    dialog.btClose->setFocus();
    // Insert pressed while Close has focus still opens the editor, and Delete on the grid removes
    // the new entry.
    QTest::keyClick(dialog.btClose, Qt::Key_Insert);
    EXPECT_EQ(dialog.list().cell(AbbrevCol::Code, 1), "ok");
    dialog.grid->setFocus();
    QTest::keyClick(dialog.grid, Qt::Key_Delete);
    EXPECT_TRUE(dialog.list().isRowEmpty(1));
}

TEST_F(AbbreviationDialogs, NoteEditorExpandsWhileTypingAndReloads) {
    Table list = newAbbreviationTable();
    list.setCell(AbbrevCol::Code, 1, "ty");
    list.setCell(AbbrevCol::Text, 1, "thank you");
    saveAbbreviationFile(list, folder.path());

    TpopMemo memWhat(folder.path());
    memWhat.setObjectName(QStringLiteral("memWhat"));
    memWhat.show();
    // Trace: "ty" expands once a separator follows. At a sentence start it becomes "Thank you",
    // "TY" in capitals stays, and "ty9" stays. After the backspace, "y " completes "ty " again,
    // which expands.
    QTest::keyClicks(&memWhat, QStringLiteral("ty and TY, Hi ty."));
    QTest::keyClick(&memWhat, Qt::Key_Return);
    QTest::keyClicks(&memWhat, QStringLiteral("ty9 ty"));
    QTest::keyClick(&memWhat, Qt::Key_Backspace);
    QTest::keyClicks(&memWhat, QStringLiteral("y "));
    EXPECT_EQ(memWhat.toPlainText(), QStringLiteral("Thank you and TY, Hi thank you.\nty9 thank you "));

    // A list changed on disk reaches the editor at its reload.
    list.setCell(AbbrevCol::Text, 1, "cheers");
    saveAbbreviationFile(list, folder.path());
    // The list changed on disk is not seen until reloadAbbreviations runs.
    QTest::keyClicks(&memWhat, QStringLiteral("ty "));
    EXPECT_TRUE(memWhat.toPlainText().endsWith(QStringLiteral("thank you thank you ")));
    memWhat.reloadAbbreviations();
    QTest::keyClicks(&memWhat, QStringLiteral("ty "));
    EXPECT_TRUE(memWhat.toPlainText().endsWith(QStringLiteral("thank you cheers ")));
}

TEST_F(AbbreviationDialogs, NoteEditorShowsItsScrollBarByTheRule) {
    TpopMemo memo(folder.path());
    memo.resize(200, 120);
    memo.show();
    memo.refreshScrollBar();
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // In a 200x120 memo, ten lines make refreshScrollBar turn the bar always on, and two lines
    // turn it back off.
    memo.setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"));
    memo.refreshScrollBar();
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    memo.setPlainText(QStringLiteral("1\n2"));
    memo.refreshScrollBar();
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

} // namespace
} // namespace orvella
