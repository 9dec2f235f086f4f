/*
 * Drives the repeat dialog `TfrmRecur` through its child widgets, looked up by object name. The
 * fixture fixes "today" at noon on Wednesday 5 March 2003 and loads a 9:30 task with a two-line
 * text, starting on 6 March. Pattern radios switch the panel in `pnlPattern`, date1 and date2
 * bound the range, and Preview fills `ListBox1` and the count label. Reset empties it again. OK
 * asks for confirmation before accepting, and `dates()` and `task()` feed `appendRepeatRows`.
 */
#include "tasks/TfrmRecur.h"

#include "data/DateTime.h"
#include "data/TaskStore.h"
#include "tasks/DayPicker.h"
#include "tests/support/Controls.h"
#include "tests/support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace orvella {
namespace {

using test::child;
using test::ScriptedPrompter;
using Dates = std::vector<int>;

int day(int y, int m, int d) {
    return encodeDate(y, m, d);
}

QDate qdate(int y, int m, int d) {
    return QDate(y, m, d);
}

class RecurDialogTest : public ::testing::Test {
protected:
    // The dialog is built on the fixture's clock and formats, and it is declared after them, so
    // they exist before its constructor runs.
    RecurDialogTest() : dlg(clock, formats) {
        dlg.init("9:30 AM", "Work", true,
                 "Dentist appointment at the clinic on the hill\r\nbring the card\r\n");
        // Thursday 6 March 2003, one day after the clock's "today".
        dlg.setStartDate(day(2003, 3, 6));
    }

    void tick(const char* name) { child<QCheckBox>(dlg, name).click(); }
    void choose(const char* radio) { child<QRadioButton>(dlg, radio).click(); }
    void range(QDate from, QDate to) {
        child<QDateEdit>(dlg, "date1").setDate(from);
        child<QDateEdit>(dlg, "date2").setDate(to);
    }
    // The preview list, one line for each generated date.
    QListWidget* list() { return &child<QListWidget>(dlg, "ListBox1"); }
    // The count label, which reads "Number of dates: " and the number once a preview has run.
    QString count() { return child<QLabel>(dlg, "Label12").text(); }

