/*
 * Starts the main window over settings and a task store written beforehand, and checks what the
 * window shows. The tests cover struck-out done rows, the colour of the current month in the
 * calendars, the task chosen when a day is clicked, and the title shadow of dialog headings. saved
 * writes settings and tasks writes the task store, both before start and both into the temporary
 * data folder the window then reads. ScriptedDialogs answers the dialogs the window opens in
 * order, and each answer runs inside the modal call with the dialog object.
 */
#include "app/CalendarPanel.h"
#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/GridFile.h"
#include "data/ProgramInfo.h"
#include "data/SettingsTable.h"
#include "data/TaskStore.h"
#include "platform/QtDates.h"
#include "platform/QtSettingsBackend.h"
#include "settings/TfrmOptions.h"
#include "settings/TitleShadow.h"
#include "tasks/TfrmComplete.h"
#include "tests/settings/FakeAudio.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace orvella {
namespace {

using test::FakeAudio;
using test::ScriptedDialogs;
using test::ScriptedPrompter;
using test::TempFolder;

// The main window as the program starts it, over saved settings and task files.
class MainViewTest : public ::testing::Test {
protected:
    // The clock is fixed 10.5 days past the build date, so today() is the same serial on every
    // run.
    MainViewTest() : clock(buildDate() + 10.5) { installEmptyDataFiles(data.path()); }

    // Settings saved by an earlier run.
    template <typename Key, typename Value>
    void saved(Key key, Value value) {
        // A short-lived backend over the same file that start opens, so each test writes its saved
        // settings before calling start.
        QtSettingsBackend backend(QString::fromStdString(data.file("config/Task.conf")));
        Settings(backend).write(key, value);
    }
    // Each row is (days from today, task text, done flag); keys pair the day's serial with a
    // sequence from 101 upward, so tasks on the same day get distinct keys.
    void tasks(const std::vector<std::tuple<int, std::string, std::string>>& rows) {
        Table t = newStoreTable();
        int seq = 100;
        for (const auto& [day, what, done] : rows) {
            const int r = t.appendRow();
            t.setCell(StoreCol::Key, r, makeStoreKey(today() + day, ++seq));
            t.setCell(StoreCol::Time, r, "9:00 AM");
            t.setCell(StoreCol::What, r, what);
            t.setCell(StoreCol::Done, r, done);
            t.setCell(StoreCol::Alarm, r, "No");
        }
        // The whole table replaces the store file, so one call writes all the tasks a test needs.
        data.write(kStoreFile, formatGrid(t));
    }
    void start() {
        settingsBackend =
            std::make_unique<QtSettingsBackend>(QString::fromStdString(data.file("config/Task.conf")));
        settings = std::make_unique<Settings>(*settingsBackend);
        parts = std::make_unique<test::MainWindowParts>(data.path(), *settings, formats, clock, &audio);
        options = &parts->options();
        main = parts->newMainWindow(TfrmMain::Environment{data.path(), *settings, clock, formats});
        ASSERT_TRUE(main->created());
        // All tasks are made visible, so no filter hides a row the tests count.
        main->setTaskFilter(&all);
        main->show();
        gridDay = main->findChild<QTableView*>(QStringLiteral("gridDay"));
        memWhat = main->findChild<QPlainTextEdit*>(QStringLiteral("memWhat"));
    }
    int today() const { return clock.today(); }
    // Reads strike-out from the font the model gives column 0 of the row.
    bool struck(int row) const {
        return gridDay->model()
            ->data(gridDay->model()->index(row, 0), Qt::FontRole)
            .value<QFont>()
            .strikeOut();
    }
    // Selects the date in calendar 1 and emits that grid's clicked signal, as a user's click
    // would.
    void chooseDay(int offset) {
        main->calendars().select(1, dateOfSerial(today() + offset));
        emit main->calendars().calendar(1)->grid()->clicked(dateOfSerial(today() + offset));
    }

