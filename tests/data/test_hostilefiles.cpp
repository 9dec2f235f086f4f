// Files that are not what a data file should be: other kinds of file where a data file should
// be, size lines that ask for far more than the file holds, and the reasons a save fails.
#include "data/GridFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace orvella {
namespace {

using test::TempFolder;

std::string loadError(const std::string& path) {
    Table table;
    try {
        loadGrid(table, path);
    } catch (const GridFileError& e) {
        return e.what();
    }
    return "";
}

// A folder reports a size of about 9.2e18 bytes, a FIFO waits for a writer for ever, a
// device never ends: none of them is read, each is a file that cannot be opened.
TEST(HostileFiles, OnlyRegularFilesAreRead) {
    TempFolder dir;
    std::filesystem::create_directory(dir.file("folder.grd"));
    ASSERT_EQ(mkfifo(dir.file("fifo.grd").c_str(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir.file("socket.grd");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    std::filesystem::create_symlink(dir.file("folder.grd"), dir.file("link-to-folder.grd"));
    std::filesystem::create_symlink("/dev/zero", dir.file("link-to-zero.grd"));

    const std::vector<std::string> paths = {
        dir.file("folder.grd"),         dir.file("fifo.grd"),        socketPath, "/dev/null",
        dir.file("link-to-folder.grd"), dir.file("link-to-zero.grd")};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(loadError(path), "Cannot open file " + path);
        std::string bytes = "kept";
        EXPECT_FALSE(readWholeFile(path, bytes));
    }
    close(sock);

    // A link to a regular file reads that file.
    dir.write("real.grd", "1,2\r\n0,1,linked\r\n");
    std::filesystem::create_symlink(dir.file("real.grd"), dir.file("link.grd"));
    Table table;
    loadGrid(table, dir.file("link.grd"));
    EXPECT_EQ(table.cell(0, 1), "linked");
}

// Memory stays in proportion to the file: a size line that asks for far more rows than the
// file fills keeps one blank row after the last row that holds a cell, and that is the size
// written back. Up to 1,000 empty rows after it, the size line is kept exactly.
TEST(HostileFiles, EmptyRowsBeyondAThousandAreNotKept) {
    struct Case {
        const char* bytes;
        int rows;
    };
    const Case cases[] = {
        {"3,10000000", 1},
        {"3,10000000\r\n2,5,x\r\n", 7},
        {"3,10000000\r\n2,5,x\r\n1,9999999,\r\n", 7},
        {"3,1006\r\n2,5,x\r\n", 1006},
        {"3,1007\r\n2,5,x\r\n", 7},
        {"1,2000\r\n0,1998,near the end\r\n", 2000},
        {"1,4000\r\n0,1,a\r\n0,2000,b\r\n", 2002},
        {"2,3\r\ncw 0,50\r\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        Table table;
        parseGrid(table, c.bytes, "t.grd");
        EXPECT_EQ(table.rowCount(), c.rows);
        const std::string written = formatGrid(table);
        EXPECT_EQ(written.substr(0, written.find('\r')),
                  std::to_string(table.colCount()) + "," + std::to_string(c.rows));
    }

    Table kept;
    parseGrid(kept, "2,9000000\r\n1,3,last\r\n0,1,first\r\n", "t.grd");
    EXPECT_EQ(kept.cell(0, 1), "first");
    EXPECT_EQ(kept.cell(1, 3), "last");
    EXPECT_TRUE(kept.isRowEmpty(4));
}

// Saves a table of about 100 KB to `path` and returns the error text ("" when it saved).
std::string saveError(const std::string& path) {
    Table table(1, 2000);
    for (int r = 1; r < table.rowCount(); ++r)
        table.setCell(0, r, std::string(50, 'x'));
    try {
        saveGrid(table, path);
    } catch (const GridFileError& e) {
        return e.what();
    }
    return "";
}

// A full disk and a read-only disk, on a small file system mounted for the test (as root only).
TEST(HostileFiles, AFailedSaveSaysWhy) {
    TempFolder dir;
    const std::string disk = dir.file("disk");
    std::filesystem::create_directory(disk);
    if (geteuid() != 0 || mount("orvella-test", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const std::string path = disk + "/grid.grd";
    EXPECT_EQ(saveError(path), "Cannot Create " + path + "\nNo space left on device");
    EXPECT_EQ(mount("orvella-test", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    EXPECT_EQ(saveError(path), "Cannot Create " + path + "\nRead-only file system");
    umount(disk.c_str());
}

} // namespace
} // namespace orvella