    // Wednesday 5 March 2003, noon.
    FixedClock clock{day(2003, 3, 5) + 0.5};
    FormatSettings formats = FormatSettings::enUS();
    ScriptedPrompter prompts;
    TfrmRecur dlg;
};

TEST_F(RecurDialogTest, OpensOnWeekOfMonthOverThirtyDays) {
    EXPECT_EQ(dlg.windowTitle(),
              QStringLiteral("Repeating event for Dentist appointment at the clinic o..."));
    EXPECT_TRUE(child<QRadioButton>(dlg, "rbWofM").isChecked());
    EXPECT_EQ(child<QStackedWidget>(dlg, "pnlPattern").currentWidget()->objectName(),
              QStringLiteral("pnlWofM"));
    EXPECT_EQ(dlg.startDate(), day(2003, 3, 6));
    // The default end lies 30 days after the start: 6 March plus 25 days is 31 March, and 5 more
    // is 5 April.
    EXPECT_EQ(dlg.endDate(), day(2003, 4, 5));
    EXPECT_EQ(child<QLabel>(dlg, "lblNdays").text(), QStringLiteral("30"));
    // Before any preview, the label shows its prefix with no number, and OK and Delete stay
    // disabled.
    EXPECT_EQ(count(), QStringLiteral("Number of dates: "));
    EXPECT_FALSE(child<QPushButton>(dlg, "btOK").isEnabled());
    EXPECT_FALSE(child<QPushButton>(dlg, "btDelete").isEnabled());

    child<QDateEdit>(dlg, "date2").setDate(qdate(2003, 3, 16));
    // Moving the end date updates the day count at once: 6 to 16 March is 10 days.
    EXPECT_EQ(child<QLabel>(dlg, "lblNdays").text(), QStringLiteral("10"));
}

TEST_F(RecurDialogTest, EachPatternShowsItsPanel) {
    const std::pair<const char*, const char*> cases[] = {
        {"rbDofM", "pnlDofM"},     {"rbWeekly", "pnlWeekly"}, {"rbDaily", "pnlDaily"},
        {"rbAnnual", "pnlAnnual"}, {"rbWofM", "pnlWofM"},
    };
    // rbWofM comes last so the loop also shows that switching back to the opening pattern restores
    // its panel.
    for (const auto& [radio, panel] : cases) {
        SCOPED_TRACE(radio);
        choose(radio);
        EXPECT_EQ(child<QStackedWidget>(dlg, "pnlPattern").currentWidget()->objectName(),
                  QString::fromLatin1(panel));
    }
}

TEST_F(RecurDialogTest, PreviewListsDateWeekdayAndDistance) {
    // Monday 3 March to Sunday 16 March without weekends leaves two weeks of five weekdays, which
    // is 10 lines.
    choose("rbDaily");
    tick("cbDailyAvoidSat");
    tick("cbDailyAvoidSun");
    range(qdate(2003, 3, 3), qdate(2003, 3, 16));
    dlg.btPreviewClick();

    ASSERT_EQ(list()->count(), 10);
    // Each line holds the date, the weekday and the distance from "today" (5 March), joined by
    // tabs: 3 March is "2 days ago" and 14 March is "9 days".
    EXPECT_EQ(list()->item(0)->text(), QStringLiteral("3/3/2003\tMon\t2 days ago"));
    EXPECT_EQ(list()->item(9)->text(), QStringLiteral("3/14/2003\tFri\t9 days"));
    EXPECT_EQ(count(), QStringLiteral("Number of dates: 10"));
    EXPECT_TRUE(child<QPushButton>(dlg, "btOK").isEnabled());
    EXPECT_FALSE(child<QPushButton>(dlg, "btDelete").isEnabled());
    EXPECT_TRUE(prompts.log().empty());
}

TEST_F(RecurDialogTest, ThePatternControlsMakeTheRule) {
    struct Case {
        const char* what;
        std::function<void()> set;
        QDate from, to;
        Dates expected;
    } cases[] = {
        {"every 2 weeks on Monday and Thursday",
         [&] {
             choose("rbWeekly");
             child<QSpinBox>(dlg, "cntWeekly").setValue(2);
             tick("cbWeeklyMon");
             tick("cbWeeklyThu");
         },
         qdate(2003, 3, 5),
         qdate(2003, 4, 5),
         {day(2003, 3, 6), day(2003, 3, 17), day(2003, 3, 20), day(2003, 3, 31), day(2003, 4, 3)}},
        {"5th Monday",
         [&] {
             choose("rbWofM");
             tick("cbWofM5th");
             tick("cbWofMMon");
         },
         qdate(2003, 1, 1),
         qdate(2003, 12, 31),
         {day(2003, 3, 31), day(2003, 6, 30), day(2003, 9, 29), day(2003, 12, 29)}},
        {"day 31 and the last day",
         [&] {
             choose("rbDofM");
             DayPicker* picker = &child<DayPicker>(dlg, "sgMonth");
             // A day cell is clicked at its centre, just as the user would do, so the picker's hit
             // testing is used too.
             QTest::mouseClick(picker, Qt::LeftButton, {}, picker->cellRect(31).center());
             tick("cbLastDay");
         },
         qdate(2003, 1, 1),
         qdate(2003, 4, 30),
         {day(2003, 1, 31), day(2003, 1, 31), day(2003, 2, 28), day(2003, 3, 31), day(2003, 3, 31),
          day(2003, 4, 30)}},
        {"annually",
         [&] { choose("rbAnnual"); },
         qdate(2004, 2, 29),
         qdate(2009, 3, 1),
         {day(2004, 2, 29), day(2005, 2, 28), day(2006, 2, 28), day(2007, 2, 28), day(2008, 2, 29),
          day(2009, 2, 28)}},
    };
    // Each case uses another panel, and only the chosen panel's controls count.
    for (const Case& c : cases) {
        c.set();
        range(c.from, c.to);
        dlg.btPreviewClick();
        EXPECT_EQ(dlg.dates(), c.expected) << c.what;
        // Clears the list so the next case's preview starts empty.
        dlg.btResetClick();
    }
}

TEST_F(RecurDialogTest, TheDayPickerTogglesAndShowsSelectedDaysWhiteOnBlack) {
    choose("rbDofM");
    DayPicker* picker = &child<DayPicker>(dlg, "sgMonth");
    // The dialog is shown before the grab.
    dlg.show();
    const QRect cell = picker->cellRect(17);
    QTest::mouseClick(picker, Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(picker->isSelected(17));
    const QImage selected = picker->grab().toImage();
    // The colour is sampled one pixel inside the cell's bottom-right corner: black while the day
    // is selected and white after a second click clears it.
    EXPECT_EQ(selected.pixelColor(cell.bottomRight() - QPoint(1, 1)), QColor(Qt::black));
    QTest::mouseClick(picker, Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(picker->isSelected(17));
    EXPECT_EQ(picker->grab().toImage().pixelColor(cell.bottomRight() - QPoint(1, 1)), QColor(Qt::white));
    // The cells after 31 are no days.
    EXPECT_EQ(picker->dayAt(picker->cellRect(31).center() + QPoint(picker->cellRect(1).width(), 0)), 0);
}

TEST_F(RecurDialogTest, FourthAndLastExcludeEachOther) {
    QCheckBox* fourth = &child<QCheckBox>(dlg, "cbWofM4th");
    QCheckBox* last = &child<QCheckBox>(dlg, "cbWofMLast");
    // With 4th already ticked, a click on Last leaves Last unticked and 4th ticked. Once 4th is
    // cleared, Last can be ticked, and a later click on 4th is undone in the same way.
    tick("cbWofM4th");
    tick("cbWofMLast");
    EXPECT_TRUE(fourth->isChecked());
    EXPECT_FALSE(last->isChecked());
    tick("cbWofM4th");
    tick("cbWofMLast");
    tick("cbWofM4th");
    EXPECT_FALSE(fourth->isChecked());
    EXPECT_TRUE(last->isChecked());
}

TEST_F(RecurDialogTest, RangesOfUpTo7400DaysPreview) {
    choose("rbDaily");
    const QDate from(2003, 3, 6);
    // 7400 days past the start counts both ends, which gives 7401 dates.
    range(from, from.addDays(7400));
    dlg.btPreviewClick();
    EXPECT_EQ(list()->count(), 7401);
    EXPECT_TRUE(prompts.log().empty());

    // A longer range is refused and the list stays as it was.
    range(from, from.addDays(7401));
    dlg.btPreviewClick();
    EXPECT_EQ(prompts.texts(BoxKind::Error), std::vector<std::string>{"Date range exceeds 20 years!"});
    // The refused preview keeps the earlier 7401 lines and does not clear them.
    EXPECT_EQ(list()->count(), 7401);
}

TEST_F(RecurDialogTest, NoDatesIsAnError) {
    // The default week-of-month pattern has no occurrence or weekday ticked, so it yields no
    // dates.
    dlg.btPreviewClick();
    EXPECT_EQ(prompts.texts(BoxKind::Error),
              std::vector<std::string>{
                  "No dates were generated.  Check your starting/ending dates and selections."});
    EXPECT_EQ(count(), QStringLiteral("Number of dates: 0"));
    EXPECT_FALSE(child<QPushButton>(dlg, "btOK").isEnabled());
}

TEST_F(RecurDialogTest, DeletedLinesAreLeftOutOfWhatOkStores) {
    choose("rbDaily");
    range(qdate(2003, 3, 10), qdate(2003, 3, 19));
    dlg.btPreviewClick();
    ASSERT_EQ(list()->count(), 10);
    // Rows 0, 3 and 4 are 10, 13 and 14 March; pressing the Delete key in the list removes all
    // three.
    for (int row : {0, 3, 4})
        list()->item(row)->setSelected(true);
    EXPECT_TRUE(child<QPushButton>(dlg, "btDelete").isEnabled());
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(count(), QStringLiteral("Number of dates: 7"));
    // Deleting clears the selection, so the Delete button is disabled again.
    EXPECT_FALSE(child<QPushButton>(dlg, "btDelete").isEnabled());
    const Dates kept{day(2003, 3, 11), day(2003, 3, 12), day(2003, 3, 15), day(2003, 3, 16),
                     day(2003, 3, 17), day(2003, 3, 18), day(2003, 3, 19)};
    EXPECT_EQ(dlg.dates(), kept);

    list()->item(6)->setSelected(true);
    // Row 6 is now 19 March, the last kept date; this time it is removed with the Delete button
    // and not the key.
    child<QPushButton>(dlg, "btDelete").click();
    EXPECT_EQ(dlg.dates(), Dates(kept.begin(), kept.end() - 1));

    // Shown so the visibility check afterwards tells whether a declined confirmation kept the
    // dialog open.
    dlg.show();
    // Declining the confirmation keeps the dialog open and the list unchanged, with 6 lines.
    prompts.answerConfirm(false);
    child<QPushButton>(dlg, "btOK").click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(list()->count(), 6);

    prompts.answerConfirm(true);
    child<QPushButton>(dlg, "btOK").click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Both attempts ask the same question, with the count taken from the list after the deletions.
    EXPECT_EQ(prompts.texts(BoxKind::Confirm),
              (std::vector<std::string>{"Really add 6 events to the calendar?",
                                        "Really add 6 events to the calendar?"}));

    Table store = newStoreTable();
    appendRepeatRows(store, dlg.task(), dlg.dates());
    // The new table already holds one row, so the six repeats land in rows 1 to 6.
    ASSERT_EQ(store.rowCount(), 7);
    for (int i = 0; i < 6; ++i) {
        const int r = i + 1;
        EXPECT_EQ(store.cell(StoreCol::Key, r), makeStoreKey(kept[static_cast<std::size_t>(i)], 100));
        EXPECT_EQ(store.cell(StoreCol::Time, r), "9:30 AM");
        EXPECT_EQ(store.cell(StoreCol::Category, r), "Work");
        EXPECT_EQ(store.cell(StoreCol::What, r),
                  "Dentist appointment at the clinic on the hill\r\nbring the card\r\n");
        EXPECT_EQ(store.cell(StoreCol::Done, r), "No");
        // "Done" is always "No" for a repeat, and "Yes" comes from the flag passed to `init`.
        EXPECT_EQ(store.cell(StoreCol::Alarm, r), "Yes");
    }
}

TEST_F(RecurDialogTest, ResetEmptiesTheListAndCancelStoresNothing) {
    choose("rbDaily");
    dlg.btPreviewClick();
    list()->item(0)->setSelected(true);
    child<QPushButton>(dlg, "btReset").click();
    EXPECT_EQ(list()->count(), 0);
    // After Reset the count label is empty, not even the prefix is left.
    EXPECT_EQ(count(), QString());
    EXPECT_FALSE(child<QPushButton>(dlg, "btOK").isEnabled());
    EXPECT_FALSE(child<QPushButton>(dlg, "btDelete").isEnabled());

    dlg.btPreviewClick();
    child<QPushButton>(dlg, "btCancel").click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // Cancel rejects without asking for confirmation.
    EXPECT_TRUE(prompts.texts(BoxKind::Confirm).empty());
}

} // namespace
} // namespace orvella
