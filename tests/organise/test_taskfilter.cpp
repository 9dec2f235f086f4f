/*
 * Tests a filter that decides whether a task shows from its done text and its category. It
 * combines two switches, one for done tasks and one for not-done tasks, with a ticked category
 * list loaded from a folder. Most tests write the category list and selection files into a
 * temporary folder, build the filter with created, then check its entries, its active flag and
 * visible. Later tests tick entries by hand, reload or save the selection, update the list and
 * store the switches in settings held in memory. The last big test requires the selection to be
 * looked up without a scan of the selection for every entry.
 */
#include "data/Categories.h"
#include "organise/TaskFilter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace orvella {
namespace {

// One visibility expectation: the done text and category given to visible, and whether that task
// must show.
struct Seen {
    const char* done;
    const char* category;
    bool shown;
};

// Each failure is labelled with both quoted inputs, so a failing pair among many cases can be
// found in the test output.
void expectSeen(const TaskFilter& filter, std::initializer_list<Seen> cases) {
    for (const Seen& c : cases)
        EXPECT_EQ(filter.visible(c.done, c.category), c.shown)
            << '"' << c.done << "\" \"" << c.category << '"';
}

// A filter created over the given files; nullptr leaves a file out.
TaskFilter created(const test::TempFolder& dir, const char* listed, const char* chosen) {
    // A nullptr writes no file at all, which is not the same as an empty file: an empty selection
    // file unticks every entry (see BothUnticked), while a missing one ticks them all.
    if (listed)
        dir.write(kCategoryFile, listed);
    if (chosen)
        dir.write(kCategorySelectionFile, chosen);
    TaskFilter filter;
    filter.loadCategories(dir.path());
    return filter;
}

// Turns a braced list into a vector so EXPECT_EQ can compare it directly with entries().
std::vector<FilterEntry> entries(std::initializer_list<FilterEntry> list) {
    return list;
}

TEST(TaskFilter, WithoutACategoryFileOnlyTheSwitchesCount) {
    test::TempFolder dir;
    TaskFilter filter = created(dir, nullptr, nullptr);
    EXPECT_TRUE(filter.entries().empty());
    expectSeen(filter, {{"No", "Work", true}, {"Yes", "", true}, {"No", "anything", true}});
    EXPECT_FALSE(filter.active());

    // Each row sets both switches; the filter is active whenever either one is off. For example,
    // {false, true} hides the "Yes" task and keeps the "No" one.
    struct Case {
        bool done, notDone;
        bool active, doneShown, notDoneShown;
    } cases[] = {{true, true, false, true, true},
                 {false, true, true, false, true},
                 {true, false, true, true, false},
                 {false, false, true, false, false}};
    for (const Case& c : cases) {
        filter.setShowDone(c.done);
        filter.setShowNotDone(c.notDone);
        EXPECT_EQ(filter.active(), c.active) << c.done << c.notDone;
        EXPECT_EQ(filter.visible("Yes", "Work"), c.doneShown) << c.done << c.notDone;
        EXPECT_EQ(filter.visible("No", "Work"), c.notDoneShown) << c.done << c.notDone;
    }
}

TEST(TaskFilter, WorkTickedAndHomeNot) {
    test::TempFolder dir;
    // The CR LF line ends are stripped from each name. Only "Work" is named in the selection, so
    // "Home" loads unticked.
    const TaskFilter filter = created(dir, "Work\r\nHome\r\n", "Work\r\n");
    EXPECT_EQ(filter.entries(), entries({{"Work", true}, {"Home", false}}));
    EXPECT_TRUE(filter.active());
    // "work" and "WORK" match the ticked "Work" with case ignored. With at least one entry ticked,
    // "Garden" (not in the list) and the empty category are hidden too; compare the next test,
    // where nothing is ticked and they show.
    expectSeen(filter, {{"No", "work", true},
                        {"Yes", "WORK", true},
                        {"No", "Home", false},
                        {"No", "Garden", false},
                        {"No", "", false}});
}

TEST(TaskFilter, BothUntickedHidesTheListedAndShowsTheOthers) {
    test::TempFolder dir;
    // An empty selection file leaves both listed entries unticked, which makes the filter active.
    const TaskFilter filter = created(dir, "Work\r\nHome\r\n", "");
    EXPECT_TRUE(filter.active());
    expectSeen(filter,
               {{"No", "Work", false}, {"No", "home", false}, {"No", "Garden", true}, {"No", "", true}});
}

TEST(TaskFilter, CaseIsIgnoredForAToZOnly) {
    test::TempFolder dir;
    const TaskFilter filter = created(dir, "CAF\xC3\x89\r\nHome\r\n", "CAF\xC3\x89\r\n");
    // "é" and "É" differ for the filter, so "café" is a category missing from the list.
    expectSeen(filter, {{"No", "caf\xC3\x89", true}, {"No", "caf\xC3\xA9", false}});
}

// This filter never loaded a list, so only the switches decide. Only the exact texts "Yes" and
// "No" are caught by them; "yes", "no", "Done" and the empty string show even with both switches
// off.
TEST(TaskFilter, ADoneTextNeitherYesNorNoPassesBothSwitches) {
    TaskFilter filter;
    filter.setShowDone(false);
    filter.setShowNotDone(false);
    expectSeen(filter, {{"Yes", "", false},
                        {"No", "", false},
                        {"", "", true},
                        {"yes", "", true},
                        {"no", "", true},
                        {"Done", "", true}});
}

TEST(TaskFilter, WithoutASelectionFileEveryListedLineIsTickedAsItIs) {
    test::TempFolder dir;
    // With no selection file, the lines are kept as written, with the spaces around " Home " and
    // the second "Work". Every entry is ticked, so the filter stays inactive.
    const TaskFilter filter = created(dir, "Work\r\n Home \r\nWork", nullptr);
    EXPECT_EQ(filter.entries(), entries({{"Work", true}, {" Home ", true}, {"Work", true}}));
    EXPECT_FALSE(filter.active());
}

TEST(TaskFilter, ShowingTicksTheSelectionAgainAndKeepsOtherTicks) {
    test::TempFolder dir;
    // The selection names "work" in lower case; it still ticks "Work", and the entry keeps the
    // spelling from the list.
    TaskFilter filter = created(dir, "Work\r\nHome\r\nGarden\r\n", "work\r\n");
    EXPECT_EQ(filter.entries(), entries({{"Work", true}, {"Home", false}, {"Garden", false}}));
    // Ticks changed and then cancelled stay for the run...
    filter.setTicked(0, false);
    // Hand ticks live only in memory and are not saved.
    filter.setTicked(1, true);
    // ...until the next showing ticks the named ones again.
    filter.reloadSelection(dir.path());
    // Reloading ticks "Work" again because the file names it, keeps the hand tick on "Home", and
    // leaves "Garden" unticked.
    EXPECT_EQ(filter.entries(), entries({{"Work", true}, {"Home", true}, {"Garden", false}}));

    // Without a selection file every entry is named.
    std::remove(dir.file(kCategorySelectionFile).c_str());
    filter.reloadSelection(dir.path());
    // With the file gone, selection() returns every entry by its listed name, and all are ticked,
    // so the filter is inactive.
    EXPECT_EQ(filter.selection(), (std::vector<std::string>{"Work", "Home", "Garden"}));
    EXPECT_FALSE(filter.active());
}

TEST(TaskFilter, SavingWritesTheTickedEntriesInListOrder) {
    test::TempFolder dir;
    TaskFilter filter = created(dir, "Work\r\nHome\r\nGarden\r\n", "");
    // Entries are ticked in the order 2 then 0, but the saved file and selection() follow list
    // order: Work, then Garden.
    filter.setTicked(2, true);
    filter.setTicked(0, true);
    filter.saveSelection(dir.path());
    EXPECT_EQ(dir.read(kCategorySelectionFile), "Work\r\nGarden\r\n");
    EXPECT_EQ(filter.selection(), (std::vector<std::string>{"Work", "Garden"}));
}

TEST(TaskFilter, FiltersOffTicksEverything) {
    test::TempFolder dir;
    TaskFilter filter = created(dir, "Work\r\nHome\r\n", "");
    filter.setShowDone(false);
    // filtersOff turns both switches back on and ticks every entry, so nothing is hidden.
    filter.filtersOff();
    EXPECT_EQ(filter.entries(), entries({{"Work", true}, {"Home", true}}));
    EXPECT_TRUE(filter.showDone());
    EXPECT_TRUE(filter.showNotDone());
    EXPECT_FALSE(filter.active());
    // Unticking every entry makes the filter active again even though both switches are on.
    filter.tickAll(false);
    EXPECT_TRUE(filter.active());
}

TEST(TaskFilter, UpdateFilterListDropsDeletedAndAppendsNewOnesTicked) {
    test::TempFolder dir;
    TaskFilter filter = created(dir, "Work\r\nHome\r\nGarden\r\n", "Work\r\nGarden\r\n");
    // Afterwards the list holds Home and Garden in their old spelling and order, with the new
    // "Shop" appended ticked. Work is gone. "Absent", which was never listed, leaves no trace. The
    // two names are matched without regard to case.
    filter.UpdateFilterList({"garden", "home", "Shop"}, {"WORK", "Absent"}, dir.path());
    EXPECT_EQ(filter.entries(), entries({{"Home", false}, {"Garden", true}, {"Shop", true}}));
    // Both files are rewritten by the call. The selection keeps Garden's old tick and adds Shop's.
    EXPECT_EQ(dir.read(kCategorySelectionFile), "Garden\r\nShop\r\n");
    EXPECT_EQ(dir.read(kCategoryFile), "Home\r\nGarden\r\nShop\r\n");
    // Work is no longer listed and some entries are ticked, so a Work task is hidden; "shop"
    // matches the ticked Shop entry.
    expectSeen(filter, {{"No", "Work", false}, {"No", "shop", true}});
}

// A list of 100,000 categories (a garbage category file has as many lines) opens at once; a
// look-up that walked the selection for every entry would not finish under the test timeout.
TEST(TaskFilter, AHundredThousandCategoriesTickTheirSelection) {
    test::TempFolder dir;
    std::string listed;
    std::string chosen;
    // Every third category is selected, spelled in a different case, so the lookup must ignore
    // case and work like a set.
    for (int i = 0; i < 100'000; ++i) {
        listed += "Cat" + std::to_string(i) + "\r\n";
        if (i % 3 == 0)
            chosen += "cAT" + std::to_string(i) + "\r\n";
    }
    const TaskFilter filter = created(dir, listed.c_str(), chosen.c_str());
    ASSERT_EQ(filter.entries().size(), 100'000u);
    // Indices 0, 3, 50,001 (3 × 16,667) and 99,999 (3 × 33,333) are multiples of 3 and must be
    // ticked; indices 1 and 2 must not.
    for (const int i : {0, 1, 2, 3, 50'001, 99'999}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(filter.entries()[static_cast<std::size_t>(i)].ticked, i % 3 == 0);
    }
    // "CAT99999" matches the ticked "Cat99999" with case ignored. 99,998 mod 3 is 2, so "Cat99998"
    // is unticked and hidden.
    expectSeen(filter, {{"No", "CAT99999", true}, {"No", "Cat99998", false}});
}

TEST(TaskFilter, SwitchesPersistInTheFilterSection) {
    MemorySettingsBackend backend;
    Settings settings(backend);
    TaskFilter filter;
    filter.setShowDone(false);
    // Reading from empty settings turns showDone back on. Missing keys therefore mean true, not
    // "keep the current value".
    filter.readSwitches(settings);
    EXPECT_TRUE(filter.showDone());
    EXPECT_TRUE(filter.showNotDone());

    filter.setShowNotDone(false);
    filter.writeSwitches(settings);
    // The switches are stored under the "Filter" section as the texts "1" and "0".
    EXPECT_EQ(backend.value("Filter", "Done"), "1");
    EXPECT_EQ(backend.value("Filter", "NotDone"), "0");
    // A new filter reads the stored "0" back, so NotDone starts off.
    TaskFilter again;
    again.readSwitches(settings);
    EXPECT_FALSE(again.showNotDone());
}

} // namespace
} // namespace orvella
