/*
 * Tests the archive, restore and clear commands of ArchiveCommands, driving them through scripted
 * dialogs and prompts in place of a user. The fixture fills a task book with two store rows on
 * consecutive days and one to-do row, and wires it to a counting saver, a task output window and a
 * dialog double that records each file dialog. Each test scripts the answers first, then calls a
 * click handler. It checks the handler's return value, the dialogs and prompts shown, and the
 * files or rows left behind.
 */
#include "safety/ArchiveCommands.h"

#include "data/DateTime.h"
#include "data/GridFile.h"
#include "output/TaskOutput.h"
#include "output/TfrmPrint.h"
#include "tests/support/CountingSaver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/StoreBuilder.h"
#include "tests/support/Surroundings.h"

#include <QDialog>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace orvella {
namespace {

using test::rowsOf;
using test::ScriptedPrompter;
using test::StoreRowCells;
using test::storeWith;
using test::TempFolder;
using test::todoWith;

// Base day for both store rows: the first is keyed on D and the second on D + 1, so a clear range
// of a single day hits one row.
const int D = encodeDate(2024, 3, 1);

// The scripted dialogs, logging what each file dialog was opened with.
class RecordingDialogs final : public test::ScriptedDialogs {
public:
    // One file dialog call kept as plain strings, so whole call sequences compare with EXPECT_EQ;
    // the defaulted == compares all four fields.
    struct Shown {
        std::string kind, caption, name, filter;
        bool operator==(const Shown&) const = default;
    };
    // Grows in call order and is never cleared, so tests check either the whole vector or its last
    // entry.
    std::vector<Shown> shown;

    // Records before delegating, so a dialog counts as shown even when the scripted answer is
    // empty, which stands for a cancel.
    QString saveFileName(QWidget* parent, const QString& caption, const QString& name,
                         const QString& filter) override {
        shown.push_back({"save", caption.toStdString(), name.toStdString(), filter.toStdString()});
        return ScriptedDialogs::saveFileName(parent, caption, name, filter);
    }
    QString openFileName(QWidget* parent, const QString& caption, const QString& name,
                         const QString& filter) override {
        shown.push_back({"open", caption.toStdString(), name.toStdString(), filter.toStdString()});
        return ScriptedDialogs::openFileName(parent, caption, name, filter);
    }
};

// Expected filter: the first entry offers the .arb type, and the second lets any file be picked.
const std::string kFilter = "Archive Backup (*.arb);;All Files (*.*)";

class ArchiveCommandsTest : public ::testing::Test, protected test::Surroundings {
protected:
    // The clock starts half a day after D. Day D is read from the store after the rows are
    // adopted, so the book shows the report row as its current day.
    ArchiveCommandsTest() : Surroundings(D + 0.5) {
        book.adopt(storeWith({{makeStoreKey(D, 101), "9:00 AM", "Work", "report", "No", "No"},
                              {makeStoreKey(D + 1, 101), "8:00 AM", "Home", "dentist", "No", "No"}}),
                   todoWith({{"Home", "paint fence", "No"}}), newCompletedTable());
        book.readFromStore(D);
    }
    QString archivePath(const char* name) const { return QString::fromStdString(archives.file(name)); }

