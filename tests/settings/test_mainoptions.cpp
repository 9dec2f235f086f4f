/*
 * Drives the main window and its options dialog as the program builds them, over a settings file
 * in a temporary data folder. The tests check which options reach the window at once, which only
 * after the settings are read again, and which survive a restart. The fixture's start builds the
 * settings backend, Settings, the window parts and the main window in that order, and stop tears
 * them down in reverse. ScriptedDialogs and ScriptedPrompter answer modal dialogs, font choices
 * and message boxes, so each test queues its answers before the action that opens a dialog.
 */
#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/ProgramInfo.h"
#include "platform/QtSettingsBackend.h"
#include "platform/TrayIcon.h"
#include "settings/HintSwitch.h"
#include "settings/TfrmOptions.h"
#include "settings/TitleShadow.h"
#include "tests/settings/FakeAudio.h"
#include "tests/support/Controls.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace orvella {
namespace {

using test::FakeAudio;
using test::ScriptedDialogs;
using test::ScriptedPrompter;
using test::TempFolder;

// The main window with its options dialog, as the program builds them, over a settings file.
class MainOptionsTest : public ::testing::Test {
protected:
    // The clock is fixed 10.5 days past the build date, so every run sees the same day; the data
    // folder starts with empty data files.
    MainOptionsTest() : clock(buildDate() + 10.5) { installEmptyDataFiles(data.path()); }

    void start() {
        // A fresh backend over the settings file on each start, so a start after stop reads only
        // what was saved.
        settingsBackend = std::make_unique<QtSettingsBackend>(QString::fromStdString(settingsFile()));
        settings = std::make_unique<Settings>(*settingsBackend);
        parts = std::make_unique<test::MainWindowParts>(data.path(), *settings, formats, clock, &audio);
        options = &parts->options();
        main = parts->newMainWindow(TfrmMain::Environment{data.path(), *settings, clock, formats});
        // An ASSERT in this helper returns from start only, not from the calling test.
        ASSERT_TRUE(main->created());
    }
    // Resets in the reverse order of start, so the window goes before the Settings and backend it
    // was built over.
    void stop() {
        main.reset();
        parts.reset();
        settings.reset();
        settingsBackend.reset();
    }
    std::string settingsFile() const { return data.file("config/Task.conf"); }

    template <typename T>
    T* find(const QWidget& w, const char* name) {
        return &test::child<T>(w, name);
    }

