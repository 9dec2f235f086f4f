/*
 * Tests the built-in help, the About box and the Help buttons and F1 key of several dialogs, plus
 * an optional test that saves pictures of these windows. The help window is a single instance
 * reached through HelpViewer::instance and showTopic. shownTopic reads the topic back from the
 * anchor of its current address, so tests close the window between checks to keep an earlier
 * window from answering. Each test builds only the settings, clock and scripted or recording
 * helpers its dialogs take.
 */
#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/GridFile.h"
#include "data/ProgramInfo.h"
#include "data/SettingsStore.h"
#include "organise/HolidayRules.h"
#include "organise/TfrmFilter.h"
#include "organise/TfrmHoliday.h"
#include "platform/HelpViewer.h"
#include "platform/UrlOpener.h"
#include "settings/OptionValues.h"
#include "settings/SoundPlayer.h"
#include "settings/TfrmOptions.h"
#include "tasks/AnalogClock.h"
#include "tests/settings/FakeAudio.h"
#include "tests/support/Controls.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"
#include "tests/web/TestServer.h"
#include "web/TfrmAbout.h"
#include "web/TfrmVersionCheck.h"
#include "web/VersionCheck.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvella {
namespace {

using test::child;
using test::RecordingOpener;
using test::ScriptedPrompter;

// The topic the help window shows, from its address's anchor; -1 when it is not shown.
int shownTopic() {
    // A shown window whose anchor is not a number gives 0 rather than -1, so a shown page without
    // a topic is still told apart from no window.
    HelpViewer* viewer = HelpViewer::instance();
    if (viewer == nullptr || !viewer->isVisible())
        return -1;
    bool ok = false;
    const int topic = viewer->currentUrl().fragment().toInt(&ok);
    return ok ? topic : 0;
}

void closeHelp() {
    if (HelpViewer* viewer = HelpViewer::instance())
        viewer->close();
}

TEST(Help, EveryTopicIsAnAnchorOfAPageOfTheProgram) {
    // Each topic's address must name a page in the Qt resources, read by putting ':' before the
    // path, and that page must hold an anchor named by the topic number. Showing the topic must
    // also fill the browser. An unknown topic falls back to index.html.
    for (const int topic : {100, 200, 202, 300, 400}) {
        SCOPED_TRACE(topic);
        const QUrl url = HelpViewer::topicUrl(topic);
        QFile page(QStringLiteral(":") + url.path());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << url.toString().toStdString();
        const QByteArray html = page.readAll();
        EXPECT_TRUE(html.contains("<a name=\"" + QByteArray::number(topic) + "\">"));
        HelpViewer& viewer = HelpViewer::showTopic(topic);
        EXPECT_EQ(shownTopic(), topic);
        EXPECT_FALSE(child<QTextBrowser>(viewer, "brHelp").toPlainText().isEmpty());
    }
    EXPECT_EQ(HelpViewer::topicUrl(999).fileName(), QStringLiteral("index.html"));
    closeHelp();
}

TEST(Help, EveryLinkAndPictureOfThePagesIsThere) {
    for (const QString& name : QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")})) {
        SCOPED_TRACE(name.toStdString());
        QFile page(QStringLiteral(":/help/") + name);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        // Only relative names of lowercase letters ending in .html or .png match, so any other
        // link goes unchecked. Each match must exist under :/help.
        static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([a-z]+\\.(?:html|png))"));
        for (auto m = reference.globalMatch(html); m.hasNext();) {
            const QString target = m.next().captured(1);
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + target)) << target.toStdString();
        }
    }
}

TEST(Help, TheSearchListsThePagesHoldingEveryWord) {
    HelpViewer& viewer = HelpViewer::showTopic(100);
    auto& contents = child<QListWidget>(viewer, "lbContents");
    const int all = contents.count();
    // A search lists only pages that hold every word. With nothing found, the list holds a single
    // entry with no item flags. An empty query restores the full list, compared with the count
    // taken before searching.
    viewer.search(QStringLiteral("passphrase clipboard"));
    ASSERT_EQ(contents.count(), 1);
    EXPECT_EQ(contents.item(0)->text(), QStringLiteral("Passwords, archive and restore"));
    viewer.search(QStringLiteral("zyzzyva"));
    ASSERT_EQ(contents.count(), 1);
    EXPECT_EQ(contents.item(0)->flags(), Qt::NoItemFlags) << "nothing found";
    viewer.search(QString());
    EXPECT_EQ(contents.count(), all);
    closeHelp();
}

