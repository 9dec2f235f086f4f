/*
 * Tests the range dialog (TfrmPrint) and the export commands by driving them through scripted
 * dialogs and checking the files they write. The RangeDialog fixture builds the form on a fixed
 * clock, with a ScriptedPrompter that records message boxes. The Exporting fixture comes from
 * OutputFixture, whose dialogs, folder, prompter and output members queue answers for modal
 * dialogs and save prompts in the order a command asks for them. A dated export opens the range
 * dialog first, then the save dialog, then writes the file. The tests check the caption, proposed
 * name and filter each dialog was given, and that cancelling at any step leaves files untouched.
 */
#include "output/PrintTable.h"
#include "output/TableExport.h"
#include "tests/output/OutputFixture.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPalette>

#include <cstdlib>

#include <gtest/gtest.h>

namespace orvella {
namespace {

using namespace test;

// Dates are day numbers, so kMay12 is simply the next day; the store tables below key their tasks
// by this number.
const int kMay11 = encodeDate(2026, 5, 11);
const int kMay12 = kMay11 + 1;

class RangeDialog : public ::testing::Test {
protected:
    // The clock reads half a day past the start of May 12, and the form's default range is kMay12
    // through kMay12, so only the day part counts.
    FixedClock clock{encodeDate(2026, 5, 12) + 0.5};
    ScriptedPrompter prompter;
    // Declared after clock because members are built in declaration order, and the form is built
    // from the clock.
    TfrmPrint form{clock};
};

TEST_F(RangeDialog, StartsWithAllTasksTodayAndTheToDoList) {
    // The fields are, in order: whether a range of dates is chosen, the first date, the second
    // date, and whether to-do tasks are included.
    EXPECT_EQ(form.range(), (PrintRange{false, kMay12, kMay12, true}));
    EXPECT_TRUE(child<QRadioButton>(form, "rbAll").isChecked());
    EXPECT_EQ(child<QCheckBox>(form, "cbNonDate").text(), QStringLiteral("To-do tasks?"));
    EXPECT_EQ(child<QPushButton>(form, "btFont").text(), QStringLiteral("Font"));
    EXPECT_EQ(child<QPushButton>(form, "btPreview").text(), QStringLiteral("Preview"));
    // isVisible is false for any child of a window that is not shown, so the form is shown before
    // the date panel's visibility is checked.
    form.show();
    EXPECT_FALSE(child<QWidget>(form, "pnlDate").isVisible());
    child<QRadioButton>(form, "rbDate").click();
    EXPECT_TRUE(child<QWidget>(form, "pnlDate").isVisible());
}

TEST_F(RangeDialog, CaptionsFollowTheModeAndTheFilter) {
    HideDoneAndHidden filtered;
    AllTasksVisible all;
    // One row per mode: the expected window title, which is also the heading and the all-tasks
    // button text; the range button text; and whether the to-do frame and the Font/Preview pair
    // stay visible.
    struct Case {
        RangeMode mode;
        const TaskVisibility* filter;
        const char* all;
        const char* range;
        // The font flag covers both the Font and the Preview button, which are expected to show
        // and hide together.
        bool nonDate, font;
    } cases[] = {
        {RangeMode::Print, &all, "Print all tasks", "Print all tasks within a range of dates", true, true},
        {RangeMode::Export, &filtered, "Export filtered tasks",
         "Export filtered tasks within a range of dates", false, false},
        {RangeMode::Clear, &all, "Clear all tasks", "Clear all tasks within a range of dates", true, false},
    };
    form.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.all);
        // updateCaptions is called after both setters, so the texts checked below reflect the new
        // mode and filter together.
        form.setMode(c.mode);
        form.setFilter(c.filter);
        form.updateCaptions();
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.all));
        EXPECT_EQ(child<QLabel>(form, "lblCompTitle").text(), QString::fromUtf8(c.all));
        EXPECT_EQ(child<QRadioButton>(form, "rbAll").text(), QString::fromUtf8(c.all));
        EXPECT_EQ(child<QRadioButton>(form, "rbDate").text(), QString::fromUtf8(c.range));
        EXPECT_EQ(child<QFrame>(form, "pnlNonDate").isVisible(), c.nonDate);
        EXPECT_EQ(child<QPushButton>(form, "btFont").isVisible(), c.font);
        EXPECT_EQ(child<QPushButton>(form, "btPreview").isVisible(), c.font);
    }
}

