/*
 * Exercises the main window's Archive, Restore and Clear commands against real data files in a
 * temporary folder. The fixture writes a store, a to-do list and a completed list, builds the
 * window over them with a counting saver, and then forgets the saves made while starting up. Each
 * test then counts only the saves its own commands cause. Answers for modal dialogs and message
 * boxes are queued through ScriptedDialogs and ScriptedPrompter before a command is triggered, and
 * the tests afterwards read back which boxes appeared and what the tables and files hold.
 */
#include "app/CalendarPanel.h"
#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "organise/TfrmFilter.h"
#include "output/TfrmPrint.h"
#include "safety/TaskArchive.h"
#include "safety/TfrmPasswords.h"
#include "settings/TfrmOptions.h"
#include "tasks/CompletedList.h"
#include "tasks/TfrmComplete.h"
#include "tests/support/Controls.h"
#include "tests/support/CountingSaver.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/StoreBuilder.h"
#include "tests/support/Surroundings.h"
#include "tests/support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>

namespace orvella {
namespace {

using test::child;
using test::rowsOf;
using test::ScriptedDialogs;
using test::ScriptedPrompter;
using test::StoreRowCells;
using test::storeWith;
using test::TempFolder;
using test::todoWith;

// Friday 1 March 2024.
const int D = encodeDate(2024, 3, 1);

// Each row is key, time, category, description and two "No" flags. The keys place the tasks on D,
// D+1 and D+40, all with sequence 101, so only kReport falls on the day the clock shows.
const StoreRowCells kReport = {makeStoreKey(D, 101), "9:00 AM", "Work", "report", "No", "No"};
const StoreRowCells kDentist = {makeStoreKey(D + 1, 101), "8:00 AM", "Home", "dentist", "No", "No"};
const StoreRowCells kLater = {makeStoreKey(D + 40, 101), "8:00 AM", "Home", "later", "No", "No"};

// The main window over a store of three tasks, a to-do task and one completed task.
class MainSafetyTest : public ::testing::Test, protected test::Surroundings {
protected:
    // The clock stands half a day into D, so the window opens on 1 March and its day grid lists
    // kReport.
    MainSafetyTest() : Surroundings(D + 0.5) {
        // The files are written before the window is made because the window reads them while it
        // is built.
        saveGrid(storeWith({kReport, kDentist, kLater}), data.file(kStoreFile));
        saveGrid(todoWith({{"Home", "paint fence", "No"}}), data.file(kTodoFile));
        Table completed = newCompletedTable();
        addCompletionRecord(completed, {double(D - 1), 0.5, "Home", "Thu 2/29/2024", "old job", "done"},
                            formats);
        saveGrid(completed, data.file(kCompletedFile));
        w = parts.newMainWindow(
            TfrmMain::Environment{data.path(), settings, clock, formats, data.file("state"), &saver});
        w->setTaskFilter(&all);
        w->show();
        // Starting and showing the window may save. Clearing here makes every saver.count in the
        // tests start from zero.
        saver.saves.clear();
    }

    // Archives go to their own temporary folder, apart from the data files that a restore
    // rewrites.
    QString archivePath(const char* name) const { return QString::fromStdString(archives.file(name)); }
    QAction& action(const char* name) { return child<QAction>(*w, name); }
    Table stored(const char* name) {
        Table t;
        loadGrid(t, data.file(name));
        return t;
    }
    // The range dialog in clear mode closes with OK on `range`.
    void answerRange(const PrintRange& range) {
        // Queues the answer for the next modal dialog. The dynamic_cast to a reference throws if
        // that dialog is not a TfrmPrint, which fails the test.
        dialogs.answerModal([range](QDialog& d) {
            auto& form = dynamic_cast<TfrmPrint&>(d);
            EXPECT_EQ(form.mode(), RangeMode::Clear);
            form.setRange(range);
            return int{QDialog::Accepted};
        });
    }

