/*
 * End-to-end tests that drive the main window and its edit, recurrence and completed-task dialogs
 * through their named controls, then check the in-memory book and the files written to a temporary
 * data folder. ScriptedDialogs holds queued steps that are run in order as modal dialogs open.
 * ScriptedPrompter holds queued confirm answers and records each message box by kind. A test must
 * therefore queue its answers before calling the command that opens the dialog or prompt. The
 * fixture builds the window over empty data files, a fixed clock and a filter showing all tasks,
 * and CountingSaver records each file save so that saves can be counted.
 */
#include "app/CalendarPanel.h"
#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "organise/TfrmFilter.h"
#include "platform/QtDates.h"
#include "safety/TfrmPasswords.h"
#include "settings/TfrmOptions.h"
#include "tasks/CompletedList.h"
#include "tasks/GridFileSaver.h"
#include "tasks/TfrmComplete.h"
#include "tasks/TfrmEdit.h"
#include "tasks/TfrmRecur.h"
#include "tests/support/CountingSaver.h"
#include "tests/support/HideCategory.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

namespace orvella {
namespace {

using test::HideCategory;
using test::ScriptedDialogs;
using test::ScriptedPrompter;
using test::TempFolder;

// Finds a descendant by object name and type. It throws rather than returning null, so a missing
// or renamed control fails the test with the control's name instead of crashing on a null pointer.
template <typename T>
T* child(QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return found;
}

// memMain is the box whose text becomes the task's What cell.
void typeNotes(QDialog& d, const QString& notes) {
    child<QPlainTextEdit>(d, "memMain")->setPlainText(notes);
}

// A modal step that types notes (and a category) and presses a button of the edit dialog.
ScriptedDialogs::ModalStep press(const char* button, QString notes = {}, QString category = {}) {
    // The step captures by value, so it stays valid after press returns and can run later when the
    // dialog opens. An empty notes or category string leaves that control as the dialog opened it.
    // The dialog's result is read after the click, so a refused click reports a result other than
    // Accepted.
    return [=](QDialog& d) {
        if (!notes.isEmpty())
            typeNotes(d, notes);
        if (!category.isEmpty())
            child<QComboBox>(d, "cbCategory")->setEditText(category);
        child<QPushButton>(d, button)->click();
        return d.result();
    };
}

ScriptedDialogs::ModalStep trigger(const char* action, QString notes = {}) {
    // Works like press, but fires a named QAction, such as a menu item, instead of clicking a
    // button.
    return [=](QDialog& d) {
        if (!notes.isEmpty())
            typeNotes(d, notes);
        child<QAction>(d, action)->trigger();
        return d.result();
    };
}

// A repeat over the days from `from` to `to`, confirmed.
ScriptedDialogs::ModalStep repeatDaily(ScriptedPrompter& prompts, int from, int to) {
    // prompts is captured by reference, so the ScriptedPrompter must outlive the step. The preview
    // is run by calling btPreviewClick directly. The yes answer is queued before OK is clicked.
    return [&prompts, from, to](QDialog& d) {
        child<QRadioButton>(d, "rbDaily")->click();
        child<QDateEdit>(d, "date1")->setDate(dateOfSerial(from));
        child<QDateEdit>(d, "date2")->setDate(dateOfSerial(to));
        static_cast<TfrmRecur&>(d).btPreviewClick();
        prompts.answerConfirm(true);
        child<QPushButton>(d, "btOK")->click();
        return d.result();
    };
}

// Members are built in declaration order, so backend exists before settings(backend) uses it and
// parts gets a built folder, settings and clock. w is declared last, so it is destroyed first,
// before the objects it was given.
class TaskLifecycleTest : public ::testing::Test {
protected:
    // Thursday 12 February 2004, noon.
    TaskLifecycleTest() : clock(encodeDate(2004, 2, 12) + 0.5), settings(backend) {
        // The files must exist before the window is built, because the window reads its data files
        // while it is constructed.
        installEmptyDataFiles(data.path());
        w = parts.newMainWindow(TfrmMain::Environment{data.path(), settings, clock, formats, {}, &saver});
        // With every category visible, each task a test adds shows in the grids.
        w->setTaskFilter(&all);
        // The completed-task window is a child of w, so w owns it and this pointer is valid only
        // while w lives.
        complete = w->findChild<TfrmComplete*>();
        w->show();
    }

