/*
 * Tests the conversion between tasks and iCalendar text. CalendarImport reads files into date
 * tasks and to-dos in a chosen time zone and keeps a summary of counts. Its select() then drops
 * the ones the store or to-do table already holds, and TaskBook::addTasks stores the rest as one
 * change. The export tests build text with calendarText from deliberately awkward tasks. They
 * check that the text reads back the same, that libical and a separate Python reader accept it,
 * that UIDs stay stable, and that folding never splits a UTF-8 character. The fixture files come
 * from the ics folder under ORVELLA_FIXTURES.
 */
#include "data/Clock.h"
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "data/Prompter.h"
#include "data/TaskStore.h"
#include "output/CalendarExport.h"
#include "output/CalendarImport.h"
#include "tasks/GridFileSaver.h"
#include "tasks/TaskBook.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

#include <libical/ical.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace orvella {
namespace {

using test::ScriptedPrompter;
using test::TempFolder;

// The file is read in binary mode so its CR LF line ends reach the parser unchanged.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ORVELLA_FIXTURES) + "/ics/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int day(int year, int month, int d) {
    return encodeDate(year, month, d);
}

// The fields are given in the order Task declares them; the second one is left 0 in every task
// built here.
Task dated(int date, std::string time, std::string category, std::string what, std::string done = "No",
           std::string alarm = "No") {
    return {
        date, 0, std::move(time), std::move(category), std::move(what), std::move(done), std::move(alarm)};
}

// A to-do has date 0, an empty time and alarm "No".
Task todo(std::string category, std::string what, std::string done = "No") {
    return {0, 0, {}, std::move(category), std::move(what), std::move(done), "No"};
}

// Writes one line per task with every field, so a failed EXPECT_EQ shows a readable text diff.
// Order counts in the comparison.
std::string describe(const std::vector<Task>& tasks) {
    std::string text;
    for (const Task& t : tasks)
        text += std::to_string(t.date) + " | " + t.time + " | " + t.category + " | " + t.what + " | " +
                t.done + " | " + t.alarm + "\n";
    return text;
}

// --- the fixtures, each with the tasks it must give ----------------------------------------

struct FixtureCase {
    const char* name;
    const char* file;
    const char* zone;
    std::vector<Task> dates;
    std::vector<Task> todos;
    // The expected summary counts: timed and all-day events, to-dos and skipped components.
    int timed, allDay, todoCount, skipped;
};

// Of these, 11 are timed events: 3 Standup, 1 moved Standup, 4 Month-end drinks and 3 Dentist. The
// 21 birthdays are the all-day events and show as "12:00 AM".
std::vector<Task> repeatsInUtc() {
    std::vector<Task> rows{
        dated(day(2024, 3, 11), "9:00 AM", "", "Standup"),
        dated(day(2024, 4, 1), "8:00 AM", "", "Standup"),
        dated(day(2024, 4, 8), "8:00 AM", "", "Standup"),
        dated(day(2024, 3, 19), "1:00 PM", "", "Standup (moved)"),
        dated(day(2024, 1, 26), "3:00 PM", "", "Month-end drinks"),
        dated(day(2024, 2, 23), "3:00 PM", "", "Month-end drinks"),
        dated(day(2024, 3, 29), "3:00 PM", "", "Month-end drinks"),
        dated(day(2024, 4, 26), "2:00 PM", "", "Month-end drinks"),
    };
    // A yearly rule without end: every year within 7,400 days of the first, 2024 to 2044.
    for (int year = 2024; year <= 2044; ++year)
        rows.push_back(dated(day(year, 6, 2), "12:00 AM", "", "Birthday"));
    for (const int d : {2, 5, 10})
        rows.push_back(dated(day(2024, 9, d), "6:00 AM", "", "Dentist"));
    return rows;
}

