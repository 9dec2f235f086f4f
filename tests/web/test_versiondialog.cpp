/*
 * Drives the version-check dialog against a local TestServer, whose address the fixture puts in
 * the server variable before each test and removes after it. Each test scripts what the server
 * answers and presses a button on the dialog. It then checks the message boxes read back from
 * prompts, the status bar, title, button states, the stored Days setting, and the requests the
 * server saw. The FixedClock makes the expected day 46000 in the tests where a version file
 * arrives.
 */
#include "data/Clock.h"
#include "data/Prompter.h"
#include "data/SettingsStore.h"
#include "platform/UrlOpener.h"
#include "tests/support/Controls.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/web/TestServer.h"
#include "web/TfrmVersionCheck.h"
#include "web/VersionCheck.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvella {
namespace {

using test::RecordingOpener;
using test::ScriptedPrompter;
using test::TestServer;

// A fractional day; the tests expect the stored Days to be its whole part, 46000.
constexpr double kToday = 46000.5;

class VersionDialog : public ::testing::Test {
protected:
    // Runs before any fetch, so every check made in the fixture goes to the local server.
    void SetUp() override { pointAt(server.address()); }
    void TearDown() override { qunsetenv(kVersionServerVariable); }
    static void pointAt(const QString& address) { qputenv(kVersionServerVariable, address.toUtf8()); }
    int days() const { return settings.readInteger("Options", "Days", -1); }
    QString status() const { return dialog.StatusBar1->currentMessage(); }