    // Makes date the selected day, which new day tasks are filed under and whose tasks gridDay
    // shows.
    void select(int date) { w->calendars().select(1, dateOfSerial(date)); }
    QTableView* grid(const char* name) { return child<QTableView>(*w, name); }
    void selectRow(const char* name, int row) {
        QTableView* g = grid(name);
        // Model rows start at 0, while table rows count the header as row 0, so table row r is
        // model row r-1.
        g->setCurrentIndex(g->model()->index(row - 1, 0));
    }
    // Reads the file back from disk rather than from the book, so checks see what was actually
    // written.
    Table stored(const char* name = kStoreFile) {
        Table t;
        loadGrid(t, data.file(name));
        return t;
    }
    // Counts store rows whose What equals the text exactly, skipping the header row 0.
    int storedRows(const std::string& what) {
        const Table t = stored();
        int n = 0;
        for (int r = 1; r < t.rowCount(); ++r)
            n += t.cell(StoreCol::What, r) == what ? 1 : 0;
        return n;
    }
    void addDayTask(const QString& what, const QString& category = {}) {
        // The OK step must be queued before btAddClick(true) opens the edit dialog for the
        // selected day.
        dialogs.answerModal(press("btOK", what, category));
        w->btAddClick(true);
    }

    // Selects the day row of the task with this text.
    void selectTask(const std::string& what) {
        // selectRow returns void, so return selectRow(...) selects the first matching row and
        // leaves the loop. Reaching the end without a match reports a failure.
        for (int r = 1; r < w->book().day().rowCount(); ++r)
            if (w->book().day().cell(DayCol::What, r) == what)
                return selectRow("gridDay", r);
        ADD_FAILURE() << "no task " << what;
    }

    int today() const { return clock.today(); }

