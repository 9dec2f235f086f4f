#pragma once

#include "data/Table.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace orvella {

// The error of the grid file layer; its text is what the user is shown.
class GridFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Size lines beyond these cannot be a real table and read as a corrupt file.
inline constexpr int kMaxGridRows = 10'000'000;
inline constexpr int kMaxGridCols = 1'000;
// A table must also fit in memory: more cells than this (a store of 6 columns has 60,000,000
// at its row limit) cannot be a real table either.
inline constexpr long long kMaxGridCells = 64'000'000;

// What a read left out of a file that it did not fail on. A file that did not load whole
// must not be overwritten with what was read before its original is kept (DataFileKeeper).
struct GridReadReport {
    int skippedLines = 0;      // cell lines outside the table or not understood
    bool stoppedEarly = false; // a byte 26 ended the text before the end of the file
    bool whole() const { return skippedLines == 0 && !stoppedEarly; }
};

// More empty rows than this after the last row that holds a cell are not kept: a table read
// from such a file ends one blank row after that row.
inline constexpr int kMaxTrailingEmptyRows = 1'000;

// Loads a grid file into `table`. Cells the file does not list keep their text.
// Raises "Cannot open file <path>" or "File contains no data or corrupt file <path>".
GridReadReport loadGrid(Table& table, const std::string& path);

// Parses the bytes of a grid file; `path` only names the file in error texts.
GridReadReport parseGrid(Table& table, std::string_view bytes, const std::string& path);

// Saves `table` to `path` through a temporary file in the same folder that is flushed and
// renamed over the target, so a failed save leaves the previous file whole.
// Raises "Cannot Create <path>" with the system's reason on a second line.
void saveGrid(const Table& table, const std::string& path);

// "Cannot Create <path>", and when `reason` (an errno value) is not 0 a line break and the
// system's text for it, such as "No space left on device".
std::string cannotCreateText(const std::string& path, int reason);

// The bytes of a grid file for `table`.
std::string formatGrid(const Table& table);

// Temporary files of a save lie beside the file they replace, named "<file>.saving-" and six
// letters or digits; nothing else of the program's has such a name.
inline constexpr const char* kSaveTempMarker = ".saving-";

// The file a save of `path` replaces: the end of its chain of symbolic links, else `path`
// itself, so a data file linked elsewhere (a synchronised folder) stays a link.
std::string saveTarget(const std::string& path);

// Writes `bytes` to `path` the same safe way; false when any step fails, with errno telling
// why.
bool writeFileSafely(const std::string& path, std::string_view bytes);

#ifndef _WIN32
// Writes all of `bytes` to the open file `fd`, again after an interrupted write; false when a
// write fails, with errno telling why.
bool writeAll(int fd, std::string_view bytes);
#endif

// The largest file that is read whole; a bigger one cannot be a real data file.
inline constexpr unsigned long long kMaxFileBytes = 1ULL << 30;

// Reads a whole regular file (or one a link points to) without blocking; false when it
// cannot be opened or read, is no regular file (a folder, FIFO, device or socket) or is
// larger than kMaxFileBytes.
bool readWholeFile(const std::string& path, std::string& bytes);

} // namespace orvella
