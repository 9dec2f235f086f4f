/*
 * Drives the output dialogs through their widgets and slots: the monthly web calendar, the
 * twelve-month view, the toolbar icons, the activity charts and the date-range dialog. Each
 * fixture pins the clock to a fixed day and keeps settings in memory. Prompts, colour dialogs and
 * modal dialogs are answered from scripts, so a form can be built, clicked and checked with no one
 * at the keyboard. Settings are the state the forms share: forms read them when built and write
 * them when closing or publishing. Some tests open a second form to see what the first one saved.
 */
#include "data/DateTime.h"
#include "organise/HolidayRules.h"
#include "output/ChartDepthView.h"
#include "output/OutputIcons.h"
#include "output/TfrmChart.h"
#include "output/TfrmSelectDateRange.h"
#include "output/TfrmWebCal.h"
#include "output/TfrmYear.h"
#include "output/YearViewHost.h"
#include "platform/MonthCalendar.h"
#include "platform/QtDates.h"
#include "tests/support/Controls.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/StoreBuilder.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvella {
namespace {

using namespace test;

// Builds a store key from a calendar day and a sequence number, the form the sample tasks need.
std::string key(int y, int m, int d, int seq) {
    return makeStoreKey(encodeDate(y, m, d), seq);
}

// Three tasks under the categories Work and Home. Two fall on 2 March 2026, one done and one not.
// A done Work task falls on 20 March.
Table sampleStore() {
    return storeWith({
        {key(2026, 3, 2, 101), "8:30 AM", "Work", "Call http://example.com", "No", "Yes"},
        {key(2026, 3, 2, 102), "1:00 PM", "Home", "Dinner", "Yes", "No"},
        {key(2026, 3, 20, 101), "9:00 AM", "Work", "Report", "Yes", "No"},
    });
}

// ----- the web calendar dialog -----

class WebCalDialog : public ::testing::Test {
protected:
    // Midday on 31 March 2026; the 0.5 adds half a day to the date.
    FixedClock clock{encodeDate(2026, 3, 31) + 0.5};
    FormatSettings fs = FormatSettings::enUS();
    MemorySettingsBackend backend;
    Settings settings{backend};
    Table store = sampleStore();
    Table holidays = newHolidayTable();
    AllTasksVisible all;
    ScriptedPrompter prompter;
    ScriptedDialogs dialogs;
    TempFolder folder;
    std::vector<std::string> launched;