// Each case is checked against the rows its file gives. zones.ics is read twice. Team meeting
// reads 8:30 AM in UTC but 9:30 AM in Berlin, one hour ahead in March. Summer review moves from
// 7:30 to 9:30, two hours ahead in July. The all-day Labour Day keeps 12:00 AM in both zones.
std::vector<FixtureCase> fixtureCases() {
    return {
        {"zones as UTC",
         "zones.ics",
         "UTC",
         {dated(day(2024, 3, 15), "8:30 AM", "", "Team meeting"),
          dated(day(2024, 7, 10), "7:30 AM", "", "Summer review", "No", "Yes"),
          dated(day(2024, 4, 1), "12:00 PM", "", "Call with Tokyo"),
          dated(day(2024, 1, 15), "11:00 PM", "", "Dinner in New York"),
          dated(day(2024, 3, 2), "4:00 AM", "", "Late show in LA"),
          dated(day(2024, 1, 20), "7:00 AM", "", "Floating breakfast"),
          dated(day(2024, 5, 1), "12:00 AM", "", "Labour Day")},
         {},
         6,
         1,
         0,
         0},
        // Winter and summer in the file's own zone definition keep their wall-clock time; the
        // New York dinner moves to the next day; the floating time stays as written.
        {"zones in Berlin",
         "zones.ics",
         "Europe/Berlin",
         {dated(day(2024, 3, 15), "9:30 AM", "", "Team meeting"),
          dated(day(2024, 7, 10), "9:30 AM", "", "Summer review", "No", "Yes"),
          dated(day(2024, 4, 1), "2:00 PM", "", "Call with Tokyo"),
          dated(day(2024, 1, 16), "12:00 AM", "", "Dinner in New York"),
          dated(day(2024, 3, 2), "5:00 AM", "", "Late show in LA"),
          dated(day(2024, 1, 20), "7:00 AM", "", "Floating breakfast"),
          dated(day(2024, 5, 1), "12:00 AM", "", "Labour Day")},
         {},
         6,
         1,
         0,
         0},
        {"repeats", "repeats.ics", "UTC", repeatsInUtc(), {}, 11, 21, 0, 0},
        {"text",
         "text.ics",
         "UTC",
         {dated(
              day(2024, 2, 10), "12:00 AM", "Travel",
              "Trip to Café Zoë, Köln\r\n\r\nBring: passport, tickets; charger.\r\nHotel \"Am Dom\" – Zimmer "
              "12.\r\nCall Jürgen before leaving, he said the train leaves at 7:05 sharp from platform "
              "4.\r\n"),
          dated(day(2024, 2, 12), "8:30 AM", "Arbeit und Projekte ", "東京オフィスとの電話会議 🎌", "No",
                "Yes"),
          dated(day(2024, 2, 13), "3:00 PM", "", "Cancelled: dentist", "Yes", "No"),
          dated(day(2024, 2, 20), "5:00 PM", "Finance", "Tax return\r\n\r\nForms A; B and C\r\n"),
          dated(day(2024, 2, 25), "12:00 AM", "", "Return library books")},
         {todo("Errands", "Renew passport"), todo("", "Buy milk", "Yes")},
         2,
         1,
         4,
         0},
        // A start that is no date, no start at all, a rule of no known frequency and a journal
        // entry are skipped; the good events around them come in.
        {"some bad components",
         "some-bad.ics",
         "UTC",
         {dated(day(2024, 3, 1), "9:00 AM", "", "First good"),
          dated(day(2024, 3, 5), "5:00 PM", "", "Second good")},
         {},
         2,
         0,
         0,
         4},
    };
}

TEST(CalendarImport, EachFixtureGivesItsTasks) {
    const FormatSettings fs = FormatSettings::enUS();
    for (const FixtureCase& c : fixtureCases()) {
        SCOPED_TRACE(c.name);
        [&] { // an ASSERT ends only this case
            CalendarImport import(c.zone, fs);
            ASSERT_TRUE(import.read(fixture(c.file), c.file)) << import.error();
            EXPECT_EQ(describe(import.dateTasks()), describe(c.dates));
            EXPECT_EQ(describe(import.todoTasks()), describe(c.todos));
            const CalendarSummary& s = import.summary();
            EXPECT_EQ(s.timedEvents, c.timed);
            EXPECT_EQ(s.allDayEvents, c.allDay);
            EXPECT_EQ(s.todos, c.todoCount);
            EXPECT_EQ(s.skipped, c.skipped);
            // firstDate and lastDate must equal the earliest and latest expected dates, whatever
            // order the tasks come in.
            const auto [low, high] = std::minmax_element(
                c.dates.begin(), c.dates.end(), [](const Task& a, const Task& b) { return a.date < b.date; });
            EXPECT_EQ(s.firstDate, low->date);
            EXPECT_EQ(s.lastDate, high->date);
        }();
    }
}

TEST(CalendarImport, ThePreviewCountsTheCopiesOfEachSeries) {
    CalendarImport import("UTC", FormatSettings::enUS());
    ASSERT_TRUE(import.read(fixture("repeats.ics"), "repeats.ics"));
    std::vector<std::pair<std::string, int>> series;
    // The moved Standup is not among its series' copies: Standup counts 3, not 4.
    for (const CalendarSeries& s : import.summary().series)
        series.emplace_back(s.title, s.copies);
    EXPECT_EQ(series, (std::vector<std::pair<std::string, int>>{
                          {"Standup", 3}, {"Month-end drinks", 4}, {"Birthday", 21}, {"Dentist", 3}}));
}

TEST(CalendarImport, TwoCalendarsInOneFileAreBothRead) {
    CalendarImport import("UTC", FormatSettings::enUS());
    // Two calendars joined with a CR LF between them both count. Labour Day, the last task of
    // zones.ics, ends the list, so the tasks come in file order.
    ASSERT_TRUE(import.read(fixture("text.ics") + "\r\n" + fixture("zones.ics"), "both.ics"))
        << import.error();
    EXPECT_EQ(import.dateTasks().size(), 5u + 7u);
    EXPECT_EQ(import.todoTasks().size(), 2u);
    EXPECT_EQ(import.dateTasks().back().what, "Labour Day");
}

