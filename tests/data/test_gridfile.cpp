/*
 * Checks the grid file format through formatGrid, parseGrid, saveGrid and loadGrid. A file holds a
 * "cols,rows" size line, a "cw col,width" line per column and a "col,row,text" line per nonempty
 * cell, each ended by CR LF. The tests cover how cell text with line breaks and control characters
 * is encoded or altered so it reads back. They also show that malformed lines are skipped, while a
 * bad size line throws GridFileError and leaves the table alone. A save that fails partway must
 * keep the old file and leave no temporary file.
 */
#include "data/GridFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvella {
namespace {

using test::TempFolder;
using namespace std::string_literals;

// parseGrid fills an existing table, so the helper takes one by value; the default lets the size
// line alone define it.
Table parsed(const std::string& bytes, Table table = Table()) {
    parseGrid(table, bytes, "t.grd");
    return table;
}

TEST(GridFile, EmptyCellsWriteOnlySizeAndWidths) {
    Table t(3, 2);
    t.setColWidth(1, 120);
    const std::string bytes = formatGrid(t);
    // Empty cells write no line, and every column gets a width line, the default 64 included.
    EXPECT_EQ(bytes, "3,2\r\ncw 0,64\r\ncw 1,120\r\ncw 2,64\r\n");
    const Table back = parsed(bytes);
    EXPECT_EQ(back, t);
}

TEST(GridFile, CellTextsEncodeAndReadBack) {
    struct Case {
        std::string text;
        std::string line; // the cell line as written, without its CR LF
    };
    // CR LF inside a cell is written as TAB followed by backspace and restored on reading. A lone
    // LF, commas and a TAB away from line breaks are written as they are, since only the first two
    // commas split a line.
    const Case cases[] = {
        {"a\r\nb", "0,1,a\t\bb"},
        {"lone\nfeed", "0,1,lone\nfeed"},
        {"commas, in, text", "0,1,commas, in, text"},
        {"tab\tonly", "0,1,tab\tonly"},
        {"x\r\n", "0,1,x\t\b"},
    };
    for (const Case& c : cases) {
        Table t(1, 2);
        t.setCell(0, 1, c.text);
        const std::string bytes = formatGrid(t);
        EXPECT_NE(bytes.find("\r\n" + c.line + "\r\n"), std::string::npos) << c.line;
        EXPECT_EQ(parsed(bytes).cell(0, 1), c.text) << c.line;
    }
}

TEST(GridFile, TextThatCouldNotReadBackIsMadeStorable) {
    struct Case {
        std::string text;
        std::string readsBack;
    };
    // A TAB beside a line break becomes a space, Ctrl+Z and backspace are dropped, and a bare CR
    // gains an LF. The "next" cell in the following row shows that reading continues past each
    // altered cell.
    const Case cases[] = {
        {"a\tb\r\nc", "a b\r\nc"},          // TAB beside a line break would come back as CR
        {"end\x1aof file", "endof file"},   // Ctrl+Z would end the file
        {"back\bspace", "backspace"},       // a backspace would be taken for a line feed
        {"lone\rreturn", "lone\r\nreturn"}, // a bare CR would end the line
        {"\x1a", ""},                       // nothing storable left: no cell line at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Table t(2, 2);
        t.setCell(0, 1, c.text);
        t.setCell(1, 1, "next");
        const Table back = parsed(formatGrid(t));
        EXPECT_EQ(back.cell(0, 1), c.readsBack);
        EXPECT_EQ(back.cell(1, 1), "next");
    }
}

// The alphabet keeps its NUL because of the s suffix. Save, read and save again must give the same
// bytes, though the table read back may differ from the original where text was altered. Seed 7
// makes the 200 rounds repeatable.
TEST(GridFile, AnySavedTableReadsBackAsItWasSaved) {
    std::mt19937 random(7);
    const std::string alphabet = "ab,\t\r\n\b\x1a\0 9"s;
    for (int round = 0; round < 200; ++round) {
        Table t(3, 4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) {
                std::string text;
                for (int n = random() % 6; n > 0; --n)
                    text += alphabet[random() % alphabet.size()];
                t.setCell(c, r, text);
            }
        const std::string once = formatGrid(t);
        const Table back = parsed(once);
        EXPECT_EQ(formatGrid(back), once);
    }
}

TEST(GridFile, ReadingToleratesMalformedLines) {
    const std::string bytes = "2,3\r\n"
                              "cw 0,50\r\n"
                              "cw 7,99\r\n"  // column outside the table
                              "cw x,12\r\n"  // no number
                              "cw 1,-4\r\n"  // negative width
                              "hello\r\n"    // no comma
                              "0,1\r\n"      // one comma only
                              "x,1,bad\r\n"  // column is no number
                              "-1,1,bad\r\n" // negative column
                              "0,-1,bad\r\n" // negative row
                              "2,1,bad\r\n"  // column outside
                              "0,3,bad\r\n"  // row outside
                              "99999999999999999999,1,bad\r\n"
                              "1,2,kept\r\n"
                              "0,1,nul\0inside\r\n"s;
    // Each bad line is skipped and reading goes on. Only valid width and cell lines take effect,
    // and a NUL inside the text survives.
    const Table t = parsed(bytes);
    EXPECT_EQ(t.colCount(), 2);
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.colWidth(0), 50);
    EXPECT_EQ(t.colWidth(1), kDefaultColWidth);
    EXPECT_EQ(t.cell(1, 2), "kept");
    EXPECT_EQ(t.cell(0, 1), "nul\0inside"s);
    EXPECT_EQ(t.cell(1, 1), "");
    EXPECT_EQ(t.cell(0, 2), "");
}

