/*
 * Copies the task book and the data folder's holiday, abbreviation and password files to an
 * archive family of files, and copies them back on restore. Loads accept a file only when it read
 * whole. Password bytes are written through a user-only temporary file that replaces the target by
 * rename. restore reads every member before it changes anything, and clear removes the tasks
 * picked by the print tests. Errors are shown in message boxes and are also reflected in the
 * return values.
 */
#include "safety/TaskArchive.h"

#include "data/GridFile.h"
#include "data/Prompter.h"
#include "data/Utility.h"
#include "organise/Abbreviations.h"
#include "organise/HolidayRules.h"
#include "output/PrintTable.h"
#include "safety/PasswordFile.h"

#include <cerrno>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvella {

namespace {

bool exists(const std::string& path) {
    std::error_code ec;
    // The error code keeps this check from throwing, and any failure counts as absent.
    return std::filesystem::is_regular_file(path, ec);
}

// Loads a grid file into a new table; nothing when it cannot be read, is no grid file or did
// not load whole (a line left out or text cut short is a damaged archive too).
std::optional<Table> loadWhole(const std::string& path, Table table = Table()) {
    try {
        if (!loadGrid(table, path).whole())
            return std::nullopt;
    } catch (const GridFileError&) {
        return std::nullopt;
    }
    return table;
}

std::optional<Table> loadHolidays(const std::string& path) {
    std::optional<Table> t = loadWhole(path);
    if (t) {
        // A short table is widened to HolCol::Count columns and given at least two rows.
        if (t->colCount() < HolCol::Count)
            t->setColCount(HolCol::Count);
        if (t->rowCount() < 2)
            t->setRowCount(2);
    }
    return t;
}

std::optional<Table> loadAbbreviations(const std::string& path) {
    // The file is loaded into a table made with AbbrevCol::Count columns and one row, and a
    // narrower result is widened afterwards.
    std::optional<Table> t = loadWhole(path, Table(AbbrevCol::Count, 1));
    if (t && t->colCount() < AbbrevCol::Count)
        t->setColCount(AbbrevCol::Count);
    return t;
}

// The enciphered password list as bytes; an enciphered file is whole blocks of 16 bytes.
std::optional<std::string> loadPasswordBytes(const std::string& path) {
    std::string bytes;
    // An empty file passes this check, since 0 is a multiple of 16.
    if (!readWholeFile(path, bytes) || bytes.size() % 16 != 0)
        return std::nullopt;
    return bytes;
}

void writeOwnerOnly(const std::string& path, std::string_view bytes) {
    // errno is cleared first, so the message gets the error number of the failing call rather than
    // an older one.
    errno = 0;
    if (!writeOwnerOnlyFile(path, bytes))
        throw GridFileError(cannotCreateText(path, errno));
}

void syncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A path with no folder part means the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure to open or sync the folder is ignored, because the file itself has already been
    // written and renamed.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool writeOwnerOnlyFile(const std::string& linkOrPath, std::string_view bytes) {
    const std::string path = saveTarget(linkOrPath);
    // The temporary name is the target path plus a marker and six characters that mkstemp fills
    // in. Since it sits in the same folder, rename can replace the target in one step.
    std::string temp = path + kSaveTempMarker + "XXXXXX";
    // mkstemp makes the file readable and writable by the user alone.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    // A failure to set the mode abandons the save.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried; a zero or failed write ends the save.
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    // The data reaches the disk before the rename, so the rename does not expose contents that are
    // only in memory.
    ok = ok && ::fsync(fd) == 0;
    // close runs even after an earlier failure, so the descriptor is always released.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        // errno is kept across unlink, so the caller's message names the original failure.
        const int reason = errno;
        ::unlink(temp.c_str());
        errno = reason;
        return false;
    }
    // Syncing the folder makes the rename itself durable.
    syncFolderOf(path);
    return true;
}

TaskArchive::TaskArchive(std::string dataFolder, TaskBook& book)
    : dataFolder_(std::move(dataFolder)), book_(book) {}

