#include "data/TaskJournal.h"

#include "data/GridFile.h"
#include "data/TaskStore.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvella {

namespace {

constexpr std::string_view kMagic = "OJ1 ";
// A header longer than this is not one the program wrote.
constexpr std::size_t kMaxHeader = 1 << 20;

// The tables of the CRC-32 eight bytes at a time: table 0 is that of one byte, table k that of
// a byte followed by k zero bytes.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

CrcTables makeCrcTables() {
    CrcTables tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (std::size_t k = 1; k < tables.size(); ++k)
        for (std::size_t n = 0; n < 256; ++n)
            tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFFu];
    return tables;
}

std::vector<int> uniqueSorted(std::vector<int> dates) {
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}

// Reads a whole number that fills `text`; false for anything else.
template <class Number>
bool readNumber(std::string_view text, Number& value, int base = 10) {
    if (text.empty())
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// The fields of a record's header line, without the magic and the line end.
struct Header {
    std::string_view checked; // what the checksum covers before the payload
    std::vector<int> dates;
    std::size_t length = 0;
    std::uint32_t checksum = 0;
};

bool parseHeader(std::string_view line, Header& header) {
    // "<operation> <dates> <length> <checksum>"
    const std::size_t lastSpace = line.rfind(' ');
    if (lastSpace == std::string_view::npos)
        return false;
    header.checked = line.substr(0, lastSpace);
    const std::string_view sum = line.substr(lastSpace + 1);
    if (sum.size() != 8 || !readNumber(sum, header.checksum, 16))
        return false;
    const std::size_t lengthSpace = header.checked.rfind(' ');
    if (lengthSpace == std::string_view::npos ||
        !readNumber(header.checked.substr(lengthSpace + 1), header.length))
        return false;
    const std::string_view front = header.checked.substr(0, lengthSpace);
    const std::size_t datesSpace = front.rfind(' ');
    if (datesSpace == std::string_view::npos || datesSpace == 0)
        return false;
    std::string_view dates = front.substr(datesSpace + 1);
    header.dates.clear();
    while (!dates.empty()) {
        const std::size_t comma = dates.find(',');
        int date = 0;
        if (!readNumber(dates.substr(0, comma), date))
            return false;
        header.dates.push_back(date);
        dates = comma == std::string_view::npos ? std::string_view() : dates.substr(comma + 1);
    }
    return !header.dates.empty();
}

// Where a day of the journal went in the store: the store's rows of the day were [first, last),
// and the first `kept` of them took the day's rows; the day's other rows wait to be appended,
// `count` rows from row `added` of those.
struct DaySpan {
    int date = 0;
    int first = 0;
    int kept = 0;
    int last = 0;
    std::size_t added = 0;
    std::size_t count = 0;
};

// Writes the rows of `date` in `block` (sorted) into the cells of the store's rows of that day
// as far as those go, and the rest, cell after cell, to `appended`. Rows written over a day's
// rows keep its date, so the store stays in order for halving.
DaySpan writeDay(Table& store, int date, Table& block, std::vector<std::string>& appended) {
    const int from = firstStoreRowFrom(block, date);
    const int to = firstStoreRowFrom(block, static_cast<long long>(date) + 1);
    DaySpan span;
    span.date = date;
    span.first = firstStoreRowFrom(store, date);
    span.last = firstStoreRowFrom(store, static_cast<long long>(date) + 1);
    span.kept = std::min(to - from, span.last - span.first);
    for (int r = 0; r < span.kept; ++r)
        for (int c = 0; c < StoreCol::Count; ++c)
            store.cell(c, span.first + r) = std::move(block.cell(c, from + r));
    span.added = appended.size() / StoreCol::Count;
    for (int r = from + span.kept; r < to; ++r)
        for (int c = 0; c < StoreCol::Count; ++c)
            appended.push_back(std::move(block.cell(c, r)));
    span.count = static_cast<std::size_t>(to - from - span.kept);
    return span;
}

// Puts the rows of the days of `spans` in their places, in one pass over the store: the rows
// waiting in `appended` are appended, and the rows then move once, each to its place, leaving
// out those of days that lost rows.
void placeDays(Table& store, std::vector<DaySpan> spans, std::vector<std::string>&& appended) {
    if (std::all_of(spans.begin(), spans.end(),
                    [](const DaySpan& s) { return s.kept == s.last - s.first && s.count == 0; }))
        return; // every day's rows took the place of as many rows
    std::sort(spans.begin(), spans.end(), [](const DaySpan& a, const DaySpan& b) { return a.date < b.date; });
    const int storeRows = store.rowCount();
    if (!appended.empty())
        store.replaceRows(storeRows, 0, std::move(appended));
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(store.rowCount() - 1));
    int next = 1;
    for (const DaySpan& s : spans) {
        for (; next < s.first + s.kept; ++next)
            order.push_back(next - 1);
        for (std::size_t r = 0; r < s.count; ++r)
            order.push_back(storeRows - 1 + static_cast<int>(s.added + r));
        next = std::max(next, s.last);
    }
    for (; next < storeRows; ++next)
        order.push_back(next - 1);
    store.selectRows(1, order);
}

} // namespace

