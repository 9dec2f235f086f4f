/*
 * Tests the encrypted password list file and the table helpers behind the password window. A save
 * formats the table as grid text and enciphers it with a key text, so the tests compare file bytes
 * with encipherBytes(formatGrid(...)) and load files back into tables. They cover round trips,
 * moved columns, missing, empty or wrongly sized files, passphrases, owner-only permissions, and
 * failed or killed saves. They also cover the row, clipboard-text and web-address rules in
 * PasswordList.
 */
#include "data/FormatSettings.h"
#include "data/GridFile.h"
#include "safety/PasswordFile.h"
#include "safety/PasswordList.h"
#include "safety/StreamError.h"
#include "safety/TCryptography.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvella {
namespace {

using test::TempFolder;

// Two accounts in the designed column order.
Table twoAccounts() {
    // Row 0 holds the headings, so a row count of 3 leaves rows 1 and 2 for the accounts. setCell
    // takes the column first, then the row.
    Table t = newPasswordTable();
    t.setRowCount(3);
    // Bank fills all six columns, including a CR LF note. Mail leaves Notes, Date added and User
    // ID empty, and the link tests rely on that gap.
    const char* rows[2][6] = {
        {"Bank", "https://bank.example", "s3cret!", "PIN on paper\r\nat home", "1/2/2003 9:00:00 AM", "jane"},
        {"Mail", "www.mail.example", "hunter2", "", "", ""},
    };
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c)
            t.setCell(c, r + 1, rows[r][c]);
    return t;
}

// Keeps only the permission bits. The stat result is not checked, so a missing file reads as 0
// from the zero-initialised struct.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// The key is 23 characters long, is the same on each call, and differs from TCryptography's
// default key text.
TEST(PasswordKey, TheFixedKeyTextIsKeptEnciphered) {
    const std::string key = passwordKeyText();
    EXPECT_EQ(key.size(), 23u);
    EXPECT_EQ(key, passwordKeyText());
    EXPECT_NE(key, std::string(TCryptography::kDefaultKeyText));
}

TEST(PasswordFile, TablesSaveAndLoadBack) {
    TempFolder dir;
    const std::string path = dir.file(kPasswordFile);
    struct Case {
        const char* name;
        Table table;
    };
    const Case cases[] = {{"empty table", newPasswordTable()}, {"two accounts", twoAccounts()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases write the same path, so each one overwrites the last.
        savePasswordFile(c.table, path, passwordKeyText());
        const std::string bytes = dir.read(kPasswordFile);
        // A length that is a multiple of 16 matches block encipherment, and neither a heading nor
        // a password may appear in plain text.
        EXPECT_EQ(bytes.size() % 16, 0u);
        EXPECT_EQ(bytes.find("Description"), std::string::npos);
        EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
        EXPECT_EQ(bytes, encipherBytes(formatGrid(c.table), passwordKeyText()));

        // The target table starts out different from the case, so equality after the load shows
        // the whole table is replaced.
        Table back = twoAccounts();
        back.setCell(0, 2, "edited since");
        const PasswordFileResult result = loadPasswordFile(back, path, passwordKeyText());
        EXPECT_EQ(result.status, PasswordFileStatus::Loaded);
        EXPECT_EQ(back, c.table);
    }
}

TEST(PasswordFile, MovedColumnsTravelWithTheFile) {
    TempFolder dir;
    const std::string path = dir.file(kPasswordFile);
    // "Password" dragged to the front.
    const Table moved = withColumnOrder(twoAccounts(), {2, 0, 1, 3, 4, 5});
    // The file is saved with Password first. A fresh default table then takes that order on load,
    // column 0 comes back 92 wide, and linkClipboardText still finds User ID and Password by
    // heading.
    savePasswordFile(moved, path, passwordKeyText());
    Table back = newPasswordTable();
    ASSERT_EQ(loadPasswordFile(back, path, passwordKeyText()).status, PasswordFileStatus::Loaded);
    EXPECT_EQ(back.cell(0, 0), "Password");
    EXPECT_EQ(back.cell(0, 1), "s3cret!");
    EXPECT_EQ(back.colWidth(0), 92);
    EXPECT_EQ(back.cell(1, 0), "Description");
    EXPECT_EQ(linkClipboardText(back, 1), "jane");
    EXPECT_EQ(linkClipboardText(back, 2), "hunter2");
}

TEST(PasswordFile, MissingAndEmptyFilesLeaveTheTable) {
    TempFolder dir;
    // The empty file is written only on the second pass. Both passes report Missing and leave the
    // table exactly as it was.
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty file" : "no file");
        if (empty)
            dir.write(kPasswordFile, "");
        Table t = twoAccounts();
        EXPECT_EQ(loadPasswordFile(t, dir.file(kPasswordFile), passwordKeyText()).status,
                  PasswordFileStatus::Missing);
        EXPECT_EQ(t, twoAccounts());
    }
}