TEST(Help, TheHelpButtonsOfTheDialogsOpenTheirTopics) {
    test::TempFolder folder;
    MemorySettingsBackend backend;
    Settings settings(backend);
    FixedClock clock(37622.5);
    const FormatSettings en = FormatSettings::enUS();
    ScriptedPrompter prompts;
    test::ScriptedDialogs dialogs;
    test::FakeAudio audio;
    OptionValues live;
    SoundPlayer player(live, folder.path(), audio);

    TfrmFilter filter(folder.path(), settings);
    TfrmHoliday holidays(folder.path(), en, clock, true);
    TfrmOptions options(TfrmOptions::Environment{settings, folder.path(), live, player,
                                                 folder.file("orvella.desktop"), "/x"});
    const struct {
        QWidget* dialog;
        int topic;
    } cases[] = {{&filter, 200}, {&holidays, 300}, {&options, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        // Closing first makes sure the topic read after the click comes from this button and not
        // from an earlier window.
        closeHelp();
        auto& button = child<QPushButton>(*c.dialog, "btHelp");
        EXPECT_EQ(button.text(), QStringLiteral("&Help"));
        button.click();
        EXPECT_EQ(shownTopic(), c.topic);
    }
    closeHelp();
}

TEST(Help, F1InTheNewsOpensItsTopic) {
    MemorySettingsBackend backend;
    Settings settings(backend);
    FixedClock clock(37622.5);
    TfrmVersionCheck dialog(settings, clock);
    closeHelp();
    // The key is sent to the rich text field, not the dialog, so F1 must open topic 202 while that
    // child has the key.
    QTest::keyClick(dialog.richEd, Qt::Key_F1);
    EXPECT_EQ(shownTopic(), 202);
    closeHelp();
}

TEST(About, ShowsTheVersionAndTheTimeOnBothClocks) {
    // The fraction of a day, (13 * 60 + 47) / 1440, is 13:47, which both clocks must show.
    FixedClock clock(37622 + (13 * 60 + 47) / 1440.0);
    TfrmAbout about(clock);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("How to contact us"));
    EXPECT_EQ(about.lblVersion->text(), QStringLiteral("Version 3.8.3"));
    EXPECT_EQ(about.lblLatest->text(),
              QStringLiteral("Do you have the latest version?  Click the link to find out."));
    EXPECT_EQ(about.lblLink->text(), QString::fromLatin1(kMakerWebSite));
    EXPECT_EQ(about.Clock1->time(), QTime(13, 47));
    EXPECT_EQ(about.Clock2->time(), QTime(13, 47));
    EXPECT_FALSE(about.Timer1->isActive()) << "the clocks run only while the box is shown";

    // Showing starts a one-minute timer and hiding stops it. After the clock advances 5 minutes,
    // the shortened timer makes both clocks reach 13:52.
    about.show();
    EXPECT_TRUE(about.Timer1->isActive());
    EXPECT_EQ(about.Timer1->interval(), 60 * 1000);
    clock.advanceMinutes(5);
    about.Timer1->start(10); // the minute, shortened
    EXPECT_TRUE(test::waitFor([&] { return about.Clock1->time() == QTime(13, 52); }));
    EXPECT_EQ(about.Clock2->time(), QTime(13, 52));
    about.hide();
    EXPECT_FALSE(about.Timer1->isActive());
}