    TempFolder data;
    test::CountingSaver saver;
    AllTasksVisible all;
    FixedClock clock;
    MemorySettingsBackend backend;
    Settings settings;
    FormatSettings formats = FormatSettings::enUS();
    ScriptedPrompter prompts;
    ScriptedDialogs dialogs;
    test::MainWindowParts parts{data.path(), settings, formats, clock};
    std::unique_ptr<TfrmMain> w;
    TfrmComplete* complete = nullptr;
};

TEST_F(TaskLifecycleTest, CtrlInsAddsATaskToTheSelectedDayAndTheStore) {
    // Exactly one modal form, frmEdit, opens. Line breaks in the notes become CR LF and a trailing
    // CR LF is added. The store key is made from the fixed today and 101. An empty prompt log
    // means no message box appeared.
    dialogs.answerModal(press("btOK", QStringLiteral("Dentist\nbring card"), QStringLiteral("Health")));
    child<QAction>(*w, "Insertnewtask1")->trigger();
    ASSERT_EQ(dialogs.modalForms(), QStringList{QStringLiteral("frmEdit")});
    EXPECT_EQ(w->book().dayTable().cell(DayCol::What, 1), "Dentist\r\nbring card\r\n");
    EXPECT_EQ(w->book().dayTable().cell(DayCol::Category, 1), "Health");
    EXPECT_EQ(w->book().dayTable().cell(DayCol::Done, 1), "No");
    const Table t = stored();
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.cell(StoreCol::Key, 1), makeStoreKey(today(), 101));
    EXPECT_EQ(child<QAction>(*w, "tbAdd1")->toolTip(), QStringLiteral("Add new task - Ctrl+Ins"));
    EXPECT_TRUE(prompts.log().empty());
}

TEST_F(TaskLifecycleTest, ADayBeforeTodayIsHeadedPastInRed) {
    select(today() - 1);
    QString title;
    QColor colour;
    // The title and its colour must be read before OK is pressed, because pressing closes the
    // dialog.
    dialogs.answerModal([&](QDialog& d) {
        auto* label = child<QLabel>(d, "lblTitle");
        title = label->text();
        colour = label->palette().color(QPalette::WindowText);
        return press("btOK", QStringLiteral("late"))(d);
    });
    w->btAddClick(true);
    // The selected day lies one day before the fixed today, so the title starts with PAST and that
    // date.
    EXPECT_TRUE(title.startsWith(QStringLiteral("PAST Wed 2/11/2004 "))) << title.toStdString();
    EXPECT_EQ(colour, QColor(Qt::red));
    EXPECT_EQ(storedRows("late"), 1);
}

TEST_F(TaskLifecycleTest, EmptyNotesAreRefusedByEveryWayOut) {
    // The test tries each of the four ways out with blank notes. Each must leave the dialog open
    // with pnlMain shown and produce exactly one error. Afterwards the store holds only its header
    // row.
    for (const char* way : {"btOK", "btComplete", "Repeat1", "Repeatannuallyfor10years1"}) {
        prompts.clear();
        bool stayedOpen = false;
        dialogs.answerModal([&](QDialog& d) {
            if (QString::fromLatin1(way) == QLatin1String("btComplete"))
                static_cast<TfrmEdit&>(d).btCompleteClick(); // the button waits for typing
            else if (QString::fromLatin1(way).startsWith(QLatin1String("bt")))
                child<QPushButton>(d, way)->click();
            else
                child<QAction>(d, way)->trigger();
            stayedOpen = d.result() != QDialog::Accepted && !child<QWidget>(d, "pnlMain")->isHidden();
            return d.result();
        });
        w->btAddClick(true);
        EXPECT_TRUE(stayedOpen) << way;
        EXPECT_EQ(prompts.texts(BoxKind::Error), std::vector<std::string>{"The Notes are blank!"}) << way;
    }
    EXPECT_EQ(stored().rowCount(), 1);
}

TEST_F(TaskLifecycleTest, RepeatAndRescheduleShowWhereTheyMayBeUsed) {
    struct Seen {
        bool repeat, reschedule;
    };
    // Builds a step that records whether the two buttons are visible when the dialog opens and,
    // when afterTyping is given, again after one character is typed. It returns Rejected so
    // nothing is saved.
    auto look = [&](Seen& before, Seen* afterTyping) {
        return [&before, afterTyping](QDialog& d) {
            before = {!child<QWidget>(d, "btRepeat")->isHidden(),
                      !child<QWidget>(d, "btReschedule")->isHidden()};
            if (afterTyping) {
                child<QPlainTextEdit>(d, "memMain")->insertPlainText(QStringLiteral("x"));
                *afterTyping = {!child<QWidget>(d, "btRepeat")->isHidden(),
                                !child<QWidget>(d, "btReschedule")->isHidden()};
            }
            return int{QDialog::Rejected};
        };
    };
    Seen newDay{}, typed{}, todo{}, existing{};
    dialogs.answerModal(look(newDay, &typed));
    w->btAddClick(true);
    dialogs.answerModal(look(todo, nullptr));
    w->btAddClick(false);
    addDayTask(QStringLiteral("walk"));
    selectRow("gridDay", 1);
    dialogs.answerModal(look(existing, nullptr));
    w->btEditClick(TfrmMain::TaskCommand::DayToolbar);
    // A new day task shows Repeat only after text is typed and never shows Reschedule. A to-do
    // shows neither button, and an existing day task shows both.
    EXPECT_FALSE(newDay.repeat || newDay.reschedule);
    EXPECT_TRUE(typed.repeat);
    EXPECT_FALSE(typed.reschedule);
    EXPECT_FALSE(todo.repeat || todo.reschedule);
    EXPECT_TRUE(existing.repeat && existing.reschedule);
}

TEST_F(TaskLifecycleTest, AToDoWithoutCategoryIsEditedCompletedAndClonedAndNotOverwritten) {
    dialogs.answerModal(press("btOK", QStringLiteral("call Anna")));
    w->btAddClick(false);
    ASSERT_EQ(w->book().todoTable().cell(TodoCol::What, 1), "call Anna");
    ASSERT_EQ(w->book().todoTable().cell(TodoCol::Category, 1), "");
    // Every change of the to-do list is saved at once, as the store's are.
    EXPECT_EQ(stored(kTodoFile), w->book().todoTable());

    selectRow("gridNonday", 1);
    dialogs.answerModal(press("btOK", QStringLiteral("call Anna today")));
    w->btEditClick(TfrmMain::TaskCommand::TodoToolbar);
    EXPECT_EQ(w->book().todoTable().cell(TodoCol::What, 1), "call Anna today");
    EXPECT_EQ(stored(kTodoFile), w->book().todoTable());

    // The clone of row 1 is placed at row 2.
    w->Clone1Click(false);
    ASSERT_EQ(w->book().todoTable().rowCount(), 3);
    EXPECT_EQ(w->book().todoTable().cell(TodoCol::What, 2), "call Anna today");
    EXPECT_EQ(stored(kTodoFile), w->book().todoTable());

    selectRow("gridNonday", 1);
    dialogs.answerModal(press("btOK2"));
    w->Markascompleted1Click(false);
    EXPECT_EQ(w->book().todoTable().cell(TodoCol::Done, 1), "Yes");
    // A completed to-do has no date, so its record's original-date cell is "Non date task".
    EXPECT_EQ(complete->list().cell(CompCol::OrigDate, 1), "Non date task");
    EXPECT_EQ(stored(kTodoFile), w->book().todoTable());
    EXPECT_EQ(stored(kCompletedFile), complete->list());

    dialogs.answerModal(press("btOK", QStringLiteral("post letter")));
    w->btAddClick(false);
    // The new task lands in row 3 with no error, so neither the blank-category row nor its clone
    // was overwritten.
    ASSERT_EQ(w->book().todoTable().rowCount(), 4);
    EXPECT_EQ(w->book().todoTable().cell(TodoCol::What, 3), "post letter");
    EXPECT_TRUE(prompts.texts(BoxKind::Error).empty());

    selectRow("gridNonday", 3);
    prompts.answerConfirm(true);
    w->btDelClick(false);
    EXPECT_EQ(w->book().todoTable().rowCount(), 3);
    EXPECT_EQ(stored(kTodoFile), w->book().todoTable());

    // So are deletions in the completed-task list.
    complete->selectRow(1);
    prompts.answerConfirm(true);
    complete->Deleterow1Click();
    // Deleting the only record leaves an empty row 1 instead of shrinking the list.
    EXPECT_EQ(complete->list().cell(CompCol::What, 1), "");
    EXPECT_EQ(stored(kCompletedFile), complete->list());
}

// A completed-task list whose size line is damaged shows the error when the window opens;
// closing the completed-task window then keeps the file as it was before the (empty) list
// that was read is written.
TEST(CompletedListFile, ADamagedCompletedListIsKeptBeforeItIsWritten) {
    TempFolder data;
    installEmptyDataFiles(data.path());
    // The first line is the damaged size line and the 99 lines after it are records. The file
    // therefore has content, but the window reports it as corrupt when it is constructed.
    std::string bytes = "6,100x\r\n";
    for (int r = 1; r < 100; ++r)
        bytes += "4," + std::to_string(r) + ",record " + std::to_string(r) + "\r\n";
    data.write(kCompletedFile, bytes);
    ScriptedPrompter prompts;
    ScriptedDialogs dialogs;
    FixedClock clock(encodeDate(2004, 2, 12) + 0.5);
    MemorySettingsBackend backend;
    Settings settings(backend);
    FormatSettings formats = FormatSettings::enUS();
    test::MainWindowParts parts(data.path(), settings, formats, clock);
    TfrmMain w(TfrmMain::Environment{data.path(), settings, clock, formats}, parts.parts());
    EXPECT_EQ(prompts.texts(BoxKind::Error),
              std::vector<std::string>{"File contains no data or corrupt file " + data.file(kCompletedFile)});
    // A second completed-task window over the same book is opened and closed. Closing it writes
    // the list that was read, so the original bytes must be set aside first.
    TfrmComplete reopened(w.book(), formats, clock);
    reopened.show();
    reopened.Close1Click();
    bool kept = false;
    // The test searches by prefix because only the start of the kept file's name is fixed. The
    // kept copy must hold exactly the original bytes, and exactly one warning must name the
    // completed file's path.
    for (const auto& e : std::filesystem::directory_iterator(data.path()))
        if (e.path().filename().string().rfind(std::string(kCompletedFile) + ".damaged-", 0) == 0)
            kept = data.read(e.path().filename().string()) == bytes;
    EXPECT_TRUE(kept);
    ASSERT_EQ(prompts.texts(BoxKind::Warning).size(), 1u);
    EXPECT_NE(prompts.texts(BoxKind::Warning)[0].find(data.file(kCompletedFile)), std::string::npos);
}

TEST_F(TaskLifecycleTest, CompletingGivesDoneYesAlarmNoAndOneRecord) {
    dialogs.answerModal([](QDialog& d) {
        typeNotes(d, QStringLiteral("pay rent"));
        // The alarm is set when the task is added, so that completion can be seen to clear it.
        child<QCheckBox>(d, "cbAlarm")->setChecked(true);
        child<QPushButton>(d, "btOK")->click();
        return d.result();
    });
    w->btAddClick(true);
    selectRow("gridDay", 1);
    dialogs.answerModal([](QDialog& d) {
        // In completion mode the main panel is hidden and the completion notes are typed into
        // memComplete.
        EXPECT_TRUE(child<QWidget>(d, "pnlMain")->isHidden());
        child<QPlainTextEdit>(d, "memComplete")->setPlainText(QStringLiteral("paid online"));
        child<QPushButton>(d, "btOK2")->click();
        return d.result();
    });
    w->Markascompleted1Click(true);
    EXPECT_EQ(w->book().dayTable().cell(DayCol::Done, 1), "Yes");
    EXPECT_EQ(w->book().dayTable().cell(DayCol::Alarm, 1), "No");
    const Table& list = complete->list();
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.cell(CompCol::What, 1), "pay rent");
    EXPECT_EQ(list.cell(CompCol::CompNotes, 1), "paid online");
    // The original date is the day name followed by the m/d/yyyy date of the fixed today.
    EXPECT_EQ(list.cell(CompCol::OrigDate, 1), "Thu 2/12/2004");
    Table saved;
    loadGrid(saved, data.file(kCompletedFile));
    EXPECT_EQ(saved.cell(CompCol::What, 1), "pay rent");