TEST(PasswordFile, ALengthThatIsNoMultipleOf16IsAReadError) {
    TempFolder dir;
    const std::string path = dir.file(kPasswordFile);
    savePasswordFile(twoAccounts(), path, passwordKeyText());
    // Five extra bytes break the multiple of 16, so the load fails as a ReadError before the table
    // is touched.
    dir.write(kPasswordFile, dir.read(kPasswordFile) + "junk!");
    Table t = newPasswordTable();
    const PasswordFileResult result = loadPasswordFile(t, path, passwordKeyText());
    EXPECT_EQ(result.status, PasswordFileStatus::ReadError);
    EXPECT_EQ(result.message, "Stream read error");
    EXPECT_EQ(t, newPasswordTable());
}

TEST(PasswordFile, APassphraseRoundTripAndAWrongOne) {
    TempFolder dir;
    const std::string path = dir.file(kPasswordFile);
    savePasswordFile(twoAccounts(), path, "correct horse battery staple");
    // The same table saved under a passphrase gives different bytes from the program's key.
    EXPECT_NE(dir.read(kPasswordFile), encipherBytes(formatGrid(twoAccounts()), passwordKeyText()));

    Table t = newPasswordTable();
    for (const std::string& wrong :
         std::vector<std::string>{"correct horse battery stapler", "", passwordKeyText()}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(loadPasswordFile(t, path, wrong).status, PasswordFileStatus::Unreadable);
        EXPECT_EQ(t, newPasswordTable());
    }
    EXPECT_EQ(loadPasswordFile(t, path, "correct horse battery staple").status, PasswordFileStatus::Loaded);
    EXPECT_EQ(t, twoAccounts());
}