TEST(About, TheLinkOpensTheHomePageOrSaysWhy) {
    FixedClock clock(37622.5);
    ScriptedPrompter prompts;
    RecordingOpener opener;
    TfrmAbout about(clock);
    about.show();
    // With a working opener the click records the home page and no prompt appears. With works set
    // to false, calling the click handler directly shows an error box instead.
    QTest::mouseClick(about.lblLink, Qt::LeftButton);
    EXPECT_EQ(opener.opened, std::vector<QUrl>{QUrl(QString::fromLatin1(kMakerWebSite))});
    EXPECT_TRUE(prompts.log().empty());
    opener.works = false;
    about.lblLinkClick();
    EXPECT_EQ(prompts.texts(BoxKind::Error),
              std::vector<std::string>{"Couldn't open web browser for home page"});
}

} // namespace
} // namespace orvella

namespace orvella {
namespace {

// Pictures of the version check, the About box, the help window and the dialogs with a Help
// button, written to ORVELLA_SHOTS when it is set.
TEST(WebPictures, Dialogs) {
    // Without the variable the test skips, so ordinary runs write no files.
    const QString folder = qEnvironmentVariable("ORVELLA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "ORVELLA_SHOTS not set";
    // processEvents lets pending show and layout events run before grab, so the saved picture
    // matches the window as shown.
    auto shoot = [&folder](QWidget& form, const char* name) {
        form.show();
        QApplication::processEvents();
        EXPECT_TRUE(form.grab().save(folder + QLatin1Char('/') + QString::fromLatin1(name)));
    };
    test::TempFolder data;
    MemorySettingsBackend backend;
    Settings settings(backend);
    FixedClock clock(46000 + (10 * 60 + 10) / 1440.0);
    ScriptedPrompter prompts;
    test::ScriptedDialogs dialogs;

    // The server holds a version text and an RTF note under the given paths.
    // kVersionServerVariable points the version dialog at it and is unset once the pictures are
    // taken.
    test::TestServer server;
    server.serve("/version/orvella/ver.txt", "3.8.3\r\n12 December 2026\r\n");
    server.serve("/version/orvella/note.rtf",
                 "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\b Orvella 3.8.3 is here}\\par "
                 "This version imports and exports {\\i iCalendar} files, shows desktop notifications for "
                 "alarms and has a new help window.\\par\\par "
                 "Read more at https://www.quillmark.example/orvella/news\\par}");
    qputenv(kVersionServerVariable, server.address().toUtf8());
    TfrmVersionCheck version(settings, clock);
    shoot(version, "version-start.png");
    version.btCheckClick();
    shoot(version, "version.png");
    qunsetenv(kVersionServerVariable);

    TfrmAbout about(clock);
    shoot(about, "about.png");

    HelpViewer& help = HelpViewer::showTopic(100);
    help.resize(1000, 700);
    shoot(help, "help.png");
    help.close();

    // The files are written into the folder before the filter dialog is built from it.
    data.write("category.xxx", "Family\r\nHealth\r\nHome\r\nWork\r\n");
    data.write("category.yyy", "Family\r\nHealth\r\nHome\r\nWork\r\n");
    TfrmFilter filter(data.path(), settings);
    shoot(filter, "filters.png");
    const FormatSettings en = FormatSettings::enUS();
    Table list = newHolidayTable();
    const std::vector<std::vector<std::string>> rows = {{"New Year's Day", "01", "January", "1"},
                                                        {"Midsummer", "06", "June", "21"},
                                                        {"Christmas Day", "12", "December", "25"},
                                                        {"Boxing Day", "12", "December", "26"}};
    // Data rows start at row 1 and leave row 0 as newHolidayTable made it, so the row count is one
    // more than the rows. setCell takes the column first, then the row.
    list.setRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            list.setCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    // The grid is saved as holiday.grd before TfrmHoliday is built from the same folder.
    data.write("holiday.grd", formatGrid(list));
    TfrmHoliday holidays(data.path(), en, clock, true);
    shoot(holidays, "holidays.png");
    test::FakeAudio audio;
    OptionValues live;
    SoundPlayer player(live, data.path(), audio);
    TfrmOptions options(
        TfrmOptions::Environment{settings, data.path(), live, player, data.file("orvella.desktop"), "/x"});
    shoot(options, "options.png");
}

} // namespace
} // namespace orvella