    TempFolder data;
    FixedClock clock;
    FormatSettings formats = FormatSettings::enUS();
    AllTasksVisible all;
    FakeAudio audio;
    ScriptedPrompter prompts;
    ScriptedDialogs dialogs;
    std::unique_ptr<QtSettingsBackend> settingsBackend;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<test::MainWindowParts> parts;
    std::unique_ptr<TfrmMain> main;
    TfrmOptions* options = nullptr;
    QTableView* gridDay = nullptr;
    QPlainTextEdit* memWhat = nullptr;
};

TEST_F(MainViewTest, DoneRowsAreStruckOutOnlyWhileStrikeOutIsOn) {
    // One open and one done task, both today.
    tasks({{0, "open", "No"}, {0, "finished", "Yes"}});
    // Strike-out is saved as off, so start-up shows no row struck.
    saved(keys::StrikeOut, false);
    start();
    ASSERT_EQ(gridDay->model()->rowCount(), 2);
    EXPECT_FALSE(struck(0));
    EXPECT_FALSE(struck(1)); // at start-up
    // Each call opens the options dialog, flips the strike-out box and confirms with OK.
    const auto toggleInTheDialog = [this] {
        dialogs.answerModal([](QDialog& form) {
            form.show();
            form.findChild<QCheckBox*>(QStringLiteral("cbStrikeout"))->click();
            form.findChild<QPushButton*>(QStringLiteral("btOK"))->click();
            return form.result();
        });
        main->Options2Click();
    };
    toggleInTheDialog();
    EXPECT_FALSE(struck(0));
    // Only the done row is struck, and only once the option is on.
    EXPECT_TRUE(struck(1)); // after the option is ticked
    toggleInTheDialog();
    // Turning the option off again removes the strike-out.
    EXPECT_FALSE(struck(1));
}

TEST_F(MainViewTest, TheCurrentMonthTakesItsColourAtStartUp) {
    saved(keys::MonthColor, true);
    saved(keys::MonthColorBG, Colour{0x0000FF}); // red
    start();
    const QDate now = dateOfSerial(today());
    int coloured = 0;
    // Of the four calendars exactly one shows this month, and only that one takes the background
    // colour.
    for (int i = 0; i < 4; ++i) {
        const CalendarGrid* grid = main->calendars().calendar(i)->grid();
        const bool thisMonth = grid->monthShown() == now.month() && grid->yearShown() == now.year();
        SCOPED_TRACE(i);
        EXPECT_EQ(grid->palette().color(QPalette::Base) == QColor(255, 0, 0), thisMonth);
        coloured += thisMonth ? 1 : 0;
    }
    EXPECT_EQ(coloured, 1);
    // Stepping to other months moves the colour with the current month.
    main->calendars().select(1, now.addMonths(6));
    // Six months on, none of the four calendars keeps the colour.
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(main->calendars().calendar(i)->grid()->palette().color(QPalette::Base), QColor(255, 0, 0));
}

TEST_F(MainViewTest, ChoosingADaySelectsItsFirstTaskAndShowsItsNotes) {
    tasks({{0, "today's", "No"}, {1, "first tomorrow", "No"}, {1, "second tomorrow", "No"}});
    start();
    main->activateWindow();
    // The window must be active, because the check below compares the Active highlight colour.
    ASSERT_TRUE(test::waitFor([&] { return main->isActiveWindow(); }));
    chooseDay(1);
    // Tomorrow holds two tasks.
    ASSERT_EQ(gridDay->model()->rowCount(), 2);
    // Only the first row is selected, and it is also the current row.
    EXPECT_EQ(gridDay->selectionModel()->selectedRows(), QModelIndexList{gridDay->model()->index(0, 0)});
    EXPECT_EQ(gridDay->currentIndex().row(), 0);
    EXPECT_TRUE(memWhat->isVisibleTo(main.get()));
    // The notes memo shows the first task's text.
    EXPECT_EQ(memWhat->toPlainText(), QStringLiteral("first tomorrow"));
    gridDay->setFocus();
    const QPalette& pal = gridDay->palette();
    // The highlight differs from the base colour, so the selected row can be seen.
    EXPECT_NE(pal.color(QPalette::Active, QPalette::Highlight), pal.color(QPalette::Active, QPalette::Base));

    chooseDay(2); // a day without tasks
    // A day without tasks hides the memo.
    EXPECT_FALSE(memWhat->isVisibleTo(main.get()));
}

TEST_F(MainViewTest, DialogHeadingsTakeTheDayHeadingsShadow) {
    tasks({{0, "today's", "No"}});
    start();
    const QLabel& lblDate = *main->findChild<QLabel*>(QStringLiteral("lblDate"));
    // First with shadows on (depth 4), then with the live shadow box unticked (depth 1).
    for (const int depth : {4, 1}) {
        SCOPED_TRACE(depth);
        if (depth == 1)
            options->findChild<QCheckBox*>(QStringLiteral("cbShadow"))->click();
        ASSERT_EQ(titleShadowDepth(lblDate), depth);
        std::map<QString, int> seen;
        // Records the shadow depth of a named label under the key "form.label".
        const auto heading = [&](QWidget& form, const char* name) {
            seen[form.objectName() + QLatin1Char('.') + QLatin1String(name)] =
                titleShadowDepth(*form.findChild<QLabel*>(QLatin1String(name)));
        };
        // Answers are taken in order: the edit dialog opened for today, then the reschedule dialog
        // its button opens, then the completed-tasks dialog.
        dialogs.answerModal([&](QDialog& edit) {
            heading(edit, "lblTitle");
            heading(edit, "EsLabel1");
            heading(edit, "lblComplete");
            edit.findChild<QPushButton*>(QStringLiteral("btReschedule"))->click();
            return int(QDialog::Rejected);
        });
        dialogs.answerModal([&](QDialog& reschedule) {
            heading(reschedule, "lblTitle");
            return int(QDialog::Rejected);
        });
        main->calendars().select(1, dateOfSerial(today()));
        // Activating today's date opens the edit dialog.
        emit main->calendars().calendar(1)->grid()->activated(dateOfSerial(today()));
        dialogs.answerModal([&](QDialog& completed) {
            heading(completed, "lblTitle");
            return int(QDialog::Rejected);
        });
        main->CompletedTasks1Click();
        const std::map<QString, int> expected{{QStringLiteral("frmEdit.lblTitle"), depth},
                                              {QStringLiteral("frmEdit.EsLabel1"), depth},
                                              {QStringLiteral("frmEdit.lblComplete"), depth},
                                              {QStringLiteral("frmReschedule.lblTitle"), depth},
                                              {QStringLiteral("frmComplete.lblTitle"), depth}};
        // Every heading in the three dialogs matches the depth of the main window's date heading.
        EXPECT_EQ(seen, expected);
    }
    // All six scripted answers, three per round, were used.
    EXPECT_EQ(dialogs.unanswered(), 0);
}

} // namespace
} // namespace orvella