    // No dialog step is queued for this second call. Completing again raises one error and adds no
    // second record.
    w->Markascompleted1Click(true);
    EXPECT_EQ(prompts.texts(BoxKind::Error),
              std::vector<std::string>{"The task is already marked as complete."});
    EXPECT_EQ(complete->list().rowCount(), 2);
}

TEST_F(TaskLifecycleTest, RepeatAnnuallyOnTheTwentyNinthOfFebruary) {
    select(encodeDate(2004, 2, 29));
    dialogs.answerModal(trigger("Repeatannuallyfor10years1", QStringLiteral("leap party")));
    w->btAddClick(true);
    const Table t = stored();
    // The original on 29 February plus ten yearly copies makes 11 rows after the header. Copies in
    // common years fall on 28 February, and the rows are stored in date order.
    ASSERT_EQ(t.rowCount(), 12);
    EXPECT_EQ(parseStoreKey(t.cell(StoreCol::Key, 1)).date, encodeDate(2004, 2, 29));
    for (int n = 1; n <= 10; ++n) {
        const int y = 2004 + n;
        EXPECT_EQ(parseStoreKey(t.cell(StoreCol::Key, n + 1)).date,
                  isLeapYear(y) ? encodeDate(y, 2, 29) : encodeDate(y, 2, 28));
    }
    EXPECT_EQ(w->book().dayTable().cell(DayCol::What, 1), "leap party");
}