TEST(CalendarImport, ARuleWithoutEndStopsAtTheRepeatLimit) {
    const std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:d\r\n"
                             "DTSTART:20240101T090000Z\r\nRRULE:FREQ=DAILY\r\nSUMMARY:Daily\r\nEND:VEVENT\r\n"
                             "END:VCALENDAR\r\n";
    CalendarImport import("UTC", FormatSettings::enUS());
    ASSERT_TRUE(import.read(text, "daily.ics"));
    // One task for the start day plus one for each day up to kImportRepeatDays later, so the count
    // is kImportRepeatDays + 1.
    ASSERT_EQ(import.dateTasks().size(), std::size_t{kImportRepeatDays + 1});
    EXPECT_EQ(import.dateTasks().front().date, day(2024, 1, 1));
    EXPECT_EQ(import.dateTasks().back().date, day(2024, 1, 1) + kImportRepeatDays);
}

TEST(CalendarImport, AMalformedFileNamesTheLineAndAddsNothing) {
    struct Case {
        const char* name;
        std::string text;
        std::string names;
    };
    // Each case pairs a bad text with the message fragment it must produce; most fragments name
    // the line of the faulty BEGIN or END.
    const std::vector<Case> cases{
        {"an END that closes another component", fixture("broken.ics"),
         "line 15: END:VTODO does not close BEGIN:VEVENT of line 10"},
        {"no calendar at all", "Subject: hello\r\n\r\nThis is a mail.\r\n",
         "line 1: the file does not begin with BEGIN:VCALENDAR"},
        {"a component never closed",
         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART:20240101T090000Z\r\nEND:VCALENDAR\r\n",
         "line 5: END:VCALENDAR does not close BEGIN:VEVENT of line 3"},
        {"a calendar cut short", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n",
         "component VEVENT of line 3 is not closed"},
        {"an empty file", "", "the file holds no calendar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        [&] { // an ASSERT ends only this case
            CalendarImport import("UTC", FormatSettings::enUS());
            // A good file is read first, so the case also shows that a failed read keeps the tasks
            // and the skipped count from earlier reads.
            ASSERT_TRUE(import.read(fixture("zones.ics"), "zones.ics"));
            EXPECT_FALSE(import.read(c.text, "bad.ics"));
            EXPECT_NE(import.error().find("bad.ics"), std::string::npos) << import.error();
            EXPECT_NE(import.error().find(c.names), std::string::npos) << import.error();
            EXPECT_NE(import.error().find("Nothing was imported."), std::string::npos);
            // What the earlier file brought stays; the bad one adds nothing.
            EXPECT_EQ(import.dateTasks().size(), 7u);
            EXPECT_EQ(import.summary().skipped, 0);
        }();
    }
}

TEST(CalendarImport, AFileThatCannotBeReadSaysSo) {
    TempFolder folder;
    CalendarImport import("UTC", FormatSettings::enUS());
    EXPECT_FALSE(import.readFile(folder.file("none.ics")));
    EXPECT_EQ(import.error(), "Cannot open file " + folder.file("none.ics"));
    // A folder path is also rejected; its message is not checked here.
    EXPECT_FALSE(import.readFile(folder.path()));
    folder.write("ok.ics", fixture("text.ics"));
    EXPECT_TRUE(import.readFile(folder.file("ok.ics")));
    EXPECT_EQ(import.dateTasks().size(), 5u);
}

TEST(CalendarImport, TextIsStoredAsUtf8EvenFromAWindowsFile) {
    // The SUMMARY and CATEGORIES values hold bytes that are not valid UTF-8. The read must still
    // succeed, and the to-do's text is compared as UTF-8 below.
    const std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VTODO\r\nUID:w\r\n"
                             "SUMMARY:Caf\xE9 \x80 5\r\nCATEGORIES:Men\xFC\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    CalendarImport import("UTC", FormatSettings::enUS());
    ASSERT_TRUE(import.read(text, "windows.ics"));
    // A byte order mark before the calendar is no fault.
    ASSERT_TRUE(import.read("\xEF\xBB\xBF" + fixture("zones.ics"), "bom.ics")) << import.error();
    // Both reads go into the same import, so the one to-do comes from the first text; zones.ics
    // has none.
    EXPECT_EQ(import.dateTasks().size(), 7u);
    ASSERT_EQ(import.todoTasks().size(), 1u);
    EXPECT_EQ(import.todoTasks()[0].what, "Café € 5");
    EXPECT_EQ(import.todoTasks()[0].category, "Menü");
}

