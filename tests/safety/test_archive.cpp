/*
 * Exercises TaskArchive, which copies the task book's three tables and the holiday, abbreviation
 * and password files into a family of archive files, restores them, and clears tasks. The
 * ArchiveTest fixture builds a book with two store rows, one to-do row and one completed row, and
 * it writes the three optional data files into a temporary data folder. archiveAndChange archives
 * that state and then overwrites everything, so a restore has visible work to do. Snapshot
 * compares the book tables and the raw data-file bytes, and CountingSaver counts which grid files
 * the book saved.
 */
#include "safety/TaskArchive.h"

#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/Utility.h"
#include "organise/Abbreviations.h"
#include "organise/HolidayRules.h"
#include "safety/ArchiveFamily.h"
#include "safety/PasswordFile.h"
#include "tasks/CompletedList.h"
#include "tests/support/CountingSaver.h"
#include "tests/support/HideCategory.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/StoreBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace orvella {
namespace {

using test::CountingSaver;
using test::HideCategory;
using test::rowsOf;
using test::ScriptedPrompter;
using test::StoreRowCells;
using test::storeWith;
using test::TempFolder;
using test::todoWith;

// Friday 1 March 2024.
const int D = encodeDate(2024, 3, 1);

// Shortens the row tables below; every row uses sequence 101, so distinct rows differ only by
// date.
std::string key(int date, int sequence) {
    return makeStoreKey(date, sequence);
}

// A one-row holiday table in which only the name varies, so the holiday file bytes differ between
// the fixture state and the changed state.
Table holidaysWith(const std::string& name) {
    Table t = newHolidayTable();
    t.setCell(HolCol::Name, 1, name);
    t.setCell(HolCol::MonthNo, 1, "07");
    t.setCell(HolCol::Month, 1, "July");
    t.setCell(HolCol::Rule, 1, "4");
    return t;
}

Table abbreviationsWith(const std::string& code, const std::string& text) {
    Table t = newAbbreviationTable();
    t.setCell(AbbrevCol::Code, 1, code);
    t.setCell(AbbrevCol::Text, 1, text);
    return t;
}

Table passwordsWith(const std::string& account) {
    // Only the account in cell (0, 1) is set; the content only needs to differ between the two
    // states.
    Table t(6, 2);
    t.setCell(0, 1, account);
    return t;
}

Table completedWith(const std::string& what) {
    Table t = newCompletedTable();
    t.setCell(CompCol::What, 1, what);
    return t;
}

class ArchiveTest : public ::testing::Test {
protected:
    // adopt installs the three tables, then readFromStore(D) loads day D into book.day(), which
    // the restore test later expects to be the 9:00 AM report row.
    ArchiveTest() {
        book.adopt(storeWith({{key(D, 101), "9:00 AM", "Work", "report", "No", "No"},
                              {key(D + 1, 101), "8:00 AM", "Home", "dentist", "No", "Yes"}}),
                   todoWith({{"Home", "paint fence", "No"}}), completedWith("filed taxes"));
        book.readFromStore(D);
        saveHolidayFile(holidaysWith("Old holiday"), data.path());
        saveAbbreviationFile(abbreviationsWith("brb", "be right back"), data.path());
        // Because the file is enciphered with passwordKeyText, the tests compare the data file and
        // its archived copy as raw bytes.
        savePasswordFile(passwordsWith("bank"), data.file(kPasswordFile), passwordKeyText());
    }

    // The book's tables and the data files, to compare before and after.
    struct Snapshot {
        std::vector<StoreRowCells> store, todo, completed;
        std::string holidays, abbreviations, passwords;
        // The defaulted equality compares all six members, so one EXPECT_EQ covers every table and
        // file.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        return {rowsOf(book.store()),    rowsOf(book.todo()),          rowsOf(book.completed()),
                data.read(kHolidayFile), data.read(kAbbreviationFile), data.read(kPasswordFile)};
    }
    // The current data as an archive "backup.arb" in the archive folder, then other data.
    ArchiveFamily archiveAndChange() {
        // The other members of the family are derived from this one main name.
        const ArchiveFamily family(archives.file("backup.arb"));
        EXPECT_TRUE(archive.archive(family));
        // Every table and data file gets different content, so that a restore has something to
        // undo.
        book.replaceAll(storeWith({{key(D + 5, 101), "", "Other", "later task", "No", "No"}}), todoWith({}),
                        newCompletedTable());
        saveHolidayFile(holidaysWith("New holiday"), data.path());
        saveAbbreviationFile(abbreviationsWith("ty", "thank you"), data.path());
        savePasswordFile(passwordsWith("mail"), data.file(kPasswordFile), passwordKeyText());
        // Clearing the prompts and save counts drops the archive's success message and saves, so
        // each test sees only what restore or clear produced.
        prompts.clear();
        saver.saves.clear();
        return family;
    }

