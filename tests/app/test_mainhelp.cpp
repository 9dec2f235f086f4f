/*
 * Tests of the main window's Help menu. The fixture writes empty store and to-do files and builds
 * the window, and each test fires actions by object name. The tests then read what the recording
 * opener, the scripted dialogs and the prompts were given. A last test runs only when
 * ORVELLA_SHOTS names a folder: it fills the files with sample tasks and saves a picture of the
 * window there.
 */
#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/GridFile.h"
#include "data/ProgramInfo.h"
#include "organise/TfrmFilter.h"
#include "platform/HelpViewer.h"
#include "platform/UrlOpener.h"
#include "safety/TfrmPasswords.h"
#include "settings/TfrmOptions.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/StoreBuilder.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace orvella {
namespace {

using test::RecordingOpener;
class MainHelpTest : public test::MainWindowFixture {
protected:
    MainHelpTest() : MainWindowFixture(buildDate() + 10 + 0.5) {
        data.write(kStoreFile, formatGrid(newStoreTable()));
        data.write(kTodoFile, formatGrid(newTodoTable()));
        w = newMainWindow();
    }
    // Fires an action of the window found by object name, at once and without opening the menu.
    void trigger(const char* action) { w->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }

    std::unique_ptr<TfrmMain> w;
    RecordingOpener opener;
    test::ScriptedDialogs dialogs;
};

TEST_F(MainHelpTest, TheHelpMenuHoldsItsCommandsAndStaysLast) {
    auto* help = w->findChild<QMenu*>(QStringLiteral("Help1"));
    ASSERT_NE(help, nullptr);
    QStringList captions;
    for (QAction* a : help->actions())
        if (!a->isSeparator())
            captions << a->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Help"), QStringLiteral("Version check"),
                                     QStringLiteral("About"), QStringLiteral("Recommend Orvella to a friend"),
                                     QStringLiteral("www.quillmark.example")}));
    EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("Help2"))->shortcut(), QKeySequence(Qt::Key_F1));
    // A menu added after the window is built still lands before Help, which stays last.
    w->menuBar()->addMenu(QStringLiteral("Later"));
    EXPECT_EQ(w->menuBar()->actions().constLast(), help->menuAction());
}

TEST_F(MainHelpTest, HelpOpensTheProgramsTopic) {
    trigger("Help2");
    ASSERT_NE(HelpViewer::instance(), nullptr);
    EXPECT_TRUE(HelpViewer::instance()->isVisible());
    // The viewer opens at the topic whose fragment is 100.
    EXPECT_EQ(HelpViewer::instance()->currentUrl().fragment(), QStringLiteral("100"));
    HelpViewer::instance()->close();
}

TEST_F(MainHelpTest, VersionCheckAndAboutAreShownModally) {
    trigger("Versioncheck1");
    trigger("About1");
    // Each form is recorded by object name, in the order shown.
    EXPECT_EQ(dialogs.modalForms(),
              (QStringList{QStringLiteral("frmVersionCheck"), QStringLiteral("frmAbout")}));
}

TEST_F(MainHelpTest, ARecommendationGoesToTheAddressAsTyped) {
    // The typed answer goes into the mailto link as it is, space included, while the body's line
    // breaks appear as %0D%0A.
    prompts.answerInput(std::string("a b@example.com"));
    trigger("RecommendOrvellatoafriend1");
    ASSERT_EQ(opener.opened.size(), 1u);
    const QString url = opener.opened[0].toString();
    EXPECT_TRUE(
        url.startsWith(QStringLiteral("mailto:a b@example.com?subject=Software recommendation&body=Hello,"
                                      "%0D%0A%0D%0AHere is a great software product called Orvella")))
        << url.toStdString();
    EXPECT_TRUE(url.endsWith(QStringLiteral("Click here https://www.quillmark.example/orvella to access the "
                                            "website.%0D%0A")))
        << url.toStdString();

    // With Cancel nothing is opened, so the failing opener gives no error; the input box is still
    // shown both times.
    prompts.answerInput(std::nullopt);
    opener.works = false;
    trigger("RecommendOrvellatoafriend1");
    EXPECT_EQ(opener.opened.size(), 1u) << "Cancel opens nothing";
    const std::string asked = "Enter friend's e-mail address: E-mail address of friend";
    EXPECT_EQ(prompts.texts(BoxKind::Message), (std::vector<std::string>{asked, asked}))
        << "the input box twice; a failing mail program is not reported";
    EXPECT_TRUE(prompts.texts(BoxKind::Error).empty());
}

TEST_F(MainHelpTest, TheHomePageOpensOrSaysWhyNot) {
    trigger("Homepage1");
    // The first opening succeeds and records the maker's site; with the opener failing, the error
    // box names the browser.
    EXPECT_EQ(opener.opened, std::vector<QUrl>{QUrl(QString::fromLatin1(kMakerWebSite))});
    opener.works = false;
    trigger("Homepage1");
    EXPECT_EQ(prompts.texts(BoxKind::Error),
              std::vector<std::string>{
                  "Unable to start web browser. Make sure you have it properly set-up on your system."});
}

} // namespace
} // namespace orvella

namespace orvella {
namespace {

// Pictures of the main window, as the help pages and the README show it, written to
// ORVELLA_SHOTS when it is set.
TEST_F(MainHelpTest, Pictures) {
    const QString folder = qEnvironmentVariable("ORVELLA_SHOTS");
    // Without the variable the test is skipped, so ordinary runs write no files.
    if (folder.isEmpty())
        GTEST_SKIP() << "ORVELLA_SHOTS not set";
    const int today = clock.today();
    std::vector<test::DayTask> tasks = {
        {today, "Call the plumber about the kitchen tap", "No", "9:00 AM", "Home"},
        {today, "Team meeting", "Yes", "10:30 AM", "Work"},
        {today, "Pick up the children", "No", "3:15 PM", "Family"},
        {today + 2, "Dentist", "No", "8:45 AM", "Health"},
        {today + 9, "Mum's birthday", "No", "12:00 PM", "Family"},
        {today - 5, "Car service", "Yes", "8:00 AM", "Home"},
        {today + 30, "Quarterly report", "No", "9:00 AM", "Work"},
    };
    data.write(kStoreFile, formatGrid(test::storeOfTasks(tasks)));
    Table todo = newTodoTable();
    // Four rows, of which rows 1 to 3 get the three tasks.
    todo.setRowCount(4);
    const char* todos[] = {"Renew the passport", "Paint the garden fence", "Read the new novel"};
    for (int r = 0; r < 3; ++r) {
        todo.setCell(TodoCol::What, r + 1, todos[r]);
        todo.setCell(TodoCol::Done, r + 1, "No");
        todo.setCell(TodoCol::Category, r + 1, "Home");
    }
    data.write(kTodoFile, formatGrid(todo));
    w = newMainWindow();
    // The colouring options are set on the live options after the window exists and before it is
    // shown.
    liveOptions().doneColor = true;
    liveOptions().notDoneColor = true;
    w->show();
    w->resize(1100, 720);
    QApplication::processEvents();
    // grab renders the window as shown into an image; save fails, and the check with it, if the
    // folder cannot be written.
    EXPECT_TRUE(w->grab().save(folder + QStringLiteral("/main.png")));
}

} // namespace
} // namespace orvella