TEST(CalendarImport, WhatJoinsSummaryAndDescriptionAsNotesAreStored) {
    struct Case {
        const char* name;
        const char* summary;
        const char* description;
        const char* what;
    };
    // The description follows the summary after a blank line, with every line ended by CR LF. When
    // the description starts with the summary's line, that line is not repeated. With no summary,
    // the text begins with an empty line.
    const Case cases[] = {
        {"summary alone", "Lunch", "", "Lunch"},
        {"with a description", "Lunch", "At noon", "Lunch\r\n\r\nAt noon\r\n"},
        {"LF and CR LF line breaks", "Lunch", "a\nb\r\nc\n", "Lunch\r\n\r\na\r\nb\r\nc\r\n"},
        {"a description that repeats the summary", "Lunch", "Lunch\nAt noon\n", "Lunch\r\nAt noon\r\n"},
        {"a description ending in a blank line", "Plan", "Plan\n\n", "Plan\r\n\r\n"},
        {"no summary", "", "Only notes", "\r\n\r\nOnly notes\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(importedWhat(c.summary, c.description), c.what);
    }
}

TEST(CalendarImport, CategoriesAreCutByCharactersNotBytes) {
    // The result is 20 characters but more bytes. The Japanese text of 22 characters (66 bytes) is
    // cut to 10 pairs, or 60 bytes.
    EXPECT_EQ(cutCharacters("Ünïcödé-Kätegörie-Überlang", 20), "Ünïcödé-Kätegörie-Üb");
    EXPECT_EQ(cutCharacters("short", 20), "short");
    EXPECT_EQ(cutCharacters("東京東京東京東京東京東京東京東京東京東京東京", 20),
              "東京東京東京東京東京東京東京東京東京東京");
}

// --- choosing what to add -----------------------------------------------------------------

class CalendarSelect : public ::testing::Test {
protected:
    FormatSettings fs = FormatSettings::enUS();
    // Every test starts from an empty store and to-do table.
    CalendarImport import{"UTC", fs};
    Table store = newStoreTable();
    Table todos = newTodoTable();

    // Appends a store row keyed by date with the fixed second key part 101, and with Done and
    // Alarm "No".
    void storeRow(int date, const std::string& time, const std::string& category, const std::string& what) {
        const int r = store.appendRow();
        store.setCell(StoreCol::Key, r, makeStoreKey(date, 101));
        store.setCell(StoreCol::Time, r, time);
        store.setCell(StoreCol::Category, r, category);
        store.setCell(StoreCol::What, r, what);
        store.setCell(StoreCol::Done, r, "No");
        store.setCell(StoreCol::Alarm, r, "No");
    }
};

// Three stored rows each test one rule. The first differs only in having seconds in its time and
// still counts as a duplicate. The second has another category, and the third another date, so
// neither one matches. The duplicates are Team meeting and the stored to-do, which gives 2. That
// leaves 7 + 5 - 1 = 11 date tasks and 1 of the 2 to-dos.
TEST_F(CalendarSelect, TasksAlreadyThereAreLeftOutTimeComparedAsATime) {
    ASSERT_TRUE(import.read(fixture("zones.ics"), "zones.ics"));
    ASSERT_TRUE(import.read(fixture("text.ics"), "text.ics"));
    storeRow(day(2024, 3, 15), "8:30:00 AM", "", "Team meeting");     // the long time format
    storeRow(day(2024, 4, 1), "12:00 PM", "Work", "Call with Tokyo"); // another category
    storeRow(day(2024, 5, 2), "12:00 AM", "", "Labour Day");          // another date
    todos.setCell(TodoCol::Category, 1, "Errands");
    todos.setCell(TodoCol::What, 1, "Renew passport");
    // The first argument 0 applies no date limit; the OnlyFromADateOn test below passes a real
    // date.
    const CalendarImport::Selection s = import.select(0, store, todos);
    EXPECT_EQ(s.duplicates, 2);
    EXPECT_EQ(s.dateTasks.size(), 7u + 5u - 1u);
    EXPECT_EQ(s.todoTasks.size(), 1u);
    EXPECT_TRUE(std::none_of(s.dateTasks.begin(), s.dateTasks.end(),
                             [](const Task& t) { return t.what == "Team meeting"; }));
}

TEST_F(CalendarSelect, TheSameFileTwiceAddsItsTasksOnce) {
    ASSERT_TRUE(import.read(fixture("text.ics"), "a.ics"));
    ASSERT_TRUE(import.read(fixture("text.ics"), "b.ics"));
    const CalendarImport::Selection s = import.select(0, store, todos);
    EXPECT_EQ(s.dateTasks.size(), 5u);
    EXPECT_EQ(s.todoTasks.size(), 2u);
    // The second read under another name duplicates all 5 date tasks and both to-dos, giving 7.
    EXPECT_EQ(s.duplicates, 7);
}

TEST_F(CalendarSelect, OnlyFromADateOnTakesLaterDateTasksAndEveryToDo) {
    ASSERT_TRUE(import.read(fixture("text.ics"), "text.ics"));
    // 13 February itself is kept, so the limit includes its date. To-dos have no date and all
    // pass.
    const CalendarImport::Selection s = import.select(day(2024, 2, 13), store, todos);
    std::vector<int> dates;
    for (const Task& t : s.dateTasks)
        dates.push_back(t.date);
    EXPECT_EQ(dates, (std::vector<int>{day(2024, 2, 13), day(2024, 2, 20), day(2024, 2, 25)}));
    EXPECT_EQ(s.todoTasks.size(), 2u);
}

TEST_F(CalendarSelect, ACancelSelectsNothing) {
    ASSERT_TRUE(import.read(fixture("text.ics"), "text.ics"));
    int calls = 0;
    // The progress callback returns false on its first call, which cancels the whole selection.
    // Each call must have done ≤ total.
    const CalendarImport::Selection s = import.select(0, store, todos, [&](int done, int total) {
        ++calls;
        EXPECT_LE(done, total);
        return false;
    });
    EXPECT_GE(calls, 1);
    EXPECT_TRUE(s.cancelled);
    EXPECT_TRUE(s.dateTasks.empty());
    EXPECT_TRUE(s.todoTasks.empty());
}

TEST_F(CalendarSelect, NewCategoriesAreThoseNotInTheListCaseIgnored) {
    ASSERT_TRUE(import.read(fixture("text.ics"), "text.ics"));
    const CalendarImport::Selection s = import.select(0, store, todos);
    // "Travel" matches the known "travel" with case ignored. The rest come in the order they
    // appear, date tasks before to-dos, with the trailing space kept. The empty category is not
    // offered.
    EXPECT_EQ(CalendarImport::newCategories(s, {"travel", "Home"}),
              (std::vector<std::string>{"Arbeit und Projekte ", "Finance", "Errands"}));
}

// --- adding through the task book ------------------------------------------------------------

class CountingSaver final : public FileSaver {
public:
    // Counts each save by the name after the last '/' and then really writes the file through
    // GridFileSaver.
    void save(const Table& table, const std::string& path) override {
        ++saves[path.substr(path.find_last_of('/') + 1)];
        inner.save(table, path);
    }
    std::map<std::string, int> saves;
    GridFileSaver inner;
};

class CalendarBook : public ::testing::Test {
protected:
    TempFolder folder;
    CountingSaver saver;
    FormatSettings fs = FormatSettings::enUS();
    // The added half day puts the clock at noon on 12 February 2024.
    FixedClock clock{day(2024, 2, 12) + 0.5};
    TaskBook book{folder.path(), saver, fs, clock};

    void SetUp() override { book.adopt(newStoreTable(), newTodoTable(), newCompletedTable()); }

    // Rebuilds tasks from the rows with a non-empty key, taking the date from the parsed key.
    std::vector<Task> storeTasks() const {
        std::vector<Task> tasks;
        const Table& s = book.store();
        for (int r = 1; r < s.rowCount(); ++r)
            if (!s.cell(StoreCol::Key, r).empty())
                tasks.push_back(dated(static_cast<int>(parseStoreKey(s.cell(StoreCol::Key, r)).date),
                                      s.cell(StoreCol::Time, r), s.cell(StoreCol::Category, r),
                                      s.cell(StoreCol::What, r), s.cell(StoreCol::Done, r),
                                      s.cell(StoreCol::Alarm, r)));
        return tasks;
    }
    std::vector<Task> todoTasks() const { return todoTableTasks(book.todo()); }
};

TEST_F(CalendarBook, AddTasksIsOneChangeWithOneSaveOfEachFile) {
    // 12 February is selected first so the day table can be checked after the add.
    book.readFromStore(day(2024, 2, 12));
    saver.saves.clear();
    const BookChange change = book.addTasks({dated(day(2024, 2, 12), "9:00 AM", "A", "one"),
                                             dated(day(2024, 1, 1), "8:00 AM", "B", "two"),
                                             dated(day(2024, 2, 12), "7:00 AM", "C", "three")},
                                            {todo("T", "first"), todo("", "second", "Yes")});
    EXPECT_TRUE(change.ok());
    EXPECT_EQ(saver.saves, (std::map<std::string, int>{{"grid.grd", 1}, {"gridNon.grd", 1}}));
    // The dates come sorted with no repeats: the two tasks on 12 February give one entry.
    EXPECT_EQ(change.dates, (std::vector<int>{day(2024, 1, 1), day(2024, 2, 12)}));
    EXPECT_TRUE(change.dayChanged);
    EXPECT_TRUE(change.todoChanged);
    // The store stays sorted by key; the selected day shows its new tasks.
    const std::vector<Task> stored = storeTasks();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].what, "two");
    // The day table orders by time, so 7:00 AM "three" comes before 9:00 AM "one", although "one"
    // was added first.
    EXPECT_EQ(book.day().cell(DayCol::What, 1), "three");
    EXPECT_EQ(book.day().cell(DayCol::What, 2), "one");
    EXPECT_EQ(describe(todoTasks()), describe({todo("T", "first"), todo("", "second", "Yes")}));
}