TEST_F(RangeDialog, SecondDateBeforeTheFirstKeepsTheDialogOpen) {
    form.setMode(RangeMode::Export);
    form.setRange({true, kMay12, kMay11, false});
    form.show();
    // QApplication::focusWidget only reports focus inside the active window, so the form is made
    // active before checking where focus goes.
    QApplication::setActiveWindow(&form);
    child<QPushButton>(form, "btOK").click();
    // A chosen backwards range brings exactly one error box and leaves the dialog open in its
    // mode, with focus moved to the second date.
    EXPECT_EQ(prompter.texts(BoxKind::Error),
              std::vector<std::string>{"The second date must be AFTER the first date!"});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.mode(), RangeMode::Export);
    EXPECT_EQ(QApplication::focusWidget(), &child<QDateEdit>(form, "dt2"));

    // Equal dates are a range of one day; OK closes and goes back to print mode.
    form.setRange({true, kMay11, kMay11, false});
    child<QPushButton>(form, "btOK").click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    // Accepting resets the mode to Print, and the error count staying at one shows equal dates
    // raised no new error.
    EXPECT_EQ(form.mode(), RangeMode::Print);
    EXPECT_EQ(prompter.texts(BoxKind::Error).size(), 1u);
    // A backwards range that is not chosen does not matter.
    form.setRange({false, kMay12, kMay11, false});
    // Calls the OK handler directly on the now hidden form; with the range flag false the reversed
    // dates are not checked, and the result is again Accepted.
    form.btOKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(RangeDialog, TitleTakesTheLookOfTheToDoHeading) {
    QLabel EsLabel1;
    QPalette pal = EsLabel1.palette();
    pal.setColor(QPalette::WindowText, QColor(0x12, 0x34, 0x56));
    EsLabel1.setPalette(pal);
    // copyTitleLook gives the title label the window-text colour of the label passed in.
    form.copyTitleLook(EsLabel1);
    EXPECT_EQ(child<QLabel>(form, "lblCompTitle").palette().color(QPalette::WindowText),
              QColor(0x12, 0x34, 0x56));
}

class Exporting : public OutputFixture {
protected:
    // Two dated tasks keyed by day number plus a suffix: the first is on May 11 with a comma and
    // quotes in What, the second is on May 12 in the Hidden category with an empty Alarm cell.
    Table store =
        tableWith(newStoreTable(),
                  {
                      {std::to_string(kMay11) + ".101", "8:00 AM", "Work", "Report, \"final\"", "No", "Yes"},
                      {std::to_string(kMay12) + ".101", "9:00 AM", "Hidden", "Secret", "No", ""},
                  });
    // One to-do row whose What holds HTML tags, showing that the tags are written as they stand.
    Table todo = tableWith(newTodoTable(), {{"Home", "<b>Milk</b>", "No"}});
    AllTasksVisible all;
};

TEST_F(Exporting, DateTasksThroughTheRangeDialogInExportMode) {
    // The button colour becomes the table background of the HTML export, so the application
    // palette is changed here and restored afterwards for the tests that follow.
    QPalette saved = QApplication::palette();
    QPalette pal = saved;
    pal.setColor(QPalette::Button, QColor(0xAB, 0xCD, 0xEF));
    QApplication::setPalette(pal);

    QLabel EsLabel1;
    QPalette headingColour = EsLabel1.palette();
    headingColour.setColor(QPalette::WindowText, QColor(0x80, 0, 0x40));
    EsLabel1.setPalette(headingColour);
    // The range dialog takes its title colour from this label, as titleColour checks below.
    output.setTitleSource(&EsLabel1);

    QString captionSeen;
    QColor titleColour;
    bool nonDateShown = true;
    // Runs when the command opens the range dialog: it records what the dialog shows, chooses May
    // 11 alone with to-do ticked, and presses OK so the command goes on to the save dialog.
    dialogs.answerModal([&](QDialog& d) {
        auto& form = dynamic_cast<TfrmPrint&>(d);
        captionSeen = form.windowTitle();
        titleColour = child<QLabel>(form, "lblCompTitle").palette().color(QPalette::WindowText);
        // isHidden reads the frame's own flag, so the result does not depend on whether the dialog
        // is on screen at this point.
        nonDateShown = !child<QFrame>(form, "pnlNonDate").isHidden();
        form.setRange({true, kMay11, kMay11, true});
        child<QPushButton>(form, "btOK").click();
        return form.result();
    });
    // The name has no extension; the command appends .htm, as the file read below shows.
    dialogs.answerFileName(QString::fromStdString(folder.file("dates")));
    ASSERT_TRUE(output.HTMLFormat3Click(store, all));
    QApplication::setPalette(saved);

    EXPECT_EQ(captionSeen, QStringLiteral("Export all tasks"));
    EXPECT_EQ(titleColour, QColor(0x80, 0, 0x40));
    // In export mode the to-do frame is hidden, and although the to-do box was ticked, the file
    // holds only dated tasks.
    EXPECT_FALSE(nonDateShown);
    PrintTable expected;
    // The expected table is built through PrintTable: the date key is shown as 5/11/2026 in the
    // first cell, and the other five cells are copied unchanged.
    expected.startFill(1);
    const std::vector<std::string> row = {"5/11/2026", "8:00 AM", "Work", "Report, \"final\"", "No", "Yes"};
    const int r = expected.appendRow(row[0]);
    for (int c = 1; c < 6; ++c)
        expected.setCell(c, r, row[static_cast<std::size_t>(c)]);
    // The default extension is added; to-do tasks are never part of it.
    EXPECT_EQ(folder.read("dates.htm"), htmlTableText(expected.view(), 0x00EFCDAB));
    EXPECT_NE(folder.read("dates.htm").find("BGCOLOR=\"#ABCDEF\""), std::string::npos);
    ASSERT_EQ(dialogs.saves.size(), 1u);
    EXPECT_EQ(dialogs.saves[0].caption, QStringLiteral("Save as an HTML file"));
    EXPECT_EQ(dialogs.saves[0].name, QStringLiteral("tasks.htm"));
    EXPECT_EQ(dialogs.saves[0].filter, QStringLiteral("HTM files (*.htm);;All files (*.*)"));
    // The export fills the shared print table only while it runs and leaves it empty afterwards.
    EXPECT_EQ(output.printTable(), PrintTable());
}