TEST(GridFile, LineEndsAndEndOfFile) {
    // An LF alone belongs to the line; Ctrl+Z ends the file; a last line needs no CR LF.
    const Table t = parsed("1,4\r0,1,a\nb\r\n0,2,before\x1a\r\n0,3,after\r\n");
    // The size line here ends with a bare CR, which already ends a line when reading.
    EXPECT_EQ(t.cell(0, 1), "a\nb");
    EXPECT_EQ(t.cell(0, 2), "before");
    // Nothing after Ctrl+Z is read, so row 3 stays empty.
    EXPECT_EQ(t.cell(0, 3), "");
    EXPECT_EQ(parsed("1,2\r\n0,1,truncat").cell(0, 1), "truncat");

    const std::string longText(1 << 20, 'w');
    // A one-megabyte line reads back whole.
    EXPECT_EQ(parsed("1,2\r\n0,1," + longText + "\r\n").cell(0, 1), longText);
}

TEST(GridFile, SizeLinesThatCannotBeATableAreCorrupt) {
    // Every one of these is rejected with the same message naming the path, and the untouched
    // "before" cell shows the size is checked before anything changes. 1000 columns is accepted,
    // 1001 is not.
    const char* lines[] = {"abc",    "5",          "0,5",        "5,0",
                           "-1,5",   "5,-1",       "5,x",        "99999999999999999999,5",
                           "1001,5", "5,10000001", "7,10000000", "5,5,5"};
    for (const char* line : lines) {
        Table t(2, 2);
        t.setCell(1, 1, "before");
        try {
            parseGrid(t, std::string(line) + "\r\n0,1,x\r\n", "/d/t.grd");
            ADD_FAILURE() << line << " was accepted";
        } catch (const GridFileError& e) {
            EXPECT_STREQ(e.what(), "File contains no data or corrupt file /d/t.grd") << line;
        }
        EXPECT_EQ(t.cell(1, 1), "before") << line;
    }
    EXPECT_EQ(parsed("1000,2\r\n").colCount(), 1000);
}

TEST(GridFile, EmptyFirstLineKeepsTheTable) {
    Table t(2, 3);
    t.setCell(1, 2, "kept");
    parseGrid(t, "\r\n0,1,new\r\n", "t.grd");
    EXPECT_EQ(t.colCount(), 2);
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.cell(1, 2), "kept");
    EXPECT_EQ(t.cell(0, 1), "new");

    // With a default table, an empty file or an empty first line has no size to fall back on and
    // throws.
    Table none;
    EXPECT_THROW(parseGrid(none, "", "t.grd"), GridFileError);
    EXPECT_THROW(parseGrid(none, "\r\n0,0,x\r\n", "t.grd"), GridFileError);
}

