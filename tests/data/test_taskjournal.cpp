#include "data/GridFile.h"
#include "data/TaskJournal.h"
#include "data/TaskStore.h"
#include "tests/support/StoreBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace orvella {
namespace {

using test::rowsOf;
using test::StoreRowCells;
using test::TempFolder;

const std::string kFixtures = std::string(ORVELLA_FIXTURES) + "/journal/";

// The rows of the fixture store: two tasks on 46000, one on 46001, two on 46003.
const StoreRowCells alpha{"46000.101", "9:00 AM", "Work", "alpha", "No", "No"};
const StoreRowCells beta{"46000.102", "10:00 AM", "Home", "beta", "Yes", "No"};
const StoreRowCells gamma{"46001.101", "11:00 AM", "Work", "gamma", "No", "Yes"};
const StoreRowCells delta{"46003.101", "8:00 AM", "", "delta", "No", "No"};
const StoreRowCells epsilon{"46003.102", "9:30 AM", "Car", "epsilon", "No", "No"};

Table fixtureStore() {
    Table store;
    loadGrid(store, kFixtures + "store.grd");
    return store;
}

// A record of the days `dates` that checks but is not understood: its rows have too few cells.
std::string recordNotUnderstood(const std::vector<int>& dates) {
    Table rows(StoreCol::Count - 1, 2);
    rows.setCell(StoreCol::Key, 1, makeStoreKey(dates.front(), 101));
    const std::string payload = formatGrid(rows);
    std::string checked = "writeToStore";
    for (std::size_t i = 0; i < dates.size(); ++i)
        checked += (i == 0 ? " " : ",") + std::to_string(dates[i]);
    checked += " " + std::to_string(payload.size());
    char sum[9];
    std::snprintf(sum, sizeof sum, "%08x",
                  static_cast<unsigned>(TaskJournal::crc32(payload, TaskJournal::crc32(checked))));
    return "OJ1 " + checked + " " + sum + "\n" + payload + "\n";
}

// A record of the days `dates` as the store rows `rows` (in date order) hold them, or one
// that checks but is not understood.
struct DaysRecord {
    std::vector<int> dates;
    std::vector<StoreRowCells> rows;
    bool understood = true;
};

std::string journalOf(const std::vector<DaysRecord>& records) {
    std::string bytes;
    for (const DaysRecord& r : records)
        bytes += r.understood ? TaskJournal::record("writeToStore", test::storeWith(r.rows), r.dates)
                              : recordNotUnderstood(r.dates);
    return bytes;
}

// One record replayed by the plainest means: the store's rows of the record's days go, the
// record's rows of them come, and the whole store is sorted again.
void replayNaively(Table& store, const Table& written, const std::vector<int>& dates) {
    const auto listed = [&dates](const Table& table, int row) {
        const long long date = parseStoreKey(table.cell(StoreCol::Key, row)).date;
        return std::find(dates.begin(), dates.end(), date) != dates.end();
    };
    Table next = newStoreTable();
    for (int r = 1; r < store.rowCount(); ++r)
        if (!listed(store, r))
            next.appendRowOf(store, r);
    for (int r = 1; r < written.rowCount(); ++r)
        if (listed(written, r))
            next.appendRowOf(written, r);
    sortStore(next);
    store = std::move(next);
}

TEST(TaskJournal, ChecksumIsTheCommonCrc32) {
    EXPECT_EQ(TaskJournal::crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(TaskJournal::crc32(""), 0u);
    EXPECT_EQ(TaskJournal::crc32("56789", TaskJournal::crc32("1234")), 0xCBF43926u);
}

TEST(TaskJournal, ReplaysTheValidRecordsOfAFileInOrder) {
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

TEST(TaskJournal, ADayEndsAsItsLastRecordWroteIt) {
    const StoreRowCells one{"46001.101", "7:00 AM", "", "one", "No", "No"};
    const StoreRowCells two{"46001.102", "8:00 AM", "", "two", "Yes", "No"};
    const StoreRowCells three{"46001.101", "6:00 AM", "", "three", "No", "No"};
    const StoreRowCells fresh{"46000.101", "5:00 PM", "Home", "fresh", "No", "Yes"};
    const StoreRowCells early{"45000.101", "1:00 AM", "", "early", "No", "No"};
    const StoreRowCells between{"46002.101", "2:00 AM", "", "between", "No", "No"};
    const StoreRowCells late{"47000.101", "3:00 AM", "", "late", "No", "No"};
    const StoreRowCells sameKeyB{"46003.101", "8:00 AM", "", "b", "No", "No"};
    const StoreRowCells sameKeyA{"46003.101", "8:00 AM", "", "a", "No", "No"};
    struct Case {
        const char* name;
        std::vector<DaysRecord> records;
        std::vector<StoreRowCells> rows;
    };
    const Case cases[] = {
        {"the last of several records of a day",
         {{{46001}, {one}}, {{46001}, {one, two}}, {{46001}, {three}}},
         {alpha, beta, three, delta, epsilon}},
        {"a day emptied, then filled again",
         {{{46000}, {}}, {{46000}, {fresh}}},
         {fresh, gamma, delta, epsilon}},
        {"days filled, then emptied", {{{46000}, {fresh}}, {{46000, 46003}, {}}}, {gamma}},
        {"a record of two days, then one of them again",
         {{{46000, 46001}, {fresh, one}}, {{46000, 46001}, {fresh, two}}, {{46001}, {three}}},
         {fresh, three, delta, epsilon}},
        {"new days before, between and after the store's",
         {{{47000}, {late}}, {{45000}, {early}}, {{46002}, {between}}},
         {early, alpha, beta, gamma, between, delta, epsilon, late}},
        {"a day written in another order",
         {{{46003}, {sameKeyB, epsilon, sameKeyA}}},
         {alpha, beta, gamma, sameKeyA, sameKeyB, epsilon}},
        // It and the records after it are left out: the days are as the records before it left them.
        {"a record not understood",
         {{{46001}, {one}}, {{46000}, {fresh}}, {{46001}, {}, false}, {{46000, 46001}, {fresh, three}}},
         {fresh, one, delta, epsilon}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(kJournalFile, journalOf(c.records));
        Table store = fixtureStore();
        const JournalReplay replay = TaskJournal(folder.file(kJournalFile)).replay(store);
        const auto understood = std::find_if(c.records.begin(), c.records.end(),
                                             [](const DaysRecord& r) { return !r.understood; });
        EXPECT_EQ(replay.records, understood - c.records.begin());
        EXPECT_EQ(replay.tornTail, understood != c.records.end());
        EXPECT_EQ(rowsOf(store), c.rows);
    }
    // A store not made yet takes the days as they are.
    folder.write(kJournalFile, journalOf({{{46002}, {between}}, {{45000}, {early}}}));
    Table none;
    EXPECT_EQ(TaskJournal(folder.file(kJournalFile)).replay(none).records, 2);
    EXPECT_EQ(rowsOf(none), (std::vector<StoreRowCells>{early, between}));
}

TEST(TaskJournal, ReplayGivesWhatReplayingEachRecordInTurnGives) {
    std::mt19937 random(7321u);
    const auto pick = [&random](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    const char* words[] = {"call", "shop", "plan", "dentist", ""};
    // Rows with a few sequence numbers a day, so that keys repeat and the other cells order them.
    const auto rowOf = [&](int date) {
        return StoreRowCells{makeStoreKey(date, pick(100, 104)), pick(0, 1) ? "9:00 AM" : "10:30 AM",
                             pick(0, 1) ? "Work" : "",           words[pick(0, 4)],
                             pick(0, 1) ? "Yes" : "No",          pick(0, 1) ? "Yes" : "No"};
    };
    std::vector<StoreRowCells> baseRows;
    for (int i = 0; i < 300; ++i)
        baseRows.push_back(rowOf(pick(1000, 1060)));
    Table base = test::storeWith(baseRows);
    sortStore(base);

    // Records of one to three days, some of them before or after the store's, some emptied,
    // each day's rows in no order.
    std::vector<std::string> records;
    std::vector<std::vector<StoreRowCells>> after{rowsOf(base)};
    Table naive = base;
    for (int n = 0; n < 80; ++n) {
        std::vector<int> dates;
        std::vector<StoreRowCells> rows;
        for (int d = pick(1, 3); d > 0; --d)
            dates.push_back(pick(990, 1070));
        std::sort(dates.begin(), dates.end());
        for (const int date : dates)
            for (int r = pick(-1, 3); r > 0; --r) // none two times in five
                rows.push_back(rowOf(date));
        const Table written = test::storeWith(rows);
        records.push_back(TaskJournal::record("writeToStore", written, dates));
        replayNaively(naive, written, dates);
        after.push_back(rowsOf(naive));
    }

    TempFolder folder;
    // The journal cut short after some records, or with a record there that is not understood
    // and the others after it.
    const std::pair<std::size_t, bool> cuts[] = {{0, false}, {1, false}, {37, true}, {records.size(), false}};
    for (const auto& [applied, notUnderstood] : cuts) {
        SCOPED_TRACE(std::to_string(applied) + " records, then " +
                     (notUnderstood ? "one not understood" : "the cut"));
        std::string bytes;
        for (std::size_t i = 0; i < applied; ++i)
            bytes += records[i];
        const bool torn = applied < records.size();
        if (notUnderstood) {
            bytes += recordNotUnderstood({1030});
            for (std::size_t i = applied; i < records.size(); ++i)
                bytes += records[i];
        } else if (torn)
            bytes += records[applied].substr(0, records[applied].size() / 2);
        folder.write(kJournalFile, bytes);
        Table store = base;
        const JournalReplay replay = TaskJournal(folder.file(kJournalFile)).replay(store);
        EXPECT_EQ(replay.records, static_cast<int>(applied));
        EXPECT_EQ(replay.tornTail, torn);
        EXPECT_EQ(rowsOf(store), after[applied]);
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
