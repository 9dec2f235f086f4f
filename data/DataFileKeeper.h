#pragma once

#include "data/Clock.h"
#include "data/GridFile.h"
#include "data/Table.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvella {

// What tells one version of a file on disk from another: its size, modification time and
// inode (links followed). A file that differs from the last look was changed by someone.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    bool regular = true; // a regular file, not a folder, FIFO or device
    bool operator==(const FileIdentity&) const = default;

    // Nothing when the file does not exist.
    static std::optional<FileIdentity> of(const std::string& path);
};

// One data file as the program holds it: reads and saves it through the grid file layer and
// keeps what the save would otherwise destroy.
// - A file that did not load whole (lines skipped, a byte 26 before the end) or failed to
//   load keeps its original bytes as "<name>.damaged-YYYYMMDD-HHMMSS" before it is first
//   written, and the user is told once, naming both files.
// - A file changed by another program since this one last read or wrote it keeps that
//   version as "<name>.outside-YYYYMMDD-HHMMSS" before the save, and the user is told.
// When a copy cannot be kept the save does not happen and the grid file error is raised.
class DataFileKeeper {
public:
    DataFileKeeper(std::string path, const Clock& clock);

    const std::string& path() const { return path_; }
    bool exists() const;

    // Loads the file into `table` (see loadGrid), raising its errors; a failed load also
    // counts as damaged, so whatever is saved later does not replace the original unkept.
    GridReadReport load(Table& table);
    // Saves `table` (see saveGrid) after keeping the copies above. With `later`, what the
    // user is to be told goes there instead, for a save made off the window's thread.
    void save(const Table& table, std::vector<std::string>* later = nullptr);
    // Tells the user `text` through the notice (a box unless set).
    void tell(const std::string& text) const;

    // Where the notices go; warningBox unless set (at log-off nobody can answer a box).
    void setNotice(std::function<void(const std::string&)> notice) { notice_ = std::move(notice); }
    bool damaged() const { return damaged_; }

    // "Y M D - H M S" of a moment, "20261212-143005", as copies and folders are named.
    static std::string stamp(double dateTime);

private:
    std::string keepAsideName(const char* kind) const;

    std::string path_;
    const Clock& clock_;
    std::function<void(const std::string&)> notice_;
    bool known_ = false; // the program has read or written the file (or seen it missing)
    std::optional<FileIdentity> identity_;
    bool damaged_ = false;
    std::string original_; // the bytes of a damaged file, until they are kept
};

} // namespace orvella
