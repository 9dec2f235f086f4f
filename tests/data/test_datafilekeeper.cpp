/*
 * Tests that the data-file layer keeps grid files recoverable: it checks how a grid read reports
 * lines it left out, and when a DataFileKeeper sets aside a damaged or outside-changed file before
 * it writes. It also covers how the first-use install, temporary cleanup and atomic writes behave
 * on disk, and how unsaved tables are rescued. Each test builds its files in a fresh TempFolder
 * and drives time with a FixedClock, so copy names carry a known stamp. Prompts the keeper raises
 * are captured by a ScriptedPrompter and checked by kind and text.
 */
#include "data/DataFileKeeper.h"
#include "data/DataFiles.h"
#include "data/DateTime.h"
#include "data/GridFile.h"
#include "data/TaskStore.h"
#include "data/UnsavedFiles.h"

#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orvella {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPrompter;
using test::TempFolder;

// The fixed moment every keeper test runs at; stamp() renders it as year, month, day, a dash, then
// hour, minute and second, each zero-padded, giving kStamp.
const double kNow = encodeDate(2026, 12, 12) + encodeTime(14, 30, 5);
const std::string kStamp = "20261212-143005";

// Returns the folder's entry names sorted, so tests can compare them with a literal list whatever
// order the directory yields.
std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A table of one column and two rows, with text placed at column 0, row 1 and row 0 left as
// constructed.
Table oneColumn(const std::string& text) {
    Table t(1, 2);
    t.setCell(0, 1, text);
    return t;
}

TEST(DataFileKeeper, StampNamesTheMoment) {
    EXPECT_EQ(DataFileKeeper::stamp(kNow), kStamp);
    EXPECT_EQ(DataFileKeeper::stamp(encodeDate(2003, 1, 2) + encodeTime(0, 0, 0)), "20030102-000000");
}

TEST(DataFileKeeper, ReadsThatLeaveSomethingOutAreReported) {
    struct Case {
        const char* name;
        std::string bytes;
        int skipped;
        bool stoppedEarly;
    };
    // Judging by these cases, the first line gives columns then rows, and each later line is
    // column, row, text. Blank lines and a final byte 26 are not counted, while byte 26 with lines
    // after it stops the read.
    const Case cases[] = {
        {"whole", "1,2\r\ncw 0,64\r\n0,1,a\r\n", 0, false},
        {"blank lines carry nothing", "1,2\r\n\r\n0,1,a\r\n  \r\n", 0, false},
        {"byte 26 closing the file", "1,2\r\n0,1,a\r\n\x1a", 0, false},
        {"row outside the table", "1,2\r\n0,1,a\r\n0,5,lost\r\n", 1, false},
        {"column outside the table", "1,2\r\n3,1,lost\r\n", 1, false},
        {"malformed lines", "1,2\r\nlost\r\n0;1;lost\r\n-1,1,x\r\n", 3, false},
        {"byte 26 in the middle", "1,3\r\n0,1,a\r\n\x1a\r\n0,2,lost\r\n", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        const GridReadReport report = parseGrid(t, c.bytes, "t.grd");
        EXPECT_EQ(report.skippedLines, c.skipped);
        EXPECT_EQ(report.stoppedEarly, c.stoppedEarly);
        // whole() must agree with the two fields: true only when nothing was skipped and the read
        // ran to the end.
        EXPECT_EQ(report.whole(), c.skipped == 0 && !c.stoppedEarly);
    }
}

// A file that did not load whole keeps its original bytes before it is first written, and
// the user hears of it once, with both names.
TEST(DataFileKeeper, AFileThatDidNotLoadWholeIsKeptBeforeTheFirstSave) {
    struct Case {
        const char* name;
        std::string bytes;
        bool loadFails;
    };
    const Case cases[] = {
        {"a skipped cell line", "1,2\r\n0,1,kept\r\n0,9,lost\r\n", false},
        {"a byte 26 before the end",
         "1,3\r\n0,1,kept\r\n\x1a"
         "0,2,lost\r\n",
         false},
        {"a damaged size line", "6,2,x\r\n0,1,lost\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        [&] { // an ASSERT ends only this case
            TempFolder dir;
            ScriptedPrompter prompts;
            FixedClock clock(kNow);
            dir.write("gridComp.grd", c.bytes);
            DataFileKeeper file(dir.file("gridComp.grd"), clock);
            Table t = oneColumn("");
            // A damaged size line makes load throw, yet the keeper must still mark the file
            // damaged so the first save keeps the bytes.
            if (c.loadFails)
                EXPECT_THROW(file.load(t), GridFileError);
            else
                EXPECT_FALSE(file.load(t).whole());
            EXPECT_TRUE(file.damaged());
            // Nothing is said at load time; the warning waits for the save.
            EXPECT_TRUE(prompts.log().empty());

            file.save(oneColumn("new"));
            // The kept copy is named after the file, then ".damaged-" and the clock's stamp.
            const std::string copy = "gridComp.grd.damaged-" + kStamp;
            ASSERT_TRUE(dir.exists(copy));
            EXPECT_EQ(dir.read(copy), c.bytes);
            EXPECT_EQ(dir.read("gridComp.grd"), formatGrid(oneColumn("new")));
            // Exactly one warning, and it must name both the original path and the copy's path.
            ASSERT_EQ(prompts.texts(BoxKind::Warning).size(), 1u);
            const std::string told = prompts.texts(BoxKind::Warning)[0];
            EXPECT_NE(told.find(dir.file("gridComp.grd")), std::string::npos);
            EXPECT_NE(told.find(dir.file(copy)), std::string::npos);

            // Once kept, later saves neither copy again nor tell again.
            clock.advanceMinutes(1);
            // With the clock a minute later, a second copy would carry a new stamp and show up as
            // a third entry, so two entries prove no copy was made.
            file.save(oneColumn("newer"));
            EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"gridComp.grd", copy}));
            EXPECT_EQ(prompts.log().size(), 1u);
        }();
    }
}

