/*
 * Tests the calendar import dialog against two fixture calendar files read into one
 * CalendarImport: the dialog first shows what the files hold, then importInto copies their tasks
 * into a TaskBook from an optional start date. The fixture builds the book over a temporary folder
 * with a fixed clock and fresh tables, so each test starts from an empty store. A repeated import
 * of the same files is expected to add only what isn't there yet, and a cancel in the progress
 * dialog leaves the book and folder untouched. readFiles merges several files, but returns null
 * and shows one error when any file fails.
 */
#include "data/Clock.h"
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "data/TaskStore.h"
#include "output/CalendarImport.h"
#include "output/TfrmImportCalendar.h"
#include "tasks/GridFileSaver.h"
#include "tasks/TaskBook.h"
#include "tests/support/Controls.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace orvella {
namespace {

using test::child;
using test::ScriptedPrompter;
using test::TempFolder;

// Reads a whole fixture file as raw bytes from the ics folder under the ORVELLA_FIXTURES path.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ORVELLA_FIXTURES) + "/ics/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Members are built in declaration order, so folder, saver, fs and clock exist before book takes
// them.
class ImportCalendarDialog : public ::testing::Test {
protected:
    TempFolder folder;
    GridFileSaver saver;
    FormatSettings fs = FormatSettings::enUS();
    // Noon on 12 February 2024; its date becomes the dialog's default from-date.
    FixedClock clock{encodeDate(2024, 2, 12) + 0.5};
    TaskBook book{folder.path(), saver, fs, clock};
    CalendarImport import{"UTC", fs};

    void SetUp() override {
        // Fresh store, to-do and completed tables; both files then feed the same import, so the
        // dialog sees their combined contents.
        book.adopt(newStoreTable(), newTodoTable(), newCompletedTable());
        ASSERT_TRUE(import.read(fixture("repeats.ics"), "repeats.ics"));
        ASSERT_TRUE(import.read(fixture("text.ics"), "text.ics"));
    }