// Cells the file does not name keep their old text, so loading merges over the table.
TEST(GridFile, LoadingDoesNotEmptyTheTableFirst) {
    Table t(1, 3);
    t.setCell(0, 2, "old");
    parseGrid(t, "1,3\r\n0,1,new\r\n", "t.grd");
    EXPECT_EQ(t.cell(0, 1), "new");
    EXPECT_EQ(t.cell(0, 2), "old");
}

TEST(GridFile, SaveAndLoadFiles) {
    TempFolder dir;
    Table t(2, 2);
    t.setCell(0, 0, "Head");
    t.setCell(1, 1, "two\r\nlines");
    saveGrid(t, dir.file("a.grd"));
    Table back;
    loadGrid(back, dir.file("a.grd"));
    EXPECT_EQ(back, t);

    try {
        loadGrid(back, dir.file("missing.grd"));
        ADD_FAILURE();
    } catch (const GridFileError& e) {
        EXPECT_EQ(e.what(), "Cannot open file " + dir.file("missing.grd"));
    }
    try {
        saveGrid(t, dir.file("no/such/folder.grd"));
        ADD_FAILURE();
    } catch (const GridFileError& e) {
        // A create failure adds the system's error text on a second line; an open failure does
        // not.
        EXPECT_EQ(e.what(),
                  "Cannot Create " + dir.file("no/such/folder.grd") + "\nNo such file or directory");
    }
}

// Saves a big table in a child process under `limitProcess` and returns the error text the
// save raised ("" when it succeeded).
template <typename Limit>
std::string saveInChild(const std::string& path, Limit limitProcess) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0)
        return "no pipe";
    // Forking keeps the resource limit and any change of user out of the test process.
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFd[0]);
        limitProcess();
        // Twenty thousand rows of 40 characters go far past a 4096-byte limit, so the save fails
        // partway.
        Table big(1, 20000);
        for (int r = 0; r < big.rowCount(); ++r)
            big.setCell(0, r, std::string(40, 'n'));
        std::string message;
        try {
            saveGrid(big, path);
        } catch (const GridFileError& e) {
            message = e.what();
        }
        // An empty message tells the parent the save succeeded.
        [[maybe_unused]] auto n = write(pipeFd[1], message.data(), message.size());
        // _exit skips the exit handlers inherited from the parent, the test framework's included.
        _exit(0);
    }
    // Closing the parent's write end lets read return 0 once the child exits.
    close(pipeFd[1]);
    std::string message;
    char buf[256];
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;)
        message.append(buf, static_cast<std::size_t>(n));
    close(pipeFd[0]);
    waitpid(pid, nullptr, 0);
    return message;
}

TEST(GridFile, AFailedSaveLeavesThePreviousFileWhole) {
    TempFolder dir;
    const std::string path = dir.file("grid.grd");
    dir.write("grid.grd", "1,2\r\ncw 0,64\r\n0,1,precious\r\n");
    const std::string before = dir.read("grid.grd");

    // A file-size limit reached half-way through the save.
    const std::string sizeError = saveInChild(path, [] {
        // With SIGXFSZ ignored, an oversized write fails with an error instead of ending the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(sizeError, "Cannot Create " + path + "\nFile too large");
    EXPECT_EQ(dir.read("grid.grd"), before);

    // A folder the user may not write to (as root, the child gives up its rights first).
    chmod(dir.path().c_str(), 0555);
    const std::string permissionError = saveInChild(path, [] {
        if (geteuid() == 0) {
            // Root ignores file modes, so the child changes user; the group goes first, because
            // after setuid it could no longer change it.
            [[maybe_unused]] int g = setgid(65534);
            [[maybe_unused]] int u = setuid(65534);
        }
    });
    // The folder is made writable again before the checks, so a failing check cannot leave it
    // locked.
    chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(permissionError, "Cannot Create " + path + "\nPermission denied");
    EXPECT_EQ(dir.read("grid.grd"), before);

    // No temporary file is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    // Only the original file remains.
    EXPECT_EQ(entries, 1);
}

} // namespace
} // namespace orvella