// A new task repeated with the recurrence dialog cancelled is stored once on its day, also
// when the filter hides its category.
TEST_F(TaskLifecycleTest, ARepeatCancelledStoresTheNewTaskOnce) {
    // Two passes: with all categories shown, and with the filter hiding the typed category. The
    // second queued step rejects the recurrence dialog. The task is still stored exactly once, and
    // the last modal form is TfrmRecur.
    for (bool hidden : {false, true}) {
        HideCategory filter("Secret");
        w->setTaskFilter(hidden ? static_cast<const TaskVisibility*>(&filter) : &all);
        const QString what = hidden ? QStringLiteral("hidden one") : QStringLiteral("shown one");
        dialogs.answerModal([what](QDialog& d) {
            child<QComboBox>(d, "cbCategory")->setEditText(QStringLiteral("Secret"));
            return trigger("Repeat1", what)(d);
        });
        dialogs.answerModal([](QDialog&) { return int{QDialog::Rejected}; });
        w->btAddClick(true);
        EXPECT_EQ(storedRows(what.toStdString()), 1) << hidden;
        EXPECT_EQ(dialogs.modalForms().last(), QStringLiteral("TfrmRecur"));
    }
}

TEST_F(TaskLifecycleTest, ReschedulingMovesTheTaskAndTheSameDayKeepsTheDialogOpen) {
    // Two tasks are added so that the day grid still has a row after one task is moved away.
    addDayTask(QStringLiteral("move me"));
    addDayTask(QStringLiteral("stay"));
    selectRow("gridDay", 1);
    const int target = today() + 3;
    bool openAfterSameDay = false;
    // The first Reschedule click opens a date dialog. The second queued step accepts it on the
    // unchanged date, and the edit dialog stays open. The second click opens a dialog answered by
    // the third step, which picks today + 3. The steps are consumed in this queued order.
    dialogs.answerModal([&](QDialog& d) {
        child<QPushButton>(d, "btReschedule")->click();
        openAfterSameDay = d.result() != QDialog::Accepted;
        child<QPushButton>(d, "btReschedule")->click();
        return d.result();
    });
    dialogs.answerModal([](QDialog& d) { return child<QPushButton>(d, "btOK")->click(), d.result(); });
    dialogs.answerModal([target](QDialog& d) {
        child<QDateEdit>(d, "date1")->setDate(dateOfSerial(target));
        child<QPushButton>(d, "btOK")->click();
        return d.result();
    });
    const std::string moving = w->book().dayTable().cell(DayCol::What, 1);
    w->btEditClick(TfrmMain::TaskCommand::DayToolbar);
    EXPECT_TRUE(openAfterSameDay);
    ASSERT_EQ(w->book().dayTable().rowCount(), 2);
    // Today's grid keeps only "stay". The moved task is stored exactly once, keyed with the target
    // date and 100.
    EXPECT_NE(w->book().dayTable().cell(DayCol::What, 1), moving);
    const Table t = stored();
    int found = 0;
    for (int r = 1; r < t.rowCount(); ++r)
        if (t.cell(StoreCol::What, r) == moving) {
            ++found;
            EXPECT_EQ(t.cell(StoreCol::Key, r), makeStoreKey(target, 100));
        }
    EXPECT_EQ(found, 1);
}