    TempFolder archives;
    ScriptedPrompter prompts;
    ScriptedDialogs dialogs;
    test::CountingSaver saver;
    AllTasksVisible all;
    // The Surroundings base is built before these members, so data, settings, formats and clock
    // already exist here.
    test::MainWindowParts parts{data.path(), settings, formats, clock};
    // Declared last so it is destroyed first, before saver, all and the other members whose
    // addresses it was given.
    std::unique_ptr<TfrmMain> w;
};

TEST_F(MainSafetyTest, TheCommandsSitAboveHideAndArchiveIsOnTheToolbar) {
    const QMenu& file = child<QMenu>(*w, "File1");
    QStringList captions;
    for (const QAction* a : file.actions())
        if (!a->isSeparator())
            captions << a->text();
    // Separators were dropped above, so the five expected captions are adjacent in the list. The
    // index must be at least 1 so that mid can start one earlier, at Password List.
    const qsizetype archive = captions.indexOf(QStringLiteral("Archive current data"));
    ASSERT_GE(archive, 1);
    EXPECT_EQ(captions.mid(archive - 1, 5),
              (QStringList{QStringLiteral("Password List"), QStringLiteral("Archive current data"),
                           QStringLiteral("Restore old data"), QStringLiteral("Clear all data"),
                           QStringLiteral("&Hide")}));
    const QToolBar& bar = child<QToolBar>(*w, "ToolBar1");
    EXPECT_TRUE(bar.actions().contains(&action("tbArchive")));
    EXPECT_EQ(action("tbArchive").toolTip(), QStringLiteral("Archive"));
}

TEST_F(MainSafetyTest, ARestoreBringsBackTheArchivedTasksWithOneSaveOfEachFile) {
    // The same archive file is picked here and for the later restore.
    dialogs.answerFileName(archivePath("backup.arb"));
    action("tbArchive").trigger();
    ASSERT_EQ(prompts.texts(BoxKind::Information).size(), 1u);
    EXPECT_TRUE(saver.saves.empty()); // an archive changes no data file

    // The day's task is deleted and a task completed after the archive.
    w->calendars().select(1, QDate(2024, 3, 1));
    prompts.answerConfirm(true);
    w->btDelClick(true);
    ASSERT_EQ(w->book().store().rowCount(), 3);
    // This completion exists only after the archive, so the restore must drop it and bring "old
    // job" back to row 1.
    w->book().addCompletion({double(D), 0.5, "Work", "Fri 3/1/2024", "newer job", ""});
    saver.saves.clear();
    prompts.clear();

    prompts.answerConfirm(true);
    dialogs.answerFileName(archivePath("backup.arb"));
    action("Restore1").trigger();
    EXPECT_EQ(prompts.texts(BoxKind::Confirm), std::vector<std::string>{kRestoreQuestion});
    EXPECT_TRUE(prompts.texts(BoxKind::Error).empty());
    EXPECT_EQ(rowsOf(w->book().store()), (std::vector<StoreRowCells>{kReport, kDentist, kLater}));
    EXPECT_EQ(w->book().day().cell(DayCol::What, 1), "report");
    EXPECT_EQ(child<QTableView>(*w, "gridDay").model()->rowCount(), 1);
    EXPECT_EQ(w->book().completed().cell(CompCol::What, 1), "old job");
    EXPECT_EQ(w->findChild<TfrmComplete*>()->list().cell(CompCol::What, 1), "old job");
    // Exactly one save each: a restore that saved a file twice, or skipped one, fails here.
    for (const char* file : {kStoreFile, kTodoFile, kCompletedFile}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(saver.count(file), 1);
    }
    EXPECT_EQ(rowsOf(stored(kStoreFile)), rowsOf(w->book().store()));
    EXPECT_EQ(rowsOf(stored(kCompletedFile)), rowsOf(w->book().completed()));
}

// An archive without its completed list is no archive to restore: the completed list and
// every other file stay as they were.
TEST_F(MainSafetyTest, ARestoreWithoutTheCompletedListChangesNothing) {
    // The archive is written through the menu command this time. Removing backup.AR3 afterwards
    // leaves it without its completed list.
    dialogs.answerFileName(archivePath("backup.arb"));
    action("Archive1").trigger();
    std::filesystem::remove(archives.file("backup.AR3"));
    // The raw bytes are kept so that the check below catches any rewrite of the file, even one
    // with equal content.
    const std::string completedBytes = data.read(kCompletedFile);
    const auto store = rowsOf(w->book().store());
    prompts.clear();

    prompts.answerConfirm(true);
    dialogs.answerFileName(archivePath("backup.arb"));
    action("Restore1").trigger();
    EXPECT_EQ(prompts.texts(BoxKind::Error), std::vector<std::string>{kRestoreMissing});
    EXPECT_TRUE(saver.saves.empty());
    EXPECT_EQ(data.read(kCompletedFile), completedBytes);
    EXPECT_EQ(w->book().completed().cell(CompCol::What, 1), "old job");
    EXPECT_EQ(rowsOf(w->book().store()), store);
}

TEST_F(MainSafetyTest, ClearingARangeRemovesItsTasksWithOneSaveOfEachTaskFile) {
    struct Case {
        const char* name;
        PrintRange range;
        std::vector<StoreRowCells> store;
        std::vector<StoreRowCells> todo;
    };
    // The cases run one after the other on the same window. The first clears only D+1, which
    // removes kDentist. "everything" then starts from kReport and kLater and leaves a single blank
    // row in both the store and the to-do list.
    const std::vector<Case> cases = {
        {"a day, the to-do list kept",
         {true, D + 1, D + 1, false},
         {kReport, kLater},
         {{"Home", "paint fence", "No"}}},
        {"everything", {false, 0, 0, true}, {{"", "", "", "", "", ""}}, {{"", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saver.saves.clear();
        prompts.clear();
        answerRange(c.range);
        prompts.answerConfirm(true);
        action("ClearAll1").trigger();
        EXPECT_EQ(prompts.texts(BoxKind::Confirm), std::vector<std::string>{kClearQuestion});
        EXPECT_EQ(rowsOf(w->book().store()), c.store);
        EXPECT_EQ(rowsOf(w->book().todo()), c.todo);
        EXPECT_EQ(saver.count(kStoreFile), 1);
        EXPECT_EQ(saver.count(kTodoFile), 1);
        // Clearing leaves the completed list alone, so that file is never saved.
        EXPECT_EQ(saver.count(kCompletedFile), 0);
        EXPECT_EQ(rowsOf(stored(kStoreFile)), c.store);
    }
    // Cancelled at the question: nothing changes.
    saver.saves.clear();
    // The range dialog is accepted and only the confirmation that follows is refused.
    answerRange({false, 0, 0, true});
    prompts.answerConfirm(false);
    action("ClearAll1").trigger();
    EXPECT_TRUE(saver.saves.empty());
}

// Pictures of the File menu with the three commands and of the range dialog in clear mode,
// written to ORVELLA_SHOTS when it is set.
TEST_F(MainSafetyTest, Pictures) {
    // Skipped unless the variable names a folder, so ordinary runs write no pictures.
    const QString folder = qEnvironmentVariable("ORVELLA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "ORVELLA_SHOTS not set";
    w->resize(1024, 700);
    // Events are processed after resizing and again after the popup, so the window and menu are
    // laid out and painted before they are grabbed.
    QApplication::processEvents();
    auto& file = child<QMenu>(*w, "File1");
    file.popup(w->mapToGlobal(QPoint(10, 30)));
    QApplication::processEvents();
    EXPECT_TRUE(file.grab().save(folder + QStringLiteral("/file-menu.png")));
    file.hide();
    // The range dialog is shown and grabbed, then answered with Rejected.
    dialogs.answerModal([folder](QDialog& d) {
        d.show();
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/clear-dialog.png")));
        return int{QDialog::Rejected};
    });
    action("ClearAll1").trigger();
    EXPECT_TRUE(w->grab().save(folder + QStringLiteral("/main-window.png")));
}

} // namespace
} // namespace orvella