TEST_F(CalendarBook, AddTasksPutsToDosAfterTheLastOneAndSavesNothingForNothing) {
    book.addTodoTask(todo("X", "kept"));
    saver.saves.clear();
    book.addTasks({}, {todo("Y", "new")});
    // Only the to-do file is saved when only to-dos are added.
    EXPECT_EQ(saver.saves, (std::map<std::string, int>{{"gridNon.grd", 1}}));
    EXPECT_EQ(describe(todoTasks()), describe({todo("X", "kept"), todo("Y", "new")}));
    saver.saves.clear();
    const BookChange none = book.addTasks({}, {});
    EXPECT_TRUE(saver.saves.empty());
    // An empty add saves nothing and reports no change.
    EXPECT_FALSE(none.dayChanged || none.todoChanged);
}

// --- export --------------------------------------------------------------------------------

std::vector<Task> awkwardDateTasks() {
    // These tasks hold commas, semicolons, quotes, a backslash, multi-byte text and lines long
    // enough to be folded, each of which export has to escape or fold.
    return {
        dated(day(2024, 1, 15), "9:30 AM", "Work", "Plan, budget; review", "No", "Yes"),
        dated(day(2024, 1, 15), "9:30 AM", "Work", "Plan, budget; review"), // the same task again
        dated(day(2024, 3, 31), "11:45 PM", "Home, garden; shed",
              "Line one\r\nLine \"two\" with a \\ backslash\r\n\r\n", "Yes"),
        dated(day(2024, 7, 4), "2:15 PM", "Größe", "Grüße aus Köln – 東京 🎉", "No", "Yes"),
        dated(day(2024, 10, 27), "12:00 AM", "", "Midnight; start", "Yes", "Yes"),
        dated(day(2024, 12, 31), "5:05 PM", "Long",
              std::string(60, 'x') + " é " + std::string(40, 'y') + "\r\n" + std::string(150, 'z') + "ü\r\n"),
    };
}