    TempFolder data;
    TempFolder archives;
    FixedClock clock{D + 0.5};
    FormatSettings formats = FormatSettings::enUS();
    CountingSaver saver;
    // Members are built in declaration order, and book refers to data, saver, formats and clock
    // while archive refers to book, so these fields must stay declared after what they use.
    TaskBook book{data.path(), saver, formats, clock};
    TaskArchive archive{data.path(), book};
    ScriptedPrompter prompts;
};

int permissions(const std::string& path) {
    struct stat info {};
    // Keeps only the permission bits, or returns -1 when stat fails, so a missing file fails a
    // 0600 check rather than passing it.
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

// --- the family of names ------------------------------------------------------------------

TEST(ArchiveFamilyTest, MembersReplaceTheFileNamesExtensionOrAppendOne) {
    struct Case {
        const char* main;
        const char* second;
        const char* sixth;
    };
    // Members two to six replace whatever extension the main name has with .AR<n>, and a name
    // without one has it appended. Only the last dot of the file name counts, so week.12.arb gives
    // week.12.AR2, while dots in folder names, including after Windows backslashes, are ignored.
    const Case cases[] = {
        {"backup.arb", "backup.AR2", "backup.AR6"},
        {"today", "today.AR2", "today.AR6"},
        {"/home/me/my.data/today", "/home/me/my.data/today.AR2", "/home/me/my.data/today.AR6"},
        {"/home/me/week.12.arb", "/home/me/week.12.AR2", "/home/me/week.12.AR6"},
        {"C:\\old.dir\\today", "C:\\old.dir\\today.AR2", "C:\\old.dir\\today.AR6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main);
        const ArchiveFamily family(c.main);
        EXPECT_EQ(family.main(), c.main);
        EXPECT_EQ(family.todo(), c.second);
        EXPECT_EQ(family.passwords(), c.sixth);
        EXPECT_EQ(family.completed().substr(family.completed().size() - 4), ".AR3");
    }
}

// --- archive ------------------------------------------------------------------------------

TEST_F(ArchiveTest, ArchivingWritesTheFamilyAndNamesTheFirstFourFiles) {
    struct Case {
        const char* name;
        bool abbreviations;
        bool passwords;
    };
    // bare.arb first deletes the abbreviation and password data files, so their members are not
    // written. The success message always names only the first four members.
    const Case cases[] = {{"backup.arb", true, true}, {"today", true, true}, {"bare.arb", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        [&] { // an ASSERT ends only this case
            // The deletions persist into later iterations, which is why the case without these
            // files comes last.
            if (!c.abbreviations)
                std::filesystem::remove(data.file(kAbbreviationFile));
            if (!c.passwords)
                std::filesystem::remove(data.file(kPasswordFile));
            prompts.clear();
            const ArchiveFamily family(archives.file(c.name));
            ASSERT_TRUE(archive.archive(family));
            EXPECT_EQ(prompts.texts(BoxKind::Information),
                      std::vector<std::string>{"Archive stored in the files - " + family.main() + ", " +
                                               family.todo() + ", " + family.completed() + " and " +
                                               family.holidays()});
            // The main file must equal formatGrid's text of the store byte for byte, while the
            // to-do and completed members are compared by loading them back.
            EXPECT_EQ(archives.read(c.name), formatGrid(book.store()));
            Table todo;
            loadGrid(todo, family.todo());
            EXPECT_EQ(rowsOf(todo), rowsOf(book.todo()));
            Table completed;
            loadGrid(completed, family.completed());
            EXPECT_EQ(rowsOf(completed), rowsOf(book.completed()));
            EXPECT_EQ(archives.read(std::filesystem::path(family.holidays()).filename()),
                      data.read(kHolidayFile));
            EXPECT_EQ(std::filesystem::exists(family.abbreviations()), c.abbreviations);
            EXPECT_EQ(std::filesystem::exists(family.passwords()), c.passwords);
            if (c.passwords) {
                EXPECT_EQ(archives.read(std::filesystem::path(family.passwords()).filename()),
                          data.read(kPasswordFile));
                // The archived password copy is limited to owner read and write, the same as the
                // data file.
                EXPECT_EQ(permissions(family.passwords()), 0600);
            }
        }();
    }
}

TEST_F(ArchiveTest, AFileThatCannotBeWrittenEndsTheArchiveWithoutTheSuccessMessage) {
    // A folder that does not exist makes creating the main file fail, so archive returns false
    // after one error box and shows no information box.
    const ArchiveFamily family(archives.file("missing folder/backup.arb"));
    EXPECT_FALSE(archive.archive(family));
    ASSERT_EQ(prompts.texts(BoxKind::Error).size(), 1u);
    // rfind from position 0 tests only the prefix, so the message may carry more text after the
    // path.
    EXPECT_EQ(prompts.texts(BoxKind::Error)[0].rfind("Cannot Create " + family.main(), 0), 0u);
    EXPECT_TRUE(prompts.texts(BoxKind::Information).empty());
}

// --- restore ------------------------------------------------------------------------------

TEST_F(ArchiveTest, RestoringBringsBackEveryFileAndSavesTheTaskFilesAtOnce) {
    // Taken before archiveAndChange, so equality after the restore proves that all six tables and
    // files came back.
    const Snapshot archived = snapshot();
    const ArchiveFamily family = archiveAndChange();
    const RestoreResult result = archive.restore(family);
    EXPECT_TRUE(result.tasksReplaced && result.holidaysReplaced && result.abbreviationsReplaced &&
                result.passwordsReplaced);
    // A fully successful restore shows no message at all.
    EXPECT_TRUE(prompts.log().empty());
    EXPECT_EQ(snapshot(), archived);
    // Day D is read back from the restored store, giving the single 9:00 AM row for the fixture's
    // date.
    EXPECT_EQ(rowsOf(book.day()), (std::vector<StoreRowCells>{{"9:00 AM", "Work", "report", "No", "No"}}));
    EXPECT_TRUE(result.change.allDates && result.change.dayChanged && result.change.todoChanged &&
                result.change.completedChanged);
    // Each of the three task grids is written exactly once, and the reloaded grid.grd holds the
    // archived store rows.
    EXPECT_EQ(saver.saves,
              (std::map<std::string, int>{{"grid.grd", 1}, {"gridComp.grd", 1}, {"gridNon.grd", 1}}));
    Table saved;
    loadGrid(saved, data.file("grid.grd"));
    EXPECT_EQ(rowsOf(saved), archived.store);
    // The restored password data file again has owner-only permissions.
    EXPECT_EQ(permissions(data.file(kPasswordFile)), 0600);
}

TEST_F(ArchiveTest, AnArchiveWithoutOptionalFilesKeepsTheCurrentOnes) {
    const ArchiveFamily family = archiveAndChange();
    // Removing members 4 to 6 leaves only the task files, so the holiday, abbreviation and
    // password flags stay false and those data files keep their changed content.
    for (int member = 4; member <= 6; ++member)
        std::filesystem::remove(family.member(member));
    const Snapshot current = snapshot();
    const RestoreResult result = archive.restore(family);
    EXPECT_TRUE(result.tasksReplaced);
    EXPECT_FALSE(result.holidaysReplaced || result.abbreviationsReplaced || result.passwordsReplaced);
    EXPECT_TRUE(prompts.log().empty());
    EXPECT_EQ(data.read(kHolidayFile), current.holidays);
    EXPECT_EQ(data.read(kAbbreviationFile), current.abbreviations);
    EXPECT_EQ(data.read(kPasswordFile), current.passwords);
    EXPECT_EQ(rowsOf(book.todo()), (std::vector<StoreRowCells>{{"Home", "paint fence", "No"}}));
}

TEST_F(ArchiveTest, AMissingOrDamagedTaskFileChangesNothing) {
    struct Case {
        const char* name;
        int member; // 1 the main file
        bool remove;
        const char* bytes;
        const char* message;
    };
    // Members 1 to 3 are all required. A missing one gives kRestoreMissing and an unreadable one
    // gives kRestoreCorrupt; either way nothing is replaced, nothing is saved and exactly one
    // error appears. An empty main file counts as corrupt, and a single bad line in an otherwise
    // valid .AR2 rejects the whole file.
    const Case cases[] = {
        {"missing .AR3", 3, true, "", kRestoreMissing},
        {"missing .AR2", 2, true, "", kRestoreMissing},
        {"missing main file", 1, true, "", kRestoreMissing},
        {"corrupt .AR2", 2, false, "this is no grid file\r\n", kRestoreCorrupt},
        {"a .AR2 with a damaged line", 2, false, "3,3\r\n0,1,Home\r\nnonsense\r\n1,1,half a list\r\n",
         kRestoreCorrupt},
        {"corrupt main file", 1, false, "", kRestoreCorrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case archives afresh, so a file removed or damaged in one case does not carry into
        // the next.
        const ArchiveFamily family = archiveAndChange();
        const std::string path = c.member == 1 ? family.main() : family.member(c.member);
        if (c.remove)
            std::filesystem::remove(path);
        else
            archives.write(std::filesystem::path(path).filename(), c.bytes);
        const Snapshot current = snapshot();
        const RestoreResult result = archive.restore(family);
        EXPECT_FALSE(result.tasksReplaced || result.holidaysReplaced || result.abbreviationsReplaced ||
                     result.passwordsReplaced);
        EXPECT_EQ(prompts.texts(BoxKind::Error), std::vector<std::string>{c.message});
        EXPECT_EQ(snapshot(), current);
        EXPECT_TRUE(saver.saves.empty());
    }
}

TEST_F(ArchiveTest, ADamagedOptionalFileIsReportedAndKeepsItsCurrentFile) {
    const ArchiveFamily family = archiveAndChange();
    // Damaging two optional files still produces only one kRestoreCorrupt message. Each damaged
    // file keeps its current data file, while the task files and the abbreviations are restored.
    archives.write(std::filesystem::path(family.holidays()).filename(), "garbage");
    // Enciphered files are whole blocks of 16 bytes.
    archives.write(std::filesystem::path(family.passwords()).filename(), std::string(17, 'x'));
    const Snapshot current = snapshot();
    const RestoreResult result = archive.restore(family);
    EXPECT_TRUE(result.tasksReplaced && result.abbreviationsReplaced);
    EXPECT_FALSE(result.holidaysReplaced || result.passwordsReplaced);
    EXPECT_EQ(prompts.texts(BoxKind::Error), std::vector<std::string>{kRestoreCorrupt});
    EXPECT_EQ(data.read(kHolidayFile), current.holidays);
    EXPECT_EQ(data.read(kPasswordFile), current.passwords);
    // The abbreviations come back as the fixture's brb row, replacing the ty row written by
    // archiveAndChange.
    EXPECT_EQ(rowsOf(loadAbbreviationFile(data.path())),
              (std::vector<StoreRowCells>{{"brb", "be right back"}}));
}

TEST_F(ArchiveTest, AnEmptyCategoryIsRestoredOverACategory) {
    // An empty category in the archive must overwrite the Work and Home categories set afterwards,
    // rather than being treated as absent.
    book.replaceAll(storeWith({{key(D, 101), "9:00 AM", "", "report", "No", "No"}}),
                    todoWith({{"", "call", "No"}}), newCompletedTable());
    const ArchiveFamily family(archives.file("backup.arb"));
    ASSERT_TRUE(archive.archive(family));
    book.replaceAll(storeWith({{key(D, 101), "9:00 AM", "Work", "report", "No", "No"}}),
                    todoWith({{"Home", "call", "No"}}), newCompletedTable());
    archive.restore(family);
    EXPECT_EQ(rowsOf(book.store()),
              (std::vector<StoreRowCells>{{key(D, 101), "9:00 AM", "", "report", "No", "No"}}));
    EXPECT_EQ(rowsOf(book.todo()), (std::vector<StoreRowCells>{{"", "call", "No"}}));
}

// --- clear --------------------------------------------------------------------------------

TEST_F(ArchiveTest, ClearingRemovesExactlyTheSelectedTasksAndSavesBothFiles) {
    const HideCategory hideWork("Work");
    const AllTasksVisible all;
    struct Case {
        const char* name;
        PrintRange range;
        const TaskVisibility* filter;
        std::vector<StoreRowCells> store;
        std::vector<StoreRowCells> todo;
    };
    // A cleared list keeps one row of empty cells rather than none.
    const std::vector<StoreRowCells> empty = {{"", "", "", "", "", ""}};
    const std::vector<StoreRowCells> emptyTodo = {{"", "", ""}};
    // Each case starts from five store rows, D-1 to D+3, and three to-do rows. The range D to D+2
    // removes both ends and keeps D-1 and D+3. When the range D-1 to D includes the first row,
    // that row is blanked in place and D is removed, so four rows remain. When the last field is
    // false, the to-do list is left whole. Under hideWork the hidden Work rows survive in both
    // lists, and every other row goes, the first row again being blanked.
    const Case cases[] = {
        {"all tasks, no filter, to-do ticked", {false, 0, 0, true}, &all, empty, emptyTodo},
        {"a date range, ends included; the first row outside stays",
         {true, D, D + 2, false},
         &all,
         {{key(D - 1, 101), "7:00 AM", "Home", "before", "No", "No"},
          {key(D + 3, 101), "7:00 AM", "Home", "after", "No", "No"}},
         {{"Home", "paint fence", "No"}, {"", "no category", "No"}, {"Work", "memo", "Yes"}}},
        {"a range from the first row empties it instead of removing it",
         {true, D - 1, D, false},
         &all,
         {{"", "", "", "", "", ""},
          {key(D + 1, 101), "8:00 AM", "Home", "dentist", "No", "Yes"},
          {key(D + 2, 101), "9:00 AM", "Work", "review", "No", "No"},
          {key(D + 3, 101), "7:00 AM", "Home", "after", "No", "No"}},
         {{"Home", "paint fence", "No"}, {"", "no category", "No"}, {"Work", "memo", "Yes"}}},
        {"the filter keeps what it hides, in both lists",
         {false, 0, 0, true},
         &hideWork,
         {{"", "", "", "", "", ""},
          {key(D, 101), "9:00 AM", "Work", "report", "No", "No"},
          {key(D + 2, 101), "9:00 AM", "Work", "review", "No", "No"}},
         {{"", "", ""}, {"Work", "memo", "Yes"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        book.replaceAll(
            storeWith({{key(D - 1, 101), "7:00 AM", "Home", "before", "No", "No"},
                       {key(D, 101), "9:00 AM", "Work", "report", "No", "No"},
                       {key(D + 1, 101), "8:00 AM", "Home", "dentist", "No", "Yes"},
                       {key(D + 2, 101), "9:00 AM", "Work", "review", "No", "No"},
                       {key(D + 3, 101), "7:00 AM", "Home", "after", "No", "No"}}),
            todoWith({{"Home", "paint fence", "No"}, {"", "no category", "No"}, {"Work", "memo", "Yes"}}),
            newCompletedTable());
        saver.saves.clear();
        // Only grid.grd and gridNon.grd are saved, once each; the completed grid is not written.
        const BookChange change = archive.clear(c.range, *c.filter);
        EXPECT_TRUE(change.ok());
        EXPECT_EQ(rowsOf(book.store()), c.store);
        EXPECT_EQ(rowsOf(book.todo()), c.todo);
        EXPECT_EQ(saver.saves, (std::map<std::string, int>{{"grid.grd", 1}, {"gridNon.grd", 1}}));
        Table saved;
        loadGrid(saved, data.file("grid.grd"));
        EXPECT_EQ(rowsOf(saved), c.store);
        EXPECT_TRUE(change.dayChanged && change.allDates);
    }
}

TEST_F(ArchiveTest, ClearingReadsTheSelectedDayBack) {
    // Day D+1 is loaded first, so after its only row is cleared the reloaded day no longer holds
    // task 1.
    book.readFromStore(D + 1);
    archive.clear({true, D + 1, D + 1, false}, AllTasksVisible());
    EXPECT_FALSE(book.holdsDayTask(1));
    EXPECT_EQ(rowsOf(book.store()),
              (std::vector<StoreRowCells>{{key(D, 101), "9:00 AM", "Work", "report", "No", "No"}}));
}

} // namespace
} // namespace orvella
