/*
 * Wraps one data file so that a save never quietly destroys a version this program did not write.
 * FileIdentity::of takes a snapshot of the file's metadata. load records that snapshot and, when
 * the parse is partial or fails, holds on to the raw bytes. save takes a fresh snapshot and keeps
 * an outside copy when it differs from the recorded one, then keeps the held damaged bytes, and
 * only then writes the grid and records the new snapshot. A keeper that never loaded treats any
 * existing regular file as an outside version.
 */
#include "data/DataFileKeeper.h"

#include "data/DateTime.h"
#include "data/Prompter.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvella {

// On POSIX the snapshot holds the device, inode, size, modification time to the nanosecond and
// whether the file is regular, and stat follows links, so a link is described by its target.
// Elsewhere only the size and write time are filled in, and regular keeps its default of true.
std::optional<FileIdentity> FileIdentity::of(const std::string& path) {
#ifndef _WIN32
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    FileIdentity id;
    id.device = static_cast<unsigned long long>(st.st_dev);
    id.inode = static_cast<unsigned long long>(st.st_ino);
    id.size = static_cast<long long>(st.st_size);
    id.modifiedSeconds = static_cast<long long>(st.st_mtim.tv_sec);
    id.modifiedNanoseconds = static_cast<long long>(st.st_mtim.tv_nsec);
    id.regular = S_ISREG(st.st_mode);
    return id;
#else
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return std::nullopt;
    FileIdentity id;
    id.size = static_cast<long long>(size);
    id.modifiedSeconds =
        static_cast<long long>(std::filesystem::last_write_time(path, ec).time_since_epoch().count());
    return id;
#endif
}

DataFileKeeper::DataFileKeeper(std::string path, const Clock& clock)
    : path_(std::move(path)), clock_(clock) {}

bool DataFileKeeper::exists() const {
    return FileIdentity::of(path_).has_value();
}

GridReadReport DataFileKeeper::load(Table& table) {
    known_ = true;
    // The identity is taken before the bytes are read, so a write landing between the two makes
    // the next save keep an extra outside copy rather than miss one.
    identity_ = FileIdentity::of(path_);
    std::string bytes;
    if (!readWholeFile(path_, bytes)) {
        // Nothing could be read, so nothing can be kept from here; a later save still keeps
        // the file on disk first (as an outside version) since its identity is unknown.
        identity_.reset();
        known_ = false;
        throw GridFileError("Cannot open file " + path_);
    }
    try {
        const GridReadReport report = parseGrid(table, bytes, path_);
        // A partial parse leaves the table as read but holds the full original bytes, so the first
        // save keeps them aside.
        if (!report.whole()) {
            damaged_ = true;
            original_ = std::move(bytes);
        }
        return report;
    } catch (const GridFileError&) {
        damaged_ = true;
        original_ = std::move(bytes);
        throw;
    }
}

// Milliseconds are left out, so two copies made within one second get the same stamp;
// keepAsideName resolves that clash.
std::string DataFileKeeper::stamp(double dateTime) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    decodeDate(dateOf(dateTime), year, month, day);
    decodeTime(dateTime, hour, minute, second, ms);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", year, month, day, hour, minute, second);
    return text;
}

std::string DataFileKeeper::keepAsideName(const char* kind) const {
    const std::string base = path_ + "." + kind + "-" + stamp(clock_.now());
    std::string name = base;
    // A name that is taken, including by a dangling link that FileIdentity::of cannot see, gets
    // -2, -3 and so on until a free one is found, so a kept copy never overwrites or writes
    // through another file.
    for (int n = 2; FileIdentity::of(name) || std::filesystem::is_symlink(name); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

void DataFileKeeper::tell(const std::string& text) const {
    if (notice_)
        notice_(text);
    else
        warningBox(text);
}

void DataFileKeeper::save(const Table& table, std::vector<std::string>* later) {
    // With later given, notices are queued for the caller; otherwise they go out at once through
    // tell.
    const auto say = [this, later](std::string text) {
        if (later)
            later->push_back(std::move(text));
        else
            tell(text);
    };
    const std::optional<FileIdentity> now = FileIdentity::of(path_);
    // Changed by someone else since it was last read or written here (or there before this
    // program ever looked): keep that version. A hard link keeps it without copying and
    // without a moment in which the file is missing.
    // Only a file's contents can be kept; whatever else stands there fails the save itself.
    if (now && now->regular && (!known_ || now != identity_)) {
        const std::string copy = keepAsideName("outside");
        const std::string target = saveTarget(path_);
        bool kept = false;
#ifndef _WIN32
        kept = ::link(target.c_str(), copy.c_str()) == 0;
#endif
        // When a hard link is unavailable or fails, the bytes are read and written out as a plain
        // copy instead.
        if (!kept) {
            std::string bytes;
            kept = readWholeFile(target, bytes) && writeFileSafely(copy, bytes);
        }
        // The save stops before saveGrid, so the version that could not be kept is not
        // overwritten.
        if (!kept)
            throw GridFileError(cannotCreateText(copy, errno));
        say("The file " + path_ +
            " was changed by another program since Orvella read it. That version is kept as " + copy +
            "; Orvella saves its own in " + path_ + ".");
    }
    // This runs after the outside copy, so both can be kept in one save; the held bytes are
    // released once written, so only the first save keeps them.
    if (damaged_) {
        const std::string copy = keepAsideName("damaged");
        if (!writeFileSafely(copy, original_))
            throw GridFileError(cannotCreateText(copy, errno));
        damaged_ = false;
        original_.clear();
        original_.shrink_to_fit();
        say("The file " + path_ +
            " could not be read completely, so Orvella now saves only what it read. The file as it was is "
            "kept as " +
            copy + ".");
    }
    saveGrid(table, path_);
    known_ = true;
    // The snapshot is retaken after the write, so the next save recognises this program's own
    // version and keeps no copy of it.
    identity_ = FileIdentity::of(path_);
}

} // namespace orvella