    // Declared first, so the folder exists before the constructor installs data files into it, and
    // it is destroyed last.
    TempFolder data;
    FixedClock clock;
    FormatSettings formats = FormatSettings::enUS();
    FakeAudio audio;
    ScriptedPrompter prompts;
    ScriptedDialogs dialogs;
    std::unique_ptr<QtSettingsBackend> settingsBackend;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<test::MainWindowParts> parts;
    std::unique_ptr<TfrmMain> main;
    TfrmOptions* options = nullptr;
};

TEST_F(MainOptionsTest, AFirstStartReadsDefaultsAndLeavesASettingsFile) {
    // There is no settings file yet, so everything shown comes from defaults.
    ASSERT_FALSE(std::filesystem::exists(settingsFile()));
    start();
    main->show();
    EXPECT_EQ(options->options().rowHeight, 16);
    auto* lblDate = find<QLabel>(*main, "lblDate");
    EXPECT_EQ(lblDate->font().family(), QStringLiteral("Times New Roman"));
    // The heading's height follows from the title font size 20 and the window's vertical DPI, with
    // shadows on.
    EXPECT_EQ(lblDate->height(), titleCaptionHeight(20, main->logicalDpiY(), true));
    EXPECT_EQ(titleShadowDepth(*lblDate), 4);
    EXPECT_EQ(find<QLabel>(*main, "EsLabel1")->font().pointSize(), 20);
    // A grid row is the row height plus 4: 16 + 4 = 20.
    EXPECT_EQ(find<QTableView>(*main, "gridDay")->verticalHeader()->defaultSectionSize(), 16 + 4);
    main->close();
    stop();
    // Closing and stopping wrote the settings file that the first start found missing.
    EXPECT_TRUE(std::filesystem::exists(settingsFile()));
    // A first start needs no message box.
    EXPECT_TRUE(prompts.log().empty());
}

TEST_F(MainOptionsTest, TheMenuAndToolbarOpenTheDialogAndCancelKeepsTheNewGridFontForTheRun) {
    start();
    main->show();
    auto* menuItem = find<QAction>(*main, "Options2");
    EXPECT_EQ(menuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(find<QAction>(*main, "tbOptions")->toolTip(), QStringLiteral("Options"));

    // The grid font button receives this font when it opens the font dialog.
    dialogs.answerFont(QFont(QStringLiteral("DejaVu Sans Mono"), 13));
    // Runs inside the modal call: it picks the grid font, unticks shadows, then cancels.
    dialogs.answerModal([](QDialog& form) {
        form.findChild<QPushButton*>(QStringLiteral("btGridFont"))->click();
        form.findChild<QCheckBox*>(QStringLiteral("cbShadow"))->click();
        return int(QDialog::Rejected);
    });
    menuItem->trigger();
    EXPECT_EQ(dialogs.modalForms(), QStringList{QStringLiteral("frmOptions")});
    // The grid font chosen before Cancel stays in force for this run, on both the day grid and the
    // notes memo.
    EXPECT_EQ(find<QTableView>(*main, "gridDay")->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(find<QPlainTextEdit>(*main, "memWhat")->font().pointSize(), 13);
    EXPECT_EQ(titleShadowDepth(*find<QLabel>(*main, "lblDate")), 1); // ReadSettings ran after Cancel

    dialogs.answerModal([](QDialog&) { return int(QDialog::Rejected); });
    find<QAction>(*main, "tbOptions")->trigger();
    // The toolbar button opens the same dialog a second time.
    EXPECT_EQ(dialogs.modalForms().size(), 2);
    main->close();
    stop();

    // The next run starts from what was last saved.
    start();
    // Cancel saved nothing, so the next start shows the default grid font with shadows on.
    EXPECT_EQ(options->options().gridFont.face, "Ms Sans Serif");
    EXPECT_TRUE(options->options().shadows);
}

TEST_F(MainOptionsTest, ChangesSurviveARestartAfterOk) {
    start();
    main->show();
    // Chooses Monday as the first day of the week, unticks fly-by hints and confirms;
    // form.result() carries the OK result back to the caller.
    dialogs.answerModal([](QDialog& form) {
        form.findChild<QRadioButton*>(QStringLiteral("rbMon"))->click();
        form.findChild<QCheckBox*>(QStringLiteral("cbFlyBy"))->click();
        form.findChild<QPushButton*>(QStringLiteral("btOK"))->click();
        return form.result();
    });
    main->Options2Click();
    main->close();
    stop();
    start();
    // Both choices were saved on OK and are read back by the new start.
    EXPECT_FALSE(options->options().weekStartsSunday);
    EXPECT_FALSE(options->options().flyBy);
}

TEST_F(MainOptionsTest, TheCloseButtonFollowsTheLiveChoice) {
    start();
    main->show();
    find<QRadioButton>(*options, "rbMinimize")->click(); // not saved: live only
    // With minimize-on-close chosen, close is refused and the program hides itself in the tray.
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->trayIcon().programHidden());
    // After the session end is queried, close goes through although minimize is still chosen.
    EXPECT_TRUE(main->WMQueryEndSession());
    EXPECT_TRUE(main->close());
}

TEST_F(MainOptionsTest, RowHeightAndFlyByHintsReachTheMainWindow) {
    start();
    main->show();
    // The row height applies to the other grid at once: 9 + 4 = 13.
    find<QSpinBox>(*options, "edRowHeight")->setValue(9);
    EXPECT_EQ(find<QTableView>(*main, "gridNonday")->verticalHeader()->defaultSectionSize(), 9 + 4);

    // Tooltips of the window's controls are held back while fly-by hints are off.
    int tips = 0;
    class Tipped : public QWidget {
    public:
        Tipped(QWidget* parent, int& count) : QWidget(parent), count_(count) {}
        // Counts each tooltip event that reaches the control, then passes it on.
        bool event(QEvent* e) override {
            if (e->type() == QEvent::ToolTip)
                ++count_;
            return QWidget::event(e);
        }
        int& count_;
    };
    auto* control = new Tipped(main.get(), tips);
    const auto hover = [&] {
        QHelpEvent e(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
        QCoreApplication::sendEvent(control, &e);
    };
    hover();
    find<QCheckBox>(*options, "cbFlyBy")->click();
    hover(); // applied only when the settings are read again
    main->ReadSettings(false);
    hover();
    // The first two hovers show a tip; after ReadSettings applies fly-by off, the third is held
    // back, so the count is 2.
    EXPECT_EQ(tips, 2);
}

TEST_F(MainOptionsTest, ThePrintFontIsReadAtTheFirstShowingAndWrittenOnClosing) {
    start();
    main->show();
    // The default print font is read at 10 points.
    EXPECT_EQ(main->printFont(), (FontSpec{"Arial", 10, false, false, false, false}));
    main->close();
    // Closing writes the print font's name and size as text in the Options section.
    EXPECT_EQ(settings->readText("Options", "PrintFontName", ""), "Arial");
    EXPECT_EQ(settings->readText("Options", "PrintFontSize", ""), "10");
}

TEST_F(MainOptionsTest, ASettingsFileThatIsNoIniStartsWithDefaults) {
    std::filesystem::create_directories(data.file("config"));
    // Only the first 24 characters of the literal are kept: a truncated section header, control
    // bytes and a line with two equals signs, followed by a 200000-byte tail.
    data.write("config/Task.conf",
               std::string("[Options\n\x01\x02RowHeight=7=8\n[[\n", 24) + std::string(200000, 'z'));
    start();
    main->show();
    // The row height from the broken line is not taken, and the defaults hold.
    EXPECT_EQ(options->options().rowHeight, 16);
    EXPECT_TRUE(options->options().shadows);
    main->close();
}

TEST_F(MainOptionsTest, ASettingsLocationThatCannotBeWrittenIsReportedOnceAndTheProgramGoesOn) {
    start();
    main->show();
    // Where the settings folder was, a file now stands: nothing can be written there.
    std::filesystem::remove_all(data.file("config"));
    data.write("config", "");
    dialogs.answerModal([](QDialog& form) {
        form.findChild<QPushButton*>(QStringLiteral("btOK"))->click();
        return form.result();
    });
    main->Options2Click();
    // Saving on OK shows exactly one error box, with the not-saved text.
    EXPECT_EQ(prompts.texts(BoxKind::Error), std::vector<std::string>{kSettingsNotSavedText});
    // The window stays open after the failed save.
    EXPECT_TRUE(main->isVisible());
    main->close();
}

} // namespace
} // namespace orvella