    TempFolder archives;
    RecordingDialogs dialogs;
    ScriptedPrompter prompts;
    test::CountingSaver saver;
    // Members are built in declaration order: book needs saver, output needs window, and commands
    // needs book and output, so these lines must keep their order.
    TaskBook book{data.path(), saver, formats, clock};
    QWidget window;
    TaskOutput output{settings, formats, clock, &window};
    ArchiveCommands commands{data.path(), book, output, &window};
};

TEST_F(ArchiveCommandsTest, ArchiveAsksForANameWithTheDefaultExtensionAndWritesTheFamily) {
    // A cancelled save dialog makes Archive1Click return false without showing any box.
    dialogs.answerFileName(QString());
    EXPECT_FALSE(commands.Archive1Click());
    EXPECT_TRUE(prompts.log().empty());

    // The chosen path has no extension; the loop below shows that the .arb file and its .AR2 to
    // .AR4 siblings are all written beside it.
    dialogs.answerFileName(archivePath("today"));
    EXPECT_TRUE(commands.Archive1Click());
    // Both calls suggest backup.arb, because the cancelled first call did not change the
    // remembered name.
    const RecordingDialogs::Shown first{"save", "Save Archive", "backup.arb", kFilter};
    const RecordingDialogs::Shown second{"save", "Save Archive", "backup.arb", kFilter};
    EXPECT_EQ(dialogs.shown, (std::vector<RecordingDialogs::Shown>{first, second}));
    for (const char* name : {"today.arb", "today.AR2", "today.AR3", "today.AR4"})
        EXPECT_TRUE(archives.exists(name)) << name;
    // Only the successful call shows an Information box.
    EXPECT_EQ(prompts.texts(BoxKind::Information).size(), 1u);

    // The dialog opens on the last name chosen.
    dialogs.answerFileName(QString());
    commands.Archive1Click();
    // After a save, the suggested name becomes the full chosen path with .arb added, here
    // archives.file("today.arb").
    EXPECT_EQ(dialogs.shown.back().name, archives.file("today.arb"));
}

TEST_F(ArchiveCommandsTest, RestoreAsksFirstThenOpensTheArchiveDialog) {
    // Saying No to the restore question returns before any file dialog opens.
    prompts.answerConfirm(false);
    EXPECT_FALSE(commands.Restore1Click().tasksReplaced);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(prompts.log(), (std::vector<ScriptedPrompter::Shown>{{BoxKind::Confirm, kRestoreQuestion}}));

    prompts.clear();
    prompts.answerConfirm(true);
    // This path has no file behind it, so nothing is replaced and one kRestoreMissing error
    // appears.
    dialogs.answerFileName(archivePath("nothing.arb"));
    EXPECT_FALSE(commands.Restore1Click().tasksReplaced);
    EXPECT_EQ(dialogs.shown,
              (std::vector<RecordingDialogs::Shown>{{"open", "Restore Archive", "backup.arb", kFilter}}));
    EXPECT_EQ(prompts.texts(BoxKind::Error), std::vector<std::string>{kRestoreMissing});

    // An archive written here comes back over changed data; a name typed without its
    // extension finds it.
    dialogs.answerFileName(archivePath("backup.arb"));
    ASSERT_TRUE(commands.Archive1Click());
    const auto archived = rowsOf(book.store());
    // The book is emptied after archiving, so only a working restore can bring the archived rows
    // back.
    book.replaceAll(storeWith({}), todoWith({}), newCompletedTable());
    prompts.clear();
    prompts.answerConfirm(true);
    // Typed without .arb; lastOpened shows the name was resolved to backup.arb.
    dialogs.answerFileName(archivePath("backup"));
    const RestoreResult result = commands.Restore1Click();
    EXPECT_TRUE(result.tasksReplaced);
    EXPECT_EQ(rowsOf(book.store()), archived);
    EXPECT_EQ(commands.lastOpened(), archives.file("backup.arb"));
}

TEST_F(ArchiveCommandsTest, ClearShowsTheRangeDialogInClearModeAndAsks) {
    const AllTasksVisible all;
    // Scripts the next modal range form: it checks that the form opened in Clear mode, sets the
    // range, and closes with the given result.
    const auto answerRange = [this](const PrintRange& range, int result) {
        dialogs.answerModal([range, result](QDialog& d) {
            auto& form = dynamic_cast<TfrmPrint&>(d);
            EXPECT_EQ(form.mode(), RangeMode::Clear);
            form.setRange(range);
            return result;
        });
    };
    // A rejected range form ends the command before the confirm question.
    answerRange({true, D, D, false}, QDialog::Rejected);
    EXPECT_FALSE(commands.ClearAll1Click(all));
    EXPECT_TRUE(prompts.log().empty());

    answerRange({true, D, D, false}, QDialog::Accepted);
    // The range is accepted but the confirm is declined, so both store rows survive.
    prompts.answerConfirm(false);
    EXPECT_FALSE(commands.ClearAll1Click(all));
    EXPECT_EQ(rowsOf(book.store()).size(), 2u);

    // Clearing only day D + 1 removes the dentist row and keeps the report row on D.
    answerRange({true, D + 1, D + 1, false}, QDialog::Accepted);
    prompts.answerConfirm(true);
    const std::optional<BookChange> change = commands.ClearAll1Click(all);
    ASSERT_TRUE(change);
    EXPECT_TRUE(change->dayChanged);
    EXPECT_EQ(rowsOf(book.store()),
              (std::vector<StoreRowCells>{{makeStoreKey(D, 101), "9:00 AM", "Work", "report", "No", "No"}}));
    // Only the two accepted ranges reached the confirm question, while all three calls opened a
    // range form.
    EXPECT_EQ(prompts.texts(BoxKind::Confirm), (std::vector<std::string>{kClearQuestion, kClearQuestion}));
    EXPECT_EQ(dialogs.modalForms().size(), 3);
}

} // namespace
} // namespace orvella
