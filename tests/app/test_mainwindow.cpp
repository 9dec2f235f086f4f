/*
 * Drives the main window through startup, editing, saving and shutdown against data files written
 * into a temporary folder. Each test writes the store and to-do files it needs and builds a window
 * through the fixture. It then checks the grids and labels, the boxes recorded by the scripted
 * prompter, and the files read back from disk. Several tests put a directory where a data file
 * belongs, so that every save of that file fails. They follow how the window reports the failure,
 * asks whether to exit, and copies unsaved tables into "unsaved-" folders under the state folder.
 * Settings written by the window are read back from the fixture's backend.
 */
#include "app/CalendarPanel.h"
#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/ProgramInfo.h"
#include "data/TaskJournal.h"
#include "data/UnsavedFiles.h"
#include "platform/QtDates.h"
#include "platform/TrayIcon.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/StoreBuilder.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace orvella {
namespace {

using test::StoreRowCells;
using test::TempFolder;

class MainWindowTest : public test::MainWindowFixture {
protected:
    // The clock stands ten and a half days after the build date. That is far short of the 400 days
    // that AnOldBuildSaysSoAtStart uses to bring up the old-build message.
    MainWindowTest() : MainWindowFixture(buildDate() + 10 + 0.5) {}

    // Reads a data file back from disk, so checks see what was saved rather than what the window
    // holds.
    Table loaded(const char* name) {
        Table t;
        loadGrid(t, data.file(name));
        return t;
    }