TaskJournal::TaskJournal(std::string path) : path_(std::move(path)) {}

TaskJournal::~TaskJournal() {
    closeFile();
}

std::uint32_t TaskJournal::crc32(std::string_view bytes, std::uint32_t crc) {
    static const CrcTables t = makeCrcTables();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    crc = ~crc;
    for (; n >= 8; n -= 8, p += 8) {
        const std::uint32_t low =
            crc ^ (p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
        crc = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^
              t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; --n, ++p)
        crc = t[0][(crc ^ *p) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

std::string TaskJournal::record(std::string_view operation, const Table& store,
                                const std::vector<int>& dates) {
    const std::vector<int> days = uniqueSorted(dates);
    Table block(StoreCol::Count, 1);
    for (const int date : days) {
        const int last = firstStoreRowFrom(store, static_cast<long long>(date) + 1);
        for (int r = firstStoreRowFrom(store, date); r < last; ++r) {
            const int row = block.appendRow();
            for (int c = 0; c < StoreCol::Count && c < store.colCount(); ++c)
                block.cell(c, row) = store.cell(c, r);
        }
    }
    const std::string payload = formatGrid(block);
    std::string checked(operation.empty() ? std::string_view("change") : operation);
    std::replace_if(
        checked.begin(), checked.end(), [](char ch) { return ch == ' ' || ch == '\n' || ch == '\r'; }, '_');
    checked += ' ';
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (i > 0)
            checked += ',';
        checked += std::to_string(days[i]);
    }
    checked += ' ';
    checked += std::to_string(payload.size());
    char sum[9];
    std::snprintf(sum, sizeof sum, "%08x", static_cast<unsigned>(crc32(payload, crc32(checked))));
    std::string out;
    out.reserve(kMagic.size() + checked.size() + payload.size() + 12);
    out += kMagic;
    out += checked;
    out += ' ';
    out += sum;
    out += '\n';
    out += payload;
    out += '\n';
    return out;
}

JournalReplay TaskJournal::replay(Table& store) const {
    JournalReplay result;
    std::string bytes;
    if (!readWholeFile(path_, bytes))
        return result;
    // The records that check, in order, up to the first that is cut short or does not check.
    struct Checked {
        std::vector<int> dates;
        std::string_view payload;
    };
    std::vector<Checked> records;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        Header header;
        const std::size_t lineEnd = rest.find('\n');
        const bool framed = rest.substr(0, kMagic.size()) == kMagic && lineEnd != std::string_view::npos &&
                            lineEnd <= kMaxHeader &&
                            parseHeader(rest.substr(kMagic.size(), lineEnd - kMagic.size()), header) &&
                            rest.size() - lineEnd - 1 > header.length &&
                            rest[lineEnd + 1 + header.length] == '\n';
        const std::string_view payload =
            framed ? rest.substr(lineEnd + 1, header.length) : std::string_view();
        if (!framed || crc32(payload, crc32(header.checked)) != header.checksum) {
            result.tornTail = true;
            break;
        }
        records.push_back({uniqueSorted(std::move(header.dates)), payload});
        rest.remove_prefix(lineEnd + 1 + header.length + 1);
    }
    // A record holds whole days, so a day ends as its last record wrote it: every record is
    // read in order, as one not understood stops the replay there, but only a day's last
    // record writes its rows into the store, and the rows then move to their places together.
    // When a record is not understood, the days not yet written take their last records before
    // it, and the records are read again up to it.
    if (records.empty())
        return result;
    normaliseStoreTable(store); // a store not made yet gets its columns and header row
    std::size_t applied = records.size();
    std::vector<DaySpan> spans;
    std::set<int> written;
    std::vector<std::string> appended;
    Table block;
    for (;;) {
        std::map<int, std::size_t> lastRecord;
        for (std::size_t i = 0; i < applied; ++i)
            for (const int date : records[i].dates)
                lastRecord[date] = i;
        std::size_t i = 0;
        for (; i < applied; ++i) {
            // One table serves every record, so that its room for rows is made once.
            block.setSize(0, 0);
            try {
                if (!parseGrid(block, records[i].payload, path_).whole() ||
                    block.colCount() != StoreCol::Count)
                    break;
            } catch (const GridFileError&) {
                break;
            }
            const std::vector<int>& dates = records[i].dates;
            const auto writes = [&lastRecord, &written, i](int date) {
                return lastRecord[date] == i && written.count(date) == 0;
            };
            if (std::none_of(dates.begin(), dates.end(), writes))
                continue;
            sortStore(block);
            for (const int date : dates) {
                if (!writes(date))
                    continue;
                spans.push_back(writeDay(store, date, block, appended));
                written.insert(date);
            }
        }
        if (i == applied)
            break;
        result.tornTail = true;
        applied = i;
    }
    placeDays(store, std::move(spans), std::move(appended));
    result.records = static_cast<int>(applied);
    return result;
}

#ifndef _WIN32

void TaskJournal::open() {
    if (fd_ >= 0)
        return;
    const bool existed = std::filesystem::exists(path_);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw GridFileError(cannotCreateText(path_, errno));
    if (!existed) {
        // The new file's name is on the disk before a record in it counts.
        const std::string folder = std::filesystem::path(path_).parent_path().string();
        const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
}

void TaskJournal::closeFile() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void TaskJournal::append(std::string_view operation, const Table& store, const std::vector<int>& dates) {
    if (dates.empty())
        return;
    const std::string bytes = record(operation, store, dates);
    open();
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end >= 0 && writeAll(fd_, bytes) && ::fdatasync(fd_) == 0)
        return;
    const int reason = errno;
    // A record cut short would hide every record after it: the journal goes back to its end.
    if (end >= 0 && ::ftruncate(fd_, end) == 0)
        ::fdatasync(fd_);
    closeFile();
    throw GridFileError(cannotCreateText(path_, reason));
}

void TaskJournal::clear() {
    if (fd_ < 0 && !std::filesystem::exists(path_))
        return;
    open();
    if (::ftruncate(fd_, 0) == 0 && ::fdatasync(fd_) == 0)
        return;
    // Records left behind would put old days back at the next start: the file goes instead.
    const int reason = errno;
    closeFile();
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT)
        throw GridFileError(cannotCreateText(path_, reason));
}

#else

void TaskJournal::open() {}

void TaskJournal::closeFile() {}

void TaskJournal::append(std::string_view operation, const Table& store, const std::vector<int>& dates) {
    if (dates.empty())
        return;
    const std::string bytes = record(operation, store, dates);
    std::error_code ec;
    const auto end = std::filesystem::exists(path_, ec) ? std::filesystem::file_size(path_, ec) : 0;
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = f && std::fflush(f) == 0 && ok;
    ok = f && std::fclose(f) == 0 && ok;
    if (!ok) {
        std::filesystem::resize_file(path_, end, ec);
        throw GridFileError(cannotCreateText(path_, errno));
    }
}

void TaskJournal::clear() {
    std::error_code ec;
    if (std::filesystem::exists(path_, ec))
        std::filesystem::resize_file(path_, 0, ec);
    if (ec)
        throw GridFileError(cannotCreateText(path_, ec.value()));
}

#endif

std::uintmax_t TaskJournal::size() const {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path_, ec);
    return ec ? 0 : bytes;
}

bool TaskJournal::empty() const {
    return size() == 0;
}

} // namespace orvella