    TestServer server;
    MemorySettingsBackend backend;
    Settings settings{backend};
    FixedClock clock{kToday};
    ScriptedPrompter prompts;
    // Declared after settings and clock, which it is given, so it is built after them and
    // destroyed before them.
    TfrmVersionCheck dialog{settings, clock};
};

// A fresh dialog is used for each body because a successful check leaves btCheck disabled. The
// request log shows that each check fetches the version file and then the news.
TEST_F(VersionDialog, TheSameVersionIsTheLatestWithOrWithoutItsDate) {
    for (const char* body : {"3.8.3\r\n12 May 2026\r\n", "3.8.3"}) {
        SCOPED_TRACE(body);
        TfrmVersionCheck d(settings, clock);
        prompts.clear();
        server.serve("/version/orvella/ver.txt", body);
        server.serve("/version/orvella/note.rtf", "{\\rtf1 News}");
        d.btCheckClick();
        EXPECT_EQ(prompts.log(), (std::vector<ScriptedPrompter::Shown>{
                                     {BoxKind::Information, "You have the latest version - 3.8.3"}}));
        EXPECT_EQ(d.StatusBar1->currentMessage(), QStringLiteral("You have the latest version - 3.8.3"));
        EXPECT_EQ(d.lblTitle->text(), QStringLiteral("Version Check for Orvella"));
        EXPECT_TRUE(d.btUpdate->isEnabled());
        EXPECT_FALSE(d.btCheck->isEnabled());
        EXPECT_TRUE(d.pnlIntro->isHidden());
        // The first line of memVer holds the version that was read.
        EXPECT_EQ(d.memVer->toPlainText().split(QLatin1Char('\n')).value(0).trimmed(),
                  QStringLiteral("3.8.3"));
        EXPECT_EQ(days(), 46000);
    }
    EXPECT_EQ(server.requested(),
              (QList<QByteArray>{"GET /version/orvella/ver.txt", "GET /version/orvella/note.rtf",
                                 "GET /version/orvella/ver.txt", "GET /version/orvella/note.rtf"}));
}

TEST_F(VersionDialog, AVersionWithATrailingBlankIsOutOfDate) {
    server.serve("/version/orvella/ver.txt", "3.8.3 \r\n1 June 2026\r\n");
    server.serve("/version/orvella/note.rtf", "{\\rtf1 News}");
    dialog.btCheckClick();
    EXPECT_EQ(prompts.texts(BoxKind::Warning),
              std::vector<std::string>{"Your version is out of date.  You have version \"3.8.3\", the latest "
                                       "version is \"3.8.3 \" last updated on 1 June 2026"});
    EXPECT_EQ(status(), QStringLiteral("Out of date!  Last version was on 1 June 2026"));
    EXPECT_EQ(dialog.lblTitle->text(), QStringLiteral("Out of date!"));
    EXPECT_TRUE(dialog.btUpdate->isEnabled());
    EXPECT_FALSE(dialog.btCheck->isEnabled());
    EXPECT_EQ(days(), 46000);
}

// A server that is created and then destroyed leaves an address with nothing listening, so the
// connection fails. Days stays at its -1 default, and btCheck is enabled again so the check can be
// retried.
TEST_F(VersionDialog, NoServerMeansNoConnectionAndLeavesDaysAlone) {
    QString closedAddress;
    {
        TestServer gone;
        closedAddress = gone.address();
    }
    pointAt(closedAddress);
    dialog.btCheckClick();
    EXPECT_EQ(prompts.log(), (std::vector<ScriptedPrompter::Shown>{
                                 {BoxKind::Error, "Could not establish connection to internet."}}));
    EXPECT_TRUE(status().startsWith(QStringLiteral("Error : "))) << status().toStdString();
    EXPECT_EQ(days(), -1);
    EXPECT_TRUE(dialog.btCheck->isEnabled()) << "the check may be tried again";
    EXPECT_FALSE(dialog.btUpdate->isEnabled());
}

// The server accepts the connection but never replies. The 300 ms limit keeps the test short, and
// it ends in the same connection error as a missing server.
TEST_F(VersionDialog, AServerThatNeverAnswersIsGivenUpAfterTheLimit) {
    server.setSilent(true);
    dialog.setFetchLimitMs(300);
    dialog.btCheckClick();
    EXPECT_EQ(prompts.texts(BoxKind::Error),
              std::vector<std::string>{"Could not establish connection to internet."});
    EXPECT_EQ(days(), -1);
    EXPECT_TRUE(dialog.btCheck->isEnabled());
}

// The timer can fire only if CheckTheVersion runs the event loop while it waits. Close then ends
// the wait: CheckTheVersion returns false, no box appears, and the dialog is rejected.
TEST_F(VersionDialog, CloseEndsAFetchThatWaits) {
    server.setSilent(true);
    dialog.setFetchLimitMs(60 * 1000);
    QTimer::singleShot(200, dialog.btClose, &QPushButton::click);
    EXPECT_FALSE(dialog.CheckTheVersion());
    EXPECT_TRUE(prompts.log().empty()) << "closing says nothing";
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(days(), -1);
}

// The news RTF reaches richEd as HTML, so bold and the link must survive as character formats on
// the fragments of the first block. Emitting anchorClicked by hand stands for a user click.
TEST_F(VersionDialog, TheNewsShowsBoldTextAndALink) {
    server.serve("/version/orvella/ver.txt", "3.8.3\r\n12 May 2026\r\n");
    server.serve(
        "/version/orvella/note.rtf",
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Plain {\\b Big news} see https://news.example/v4\\par}");
    dialog.btCheckClick();
    ASSERT_EQ(dialog.richEd->toPlainText(), QStringLiteral("Plain Big news see https://news.example/v4"));
    bool boldSeen = false;
    QString href;
    for (QTextBlock::iterator it = dialog.richEd->document()->begin().begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.text() == QStringLiteral("Big news"))
            boldSeen = f.charFormat().fontWeight() == QFont::Bold;
        if (f.text() == QStringLiteral("https://news.example/v4"))
            href = f.charFormat().anchorHref();
    }
    EXPECT_TRUE(boldSeen);
    EXPECT_EQ(href, QStringLiteral("https://news.example/v4"));

    // The opener is created just before the click, and the test expects it to record what the
    // dialog opens.
    RecordingOpener opener;
    emit dialog.richEd->anchorClicked(QUrl(href));
    EXPECT_EQ(opener.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://news.example/v4"))});
}

// Only the version file is served, so the news request fails with the client's own error text
// instead of the connection message. Days is still recorded because the version file arrived.
TEST_F(VersionDialog, AFailedNewsFetchReportsTheClientsError) {
    server.serve("/version/orvella/ver.txt", "3.8.3\r\n");
    dialog.btCheckClick();
    const std::vector<std::string> errors = prompts.texts(BoxKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0], "Could not establish connection to internet.");
    EXPECT_FALSE(errors[0].empty());
    EXPECT_EQ(status(), QStringLiteral("Error : ") + QString::fromStdString(errors[0]));
    EXPECT_EQ(days(), 46000) << "the version file came";
    EXPECT_FALSE(dialog.btUpdate->isEnabled());
}

// The page address is the overridden server plus the update path. With works cleared, the opener
// reports failure and the dialog shows an error box.
TEST_F(VersionDialog, TheUpdatePageOpensInTheBrowser) {
    RecordingOpener opener;
    dialog.btUpdateClick();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].toString(), server.address() + QStringLiteral("/version/orvella/update.htm"));
    EXPECT_TRUE(prompts.log().empty());
    opener.works = false;
    dialog.btUpdateClick();
    EXPECT_EQ(prompts.texts(BoxKind::Error),
              std::vector<std::string>{"Couldn't open web browser for home page"});
}

} // namespace
} // namespace orvella