    int today() const { return clock.today(); }
    // Store keys relative to today: key(-1, 101) is yesterday's task with sequence 101.
    std::string key(int dayOffset, int seq) const { return makeStoreKey(today() + dayOffset, seq); }
};

// A store with `rows` of key and What, written in the given order.
std::string storeFile(const std::vector<std::pair<std::string, std::string>>& rows) {
    // Every row gets 9:00 AM, an empty category and two "No" flags; only the key and description
    // vary. The result is file text, ready for data.write.
    std::vector<StoreRowCells> cells;
    for (const auto& [k, what] : rows)
        cells.push_back({k, "9:00 AM", "", what, "No", "No"});
    return formatGrid(test::storeWith(cells));
}

TEST_F(MainWindowTest, AMissingStoreStopsBeforeAnyWindowShows) {
    // Only the to-do list is written, so the store is the missing file.
    data.write(kTodoFile, formatGrid(newTodoTable()));
    auto w = newMainWindow();
    EXPECT_FALSE(w->created());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(prompts.texts(BoxKind::Error), std::vector<std::string>{"Grid.grd file not found!"});
}

TEST_F(MainWindowTest, AMissingToDoListStopsAfterTheStoreIsLoaded) {
    // The store is loaded before the to-do list is looked for, so its task is already in the book
    // when creation fails.
    data.write(kStoreFile, storeFile({{key(0, 101), "loaded"}}));
    auto w = newMainWindow();
    EXPECT_FALSE(w->created());
    EXPECT_EQ(prompts.texts(BoxKind::Error), std::vector<std::string>{"GridNon.grd file not found!"});
    EXPECT_EQ(w->book().storeTable().cell(StoreCol::What, 1), "loaded");
}

TEST_F(MainWindowTest, ACorruptStoreIsReportedAndStops) {
    // Text that is no grid at all. The error names the file by its full path.
    data.write(kStoreFile, "garbage\r\n");
    data.write(kTodoFile, formatGrid(newTodoTable()));
    auto w = newMainWindow();
    EXPECT_FALSE(w->created());
    EXPECT_EQ(prompts.texts(BoxKind::Error),
              std::vector<std::string>{"File contains no data or corrupt file " + data.file(kStoreFile)});
}

TEST_F(MainWindowTest, AnEmptyStoreLoadsShowsBlankGridsAndSavesAgain) {
    // With empty data files each grid shows one row. The saved store reads back with a row count
    // of 1, its header row alone.
    installEmptyDataFiles(data.path());
    auto w = newMainWindow();
    ASSERT_TRUE(w->created());
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvella"));
    auto* gridDay = w->findChild<QTableView*>(QStringLiteral("gridDay"));
    auto* gridNonday = w->findChild<QTableView*>(QStringLiteral("gridNonday"));
    ASSERT_TRUE(gridDay && gridNonday);
    EXPECT_EQ(gridDay->model()->rowCount(), 1);
    EXPECT_EQ(gridNonday->model()->rowCount(), 1);
    EXPECT_EQ(gridDay->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Done?"));
    // No box appears at goodbye, so an empty book saves without errors.
    w->SayGoodBye();
    EXPECT_TRUE(prompts.log().empty());
    EXPECT_EQ(loaded(kStoreFile).rowCount(), 1);
    EXPECT_EQ(loaded(kTodoFile).cell(0, 0), "Category");
}

TEST_F(MainWindowTest, ShowingSelectsTodayAndExitSavesBothFilesSorted) {
    // Written out of key order. The window sorts by key, so the day table lists 101 before 102,
    // and the saved file runs yesterday, first, second, tomorrow.
    data.write(kStoreFile, storeFile({{key(1, 101), "tomorrow"},
                                      {key(0, 102), "second"},
                                      {key(0, 101), "first"},
                                      {key(-1, 101), "yesterday"}}));
    data.write(kTodoFile, formatGrid(newTodoTable()));
    auto w = newMainWindow();
    ASSERT_TRUE(w->created());
    w->show();
    EXPECT_EQ(w->selectedDate(), today());
    // The header plus today's two tasks.
    ASSERT_EQ(w->book().dayTable().rowCount(), 3);
    EXPECT_EQ(w->book().dayTable().cell(DayCol::What, 1), "first");
    EXPECT_EQ(w->book().dayTable().cell(DayCol::What, 2), "second");

    w->book().todoTable().setCell(TodoCol::What, 1, "buy stamps");
    w->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();

    const Table store = loaded(kStoreFile);
    // The header plus four tasks; row 3 holds "second".
    ASSERT_EQ(store.rowCount(), 5);
    EXPECT_EQ(store.cell(StoreCol::What, 1), "yesterday");
    EXPECT_EQ(store.cell(StoreCol::What, 2), "first");
    EXPECT_EQ(store.cell(StoreCol::What, 4), "tomorrow");
    EXPECT_EQ(loaded(kTodoFile).cell(TodoCol::What, 1), "buy stamps");
    EXPECT_TRUE(w->exiting());
}

TEST_F(MainWindowTest, EditingTheDescriptionAndClickingAnotherTaskStoresTheEdit) {
    data.write(kStoreFile, storeFile({{key(0, 101), "first"}, {key(0, 102), "second"}}));
    data.write(kTodoFile, formatGrid(newTodoTable()));
    auto w = newMainWindow();
    w->show();
    auto* gridDay = w->findChild<QTableView*>(QStringLiteral("gridDay"));
    auto* memWhat = w->findChild<QPlainTextEdit*>(QStringLiteral("memWhat"));
    w->activateWindow();
    ASSERT_TRUE(test::waitFor([&] { return w->isActiveWindow(); })); // focus moves only in the active window
    gridDay->setFocus();
    // Selecting a row loads its description into memWhat.
    gridDay->selectRow(0);
    ASSERT_EQ(memWhat->toPlainText(), QStringLiteral("first"));
    memWhat->setFocus();
    memWhat->setPlainText(QStringLiteral("first, edited\nwith a second line"));
    gridDay->setFocus(); // leaving the box writes it back
    gridDay->selectRow(1);
    EXPECT_EQ(memWhat->toPlainText(), QStringLiteral("second"));
    // Each stored line ends in \r\n, including a trailing one after the last line: "a\nb" is kept
    // as "a\r\nb\r\n".
    EXPECT_EQ(w->book().dayTable().cell(DayCol::What, 1), "first, edited\r\nwith a second line\r\n");
    // The edit has already reached the store file on disk, not just the table in memory.
    Table store = loaded(kStoreFile);
    EXPECT_EQ(store.cell(StoreCol::What, 1), "first, edited\r\nwith a second line\r\n");
    EXPECT_EQ(store.cell(StoreCol::What, 2), "second");
}

TEST_F(MainWindowTest, WithItsJournalAChangeIsKeptAtOnceAndTheStoreFileFollowsSoonAfter) {
    const std::string before = storeFile({{key(0, 101), "first"}});
    data.write(kStoreFile, before);
    data.write(kTodoFile, formatGrid(newTodoTable()));
    // Set before newMainWindow so that the window is built with its journal.
    journal = true;
    auto w = newMainWindow();
    w->show();
    w->book().dayTable().setCell(DayCol::What, 1, "first, changed");
    w->writeToStore(today());
    // The change is in the journal when the operation returns; the file is as it was.
    EXPECT_FALSE(data.read(kJournalFile).empty());
    EXPECT_EQ(data.read(kStoreFile), before);

    // A start after a crash here replays the journal and writes the file.
    {
        // A second window over the same folder stands for the restart. While it is built it
        // replays the journal into its store, writes the store file and empties the journal.
        auto again = newMainWindow();
        EXPECT_EQ(again->book().store().cell(StoreCol::What, 1), "first, changed");
        EXPECT_EQ(loaded(kStoreFile).cell(StoreCol::What, 1), "first, changed");
        EXPECT_TRUE(data.read(kJournalFile).empty());
        EXPECT_TRUE(prompts.texts(BoxKind::Error).empty());
    }

    // Left alone, the window writes the store file in the background a few seconds later.
    w->book().dayTable().setCell(DayCol::What, 1, "first, changed again");
    w->writeToStore(today());
    EXPECT_FALSE(data.read(kJournalFile).empty());
    // Waits, with a longer limit than the default, until the background write has emptied the
    // journal.
    ASSERT_TRUE(test::waitFor([&] { return data.read(kJournalFile).empty(); }, 10'000));
    EXPECT_EQ(loaded(kStoreFile).cell(StoreCol::What, 1), "first, changed again");
    // After the background write, the book no longer counts the store as unsaved.
    EXPECT_FALSE(w->book().storeUnsaved());
}

TEST_F(MainWindowTest, HeadingsCountTheTasks) {
    data.write(kStoreFile, storeFile({{key(0, 101), "a"}, {key(0, 102), "b"}, {key(1, 101), "c"}}));
    Table todo = newTodoTable();
    // Three rows: the header plus two to-do tasks, which EsLabel1 counts as 2.
    todo.setRowCount(3);
    todo.setCell(TodoCol::What, 1, "x");
    todo.setCell(TodoCol::What, 2, "y");
    data.write(kTodoFile, formatGrid(todo));
    auto w = newMainWindow();
    w->show();
    auto* lblDate = w->findChild<QLabel*>(QStringLiteral("lblDate"));
    auto* EsLabel1 = w->findChild<QLabel*>(QStringLiteral("EsLabel1"));
    EXPECT_TRUE(lblDate->text().startsWith(QStringLiteral("2 tasks ")));
    EXPECT_EQ(EsLabel1->text(), QStringLiteral("2 To-do Tasks"));
    // Tomorrow has one task, and the heading then no longer contains "tasks".
    w->calendars().select(1, dateOfSerial(today() + 1));
    EXPECT_FALSE(lblDate->text().contains(QStringLiteral("tasks")));
    EXPECT_EQ(w->book().dayTable().cell(DayCol::What, 1), "c");
}

TEST_F(MainWindowTest, ADoubleClickOnADayAddsOrEditsItsTask) {
    data.write(kStoreFile, storeFile({{key(1, 101), "tomorrow"}}));
    data.write(kTodoFile, formatGrid(newTodoTable()));
    auto w = newMainWindow();
    w->show();
    test::ScriptedDialogs dialogs;
    CalendarGrid* grid = w->calendars().calendar(1)->grid();
    std::vector<QString> notes; // what the edit dialog opened with
    // Records what the edit dialog opened with, then rejects it so that nothing is changed.
    auto seeNotes = [&](QDialog& d) {
        notes.push_back(d.findChild<QPlainTextEdit*>(QStringLiteral("memMain"))->toPlainText());
        return static_cast<int>(QDialog::Rejected);
    };
    // One answer is queued before each activation. An unanswered() of 0 at the end shows that a
    // dialog used each of them.
    dialogs.answerModal(seeNotes);
    emit grid->activated(grid->selectedDate()); // today has no task: a new one
    dialogs.answerModal(seeNotes);
    w->calendars().select(1, dateOfSerial(today() + 1));
    emit grid->activated(grid->selectedDate()); // tomorrow's task is edited
    EXPECT_EQ(notes, (std::vector<QString>{QString(), QStringLiteral("tomorrow")}));
    EXPECT_EQ(dialogs.modalForms(), (QStringList{QStringLiteral("frmEdit"), QStringLiteral("frmEdit")}));
    EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST_F(MainWindowTest, TheCloseButtonCanHideTheProgramInstead) {
    installEmptyDataFiles(data.path());
    // An ExitF4 of "0" turns the close button into hiding: close() returns false and the program
    // goes to the tray.
    backend.setValue("Options", "ExitF4", "0");
    auto w = newMainWindow();
    ASSERT_TRUE(w->created());
    w->show();
    w->book().todoTable().setCell(TodoCol::What, 1, "kept on hiding");
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->trayIcon().programHidden());
    // Hiding saved the to-do list to disk.
    EXPECT_EQ(loaded(kTodoFile).cell(TodoCol::What, 1), "kept on hiding");

    // The end of the session closes it all the same, and remembers the layout.
    EXPECT_TRUE(w->WMQueryEndSession());
    EXPECT_TRUE(w->close());
    EXPECT_EQ(backend.value("Memorize", "Done"), "1");
}

TEST_F(MainWindowTest, AFailedSaveOnHidingIsShown) {
    installEmptyDataFiles(data.path());
    auto w = newMainWindow();
    ASSERT_TRUE(w->created());
    // With a directory in place of the store file, its save fails.
    std::filesystem::remove(data.file(kStoreFile));
    std::filesystem::create_directory(data.file(kStoreFile)); // nothing can be renamed over it
    w->Hidecalendar1Click();
    // The message names the file and, on a second line, the system's reason.
    EXPECT_EQ(prompts.texts(BoxKind::Error),
              std::vector<std::string>{"Cannot Create " + data.file(kStoreFile) + "\nIs a directory"});
}

// The folders "unsaved-..." in the state folder.
std::vector<std::string> unsavedFolders(const TempFolder& data) {
    // Collects every subdirectory of the state folder, or none if the state folder was never
    // created.
    std::vector<std::string> found;
    if (std::filesystem::exists(data.file("state")))
        for (const auto& e : std::filesystem::directory_iterator(data.file("state")))
            if (e.is_directory())
                found.push_back(e.path().string());
    return found;
}

// Exit and the close button report a failed save and ask; no keeps the program running, yes
// ends it with the unsaved files kept for the next start to name.
TEST_F(MainWindowTest, AFailedSaveAtExitAsksWhetherToExitAnyway) {
    installEmptyDataFiles(data.path());
    auto w = newMainWindow();
    ASSERT_TRUE(w->created());
    w->show();
    w->book().todoTable().setCell(TodoCol::What, 1, "unsaved to-do");
    std::filesystem::remove(data.file(kTodoFile));
    std::filesystem::create_directory(data.file(kTodoFile)); // nothing can be renamed over it

    // The first two attempts, through SayGoodBye and through close(), are each answered no. Both
    // ask, neither exits, and no unsaved folder is made.
    prompts.answerConfirm(false);
    w->SayGoodBye();
    EXPECT_FALSE(w->exiting());
    prompts.answerConfirm(false);
    EXPECT_FALSE(w->close());
    const auto asked = prompts.texts(BoxKind::Confirm);
    ASSERT_EQ(asked.size(), 2u);
    // An rfind at position 0 checks that the question starts with the error message; "Exit
    // anyway?" follows it.
    EXPECT_EQ(asked[0].rfind("Cannot Create " + data.file(kTodoFile), 0), 0u) << asked[0];
    EXPECT_NE(asked[0].find("Exit anyway?"), std::string::npos);
    EXPECT_TRUE(unsavedFolders(data).empty());

    // Answering yes ends the program and copies the unsaved to-do list into a single "unsaved-"
    // folder.
    prompts.answerConfirm(true);
    w->SayGoodBye();
    EXPECT_TRUE(w->exiting());
    const auto folders = unsavedFolders(data);
    ASSERT_EQ(folders.size(), 1u);
    Table todo;
    loadGrid(todo, folders[0] + "/" + kTodoFile);
    EXPECT_EQ(todo.cell(TodoCol::What, 1), "unsaved to-do");
    // The notice kept for the next start names that folder.
    const std::string notice = UnsavedFiles(data.file("state")).takeStartNotice();
    EXPECT_NE(notice.find(folders[0]), std::string::npos);
}

// At a log-off or a termination signal nobody can answer: no question, the files go to the
// state folder.
TEST_F(MainWindowTest, AFailedSaveAtTheSessionsEndKeepsTheFilesForTheNextStart) {
    installEmptyDataFiles(data.path());
    auto w = newMainWindow();
    ASSERT_TRUE(w->created());
    w->show();
    w->book().todoTable().setCell(TodoCol::What, 1, "unsaved to-do");
    std::filesystem::remove(data.file(kTodoFile));
    std::filesystem::create_directory(data.file(kTodoFile));
    // The session's end is announced before close(), so the save failure is not asked about.
    EXPECT_TRUE(w->WMQueryEndSession());
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(prompts.texts(BoxKind::Confirm).empty());
    const auto folders = unsavedFolders(data);
    ASSERT_EQ(folders.size(), 1u);
    Table todo;
    loadGrid(todo, folders[0] + "/" + kTodoFile);
    EXPECT_EQ(todo.cell(TodoCol::What, 1), "unsaved to-do");
}

// One damaged byte in the store: the next save keeps the file as it was and says so once.
TEST_F(MainWindowTest, AStoreThatDidNotLoadWholeIsKeptBeforeItIsSaved) {
    // Two tasks. The damaged byte goes just before the text "0,2,", inside the file rather than at
    // its end.
    std::string bytes = storeFile({{key(0, 101), "kept"}, {key(0, 102), "also kept"}});
    bytes.insert(bytes.find("0,2,"), "\x1a"); // a byte 26 in the middle
    data.write(kStoreFile, bytes);
    data.write(kTodoFile, formatGrid(newTodoTable()));
    auto w = newMainWindow();
    ASSERT_TRUE(w->created());
    w->SayGoodBye();
    const auto warned = prompts.texts(BoxKind::Warning);
    ASSERT_EQ(warned.size(), 1u);
    const std::size_t at = warned[0].find(data.file(kStoreFile) + ".damaged-");
    ASSERT_NE(at, std::string::npos) << warned[0];
    // The copy's name is the store path, ".damaged-" (9 characters) and a 15-character suffix,
    // hence the path length plus 24.
    const std::string copy = warned[0].substr(at, data.file(kStoreFile).size() + 24);
    // Dropping the folder and its separator gives the name that data.read expects. The copy holds
    // the original bytes, damaged byte included.
    EXPECT_EQ(data.read(copy.substr(data.path().size() + 1)), bytes);
}

// A change made by another program since the start is kept beside the file and named.
TEST_F(MainWindowTest, AnOutsideChangeToTheToDoListIsKept) {
    installEmptyDataFiles(data.path());
    auto w = newMainWindow();
    ASSERT_TRUE(w->created());
    // Written after the window has started, so the file on disk no longer matches what the window
    // loaded.
    Table theirs = newTodoTable();
    theirs.setCell(TodoCol::What, 1, "written by another program");
    saveGrid(theirs, data.file(kTodoFile));
    w->SayGoodBye();
    const auto warned = prompts.texts(BoxKind::Warning);
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find(data.file(kTodoFile) + ".outside-"), std::string::npos) << warned[0];
    // The window's own empty list replaces the outside version, which survives only in the
    // ".outside-" copy.
    EXPECT_EQ(loaded(kTodoFile), newTodoTable());
}

TEST_F(MainWindowTest, TheVersionReminderComesAfterSixWeeks) {
    installEmptyDataFiles(data.path());
    const std::string now = std::to_string(today());
    // An absent Days or one of "-1" is set to today without a reminder. 43 days ago shows one and
    // resets to today. 42 days ago is left as it was with no reminder, so the reminder needs more
    // than 42 days.
    struct Case {
        std::optional<std::string> days;
        bool shown;
        std::string after;
    } cases[] = {
        {std::nullopt, false, now}, // the very first start
        {"-1", false, now},
        {std::to_string(today() - 43), true, now},
        {std::to_string(today() - 42), false, std::to_string(today() - 42)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days.value_or("absent"));
        // Each case gets a fresh settings backend and its own window on the stack, so nothing
        // carries over between cases.
        MemorySettingsBackend fresh;
        Settings s(fresh);
        if (c.days)
            fresh.setValue("Options", "Days", *c.days);
        prompts.clear();
        test::MainWindowParts own(data.path(), s, formats, clock);
        TfrmMain w(TfrmMain::Environment{data.path(), s, clock, formats}, own.parts());
        w.show();
        EXPECT_EQ(prompts.texts(BoxKind::Information).size(), c.shown ? 1u : 0u);
        EXPECT_EQ(fresh.value("Options", "Days").value_or(""), c.after);
    }
}

TEST_F(MainWindowTest, AnOldBuildSaysSoAtStart) {
    installEmptyDataFiles(data.path());
    // Moved 400 days past the build date before the window is built. The message appears while the
    // window is constructed.
    clock.set(buildDate() + 400);
    auto w = newMainWindow();
    EXPECT_EQ(prompts.texts(BoxKind::Message).size(), 1u);
}

TEST_F(MainWindowTest, TheLayoutComesBackAtTheNextStart) {
    installEmptyDataFiles(data.path());
    QRect outer;
    {
        auto w = newMainWindow();
        w->show();
        w->resize(700, 540); // inside the 800x800 offscreen screen, which clamps the stored size
        w->move(40, 30);
        outer = w->frameGeometry();
        // Goodbye stores the outer frame size under Memorize, and the scope ends the first window
        // before the second is built.
        w->SayGoodBye();
    }
    EXPECT_EQ(backend.value("Memorize", "Width"), std::to_string(outer.width()));
    EXPECT_EQ(backend.value("Memorize", "Height"), std::to_string(outer.height()));
    auto again = newMainWindow();
    again->show();
    // Once the window's frame is known its outer size is the remembered one.
    EXPECT_TRUE(test::waitFor([&] { return again->frameGeometry().size() == outer.size(); }))
        << again->frameGeometry().width() << "x" << again->frameGeometry().height();

    // The menu's layout was never memorised.
    again->RecoverScreenSize(true);
    EXPECT_EQ(prompts.texts(BoxKind::Error), std::vector<std::string>{"Screen has not yet been memorized"});
}

} // namespace
} // namespace orvella