TEST_F(TaskLifecycleTest, TheFilterNoticeComesOncePerRunAndNeverForToDos) {
    HideCategory filter("none");
    // The filter stays set for the whole test; it is reset at the end because the local filter is
    // destroyed before the window.
    w->setTaskFilter(&filter);
    dialogs.answerModal(press("btOK", QStringLiteral("todo")));
    w->btAddClick(false);
    EXPECT_TRUE(prompts.texts(BoxKind::Information).empty());
    // No step is queued here, yet the notice still counts. The next day add brings no second
    // notice, so one Information box appears in all.
    w->btAddClick(true); // cancelled: the notice comes all the same
    addDayTask(QStringLiteral("second"));
    EXPECT_EQ(prompts.texts(BoxKind::Information).size(), 1u);
    w->setTaskFilter(&all);
}

TEST_F(TaskLifecycleTest, DeletingTheOnlyTaskLeavesOneEmptyRowAndNoStoreRow) {
    addDayTask(QStringLiteral("only"));
    selectRow("gridDay", 1);
    prompts.answerConfirm(true);
    w->btDelClick(true);
    // The grid keeps one empty row, and the store returns to its header alone.
    EXPECT_EQ(prompts.texts(BoxKind::Confirm), std::vector<std::string>{"Really delete \"only ... \"?"});
    EXPECT_EQ(w->book().dayTable().rowCount(), 2);
    EXPECT_TRUE(w->book().dayTable().isRowEmpty(1));
    EXPECT_EQ(stored().rowCount(), 1);
}

TEST_F(TaskLifecycleTest, DeletingARepeatedTaskAsksWithTheCountOfLaterRepeats) {
    struct Case {
        bool confirmSetting;
        bool deleteAll;
        int left; // rows of "gym" left in the store
    };
    // Trace: later rows match on +7 and +21, while +14 differs in done, so 2 repeats are counted.
    // Deleting all removes today, +7 and +21, leaving -7 and +14, which is 2 rows. Declining
    // removes only today's row, leaving 4. With the confirm setting on, the delete question comes
    // before the repeat question.
    for (const Case& c : {Case{true, true, 2}, Case{true, false, 4}, Case{false, true, 2}}) {
        // earlier copy, today's task, three later copies, one of them done
        w->book().storeTable() = newStoreTable();
        auto row = [&](int date, const char* done) {
            const int r = w->book().storeTable().appendRow();
            for (auto [col, text] : {std::pair{StoreCol::Time, "9:00 AM"},
                                     {StoreCol::Category, "Sport"},
                                     {StoreCol::What, "gym"},
                                     {StoreCol::Alarm, "No"}})
                w->book().storeTable().setCell(col, r, text);
            w->book().storeTable().setCell(StoreCol::Key, r, makeStoreKey(date, 101));
            w->book().storeTable().setCell(StoreCol::Done, r, done);
        };
        row(today() - 7, "No");
        row(today(), "No");
        row(today() + 7, "No");
        row(today() + 14, "Yes");
        row(today() + 21, "No");
        // Loads today's store rows into the day grid, so row 1 is today's gym.
        w->readFromStore(today());
        parts.values().confirm = c.confirmSetting;
        selectRow("gridDay", 1);
        prompts.clear();
        if (c.confirmSetting)
            prompts.answerConfirm(true);
        // Answers are consumed in order, so the first yes goes to the delete question when it is
        // asked and this answer goes to the repeat question.
        prompts.answerConfirm(c.deleteAll);
        w->btDelClick(true);
        const std::vector<std::string> asked = prompts.texts(BoxKind::Confirm);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.size(), c.confirmSetting ? 2u : 1u);
        EXPECT_EQ(asked.back(),
                  "This event appears to be repeated 2 times in the future.  Delete all repeats?");
        EXPECT_EQ(storedRows("gym"), c.left);
        const Table t = stored();
        EXPECT_EQ(t.cell(StoreCol::Key, 1), makeStoreKey(today() - 7, 101)); // the earlier day stays
    }
}