std::vector<Task> awkwardTodos() {
    return {todo("Errands", "Buy milk, eggs; bread"), todo("", "Call \"Mum\"\r\nabout Sunday\r\n", "Yes"),
            todo("Ünïcödé", "Ünïcödé to-do")};
}

std::string exported(const std::string& zone) {
    CalendarExportOptions options;
    options.zone = zone;
    options.alarmMinutes = 15;
    // A fixed stamp and a 15-minute alarm make the output the same on every run.
    options.stamp = day(2024, 2, 12) + 0.5;
    return calendarText(awkwardDateTasks(), awkwardTodos(), options, FormatSettings::enUS());
}

// Sorts by every field so the comparison ignores the order the store keeps.
std::vector<Task> sortedTasks(std::vector<Task> tasks) {
    std::sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) {
        return std::tie(a.date, a.time, a.category, a.what, a.done, a.alarm) <
               std::tie(b.date, b.time, b.category, b.what, b.done, b.alarm);
    });
    return tasks;
}

TEST_F(CalendarBook, ExportedTasksComeBackTheSameAndASecondImportAddsNothing) {
    for (const char* zone : {"Europe/Berlin", "UTC", "America/New_York"}) {
        SCOPED_TRACE(zone);
        [&] { // an ASSERT ends only this case
            TempFolder data;
            GridFileSaver gridSaver;
            TaskBook empty{data.path(), gridSaver, fs, clock};
            empty.adopt(newStoreTable(), newTodoTable(), newCompletedTable());
            const std::string path = data.file("tasks.ics");
            ASSERT_TRUE(writeCalendarFile(path, exported(zone)));

            CalendarImport import(zone, fs);
            ASSERT_TRUE(import.read(data.read("tasks.ics"), path)) << import.error();
            EXPECT_EQ(import.summary().skipped, 0);
            CalendarImport::Selection s = import.select(0, empty.store(), empty.todo());
            // The task that was there twice is one task to this program's duplicate rule.
            EXPECT_EQ(s.duplicates, 1);
            ASSERT_TRUE(empty.addTasks(s.dateTasks, s.todoTasks).ok());

            std::vector<Task> expected = awkwardDateTasks();
            // The second task, the duplicate, is removed because import keeps only one of the
            // pair.
            expected.erase(expected.begin() + 1);
            std::vector<Task> stored;
            for (int r = 1; r < empty.store().rowCount(); ++r)
                stored.push_back(
                    dated(static_cast<int>(parseStoreKey(empty.store().cell(StoreCol::Key, r)).date),
                          empty.store().cell(StoreCol::Time, r), empty.store().cell(StoreCol::Category, r),
                          empty.store().cell(StoreCol::What, r), empty.store().cell(StoreCol::Done, r),
                          empty.store().cell(StoreCol::Alarm, r)));
            EXPECT_EQ(describe(sortedTasks(stored)), describe(sortedTasks(expected)));
            EXPECT_EQ(describe(todoTableTasks(empty.todo())), describe(awkwardTodos()));

            // A fresh import of the same file into the now-filled book finds everything already
            // present.
            CalendarImport again(zone, fs);
            ASSERT_TRUE(again.read(data.read("tasks.ics"), path));
            const CalendarImport::Selection second = again.select(0, empty.store(), empty.todo());
            EXPECT_TRUE(second.dateTasks.empty());
            EXPECT_TRUE(second.todoTasks.empty());
        }();
    }
}