TEST_F(Exporting, NoTaskSelectedWritesTheHeaderAlone) {
    // Both dates fall after every stored key, so no row is selected and only the header line,
    // ended with CRLF, is written.
    answerRange({true, kMay12 + 5, kMay12 + 6, true});
    dialogs.answerFileName(QString::fromStdString(folder.file("none.csv")));
    ASSERT_TRUE(output.CommaDelimitedFormat1Click(store, all));
    EXPECT_EQ(folder.read("none.csv"), "Date,Time,Category,What,Done,Alarm\r\n");
    EXPECT_EQ(dialogs.saves.at(0).caption, QStringLiteral("Save as comma-delimited"));
    EXPECT_EQ(dialogs.saves.at(0).filter,
              QStringLiteral("Text files (*.txt);;Comma Separated (*.csv);;All files (*.*)"));
}

TEST_F(Exporting, GridsAsTheyStandAndTheLastNameRemembered) {
    dialogs.answerFileName(QString::fromStdString(folder.file("todo.csv")));
    // The to-do grid is written as it stands: its fields are not quoted and its HTML tags are left
    // untouched.
    ASSERT_TRUE(output.CommaDelimitedFormat2Click(todo));
    EXPECT_EQ(folder.read("todo.csv"), "Category,What,Done?\r\nHome,<b>Milk</b>,No\r\n");

    // The day grid of a day without tasks, from its pop-up menu.
    dialogs.answerFileName(QString::fromStdString(folder.file("day.txt")));
    // A day with no tasks is a grid with one blank row, which the CSV writes as five quoted empty
    // fields.
    ASSERT_TRUE(output.CSVFormat1Click(newDayTable()));
    EXPECT_EQ(folder.read("day.txt"), "Time,Category,What,Done?,Alarm?\r\n\"\",\"\",\"\",\"\",\"\"\r\n");
    ASSERT_EQ(dialogs.saves.size(), 2u);
    // The second save dialog proposes the full path chosen in the first, so the last name given
    // carries over to the next command.
    EXPECT_EQ(dialogs.saves[1].name, QString::fromStdString(folder.file("todo.csv")));

    dialogs.answerFileName(QString::fromStdString(folder.file("todo.htm")));
    ASSERT_TRUE(output.HTMLFormat4Click(todo));
    EXPECT_NE(folder.read("todo.htm").find("<td><b>Milk</b></td>"), std::string::npos);
    dialogs.answerFileName(QString::fromStdString(folder.file("day.htm")));
    ASSERT_TRUE(output.HTMLFormat1Click(newDayTable()));
    // Empty cells become <br> in the HTML table rows.
    EXPECT_NE(folder.read("day.htm").find("<tr>\r\n<td><br></td>\r\n<td><br></td>"), std::string::npos);

    // The completed-task window's dialogs propose their own names.
    dialogs.answerFileName(QString::fromStdString(folder.file("done.htm")));
    // exportCompleted proposes output plus the format's extension instead of the remembered name.
    ASSERT_TRUE(output.exportCompleted(ExportFormat::Html, todo));
    EXPECT_EQ(dialogs.saves.back().name, QStringLiteral("output.htm"));
    dialogs.answerFileName(QString::fromStdString(folder.file("done.txt")));
    ASSERT_TRUE(output.exportCompleted(ExportFormat::CommaDelimited, todo));
    EXPECT_EQ(dialogs.saves.back().name, QStringLiteral("output.txt"));
}

