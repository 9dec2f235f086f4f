/*
 * Checks what the task edit dialog reports for each way it can be closed. `dialog` builds a
 * `TfrmEdit` over a temporary data folder, a clock fixed at noon on `D` and US formats, and loads
 * a sample task when `existing` is true. Each case scripts the modal answers, runs `showModal` and
 * compares the `EditResult` field by field. `ScriptedDialogs` and `ScriptedPrompter` stand in for
 * the modal dialogs and message boxes for the whole fixture. Every case must also leave the
 * prompter without any error box.
 */
#include "tasks/TfrmEdit.h"

#include "data/DateTime.h"
#include "platform/QtDates.h"
#include "tests/support/Controls.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace orvella {
namespace {

using test::child;
using test::ScriptedDialogs;
using test::ScriptedPrompter;
using test::TempFolder;
using Kind = EditResult::Kind;

// Thursday 12 February 2004.
const int D = encodeDate(2004, 2, 12);

// The edit dialog is asked for its result only: it changes no task itself.
class EditDialogTest : public ::testing::Test {
protected:
    // Builds a fresh dialog for every case, so no state is carried from one case to the next;
    // `existing` chooses between a blank new task and the sample task.
    std::unique_ptr<TfrmEdit> dialog(bool existing) {
        auto edit = std::make_unique<TfrmEdit>(
            TfrmEdit::Environment{clock, formats, data.path(), D, "Home", {}, nullptr});
        edit->existingTask = existing;
        edit->dateTask = true;
        edit->originText = "Thu 2/12/2004";
        // The five values given here come back in the `edited` and `stored` tasks the test
        // expects, after the date and the 0.
        if (existing)
            edit->setTask({"9:30 AM", "Work", "report", "No", "Yes"});
        return edit;
    }

    TempFolder data;
    // Half a day past the date serial is noon on `D`, so "today" is the same day as the task's
    // date.
    FixedClock clock{D + 0.5};
    FormatSettings formats = FormatSettings::enUS();
    ScriptedPrompter prompts;
    ScriptedDialogs dialogs;
};

// Each case fills only the result fields its kind sets; the rest stay empty or zero and must also
// compare equal.
TEST_F(EditDialogTest, EachWayOutAsksForItsChange) {
    struct Case {
        const char* name;
        bool existing;
        // Plays the edit dialog itself and returns its result code as the modal answer.
        std::function<void(QDialog&)> steps; // in the dialog
        // Queues answers for any dialog the edit dialog opens in turn, so it runs after the
        // dialog's own answer is queued.
        std::function<void()> more;          // the dialogs it opens
        Kind kind;
        Task task;
        std::optional<CompletionRecord> completion;
        int date;
        Task stored, repeated;
        std::vector<int> dates;
    };
    const Task edited{D, 0, "9:30 AM", "Work", "report", "No", "Yes"};
    // The stored and repeated copies hold the time with seconds, "9:30:00 AM", while the returned
    // task keeps "9:30 AM".
    const Task stored{D, 0, "9:30:00 AM", "Work", "report", "No", "Yes"};
    const Task added{D, 0, "12:00 PM", "Home", "new one", "No", "No"};
    std::vector<int> tenYears;
    for (int y = 2005; y <= 2014; ++y)
        tenYears.push_back(encodeDate(y, 2, 12));
    const std::vector<Case> cases = {
        {"OK on a new task",
         false,
         [](QDialog& d) {
             child<QPlainTextEdit>(d, "memMain").setPlainText(QStringLiteral("new one"));
             child<QPushButton>(d, "btOK").click();
         },
         {},
         Kind::Accepted,
         added,
         std::nullopt,
         0,
         {},
         {},
         {}},
        {"Cancel",
         true,
         [](QDialog& d) { child<QPushButton>(d, "btCancel").click(); },
         {},
         Kind::Cancelled,
         {},
         std::nullopt,
         0,
         {},
         {},
         {}},
        {"completed, with its record",
         true,
         [](QDialog& d) {
             child<QPushButton>(d, "btComplete").click();
             child<QPlainTextEdit>(d, "memComplete").setPlainText(QStringLiteral("sent"));
             child<QDateEdit>(d, "dtComplete").setDate(dateOfSerial(D + 1));
             child<QPushButton>(d, "btOK2").click();
         },
         {},
         Kind::Completed,
         {D, 0, "9:30 AM", "Work", "report", "Yes", "No"},
         CompletionRecord{double(D + 1), (9 * 60 + 30) / 1440.0, "Work", "Thu 2/12/2004", "report", "sent"},
         0,
         {},
         {},
         {}},
        {"rescheduled",
         true,
         [](QDialog& d) { child<QPushButton>(d, "btReschedule").click(); },
         [this] {
             dialogs.answerModal([](QDialog& r) {
                 child<QDateEdit>(r, "date1").setDate(dateOfSerial(D + 5));
                 child<QPushButton>(r, "btOK").click();
                 // The answer is the reschedule dialog's own result after its OK button, which
                 // yields `D + 5` in `result.date`.
                 return r.result();
             });
         },
         Kind::Rescheduled,
         edited,
         std::nullopt,
         D + 5,
         {},
         {},
         {}},
        {"repeated with the dates not confirmed",
         true,
         [](QDialog& d) { child<QAction>(d, "Repeat1").trigger(); },
         [this] { dialogs.answerModal([](QDialog&) { return int{QDialog::Rejected}; }); },
         Kind::Repeated,
         edited,
         std::nullopt,
         0,
         stored,
         stored,
         {}},
        {"repeated annually",
         true,
         [](QDialog& d) { child<QAction>(d, "Repeatannuallyfor10years1").trigger(); },
         {},
         Kind::Repeated,
         edited,
         std::nullopt,
         0,
         stored,
         stored,
         tenYears},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TfrmEdit> edit = dialog(c.existing);
        // The edit dialog's answer must be queued before `more` queues the answers for the dialogs
        // it opens.
        dialogs.answerModal([&c](QDialog& d) {
            c.steps(d);
            return d.result();
        });
        if (c.more)
            c.more();
        edit->showModal();
        const EditResult& result = edit->result();
        EXPECT_EQ(result.kind, c.kind);
        // A cancelled edit leaves the other result fields unset, so the case stops after checking
        // the kind.
        if (c.kind == Kind::Cancelled)
            continue;
        EXPECT_EQ(result.task, c.task);
        ASSERT_EQ(result.completion.has_value(), c.completion.has_value());
        if (c.completion) {
            EXPECT_EQ(result.completion->completed, c.completion->completed);
            // The time is a fraction of a day computed in floating point, so it is compared within
            // 1e-6 and not exactly.
            EXPECT_NEAR(result.completion->time, c.completion->time, 1e-6);
            EXPECT_EQ(result.completion->category, c.completion->category);
            EXPECT_EQ(result.completion->origin, c.completion->origin);
            EXPECT_EQ(result.completion->what, c.completion->what);
            EXPECT_EQ(result.completion->notes, c.completion->notes);
        }
        EXPECT_EQ(result.date, c.date);
        EXPECT_EQ(result.stored, c.stored);
        EXPECT_EQ(result.repeated, c.repeated);
        EXPECT_EQ(result.dates, c.dates);
    }
    EXPECT_TRUE(prompts.texts(BoxKind::Error).empty());
}

} // namespace
} // namespace orvella