// Every component of the tree, the calendar too.
int libicalErrors(icalcomponent* c) {
    // libical marks each problem it finds as an X-LIC-ERROR property, so counting those properties
    // over the whole tree counts the errors.
    int errors = icalcomponent_count_properties(c, ICAL_XLICERROR_PROPERTY);
    for (icalcomponent* child = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); child != nullptr;
         child = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        errors += libicalErrors(child);
    return errors;
}

TEST(CalendarExport, LibicalReadsTheFileWithoutErrors) {
    for (const char* zone : {"Europe/Berlin", "UTC"}) {
        SCOPED_TRACE(zone);
        [&] { // an ASSERT ends only this case
            const std::string text = exported(zone);
            icalcomponent* calendar = icalparser_parse_string(text.c_str());
            ASSERT_NE(calendar, nullptr);
            EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
            // The restriction check adds error properties for breaches of the iCalendar rules, so
            // it must run before the count.
            icalrestriction_check(calendar);
            EXPECT_EQ(libicalErrors(calendar), 0) << icalcomponent_as_ical_string(calendar);
            EXPECT_EQ(icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT), 6);
            EXPECT_EQ(icalcomponent_count_components(calendar, ICAL_VTODO_COMPONENT), 3);
            // A UTC export carries no VTIMEZONE; any other zone carries one definition.
            EXPECT_EQ(icalcomponent_count_components(calendar, ICAL_VTIMEZONE_COMPONENT),
                      std::string(zone) == "UTC" ? 0 : 1);
            EXPECT_STREQ(
                icalproperty_get_prodid(icalcomponent_get_first_property(calendar, ICAL_PRODID_PROPERTY)),
                kCalendarProductId);
            // The parsed tree is allocated by libical and must be freed by the caller.
            icalcomponent_free(calendar);
        }();
    }
}

// Collects the command's output. A non-zero exit status is appended so it shows up in a failed
// comparison; stderr comes in through the 2>&1 the caller adds.
std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "popen failed";
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int status = pclose(pipe);
    if (status != 0)
        out += "\nexit status " + std::to_string(status);
    return out;
}

TEST(CalendarExport, ASecondIndependentReaderReadsTheFile) {
    TempFolder folder;
    folder.write("tasks.ics", exported("Europe/Berlin"));
    // Debian's reader, by its own interpreter: what it decodes of every component. (It cuts a
    // category at an escaped comma too, so the categories are joined back for the check.)
    const std::string script =
        "import sys, icalendar\n"
        "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
        "for c in cal.walk():\n"
        "    if c.name == 'VEVENT':\n"
        "        s = c.decoded('DTSTART')\n"
        "        print('E', s.strftime('%Y-%m-%d %H:%M'), s.utcoffset(), c.get('STATUS', '-'), "
        "','.join(str(x) for x in c.get('CATEGORIES').cats) if c.get('CATEGORIES') else '', "
        "len(c.walk('VALARM')), "
        "c.decoded('SUMMARY').decode('utf-8'))\n"
        "    elif c.name == 'VTODO':\n"
        "        print('T', c.get('STATUS'), c.decoded('SUMMARY').decode('utf-8'))\n";
    folder.write("read.py", script);
    const std::string out =
        run("/usr/bin/python3 " + folder.file("read.py") + " " + folder.file("tasks.ics") + " 2>&1");
    // The offsets follow Berlin's clock changes. 31 March at 23:45 is already +2, and 27 October
    // at 00:00 is still +2; the January and December dates are +1. Done events carry CANCELLED. A
    // done to-do is COMPLETED and an open one NEEDS-ACTION. Only the summary, the first line of
    // the task text, is printed.
    EXPECT_EQ(out, "E 2024-01-15 09:30 1:00:00 - Work 1 Plan, budget; review\n"
                   "E 2024-01-15 09:30 1:00:00 - Work 0 Plan, budget; review\n"
                   "E 2024-03-31 23:45 2:00:00 CANCELLED Home, garden; shed 0 Line one\n"
                   "E 2024-07-04 14:15 2:00:00 - Größe 1 Grüße aus Köln – 東京 🎉\n"
                   "E 2024-10-27 00:00 2:00:00 CANCELLED  1 Midnight; start\n"
                   "E 2024-12-31 17:05 1:00:00 - Long 0 " +
                       std::string(60, 'x') + " é " + std::string(40, 'y') +
                       "\n"
                       "T NEEDS-ACTION Buy milk, eggs; bread\n"
                       "T COMPLETED Call \"Mum\"\n"
                       "T NEEDS-ACTION Ünïcödé to-do\n");
}