// Each command of the window makes one change of the book: the store is saved once, and the
// completed list once when a task is completed.
TEST_F(TaskLifecycleTest, EachCommandSavesTheStoreOnce) {
    // Cases run in order over one window, and later cases rely on earlier ones: clone and complete
    // use "added", and the final delete uses the four "daily" rows. Daily repeat from today + 1 to
    // today + 3 gives 4 rows, and the annual repeat gives 11. Repeating "first" over two days
    // gives 3, and rescheduling moves one of those 3. Completing keeps both "added" rows.
    addDayTask(QStringLiteral("first"));
    const int target = today() + 3;
    struct Case {
        const char* name;
        std::function<void()> run;
        int completedSaves;
        std::string what; // a task the store holds afterwards
        int rows;         // ... on so many rows
    };
    const std::vector<Case> cases = {
        {"add", [&] { addDayTask(QStringLiteral("added")); }, 0, "added", 1},
        {"clone",
         [&] {
             selectTask("added");
             w->Clone1Click(true);
         },
         0, "added", 2},
        {"repeat a new task",
         [&] {
             dialogs.answerModal(trigger("Repeat1", QStringLiteral("daily")));
             dialogs.answerModal(repeatDaily(prompts, today() + 1, today() + 3));
             w->btAddClick(true);
         },
         0, "daily", 4},
        {"repeat a new task annually",
         [&] {
             dialogs.answerModal(trigger("Repeatannuallyfor10years1", QStringLiteral("yearly")));
             w->btAddClick(true);
         },
         0, "yearly", 11},
        {"repeat an existing task",
         [&] {
             selectTask("first");
             dialogs.answerModal(trigger("Repeat1"));
             dialogs.answerModal(repeatDaily(prompts, today() + 10, today() + 11));
             w->btEditClick(TfrmMain::TaskCommand::DayToolbar);
         },
         0, "first", 3},
        {"reschedule",
         [&] {
             selectTask("first");
             dialogs.answerModal(
                 [](QDialog& d) { return child<QPushButton>(d, "btReschedule")->click(), d.result(); });
             dialogs.answerModal([target](QDialog& d) {
                 child<QDateEdit>(d, "date1")->setDate(dateOfSerial(target));
                 child<QPushButton>(d, "btOK")->click();
                 return d.result();
             });
             w->btEditClick(TfrmMain::TaskCommand::DayToolbar);
         },
         0, "first", 3},
        {"complete",
         [&] {
             selectTask("added");
             dialogs.answerModal(press("btOK2"));
             w->Markascompleted1Click(true);
         },
         1, "added", 2},
        {"delete with its repeats",
         [&] {
             selectTask("daily");
             // One yes answers the delete question and the other answers the repeat question,
             // which removes all four "daily" rows.
             prompts.answerConfirm(true);
             prompts.answerConfirm(true);
             w->btDelClick(true);
         },
         0, "daily", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saver.saves.clear();
        prompts.clear();
        c.run();
        // Every command saves the store exactly once and never saves the to-do file. The completed
        // list is saved only by the complete case. The final check compares the file on disk with
        // the book.
        EXPECT_EQ(saver.count(kStoreFile), 1);
        EXPECT_EQ(saver.count(kCompletedFile), c.completedSaves);
        EXPECT_EQ(saver.count(kTodoFile), 0);
        EXPECT_TRUE(prompts.texts(BoxKind::Error).empty());
        if (!c.what.empty()) {
            EXPECT_EQ(storedRows(c.what), c.rows);
        }
        EXPECT_EQ(stored(), w->book().store());
    }
}

// A save that fails is said once; the change stays in the window.
TEST_F(TaskLifecycleTest, AFailedSaveIsShownAndTheTaskStays) {
    std::filesystem::remove(data.file(kStoreFile));
    // A directory with the store file's name makes the save fail. Exactly one error box results,
    // and the task remains in the day grid.
    std::filesystem::create_directory(data.file(kStoreFile));
    addDayTask(QStringLiteral("kept in memory"));
    EXPECT_EQ(prompts.texts(BoxKind::Error).size(), 1u);
    EXPECT_EQ(w->book().day().cell(DayCol::What, 1), "kept in memory");
}

// The completed list is the book's: what a completion records is there, and the next start
// reads it back into the book.
TEST_F(TaskLifecycleTest, TheCompletedListLivesInTheBookAcrossStarts) {
    addDayTask(QStringLiteral("pay rent"));
    selectRow("gridDay", 1);
    dialogs.answerModal(press("btOK2"));
    w->Markascompleted1Click(true);
    // The addresses match, so the completed window shows the book's own table rather than a copy.
    EXPECT_EQ(&complete->list(), &w->book().completed());
    EXPECT_EQ(w->book().completed().cell(CompCol::What, 1), "pay rent");
    // The first window is destroyed before a second window reads the same folder and finds the
    // record there.
    w.reset();
    test::MainWindowParts againParts(data.path(), settings, formats, clock);
    TfrmMain again(TfrmMain::Environment{data.path(), settings, clock, formats}, againParts.parts());
    EXPECT_EQ(again.book().completed().cell(CompCol::What, 1), "pay rent");
}

TEST_F(TaskLifecycleTest, TheCompletedListIsNewestFirstClearedToOneRowAndSavedAtClose) {
    // Records are added directly. The second goes in above the first, so "newer" is row 1.
    complete->AddToCompleteGrid({double(today()), 0.5, "A", "x", "older", ""});
    complete->AddToCompleteGrid({double(today()), 0.6, "B", "y", "newer", ""});
    EXPECT_EQ(complete->list().cell(CompCol::What, 1), "newer");
    EXPECT_EQ(complete->list().cell(CompCol::What, 2), "older");

    // Two yes answers are queued, one for each clear, since clearing an already empty list still
    // asks. Close1 then writes the header and one empty row to disk.
    prompts.answerConfirm(true);
    prompts.answerConfirm(true);
    dialogs.answerModal([](QDialog& d) {
        child<QAction>(d, "Clearallrows1")->trigger();
        child<QAction>(d, "Clearallrows1")->trigger(); // already empty
        child<QAction>(d, "Close1")->trigger();
        return d.result();
    });
    child<QAction>(*w, "CompletedTasks1")->trigger();
    EXPECT_EQ(prompts.texts(BoxKind::Confirm),
              std::vector<std::string>(2, "Really clear out ALL completed tasks?"));
    Table saved;
    loadGrid(saved, data.file(kCompletedFile));
    ASSERT_EQ(saved.rowCount(), 2);
    EXPECT_TRUE(saved.isRowEmpty(1));
    EXPECT_EQ(saved.cell(CompCol::CompDate, 0), "Comp Date");
}

TEST_F(TaskLifecycleTest, DeletingACompletedRowAsksWhenTheSettingSaysSo) {
    complete->AddToCompleteGrid({double(today()), 0.5, "A", "x", "first", ""});
    complete->AddToCompleteGrid({double(today()), 0.6, "B", "y", "second", ""});
    // Row 1 holds "second", the newer record. Removing it leaves "first" in row 1 with two rows in
    // all, after one "Really delete?" question.
    complete->selectRow(1);
    prompts.answerConfirm(true);
    complete->Deleterow1Click();
    EXPECT_EQ(prompts.texts(BoxKind::Confirm), std::vector<std::string>{"Really delete?"});
    ASSERT_EQ(complete->list().rowCount(), 2);
    EXPECT_EQ(complete->list().cell(CompCol::What, 1), "first");
}

} // namespace
} // namespace orvella

