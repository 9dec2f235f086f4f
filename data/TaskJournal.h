#pragma once

#include "data/Table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// The journal file beside the store file.
inline constexpr const char* kJournalFile = "grid.jnl";

// What a replay of the journal found.
struct JournalReplay {
    // Records applied to the store, in the order they were written.
    int records = 0;
    // The journal ended in a record cut short, with a bad checksum or not understood (a write
    // the program did not finish): it and anything after it were left out.
    bool tornTail = false;
};

// The journal of the store of date tasks: each change of some days of the store is one record
// appended to the file and flushed to the disk before the change returns, so a store file
// written less often loses nothing when the program ends without saving it. A record is
//   "OJ1 <operation> <date>,<date>... <length> <checksum>\n" <payload> "\n"
// where the payload (<length> bytes) is a grid file of every store row of the listed days as
// they are after the change, and the checksum (CRC-32, eight hex digits) covers the header
// before it and the payload. A record holds whole days, so replaying one that the store file
// already holds changes nothing. Emptied after each full save of the store file.
class TaskJournal {
public:
    explicit TaskJournal(std::string path);
    ~TaskJournal();
    TaskJournal(const TaskJournal&) = delete;
    TaskJournal& operator=(const TaskJournal&) = delete;

    const std::string& path() const { return path_; }

    // Appends the record of `operation` for the days `dates` of `store` (in store order) and
    // flushes it to the disk; no days, no record. A failed append leaves the journal as it was and raises
    // GridFileError "Cannot Create <path>" with the reason.
    void append(std::string_view operation, const Table& store, const std::vector<int>& dates);
    // Empties the journal, after the store file was saved whole.
    void clear();
    // Whether the file holds no record (or is not there).
    bool empty() const;
    // The bytes of the file (0 when it is not there).
    std::uintmax_t size() const;

    // Applies the journal's records over `store` (sorted by key, with the store's columns) in
    // order: the rows of each record's days take the place of those days' rows, so the store
    // stays sorted. Stops at the first record that is cut short or does not check. As each
    // record holds whole days, a day takes the rows of its last record, and all days go into
    // the store in one pass over it, however many records there are.
    JournalReplay replay(Table& store) const;

    // The bytes of the record for `operation` and the days `dates` of `store`.
    static std::string record(std::string_view operation, const Table& store, const std::vector<int>& dates);
    // The CRC-32 (as zlib computes it) of `bytes`, continuing from `crc`.
    static std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);

private:
    void open();
    void closeFile();

    std::string path_;
    int fd_ = -1;
};

} // namespace orvella