    // One row of the store isn't a task, so an empty store counts 0.
    int storeTasks() const { return book.store().rowCount() - 1; }
};

TEST_F(ImportCalendarDialog, ShowsWhatTheFilesHold) {
    TfrmImportCalendar dialog(import, fs, clock);
    EXPECT_EQ(child<QLabel>(dialog, "lblTimed").text(), QStringLiteral("13"));
    EXPECT_EQ(child<QLabel>(dialog, "lblAllDay").text(), QStringLiteral("22"));
    EXPECT_EQ(child<QLabel>(dialog, "lblTodos").text(), QStringLiteral("4"));
    EXPECT_EQ(child<QLabel>(dialog, "lblSkipped").text(), QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>(dialog, "lblRange").text(), QStringLiteral("1/26/2024 through 6/2/2044"));
    auto& series = child<QListWidget>(dialog, "lbSeries");
    ASSERT_EQ(series.count(), 4);
    EXPECT_EQ(series.item(2)->text(), QStringLiteral("Birthday: 21 copies"));
    // With the checkbox off the picker is disabled and fromDate returns 0; checking it defaults
    // the date to the clock's today.
    EXPECT_FALSE(child<QDateEdit>(dialog, "dtFrom").isEnabled());
    EXPECT_EQ(dialog.fromDate(), 0);
    child<QCheckBox>(dialog, "cbFromDate").setChecked(true);
    EXPECT_TRUE(child<QDateEdit>(dialog, "dtFrom").isEnabled());
    EXPECT_EQ(dialog.fromDate(), clock.today());

    // Set ORVELLA_SCREENSHOTS to a folder to save a picture of the dialog.
    if (const char* shots = std::getenv("ORVELLA_SCREENSHOTS")) {
        dialog.show();
        dialog.grab().save(QString::fromUtf8(shots) + QStringLiteral("/frmImportCalendar.png"));
    }
}

TEST_F(ImportCalendarDialog, OkAddsTheTasksFromTheDateOnInOneOperation) {
    TfrmImportCalendar dialog(import, fs, clock);
    dialog.setFromDate(encodeDate(2024, 4, 1));
    // With "Travel" passed in, only "Errands" comes back as a new category.
    const TfrmImportCalendar::Outcome outcome = dialog.importInto(book, {"Travel"});
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_TRUE(outcome.change.ok());
    // From 1 April: two standups, one month-end, 21 birthdays, three dentist visits.
    EXPECT_EQ(storeTasks(), 2 + 1 + 21 + 3);
    EXPECT_EQ(book.todo().cell(TodoCol::What, 1), "Renew passport");
    // Two more than the store's tasks count as added, 29 in all, matching the message.
    EXPECT_EQ(outcome.added, storeTasks() + 2);
    EXPECT_EQ(outcome.newCategories, (std::vector<std::string>{"Errands"}));
    EXPECT_EQ(TfrmImportCalendar::outcomeText(outcome, 0), "29 tasks were imported.");

    // The same files again bring nothing new.
    TfrmImportCalendar again(import, fs, clock);
    // This dialog has no from-date, so only the dated tasks left out by the 1 April cut-off are
    // added.
    const TfrmImportCalendar::Outcome second = again.importInto(book, {});
    EXPECT_EQ(second.added, static_cast<int>(import.dateTasks().size()) - 27);
    // A third run adds nothing; outcomeText's second argument is the skipped count, and with 0 the
    // first message has no skipped sentence.
    const TfrmImportCalendar::Outcome third = again.importInto(book, {});
    EXPECT_EQ(third.added, 0);
    EXPECT_EQ(
        TfrmImportCalendar::outcomeText(third, 2),
        "0 tasks were imported. 39 tasks were there already. 2 items were skipped (unreadable, or neither "
        "an event nor a to-do).");
}

TEST_F(ImportCalendarDialog, CancelInTheProgressDialogAddsNothing) {
    TfrmImportCalendar dialog(import, fs, clock);
    // The cancel is queued and fires only once importInto's progress dialog processes events, so
    // it lands mid-import.
    QTimer::singleShot(0, &dialog.progressDialog(), &QProgressDialog::cancel);
    const TfrmImportCalendar::Outcome outcome = dialog.importInto(book, {});
    EXPECT_TRUE(outcome.cancelled);
    // Nothing reaches the store or the to-do list, and grid.grd is never written to the folder.
    EXPECT_EQ(storeTasks(), 0);
    EXPECT_TRUE(book.todo().isRowEmpty(1));
    EXPECT_FALSE(folder.exists("grid.grd"));
}

TEST(ImportCalendarFiles, FilesAreReadInTurnAndABadOneStopsTheImportWithItsMessage) {
    // The prompter collects the message boxes that readFiles shows.
    ScriptedPrompter prompter;
    const std::string ics = std::string(ORVELLA_FIXTURES) + "/ics/";
    const std::unique_ptr<CalendarImport> both = TfrmImportCalendar::readFiles(
        {ics + "text.ics", ics + "zones.ics"}, "UTC", FormatSettings::enUS(), nullptr);
    ASSERT_NE(both, nullptr);
    // Both files land in one import: 5 + 7 dated tasks, one count per file.
    EXPECT_EQ(both->dateTasks().size(), 5u + 7u);
    EXPECT_TRUE(prompter.log().empty());

    // text.ics reads fine, yet the broken second file makes the whole call return null.
    EXPECT_EQ(TfrmImportCalendar::readFiles({ics + "text.ics", ics + "broken.ics"}, "UTC",
                                            FormatSettings::enUS(), nullptr),
              nullptr);
    // Exactly one error names the file and the line where reading failed.
    const std::vector<std::string> errors = prompter.texts(BoxKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.ics is not a calendar file that can be read: line 15"),
              std::string::npos);
}

} // namespace
} // namespace orvella
