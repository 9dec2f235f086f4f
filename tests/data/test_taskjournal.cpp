#include "data/GridFile.h"
#include "data/TaskJournal.h"
#include "data/TaskStore.h"
#include "tests/support/StoreBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvella {
namespace {

using test::rowsOf;
using test::StoreRowCells;
using test::TempFolder;

const std::string kFixtures = std::string(ORVELLA_FIXTURES) + "/journal/";

Table fixtureStore() {
    Table store;
    loadGrid(store, kFixtures + "store.grd");
    return store;
}

TEST(TaskJournal, ChecksumIsTheCommonCrc32) {
    EXPECT_EQ(TaskJournal::crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(TaskJournal::crc32(""), 0u);
    EXPECT_EQ(TaskJournal::crc32("56789", TaskJournal::crc32("1234")), 0xCBF43926u);
}

TEST(TaskJournal, ReplaysTheValidRecordsOfAFileInOrder) {
    const StoreRowCells alpha{"46000.101", "9:00 AM", "Work", "alpha", "No", "No"};
    const StoreRowCells beta{"46000.102", "10:00 AM", "Home", "beta", "Yes", "No"};
    const StoreRowCells gamma{"46001.101", "11:00 AM", "Work", "gamma", "No", "Yes"};
    const StoreRowCells delta{"46003.101", "8:00 AM", "", "delta", "No", "No"};
    const StoreRowCells epsilon{"46003.102", "9:30 AM", "Car", "epsilon", "No", "No"};
    // After the first record of the files with several: day 46000 lost its second task.
    const std::vector<StoreRowCells> afterFirst{alpha, gamma, delta, epsilon};
    struct Case {
        const char* file;
        int records;
        bool torn;
        std::vector<StoreRowCells> rows;
    };
    const Case cases[] = {
        {"good.jnl",
         1,
         false,
         {alpha,
          beta,
          {"46001.101", "11:00 AM", "Work", "gamma changed", "No", "Yes"},
          {"46001.102", "1:00 PM", "Home", "new task", "No", "No"},
          delta,
          epsilon}},
        // A removal, a move from one day to a new one (which empties the first), a day
        // written in another order.
        {"several.jnl",
         3,
         false,
         {alpha,
          {"46002.100", "11:00 AM", "Work", "gamma", "No", "Yes"},
          {"46003.101", "9:30 AM", "Car", "epsilon", "No", "No"},
          {"46003.102", "8:00 AM", "", "delta", "No", "No"}}},
        {"torn.jnl", 1, true, afterFirst},
        // The second record does not check: it and the good third one after it are left out.
        {"badsum.jnl", 1, true, afterFirst},
        {"missing.jnl", 0, false, {alpha, beta, gamma, delta, epsilon}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Table store = fixtureStore();
        const JournalReplay replay = TaskJournal(kFixtures + c.file).replay(store);
        EXPECT_EQ(replay.records, c.records);
        EXPECT_EQ(replay.tornTail, c.torn);
        EXPECT_EQ(rowsOf(store), c.rows);
    }
}

TEST(TaskJournal, AppendedRecordsReplayToTheChangedStore) {
    TempFolder folder;
    const Table original = fixtureStore();
    Table store = original;
    TaskJournal journal(folder.file(kJournalFile));
    EXPECT_TRUE(journal.empty());
    // A task added on a day between the others, then the first day emptied.
    store.insertRows(3, 1);
    const StoreRowCells added{"46000.103", "11:00 PM", "Home", "line one\r\nline two, with a comma",
                              "No",        "Yes"};
    for (int c = 0; c < StoreCol::Count; ++c)
        store.setCell(c, 3, added[static_cast<std::size_t>(c)]);
    journal.append("addDayTask", store, {46000});
    store.removeRows(1, 3);
    journal.append("removeDayTask", store, {46000, 46000});
    journal.append("nothing", store, {}); // no days, no record
    EXPECT_FALSE(journal.empty());

    Table replayed = original;
    const JournalReplay replay = journal.replay(replayed);
    EXPECT_EQ(replay.records, 2);
    EXPECT_FALSE(replay.tornTail);
    EXPECT_EQ(rowsOf(replayed), rowsOf(store));
    EXPECT_EQ(folder.read(kJournalFile).substr(0, 21), "OJ1 addDayTask 46000 ");

    journal.clear();
    EXPECT_TRUE(journal.empty());
    Table untouched = original;
    EXPECT_EQ(journal.replay(untouched).records, 0);
    EXPECT_EQ(untouched, original);
    // Records after a clear start the file again.
    journal.append("writeToStore", store, {46003});
    EXPECT_EQ(journal.replay(untouched).records, 1);
}

TEST(TaskJournal, ALastRecordCutAtAnyByteIsLeftOutAndTheRestReplays) {
    TempFolder folder;
    Table store = fixtureStore();
    store.setCell(StoreCol::What, 3, "gamma changed");
    const std::string first = TaskJournal::record("updateDayTask", store, {46001});
    const std::vector<StoreRowCells> afterFirst = rowsOf(store);
    store.setCell(StoreCol::What, 5, "epsilon changed");
    const std::string last = TaskJournal::record("updateDayTask", store, {46003});
    for (std::size_t cut = 0; cut < last.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        folder.write(kJournalFile, first + last.substr(0, cut));
        Table replayed = fixtureStore();
        const JournalReplay replay = TaskJournal(folder.file(kJournalFile)).replay(replayed);
        EXPECT_EQ(replay.records, 1);
        EXPECT_EQ(replay.tornTail, cut > 0);
        EXPECT_EQ(rowsOf(replayed), afterFirst);
    }
    folder.write(kJournalFile, first + last);
    Table replayed = fixtureStore();
    EXPECT_EQ(TaskJournal(folder.file(kJournalFile)).replay(replayed).records, 2);
    EXPECT_EQ(rowsOf(replayed), rowsOf(store));
}

TEST(TaskJournal, AJournalThatCannotBeWrittenSaysSoAndStaysAsItWas) {
    TempFolder folder;
    const Table store = fixtureStore();
    TaskJournal journal(folder.file("no such folder/") + kJournalFile);
    try {
        journal.append("writeToStore", store, {46000});
        FAIL() << "no error";
    } catch (const GridFileError& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot Create"), std::string::npos);
    }
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace orvella