TEST(PasswordFile, TheFileIsTheUsersAlone) {
    TempFolder dir;
    const std::string path = dir.file(kPasswordFile);
    dir.write(kPasswordFile, "an older file that others could read");
    // The old file is made readable by others and the umask is set to 0, so a 0600 result can only
    // come from the save itself.
    chmod(path.c_str(), 0644);
    const mode_t mask = umask(0);
    savePasswordFile(twoAccounts(), path, passwordKeyText());
    umask(mask);
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST(PasswordFile, AFailedSaveIsReportedAndLeavesNoFile) {
    TempFolder dir;
    // The folder does not exist, so the file cannot be created; the error text carries the full
    // path.
    const std::string path = dir.file("no-such-folder/gridPass.grd");
    try {
        savePasswordFile(twoAccounts(), path, passwordKeyText());
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const StreamError& e) {
        EXPECT_EQ(e.what(), "Cannot Create " + path);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Kills a process that saves the password list in a loop at random moments: the file is
// always one of the tables it writes, never a mixture or a truncated one.
TEST(PasswordFile, AKilledSaveLeavesTheOldOrTheNewFile) {
    TempFolder dir;
    const std::string path = dir.file(kPasswordFile);
    Table a = twoAccounts();
    Table b = twoAccounts();
    // 400 rows make b's write much longer than a's, which widens the chance that a kill lands
    // mid-write.
    b.setRowCount(400);
    for (int r = 3; r < b.rowCount(); ++r)
        b.setCell(0, r, "account " + std::to_string(r));
    savePasswordFile(a, path, passwordKeyText());

    // A fixed seed keeps the kill delays the same on every run.
    std::mt19937 gen(11);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child alternates the two tables forever and only ends when it is killed, so it never
        // reaches the test's assertions.
        if (pid == 0) {
            for (;;) {
                savePasswordFile(b, path, passwordKeyText());
                savePasswordFile(a, path, passwordKeyText());
            }
        }
        // A random delay of 0 to 30 ms picks the moment of the kill.
        usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(gen));
        kill(pid, SIGKILL);
        // Reaping the child before reading means no further write can race the load.
        waitpid(pid, nullptr, 0);

        Table back;
        ASSERT_EQ(loadPasswordFile(back, path, passwordKeyText()).status, PasswordFileStatus::Loaded);
        EXPECT_TRUE(back == a || back == b);
        EXPECT_EQ(modeOf(path), 0600u);
    }
}

TEST(PasswordList, InsertingARowDatesIt) {
    Table t = twoAccounts();
    // Inserting at row 2 pushes Mail to row 3 and the count from 3 to 4. The Date added cell gets
    // the time value in the given format.
    const int row = insertPasswordRow(t, 2, 37622.75, FormatSettings::enUS()); // 1/1/2003 6 PM
    EXPECT_EQ(row, 2);
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.cell(findHeading(t, pwheading::DateAdded), 2), "1/1/2003 6:00:00 PM");
    EXPECT_EQ(t.cell(0, 3), "Mail");

    // Found by its heading wherever it stands; no such heading: no cell is set.
    Table moved = withColumnOrder(newPasswordTable(), {4, 0, 1, 2, 3, 5});
    insertPasswordRow(moved, 1, 37622.75, FormatSettings::deDE());
    EXPECT_EQ(moved.cell(0, 1), "01.01.2003 18:00:00");
    Table renamed = newPasswordTable();
    // With the heading renamed, no column matches Date added, so the new row stays blank.
    renamed.setCell(4, 0, "Added");
    insertPasswordRow(renamed, 1, 37622.75, FormatSettings::enUS());
    EXPECT_TRUE(renamed.isRowEmpty(1));
}

TEST(PasswordList, DeletingTheOnlyRowEmptiesIt) {
    Table t = newPasswordTable();
    t.setCell(0, 1, "Bank");
    // Deleting the only account still keeps the heading row and one empty row, so the count stays
    // 2.
    deletePasswordRow(t, 1);
    EXPECT_EQ(t.rowCount(), 2);
    EXPECT_TRUE(t.isRowEmpty(1));
    EXPECT_EQ(t.cell(0, 0), "Description");

    Table two = twoAccounts();
    deletePasswordRow(two, 1);
    EXPECT_EQ(two.rowCount(), 2);
    EXPECT_EQ(two.cell(0, 1), "Mail");
}

TEST(PasswordList, WhatALinkPutsOnTheClipboard) {
    struct Case {
        const char* name;
        const char* user;
        const char* password;
        std::optional<std::string> expected;
    };
    // The user ID wins when it has any non-blank character. Whitespace alone, including CR LF,
    // counts as empty, and with both fields blank no text is given.
    const Case cases[] = {
        {"user ID", "jane", "pw", "jane"},         {"empty user ID", "", "pw", "pw"},
        {"blank user ID", " \r\n", "pw", "pw"},    {"both empty", "", "", std::nullopt},
        {"both blank", " ", "\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t = newPasswordTable();
        t.setCell(findHeading(t, pwheading::UserID), 1, c.user);
        t.setCell(findHeading(t, pwheading::Password), 1, c.password);
        EXPECT_EQ(linkClipboardText(t, 1), c.expected);
    }
}

TEST(PasswordList, WebAddresses) {
    struct Case {
        const char* text;
        bool link;
        const char* target;
    };
    const Case cases[] = {
        {"https://bank.example/login", true, "https://bank.example/login"},
        {"HTTP://X.EXAMPLE", true, "HTTP://X.EXAMPLE"},
        {" www.mail.example ", true, "http://www.mail.example"},
        {"ftp://files.example", true, "ftp://files.example"},
        {"bank.example", false, ""},
        {"www.", false, ""},
        {"see https://x.example", false, ""},
        {"https://x.example\r\nsecond line", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(looksLikeWebAddress(c.text), c.link);
        if (c.link) {
            EXPECT_EQ(webAddressTarget(c.text), c.target);
        }
    }
}

} // namespace
} // namespace orvella