TEST(DataFileKeeper, AWholeFileIsSavedWithoutCopiesOrWords) {
    TempFolder dir;
    ScriptedPrompter prompts;
    FixedClock clock(kNow);
    dir.write("grid.grd", formatGrid(oneColumn("old")));
    DataFileKeeper file(dir.file("grid.grd"), clock);
    Table t;
    EXPECT_TRUE(file.load(t).whole());
    file.save(oneColumn("mine"));
    file.save(oneColumn("mine again"));
    // A whole file gets no damaged copy, and two saves leave no temporaries or outside copies
    // behind.
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"grid.grd"});
    EXPECT_TRUE(prompts.log().empty());
}

TEST(DataFileKeeper, AnOutsideChangeIsKeptAsideAndTold) {
    struct Case {
        const char* name;
        void (*change)(const TempFolder&);
    };
    const Case cases[] = {
        {"rewritten in place, other size",
         [](const TempFolder& d) { d.write("grid.grd", formatGrid(oneColumn("theirs, longer"))); }},
        {"replaced by another file of the same size",
         [](const TempFolder& d) {
             d.write("other", formatGrid(oneColumn("THEIRS")));
             // rename puts another file under the name instead of rewriting the original in place.
             fs::rename(d.file("other"), d.file("grid.grd"));
         }},
        {"appeared after it was missing",
         [](const TempFolder& d) { d.write("grid.grd", formatGrid(oneColumn("theirs"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        [&] { // an ASSERT ends only this case
            TempFolder dir;
            ScriptedPrompter prompts;
            FixedClock clock(kNow);
            DataFileKeeper file(dir.file("grid.grd"), clock);
            // For the missing case the keeper never loads, so the file it later finds was never
            // seen by it.
            if (std::string(c.name) != "appeared after it was missing") {
                dir.write("grid.grd", formatGrid(oneColumn("mine")));
                Table t;
                file.load(t);
            }
            c.change(dir);
            // Read before saving so the copy can be checked byte for byte against what the outside
            // writer left.
            const std::string theirs = dir.read("grid.grd");

            file.save(oneColumn("mine, saved"));
            const std::string copy = "grid.grd.outside-" + kStamp;
            ASSERT_TRUE(dir.exists(copy));
            EXPECT_EQ(dir.read(copy), theirs);
            EXPECT_EQ(dir.read("grid.grd"), formatGrid(oneColumn("mine, saved")));
            ASSERT_EQ(prompts.texts(BoxKind::Warning).size(), 1u);
            EXPECT_NE(prompts.texts(BoxKind::Warning)[0].find(dir.file(copy)), std::string::npos);

            // Its own save is no outside change.
            file.save(oneColumn("mine, again"));
            // Only the file and the one outside copy: the keeper must recognise its own earlier
            // write as unchanged.
            EXPECT_EQ(entries(dir.path()).size(), 2u);
        }();
    }
}

TEST(DataFileKeeper, NoCopyMeansNoSave) {
    TempFolder dir;
    ScriptedPrompter prompts;
    FixedClock clock(kNow);
    const std::string damaged = "1,2\r\n0,1,kept\r\n0,9,lost\r\n";
    dir.write("grid.grd", damaged);
    DataFileKeeper file(dir.file("grid.grd"), clock);
    Table t;
    file.load(t);
    // A file-size limit below the original's size: the copy cannot be written.
    int fds[2];
    // The limit is set in a forked child so it cannot touch the test process; the pipe carries
    // back whether save returned.
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        // Eight bytes is below the 25-byte damaged file, so the damaged copy cannot be written in
        // full.
        rlimit limit{8, 8};
        setrlimit(RLIMIT_FSIZE, &limit);
        char ok = '0';
        try {
            file.save(oneColumn("x"));
            ok = '1';
        } catch (const GridFileError&) {
        }
        // '1' only if save returned, '0' if it threw GridFileError; _exit keeps the child from
        // running the rest of the test program.
        [[maybe_unused]] auto n = write(fds[1], &ok, 1);
        _exit(0);
    }
    // The parent closes its write end so the read below sees end of file if the child dies without
    // writing, failing the assertion.
    close(fds[1]);
    char saved = '?';
    ASSERT_EQ(read(fds[0], &saved, 1), 1);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(saved, '0');
    // The refused save must leave the damaged original untouched.
    EXPECT_EQ(dir.read("grid.grd"), damaged);
}

TEST(DataFileKeeper, ASaveThroughALinkReplacesTheLinksTarget) {
    TempFolder dir;
    FixedClock clock(kNow);
    fs::create_directories(dir.file("synced"));
    dir.write("synced/grid.grd", formatGrid(oneColumn("old")));
    fs::create_directories(dir.file("data"));
    fs::create_symlink("../synced/grid.grd", dir.file("data/grid.grd"));

    DataFileKeeper file(dir.file("data/grid.grd"), clock);
    Table t;
    file.load(t);
    file.save(oneColumn("new"));
    // The save writes through the link: the link stays a link, its target holds the new bytes, and
    // neither folder keeps a temporary.
    EXPECT_TRUE(fs::is_symlink(dir.file("data/grid.grd")));
    EXPECT_EQ(dir.read("synced/grid.grd"), formatGrid(oneColumn("new")));
    EXPECT_EQ(entries(dir.file("synced")), std::vector<std::string>{"grid.grd"});
    EXPECT_EQ(entries(dir.file("data")), std::vector<std::string>{"grid.grd"});
}

TEST(DataFiles, FirstUseIsAFolderWithoutEitherTaskFile) {
    TempFolder dir;
    EXPECT_TRUE(isFirstUse(dir.path()));
    // A folder that does not exist yet also counts as first use.
    EXPECT_TRUE(isFirstUse(dir.file("not/yet")));
    // One task file alone is enough to end first use.
    dir.write(kTodoFile, "3,1\r\n");
    EXPECT_FALSE(isFirstUse(dir.path()));
}

TEST(DataFiles, InstallationWritesBothFilesOrNeither) {
    TempFolder dir;
    // The to-do list cannot take its place: a folder of that name that is not empty.
    fs::create_directories(dir.file(std::string(kTodoFile) + "/x"));
    EXPECT_THROW(installEmptyDataFiles(dir.path()), GridFileError);
    // After the failure only the blocking folder remains, so the store file was not left behind
    // either.
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{kTodoFile});

    fs::remove_all(dir.file(kTodoFile));
    installEmptyDataFiles(dir.path());
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{kStoreFile, kTodoFile}));
    Table store;
    loadGrid(store, dir.file(kStoreFile));
    // The installed store must load back equal to a freshly built store table.
    EXPECT_EQ(store, newStoreTable());
}

// A full disk at the first start: neither file, and the next start installs again.
TEST(DataFiles, InstallationOnAFullDisk) {
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    TempFolder dir;
    const std::string disk = dir.file("disk");
    fs::create_directories(disk);
    // A 64 KiB tmpfs gives a disk that can be filled quickly; mounting needs root, so the test
    // skips otherwise.
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a file system here";
    {
        std::FILE* filler = std::fopen((disk + "/filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'f');
        // Writes 4096-byte blocks, flushing each, until a write or flush comes up short, leaving
        // the disk full.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    EXPECT_THROW(installEmptyDataFiles(disk), GridFileError);
    EXPECT_EQ(entries(disk), std::vector<std::string>{"filler"});
    // The failed install leaves the folder still counting as first use, so the next start tries
    // again.
    EXPECT_TRUE(isFirstUse(disk));
    fs::remove(disk + "/filler");
    EXPECT_NO_THROW(installEmptyDataFiles(disk));
    EXPECT_FALSE(isFirstUse(disk));
    umount(disk.c_str());
}

TEST(DataFiles, OnlyTheProgramsOwnLeftoverTemporariesAreRemoved) {
    TempFolder dir;
    fs::create_directories(dir.file("synced"));
    dir.write("synced/gridNon.grd", "3,1\r\n");
    fs::create_symlink(dir.file("synced/gridNon.grd"), dir.file("gridNon.grd"));
    // Removed: names ending in ".saving-" plus exactly six letters or digits, including one beside
    // a link's target in the synced folder.
    const std::vector<std::string> leftovers = {"grid.grd.saving-Ab12Cd", "gridComp.grd.saving-000000",
                                                "category.xxx.saving-zzzzzz",
                                                "synced/gridNon.grd.saving-q1W2e3"};
    // Kept: five or seven characters, a dot inside the six, other suffixes, and a base name the
    // cleanup does not accept, such as notes.txt.
    const std::vector<std::string> others = {"grid.grd",
                                             "grid.grd.backup",
                                             "grid.grd.saving-Ab12C",
                                             "grid.grd.saving-Ab12Cde",
                                             "notes.txt.saving-abcdef",
                                             "grid.grd.saving-Ab.2Cd",
                                             "grid.grd.damaged-20261212-143005"};
    for (const auto& name : leftovers)
        dir.write(name, "6,1\r\n");
    for (const auto& name : others)
        dir.write(name, "6,1\r\n");
    EXPECT_EQ(removeLeftoverTemporaries(dir.path()), 4);
    for (const auto& name : leftovers)
        EXPECT_FALSE(dir.exists(name)) << name;
    for (const auto& name : others)
        EXPECT_TRUE(dir.exists(name)) << name;
}

// kill -9 at any moment of a save leaves the file old or new, never torn; the temporaries
// the kills leave are cleared at the next start.
TEST(DataFiles, AKillDuringSavesLeavesEveryFileOldOrNew) {
    TempFolder dir;
    // The two tables format to different lengths, so a torn write would match neither byte string.
    Table a(6, 3000);
    Table b(6, 2000);
    for (int r = 1; r < 3000; ++r)
        a.setCell(3, r, "task a " + std::to_string(r));
    for (int r = 1; r < 2000; ++r)
        b.setCell(3, r, "task b " + std::to_string(r) + std::string(30, 'b'));
    const std::string bytesA = formatGrid(a);
    const std::string bytesB = formatGrid(b);
    const std::string path = dir.file(kStoreFile);
    saveGrid(a, path);
    // A fixed seed makes the kill moments the same on every run.
    std::mt19937 random(9);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(trial);
        const pid_t pid = fork();
        if (pid == 0) {
            // The child alternates the two contents forever and never returns; only the kill ends
            // it.
            for (int i = 0;; ++i)
                writeFileSafely(path, i % 2 ? bytesA : bytesB);
        }
        // Kills land between 2 and 22 milliseconds in, somewhere inside the stream of saves.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        const std::string now = dir.read(kStoreFile);
        EXPECT_TRUE(now == bytesA || now == bytesB);
    }
    removeLeftoverTemporaries(dir.path());
    // The kills may leave temporaries behind; after cleanup only the store file remains.
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{kStoreFile});
}

TEST(UnsavedFiles, RescuedFilesAreNamedAtTheNextStartOnce) {
    TempFolder dir;
    UnsavedFiles unsaved(dir.file("state"));
    // Before any rescue there is nothing to announce, so the notice is empty.
    EXPECT_EQ(unsaved.takeStartNotice(), "");
    const Table todo = oneColumn("unsaved to-do");
    const Table store = oneColumn("unsaved task");
    const std::string folder = unsaved.rescue({{kStoreFile, &store}, {kTodoFile, &todo}}, kNow);
    // rescue writes each table under its given name into a new folder named "unsaved-" plus the
    // stamp inside the state folder, and returns that folder's path.
    EXPECT_EQ(folder, dir.file("state/unsaved-" + kStamp));
    Table back;
    loadGrid(back, folder + "/" + kTodoFile);
    EXPECT_EQ(back.cell(0, 1), "unsaved to-do");

    const std::string notice = unsaved.takeStartNotice();
    EXPECT_NE(notice.find(folder), std::string::npos);
    // The notice is handed out once; taking it again yields an empty string.
    EXPECT_EQ(unsaved.takeStartNotice(), "");
}

} // namespace
} // namespace orvella