    // The form opens on 9 March, so the month offered is March 2026. The launcher only records the
    // path and returns false, which the form reports as a browser it could not open.
    std::unique_ptr<TfrmWebCal> open() {
        auto form = std::make_unique<TfrmWebCal>(settings, store, all, holidays, fs, clock,
                                                 encodeDate(2026, 3, 9), true);
        form->setLauncher([this](const std::string& path) {
            launched.push_back(path);
            return false;
        });
        return form;
    }
};

TEST_F(WebCalDialog, VisibilityFollowsTheChoices) {
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Publish Monthly Calendar as Web Page"));
    EXPECT_EQ(form->lblTitle->text(), QStringLiteral("Publish March 2026 as a web page"));
    EXPECT_FALSE(form->pnlFile->isHidden());
    EXPECT_TRUE(form->pnlFolder->isHidden());
    EXPECT_FALSE(form->cbIncludeDone->isHidden()); // details ticked by default
    EXPECT_TRUE(form->rgTrunc->isHidden());        // within-day text off by default
    EXPECT_TRUE(form->cbCat->isHidden());
    // Choosing the year swaps the file panel for the folder panel and changes the title.
    form->rbYear->setChecked(true);
    EXPECT_EQ(form->lblTitle->text(), QStringLiteral("Publish 2026 as a set of web pages"));
    EXPECT_TRUE(form->pnlFile->isHidden());
    EXPECT_FALSE(form->pnlFolder->isHidden());
    form->cbDetails->setChecked(false);
    EXPECT_TRUE(form->cbIncludeDone->isHidden());
    EXPECT_TRUE(form->cbIncludeAlarm->isHidden());
    form->cbWithinDay->setChecked(true);
    EXPECT_FALSE(form->rgTrunc->isHidden());
    EXPECT_FALSE(form->cbCat->isHidden());
    EXPECT_TRUE(form->pnlTrunc->isHidden());
    form->rbTruncate->setChecked(true);
    EXPECT_FALSE(form->pnlTrunc->isHidden());
    // The size spin box sets the sample label's point size directly.
    form->edSize->setValue(14);
    EXPECT_EQ(form->lblSample->font().pointSize(), 14);
    EXPECT_EQ(form->options().fontName, "Arial"); // kept though the list may show a stand-in
    // The scripted colour answers the next colour dialog. It comes back with red in the low byte,
    // so 0x11, 0x22, 0x33 reads as 0x332211, the same order htmlColour uses.
    dialogs.answerColour(QColor(0x11, 0x22, 0x33));
    QTest::mouseClick(form->pnlColor3, Qt::LeftButton);
    EXPECT_EQ(form->options().backColour, 0x332211u);
    EXPECT_EQ(form->pnlColor1->palette().color(QPalette::Window), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(form->pnlColor2->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(WebCalDialog, MonthChecksThenWritesThePage) {
    auto form = open();
    // Each check stops publishing with its own error box: first an empty file box, then an
    // extension other than .htm or .html.
    form->edFile->clear();
    EXPECT_FALSE(form->publish());
    form->edFile->setText(QString::fromStdString(folder.file("page.txt")));
    EXPECT_FALSE(form->publish());
    EXPECT_EQ(prompter.texts(BoxKind::Error),
              (std::vector<std::string>{"An HTML file has not been specified",
                                        "Filename needs \".htm\" or \".html\" extension"}));
    // An upper-case .HTML passes, so the extension check ignores case.
    form->edFile->setText(QString::fromStdString(folder.file("page.HTML")));
    prompter.answerInput(std::nullopt); // the title prompt cancelled: nothing written
    EXPECT_FALSE(form->publish());
    EXPECT_FALSE(folder.exists("page.HTML"));
    prompter.answerInput("My title");
    // Launch publishes first, using the title given to the input prompt, then hands the file to
    // the launcher. The page shows the title above the month. The launcher's false return adds one
    // last error box.
    form->btLaunchClick();
    ASSERT_TRUE(folder.exists("page.HTML"));
    EXPECT_NE(folder.read("page.HTML").find("My title<br>March 2026</td>"), std::string::npos);
    EXPECT_EQ(launched, std::vector<std::string>{folder.file("page.HTML")});
    EXPECT_EQ(prompter.texts(BoxKind::Error).back(),
              "Couldn't open web browser for \"" + folder.file("page.HTML") + "\"");
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The published file's path is stored under WebCalLastFile for the next form.
    EXPECT_EQ(settings.read(keys::WebCalLastFile), folder.file("page.HTML"));
}

TEST_F(WebCalDialog, YearOffersTheFolderAndReportsIt) {
    auto form = open();
    form->rbYear->setChecked(true);
    const std::string target = folder.file("site/2026");
    form->edFolder->setText(QString::fromStdString(target));
    // Declining the confirmation stops publishing, and no information box appears.
    prompter.answerConfirm(false);
    EXPECT_FALSE(form->publish());
    prompter.answerConfirm(true);
    prompter.answerInput("Orvella");
    form->btPublishClick();
    // A year writes one page named by the year and one page per month named month_year; the
    // December page is checked here. The file box then points at the year page.
    EXPECT_TRUE(folder.exists("site/2026/2026.htm"));
    EXPECT_TRUE(folder.exists("site/2026/12_2026.htm"));
    EXPECT_EQ(form->edFile->text().toStdString(), target + "/2026.htm");
    EXPECT_EQ(prompter.texts(BoxKind::Information),
              std::vector<std::string>{"The web pages for the year are stored in " + target});
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(settings.read(keys::WebCalLastFolder), target);
}

TEST_F(WebCalDialog, SettingsAreSavedOnlyWithAFileName) {
    {
        // Each form lives inside its own braces, so it is gone before the settings are read.
        auto form = open();
        form->cbDateGen->setChecked(false);
        form->btClose->click();
    }
    EXPECT_TRUE(settings.read(keys::WebCalDateHome)); // not saved: the file box was empty
    {
        auto form = open();
        form->edFile->setText(QStringLiteral("/x/cal.htm"));
        form->cbDateGen->setChecked(false);
        form->edTrunc->setValue(0);
        form->btClose->click();
    }
    EXPECT_FALSE(settings.read(keys::WebCalDateHome));
    EXPECT_EQ(settings.read(keys::WebCalTrunc), 0);
    // A fresh form reads back the saved file name and truncation size.
    auto again = open();
    EXPECT_EQ(again->edFile->text(), QStringLiteral("/x/cal.htm"));
    EXPECT_EQ(again->edTrunc->value(), 0);
}

// ----- the twelve-month view -----

class FakeHost : public YearViewHost {
public:
    std::vector<int> selected;
    int filterShown = 0;
    bool active = false;
    // painted is mutable because yearDayPaint is const. It records each day drawn and whether that
    // day was highlighted.
    mutable std::vector<std::pair<int, bool>> painted;
    CellPaint yearDayPaint(int date, bool highlighted) const override {
        painted.emplace_back(date, highlighted);
        return {Qt::black, highlighted ? QColor(Qt::blue) : QColor(Qt::lightGray)};
    }
    std::optional<QColor> yearMonthBackground(int, int) const override { return std::nullopt; }
    // Records the chosen date. The returned text is what the form puts in its status bar.
    QString yearSelectDate(int date) override {
        selected.push_back(date);
        return QStringLiteral("status %1").arg(date);
    }
    // Showing the filter also turns it on, so the form sees an active filter afterwards.
    void yearShowFilter() override {
        ++filterShown;
        active = true;
    }
    bool yearFilterActive() const override { return active; }
    bool yearWeekStartsSunday() const override { return true; }
    QFont yearCalendarFont() const override { return QFont(); }
};

class YearForm : public ::testing::Test {
protected:
    // Today is 10 June 2026, the day that Ctrl+Home returns to.
    FixedClock clock{encodeDate(2026, 6, 10) + 0.5};
    MemorySettingsBackend backend;
    Settings settings{backend};
    FakeHost host;
};

TEST_F(YearForm, OpensOnTheDateAndTheMainWindowFollowsEveryKey) {
    TfrmYear form(host, settings, clock, encodeDate(2026, 3, 9));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Yearly calendar for 2026"));
    EXPECT_EQ(form.StatusBar1->text(), QStringLiteral("Use the arrow keys to move from date to date"));
    EXPECT_EQ(form.calendar(3)->date(), QDate(2026, 3, 9));
    EXPECT_EQ(form.calendar(7)->date(), QDate(2026, 7, 21));
    form.show();
    // Keys go to a calendar's grid. Each move reports the new date to the host and shows the
    // host's status text.
    QTest::keyClick(form.calendar(3)->grid(), Qt::Key_PageUp);
    EXPECT_EQ(host.selected.back(), encodeDate(2026, 2, 21));
    EXPECT_EQ(form.StatusBar1->text(), QStringLiteral("status %1").arg(encodeDate(2026, 2, 21)));
    // Down moves one week, from 21 to 28 February.
    QTest::keyClick(form.calendar(2)->grid(), Qt::Key_Down);
    EXPECT_EQ(host.selected.back(), encodeDate(2026, 2, 28));
    // Right from the last day of February crosses into March, and the current calendar follows to
    // month 3.
    QTest::keyClick(form.calendar(2)->grid(), Qt::Key_Right);
    EXPECT_EQ(host.selected.back(), encodeDate(2026, 3, 1));
    EXPECT_EQ(form.view().currentMonth(), 3);
    // Moving to the next year keeps the selected month and day, giving 1 March 2027.
    form.btNextClick();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Yearly calendar for 2027"));
    EXPECT_EQ(host.selected.back(), encodeDate(2027, 3, 1));
    QTest::keyClick(form.calendar(3)->grid(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(host.selected.back(), encodeDate(2026, 6, 10));
    // Only the current calendar's selected day is drawn highlighted.
    host.painted.clear();
    // grab paints the whole form, so every calendar asks the host for its day colours.
    form.grab();
    int highlighted = 0;
    for (const auto& [date, high] : host.painted)
        if (high) {
            ++highlighted;
            EXPECT_EQ(date, encodeDate(2026, 6, 10));
        }
    EXPECT_GE(highlighted, 1);
    form.btFilterClick();
    EXPECT_EQ(host.filterShown, 1);
    // Escape closes the form as rejected, and the width is stored in settings.
    QTest::keyClick(form.calendar(6)->grid(), Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(settings.read(keys::YearWidth), form.width());
}

TEST_F(YearForm, ADoubleClickSelectsAndCloses) {
    TfrmYear form(host, settings, clock, encodeDate(2026, 3, 9));
    // The grid's activated signal, as a double click on a day emits it, selects that day and
    // accepts the form.
    emit form.calendar(8)->grid()->activated(QDate(2026, 8, 14));
    EXPECT_EQ(host.selected.back(), encodeDate(2026, 8, 14));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// A new user's view opens large enough for every month with its day names and six weeks;
// a size the user kept is kept.
TEST_F(YearForm, ANewViewShowsEveryMonthUnclippedAndAKeptSizeStays) {
    {
        TfrmYear form(host, settings, clock, encodeDate(2026, 3, 9));
        form.show();
        QApplication::processEvents();
        // The frame, title bar included, must fit inside the screen's free area.
        const QRect free = form.screen()->availableGeometry();
        EXPECT_LE(form.frameGeometry().width(), free.width());
        EXPECT_LE(form.frameGeometry().height(), free.height());
        EXPECT_GT(form.width(), 400);
        EXPECT_GT(form.height(), 336);
        for (int m = 1; m <= 12; ++m) {
            SCOPED_TRACE(m);
            MonthCalendar* cal = form.calendar(m);
            EXPECT_NE(cal->grid()->horizontalHeaderFormat(), QCalendarWidget::NoHorizontalHeader);
            EXPECT_GE(cal->height(), cal->sizeHint().height());
            // A calendar's width may fall one pixel short of its size hint; its height may not.
            EXPECT_GE(cal->width() + 1, cal->sizeHint().width());
        }
        form.reject();
    }
    // Stored sizes take precedence over the size the form would compute.
    settings.write(keys::YearWidth, 520);
    settings.write(keys::YearHeight, 380);
    TfrmYear kept(host, settings, clock, encodeDate(2026, 3, 9));
    EXPECT_EQ(kept.size(), QSize(520, 380));
}

TEST(OutputIcons, EachCommandHasItsOwnPictureAtToolbarSizes) {
    const QIcon icons[] = {printIcon(), webCalendarIcon(), yearCalendarIcon(), chartsIcon()};
    std::vector<QImage> pictures;
    for (const QIcon& icon : icons) {
        ASSERT_FALSE(icon.isNull());
        for (const int size : {16, 24}) {
            SCOPED_TRACE(size);
            const QImage image = icon.pixmap(size, size).toImage();
            ASSERT_FALSE(image.isNull());
            // Counts pixels that are more than half opaque. At 24 pixels a side that is 576
            // pixels, so more than 72 must be opaque.
            int opaque = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    opaque += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
            EXPECT_GT(opaque, image.width() * image.height() / 8); // a picture, not a speck
        }
        pictures.push_back(icon.pixmap(24, 24).toImage());
    }
    // Compares each pair of 24-pixel pictures once, so no two commands may share a picture.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
}

// ----- the charts -----

class ChartForm : public ::testing::Test {
protected:
    FixedClock clock{encodeDate(2026, 3, 31) + 0.5};
    FormatSettings fs = FormatSettings::enUS();
    MemorySettingsBackend backend;
    Settings settings{backend};
    Table store = sampleStore();
    AllTasksVisible all;
    OptionValues options;
    DateRangeChoice choice;
    ScriptedDialogs dialogs;
    ScriptedPrompter prompter;
};

TEST_F(ChartForm, ShowsTheFiveTabsWithData) {
    // The stored range covers March, and animation is turned off for this form.
    settings.write(keys::ChartStart, encodeDate(2026, 3, 1));
    settings.write(keys::ChartEnd, encodeDate(2026, 3, 31));
    settings.write(keys::Animate, false);
    TfrmChart form(settings, store, all, fs, clock, options, choice);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Chart of Activity"));
    EXPECT_EQ(form.lblTitle->text(), QStringLiteral("All tasks from 3/1/2026 through 3/31/2026"));
    ASSERT_EQ(form.pcChart->count(), 5);
    const QStringList tabs = {QStringLiteral("Day of week"), QStringLiteral("Hour of day"),
                              QStringLiteral("Day by day"), QStringLiteral("Top 10 Categories"),
                              QStringLiteral("Category list")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form.pcChart->tabText(i), tabs[i]);
    EXPECT_EQ(form.pcChart->currentIndex(), 0);
    for (ChartDepthView* view : {form.chrtWeek, form.chrtHour, form.chrtDay, form.chrtCat})
        EXPECT_FALSE(view->chart()->series().isEmpty()) << view->objectName().toStdString();
    // The category grid starts with Work, whose two tasks show in column 3.
    EXPECT_EQ(form.gridCat->rowCount(), 7);
    EXPECT_EQ(form.gridCat->item(0, 0)->text(), QStringLiteral("Work"));
    EXPECT_EQ(form.gridCat->item(0, 3)->text(), QStringLiteral("2"));
    form.gridCatHeaderClick(2); // "Not done", highest first
    // Work holds the only task not done, so it stays first.
    EXPECT_EQ(form.gridCat->item(0, 0)->text(), QStringLiteral("Work"));
    // Column 0 sorts by name, which brings Home first.
    form.gridCatHeaderClick(0);
    EXPECT_EQ(form.gridCat->item(0, 0)->text(), QStringLiteral("Home"));
    // Unticking done tasks hides the first hour series and leaves the second shown.
    form.cbHourDone->setChecked(false);
    EXPECT_FALSE(form.chrtHour->chart()->series()[0]->isVisible());
    EXPECT_TRUE(form.chrtHour->chart()->series()[1]->isVisible());
    form.tbDayDepth->setValue(40);
    EXPECT_EQ(form.chrtDay->depth(), 40);
    form.btHintsClick();
    EXPECT_TRUE(form.pnlHints->isVisibleTo(&form));
}

TEST_F(ChartForm, TheVisibleChartTurnsFlatAndAnotherTabRestartsIt) {
    settings.write(keys::Animate, true);
    TfrmChart form(settings, store, all, fs, clock, options, choice);
    // The visible chart starts turned to 270 and the timer is running.
    EXPECT_EQ(form.chrtWeek->turn(), 270);
    EXPECT_TRUE(form.tmAnimate->isActive());
    for (int step = 0; step < 10; ++step)
        form.tmAnimateTimer();
    // Ten ticks add 40, so each tick turns the chart by 4.
    EXPECT_EQ(form.chrtWeek->turn(), 310);
    form.pcChart->setCurrentIndex(1); // the week chart is set flat, the hour chart turns
    EXPECT_EQ(form.chrtWeek->turn(), 360);
    EXPECT_EQ(form.chrtHour->turn(), 270);
    // From 270, another 90 at 4 a tick needs 23 ticks. The 30 ticks given end at 360, flat with an
    // identity transform, and the timer has stopped.
    for (int step = 0; step < 30; ++step)
        form.tmAnimateTimer();
    EXPECT_EQ(form.chrtHour->turn(), 360);
    EXPECT_TRUE(form.chrtHour->transform().isIdentity());
    EXPECT_FALSE(form.tmAnimate->isActive());
}

TEST_F(ChartForm, TheRangeDialogSetsTheRangeAndIsRemembered) {
    TfrmChart form(settings, store, all, fs, clock, options, choice);
    // The scripted modal answer acts for the user. Choosing days enables the day count and
    // disables the start date; the answer then sets one day and accepts.
    dialogs.answerModal([](QDialog& d) {
        auto& range = static_cast<TfrmSelectDateRange&>(d);
        EXPECT_FALSE(range.edDays->isEnabled());
        range.rbDays->setChecked(true);
        EXPECT_TRUE(range.edDays->isEnabled());
        EXPECT_FALSE(range.dtStart->isEnabled());
        range.edDays->setValue(1);
        return int(QDialog::Accepted);
    });
    form.btDateRangeClick();
    // One day with today on 31 March gives 30 to 31 March. The choice is written back as the days
    // option.
    EXPECT_EQ(form.range(), (ChartRange{encodeDate(2026, 3, 30), encodeDate(2026, 3, 31)}));
    EXPECT_EQ(choice.option, DateRangeChoice::Option::Days);
    // Closing the form stores the range in settings.
    form.btClose->click();
    EXPECT_EQ(settings.read(keys::ChartStart), encodeDate(2026, 3, 30));
    EXPECT_EQ(settings.read(keys::ChartEnd, 0), encodeDate(2026, 3, 31));
}

TEST(SelectDateRange, LeavingAFieldKeepsTheRangeForwards) {
    FixedClock clock{encodeDate(2026, 3, 31) + 0.5};
    TfrmSelectDateRange form({encodeDate(2026, 3, 1), encodeDate(2026, 3, 10)}, {}, clock);
    // A start moved past the end drags the end forward to it.
    form.dtStart->setDate(QDate(2026, 3, 20));
    form.dtStartExit();
    EXPECT_EQ(form.dtEnd->date(), QDate(2026, 3, 20));
    // An end moved before the start drags the start back to it.
    form.dtEnd->setDate(QDate(2026, 3, 5));
    form.dtEndExit();
    EXPECT_EQ(form.dtStart->date(), QDate(2026, 3, 5));
    // The months option replaces the typed dates with a range counted back from today: 28 February
    // to 31 March.
    form.rbMonths->setChecked(true);
    EXPECT_EQ(form.range(), (ChartRange{encodeDate(2026, 2, 28), encodeDate(2026, 3, 31)}));
}

} // namespace
} // namespace orvella