bool TaskArchive::archive(const ArchiveFamily& family) {
    try {
        // Members are written one after another. A failure stops at that member and leaves the
        // ones before it written.
        saveGrid(book_.store(), family.main());
        saveGrid(book_.todo(), family.todo());
        saveGrid(book_.completed(), family.completed());
        // The holiday file is loaded from the data folder and saved under the family's holiday
        // name.
        saveGrid(loadHolidayFile(dataFolder_), family.holidays());
        // A member whose data file is gone is removed, so the family never holds a file of
        // an older archive under the same name.
        std::error_code ec;
        if (exists(joinPath(dataFolder_, kAbbreviationFile)))
            saveGrid(loadAbbreviationFile(dataFolder_), family.abbreviations());
        else
            std::filesystem::remove(family.abbreviations(), ec);
        std::string passwords;
        // The password bytes are copied byte for byte, with user-only permissions.
        if (readWholeFile(joinPath(dataFolder_, kPasswordFile), passwords))
            writeOwnerOnly(family.passwords(), passwords);
        else
            std::filesystem::remove(family.passwords(), ec);
    } catch (const GridFileError& e) {
        errorBox(e.what());
        return false;
    }
    infoBox("Archive stored in the files - " + family.main() + ", " + family.todo() + ", " +
            family.completed() + " and " + family.holidays());
    return true;
}

RestoreResult TaskArchive::restore(const ArchiveFamily& family) {
    RestoreResult result;
    // The three task files must exist; the other three members are optional.
    if (!exists(family.main()) || !exists(family.completed()) || !exists(family.todo())) {
        errorBox(kRestoreMissing);
        return result;
    }
    // Everything is read before anything changes.
    std::optional<Table> store = loadWhole(family.main());
    std::optional<Table> todo = loadWhole(family.todo());
    std::optional<Table> completed = loadWhole(family.completed());
    const bool hasHolidays = exists(family.holidays());
    const bool hasAbbreviations = exists(family.abbreviations());
    const bool hasPasswords = exists(family.passwords());
    // A member that exists but fails to load gives nothing here. It is skipped below while the
    // tasks are still restored.
    const std::optional<Table> holidays = hasHolidays ? loadHolidays(family.holidays()) : std::nullopt;
    const std::optional<Table> abbreviations =
        hasAbbreviations ? loadAbbreviations(family.abbreviations()) : std::nullopt;
    const std::optional<std::string> passwords =
        hasPasswords ? loadPasswordBytes(family.passwords()) : std::nullopt;
    // A damaged task file stops the restore before anything is replaced.
    if (!store || !todo || !completed) {
        errorBox(kRestoreCorrupt);
        return result;
    }
    const bool allLoaded =
        (!hasHolidays || holidays) && (!hasAbbreviations || abbreviations) && (!hasPasswords || passwords);

    // From here on, the tasks are replaced even when an optional member was damaged. result
    // records each part that was replaced.
    result.change = book_.replaceAll(std::move(*store), std::move(*todo), std::move(*completed));
    result.tasksReplaced = true;
    if (!result.change.ok())
        errorBox(result.change.error);
    // A failed save stops the remaining saves, so result shows how far the restore got.
    try {
        if (holidays) {
            saveHolidayFile(*holidays, dataFolder_);
            result.holidaysReplaced = true;
        }
        if (abbreviations) {
            saveAbbreviationFile(*abbreviations, dataFolder_);
            result.abbreviationsReplaced = true;
        }
        if (passwords) {
            writeOwnerOnly(joinPath(dataFolder_, kPasswordFile), *passwords);
            result.passwordsReplaced = true;
        }
    } catch (const GridFileError& e) {
        errorBox(e.what());
        return result;
    }
    // This is reported last, after every member that did load has been restored.
    if (!allLoaded)
        errorBox(kRestoreCorrupt);
    return result;
}

BookChange TaskArchive::clear(const PrintRange& range, const TaskVisibility& filter) {
    // The two predicates apply okToPrintDateTask and okToPrintNonDateTask with the given range and
    // filter to each task row. range.nonDate is passed to clearTasks as well.
    BookChange change = book_.clearTasks(
        [&range, &filter](const Table& store, int row, int date) {
            return okToPrintDateTask(range, filter, store, row, date);
        },
        [&range, &filter](const Table& todo, int row) {
            return okToPrintNonDateTask(range, filter, todo, row);
        },
        range.nonDate);
    // The change is returned even when it failed, after its error has been shown.
    if (!change.ok())
        errorBox(change.error);
    return change;
}

} // namespace orvella