namespace orvella {
namespace {

TEST(CompletedTaskWindow, AHeadingClickSortsDatesAsDates) {
    test::TempFolder data;
    const FormatSettings formats = FormatSettings::enUS();
    const FixedClock clock(encodeDate(2004, 2, 12) + 0.5);
    // The completed-task window is built directly on a TaskBook, with no main window.
    GridFileSaver files(clock);
    TaskBook book(data.path(), files, formats, clock);
    TfrmComplete window(book, formats, clock);
    // Added oldest last, so the list is newest first; as text "9/1/2003" sorts after "12/...".
    for (const int day : {encodeDate(2003, 9, 1), encodeDate(2003, 12, 5), encodeDate(2004, 1, 20)})
        window.AddToCompleteGrid({day + 0.5, 0.5, "", "To-do task", "what", ""});
    auto* grid = window.findChild<QTableView*>(QStringLiteral("grid"));
    ASSERT_TRUE(grid);
    // One click on heading 0 sorts oldest first by date value. A second click reverses the order,
    // bringing 1/20/2004 back to row 1.
    emit grid->horizontalHeader()->sectionClicked(0);
    std::vector<std::string> dates;
    for (int r = 1; r < window.list().rowCount(); ++r)
        dates.push_back(window.list().cell(0, r).substr(0, window.list().cell(0, r).find(' ')));
    EXPECT_EQ(dates, (std::vector<std::string>{"9/1/2003", "12/5/2003", "1/20/2004"}));
    emit grid->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(window.list().cell(0, 1).substr(0, 9), "1/20/2004");
}

} // namespace
} // namespace orvella