TEST(CalendarExport, UidsStayTheSameAcrossExportsAndDifferForDoubles) {
    // Collects the text between each "\r\nUID:" and the next CR LF. The offset 6 is the length of
    // "\r\nUID:".
    auto uids = [](const std::string& text) {
        std::vector<std::string> found;
        for (std::size_t at = text.find("\r\nUID:"); at != std::string::npos;
             at = text.find("\r\nUID:", at + 1))
            found.push_back(text.substr(at + 6, text.find("\r\n", at + 6) - at - 6));
        return found;
    };
    CalendarExportOptions later;
    later.zone = "Europe/Berlin";
    later.stamp = day(2025, 5, 5);
    std::vector<Task> changed = awkwardDateTasks();
    // The other stamp and the changed done flag must leave every UID unchanged.
    changed[0].done = "Yes"; // marking a task done keeps its identity
    const std::vector<std::string> first = uids(exported("Europe/Berlin"));
    const std::vector<std::string> second =
        uids(calendarText(changed, awkwardTodos(), later, FormatSettings::enUS()));
    EXPECT_EQ(first, second);
    // 9 UIDs for 6 events and 3 to-dos, with no two equal, not even for the task that appears
    // twice.
    ASSERT_EQ(first.size(), 9u);
    std::vector<std::string> unique = first;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
}

TEST(CalendarExport, LongLinesAreFoldedWithoutSplittingACharacter) {
    struct Case {
        const char* name;
        std::string line;
    };
    // Lines are folded at 75 bytes. The é sits at bytes 74 and 75, across the fold, and each emoji
    // takes four bytes.
    const Case cases[] = {
        {"exactly 75 bytes", std::string(75, 'a')},
        {"76 bytes", std::string(76, 'a')},
        {"a two-byte character across the fold", std::string(74, 'a') + "é" + std::string(100, 'b')},
        {"four-byte characters", "SUMMARY:" + std::string(20, 'x') + "🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉🎉"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        [&] { // an ASSERT ends only this case
            std::string out;
            appendFolded(out, c.line);
            std::string unfolded;
            std::size_t at = 0;
            // Unfolds the output piece by piece. Every piece must be at most 75 bytes, and each
            // one after the first must begin with a space followed by a byte that is not a UTF-8
            // continuation byte (10xxxxxx).
            while (at < out.size()) {
                const std::size_t end = out.find("\r\n", at);
                ASSERT_NE(end, std::string::npos);
                const std::string piece = out.substr(at, end - at);
                EXPECT_LE(piece.size(), 75u);
                if (at > 0) {
                    ASSERT_EQ(piece.front(), ' ');
                    EXPECT_NE(static_cast<unsigned char>(piece[1]) & 0xC0, 0x80);
                }
                unfolded += at > 0 ? piece.substr(1) : piece;
                at = end + 2;
            }
            EXPECT_EQ(unfolded, c.line);
        }();
    }
}

TEST(CalendarExport, ARangeOfTheStoreThroughTheFilter) {
    Table store = newStoreTable();
    auto add = [&](int date, const char* category) {
        const int r = store.appendRow();
        store.setCell(StoreCol::Key, r, makeStoreKey(date, 101));
        store.setCell(StoreCol::Time, r, "9:00 AM");
        store.setCell(StoreCol::Category, r, category);
        store.setCell(StoreCol::What, r, "x");
        store.setCell(StoreCol::Done, r, "No");
        store.setCell(StoreCol::Alarm, r, "No");
    };
    add(day(2024, 1, 1), "A");
    add(day(2024, 1, 2), "Hidden");
    add(day(2024, 1, 3), "A");
    add(day(2024, 1, 4), "A");
    // A local filter that hides only the category "Hidden".
    class HideHidden final : public TaskVisibility {
    public:
        bool visible(const std::string&, const std::string& c) const override { return c != "Hidden"; }
        bool active() const override { return true; }
    } filter;
    PrintRange range;
    range.byDate = true;
    range.from = day(2024, 1, 2);
    range.through = day(2024, 1, 3);
    // Both ends of the range, 2 and 3 January, are included. 2 January is filtered out and 1 and 4
    // January fall outside, which leaves only 3 January.
    const std::vector<Task> tasks = rangeTasks(store, range, filter);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].date, day(2024, 1, 3));
    // A default range with every task visible returns all 4 tasks.
    EXPECT_EQ(rangeTasks(store, PrintRange{}, AllTasksVisible{}).size(), 4u);
}

TEST(CalendarExport, AFileThatCannotBeWrittenSaysSoAndLeavesNoFile) {
    ScriptedPrompter prompter;
    TempFolder folder;
    // The parent folder "missing" does not exist, so the write must fail.
    const std::string path = folder.file("missing/tasks.ics");
    EXPECT_FALSE(writeCalendarFile(path, exported("UTC")));
    // The failure is reported through a single error box, and no partial file is left behind.
    EXPECT_EQ(prompter.texts(BoxKind::Error), (std::vector<std::string>{"Cannot Create file " + path}));
    EXPECT_FALSE(folder.exists("missing/tasks.ics"));
}

} // namespace
} // namespace orvella