TEST_F(Exporting, CancelWritesNothing) {
    folder.write("old.txt", "old content");
    {
        SCOPED_TRACE("range dialog");
        // Cancelling the range dialog ends the command before any save dialog is opened.
        cancelNextModal();
        EXPECT_FALSE(output.CommaDelimitedFormat1Click(store, all));
        EXPECT_TRUE(dialogs.saves.empty());
    }
    {
        SCOPED_TRACE("save dialog");
        answerRange({false, 0, 0, false});
        // An empty file name is how the save dialog reports a cancel.
        dialogs.answerFileName(QString());
        EXPECT_FALSE(output.CommaDelimitedFormat1Click(store, all));
        // Nothing is queued for this save dialog, which the command also treats as a cancel.
        EXPECT_FALSE(output.HTMLFormat4Click(todo)); // no name left: cancelled
        EXPECT_EQ(output.printTable(), PrintTable());
    }
    EXPECT_EQ(folder.read("old.txt"), "old content");
    // Neither path raised an error or a confirmation box.
    EXPECT_TRUE(prompter.log().empty());
}

TEST_F(Exporting, ANameWithoutExtensionAsksBeforeReplacingTheFileWithIt) {
    folder.write("tasks.txt", "kept");
    // The name has no extension; the command adds .txt, finds that file already there, and asks
    // before replacing it.
    dialogs.answerFileName(QString::fromStdString(folder.file("tasks")));
    // Declining makes the command return false and leaves the existing file as it was.
    prompter.answerConfirm(false);
    EXPECT_FALSE(output.CommaDelimitedFormat2Click(todo));
    EXPECT_EQ(folder.read("tasks.txt"), "kept");
    EXPECT_EQ(
        prompter.texts(BoxKind::Confirm),
        std::vector<std::string>{folder.file("tasks.txt") + " already exists.\nDo you want to replace it?"});

    dialogs.answerFileName(QString::fromStdString(folder.file("tasks")));
    prompter.answerConfirm(true);
    EXPECT_TRUE(output.CommaDelimitedFormat2Click(todo));
    EXPECT_EQ(folder.read("tasks.txt"), "Category,What,Done?\r\nHome,<b>Milk</b>,No\r\n");
}

TEST_F(Exporting, AFileThatCannotBeCreatedIsReported) {
    // The parent folder does not exist, so the file cannot be created and the full path is
    // reported in an error box.
    const std::string path = folder.file("missing/tasks.htm");
    dialogs.answerFileName(QString::fromStdString(path));
    EXPECT_FALSE(output.HTMLFormat4Click(todo));
    EXPECT_EQ(prompter.texts(BoxKind::Error), std::vector<std::string>{"Cannot Create file " + path});
}

} // namespace
} // namespace orvella

namespace orvella {
namespace {

// With ORVELLA_KEEP_PRINTS set, pictures of the range dialog in print and export mode are
// kept there to be looked at; the test checks that every control fits the dialog.
TEST_F(RangeDialog, EveryControlFits) {
    // A chosen range with to-do ticked, so every control either mode can show is laid out.
    form.setRange({true, kMay11, kMay12, true});
    for (const RangeMode mode : {RangeMode::Print, RangeMode::Export}) {
        form.setMode(mode);
        form.show();
        form.updateCaptions();
        // Lets pending layout and show events run so that geometry and visibility are settled
        // before measuring.
        QApplication::processEvents();
        for (QWidget* w : form.findChildren<QWidget*>()) {
            // Unnamed widgets and Qt's internal qt_ children are skipped, so only the form's own
            // named, visible controls are checked.
            if (!w->isVisible() || w->objectName().isEmpty() ||
                w->objectName().startsWith(QStringLiteral("qt_")))
                continue;
            SCOPED_TRACE(w->objectName().toStdString());
            // The widget's rectangle in form coordinates must lie wholly inside the form, and its
            // width must reach its size hint.
            const QRect inForm(w->mapTo(&form, QPoint(0, 0)), w->size());
            EXPECT_TRUE(form.rect().contains(inForm));
            EXPECT_GE(w->width(), w->sizeHint().width());
        }
        if (const char* dir = std::getenv("ORVELLA_KEEP_PRINTS"))
            form.grab().save(QString::fromLocal8Bit(dir) + (mode == RangeMode::Print
                                                                ? QStringLiteral("/range-print.png")
                                                                : QStringLiteral("/range-export.png")));
        // Hidden again so that the next mode starts from a fresh show.
        form.hide();
    }
}

} // namespace
} // namespace orvella
