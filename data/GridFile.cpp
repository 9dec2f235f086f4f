#include "data/GridFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvella {

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kTAB = '\t';
constexpr char kBS = '\b';
constexpr char kEOF = '\x1a';

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == kTAB))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == kTAB))
        s.remove_suffix(1);
    return s;
}

// A decimal integer filling the whole text (blanks around it allowed).
bool parseInt(std::string_view s, long long& value) {
    s = trimBlanks(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// A non-negative index below `limit`.
bool parseIndex(std::string_view s, int limit, int& index) {
    // Written files hold plain digits; anything else takes the careful path.
    if (!s.empty() && s.size() <= 9) {
        int v = 0;
        std::size_t i = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            v = v * 10 + (s[i] - '0');
        if (i == s.size()) {
            if (v >= limit)
                return false;
            index = v;
            return true;
        }
    }
    long long v = 0;
    if (!parseInt(s, v) || v < 0 || v >= limit)
        return false;
    index = static_cast<int>(v);
    return true;
}

void decodeCell(std::string_view text, std::string& cell) {
    if (std::memchr(text.data(), kBS, text.size()) == nullptr) {
        cell.assign(text);
        return;
    }
    cell.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        cell[i] = ch == kTAB ? kCR : ch == kBS ? kLF : ch;
    }
}

// Appends a cell's text as it goes into a cell line. The text is made storable first so that
// it always reads back: byte 26 would end the file and a backspace would be taken for an
// encoded line feed, so both are dropped; in a text with line breaks a TAB would come back
// as CR, so it becomes a blank, and a lone CR becomes a full line break.
void appendEncodedCell(std::string& out, const std::string& text) {
    bool plain = true;
    for (const char ch : text)
        if (static_cast<unsigned char>(ch) <= static_cast<unsigned char>(kEOF) &&
            (ch == kCR || ch == kBS || ch == kEOF)) {
            plain = false;
            break;
        }
    if (plain) {
        out += text;
        return;
    }
    const bool hasCR = text.find(kCR) != std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == kBS || ch == kEOF)
            continue;
        if (!hasCR) {
            out += ch;
        } else if (ch == kCR) {
            out += kTAB;
            out += kBS;
            if (i + 1 < text.size() && text[i + 1] == kLF)
                ++i;
        } else if (ch == kLF) {
            out += kBS;
        } else {
            out += ch == kTAB ? ' ' : ch;
        }
    }
}

void appendNumber(std::string& out, long long n) {
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, static_cast<std::size_t>(end - buf));
}

} // namespace

GridReadReport parseGrid(Table& table, std::string_view bytes, const std::string& path) {
    GridReadReport report;
    if (const void* eof = std::memchr(bytes.data(), kEOF, bytes.size())) {
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(eof) - bytes.data());
        // A byte 26 that only closes the file (as old editors wrote it) loses nothing.
        report.stoppedEarly = bytes.find_first_not_of("\r\n\x1a", at) != std::string_view::npos;
        bytes = bytes.substr(0, at);
    }

    std::size_t pos = 0;
    auto nextLine = [&bytes, &pos](std::string_view& line) {
        if (pos >= bytes.size())
            return false;
        const char* start = bytes.data() + pos;
        const std::size_t rest = bytes.size() - pos;
        const void* cr = std::memchr(start, kCR, rest);
        const std::size_t len = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - start) : rest;
        line = std::string_view(start, len);
        pos += len;
        if (cr) {
            ++pos;
            if (pos < bytes.size() && bytes[pos] == kLF)
                ++pos;
        }
        return true;
    };

    const std::string corrupt = "File contains no data or corrupt file " + path;
    int declaredRows = 0;
    std::string_view line;
    if (nextLine(line) && !line.empty()) {
        const std::size_t comma = line.find(',');
        long long cols = 0;
        long long rows = 0;
        if (comma == std::string_view::npos || !parseInt(line.substr(0, comma), cols) ||
            !parseInt(line.substr(comma + 1), rows) || cols < 1 || rows < 1 || cols > kMaxGridCols ||
            rows > kMaxGridRows || cols * rows > kMaxGridCells)
            throw GridFileError(corrupt);
        declaredRows = static_cast<int>(rows);
        table.setColCount(static_cast<int>(cols));
        // A line that fills a row takes at least six bytes: a size line asking for far more
        // rows than that cannot be filled, and its rows are made only as cells reach them.
        if (rows <= static_cast<long long>(bytes.size() / 6) + kMaxTrailingEmptyRows + 2) {
            // Leave room for rows added later (a repeat adds thousands at once) so that
            // growing the table does not move every cell.
            table.reserveRows(static_cast<int>(rows + std::max<long long>(rows / 8, 8192)));
            table.setRowCount(static_cast<int>(rows));
        } else {
            table.setRowCount(std::min(table.rowCount(), declaredRows));
        }
    }
    if (table.colCount() < 1 || (table.rowCount() < 1 && declaredRows < 1))
        throw GridFileError(corrupt);

    const int cols = table.colCount();
    const int rows = declaredRows > 0 ? declaredRows : table.rowCount();
    // Stores a cell at `row` (below `rows`), making the rows up to it when they are not made
    // yet; an empty cell there changes nothing.
    auto store = [&table, rows](int col, int row, std::string_view text) {
        if (row >= table.rowCount()) {
            if (text.empty())
                return;
            const int grown = static_cast<int>(
                std::min<long long>(rows, std::max<long long>(row + 1LL, 2LL * table.rowCount())));
            table.reserveRows(grown);
            table.setRowCount(grown);
        }
        decodeCell(text, table.cell(col, row));
    };
    while (nextLine(line)) {
        if (line.size() >= 2 && line[0] == 'c' && line[1] == 'w') {
            const std::string_view rest = line.substr(std::min<std::size_t>(3, line.size()));
            const std::size_t comma = rest.find(',');
            int col = 0;
            long long width = 0;
            if (comma != std::string_view::npos && parseIndex(rest.substr(0, comma), cols, col) &&
                parseInt(rest.substr(comma + 1), width) && width >= 0 && width <= 1'000'000)
                table.setColWidth(col, static_cast<int>(width));
            continue;
        }
        // Written files hold "col,row,text" with plain digits: read those without searching.
        std::size_t at = 0;
        int fastCol = 0;
        int fastRow = 0;
        while (at < line.size() && at < 9 && line[at] >= '0' && line[at] <= '9')
            fastCol = fastCol * 10 + (line[at++] - '0');
        if (at > 0 && at < line.size() && line[at] == ',') {
            const std::size_t rowStart = ++at;
            while (at < line.size() && at - rowStart < 9 && line[at] >= '0' && line[at] <= '9')
                fastRow = fastRow * 10 + (line[at++] - '0');
            if (at > rowStart && at < line.size() && line[at] == ',') {
                if (fastCol < cols && fastRow < rows)
                    store(fastCol, fastRow, line.substr(at + 1));
                else
                    ++report.skippedLines;
                continue;
            }
        }
        const std::size_t first = line.find(',');
        const std::size_t second = first == std::string_view::npos ? first : line.find(',', first + 1);
        int col = 0;
        int row = 0;
        if (second == std::string_view::npos || !parseIndex(line.substr(0, first), cols, col) ||
            !parseIndex(line.substr(first + 1, second - first - 1), rows, row)) {
            if (!trimBlanks(line).empty())
                ++report.skippedLines;
            continue;
        }
        store(col, row, line.substr(second + 1));
    }

    // Far more empty rows after the last row that holds a cell than any real file has: one
    // blank row is kept of them, so the table (and the size written back) stays in
    // proportion to the file. Other tables keep the size their file gives exactly.
    int lastUsed = std::min(table.rowCount(), rows) - 1;
    while (lastUsed >= 0 && table.isRowEmpty(lastUsed))
        --lastUsed;
    if (declaredRows > 0 && rows - 1 - lastUsed > kMaxTrailingEmptyRows)
        table.setRowCount(std::max(1, lastUsed + 2));
    else if (table.rowCount() != rows)
        table.setRowCount(rows);
    return report;
}

GridReadReport loadGrid(Table& table, const std::string& path) {
    std::string bytes;
    if (!readWholeFile(path, bytes))
        throw GridFileError("Cannot open file " + path);
    return parseGrid(table, bytes, path);
}

std::string formatGrid(const Table& table) {
    const int cols = table.colCount();
    const int rows = table.rowCount();
    std::size_t estimate = 32 + static_cast<std::size_t>(cols) * 16;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (const std::size_t n = table.cell(c, r).size())
                estimate += n + 20;

    std::string out;
    out.reserve(estimate);
    appendNumber(out, cols);
    out += ',';
    appendNumber(out, rows);
    out += "\r\n";
    for (int c = 0; c < cols; ++c) {
        out += "cw ";
        appendNumber(out, c);
        out += ',';
        appendNumber(out, table.colWidth(c));
        out += "\r\n";
    }
    std::string rowPart; // ",<row>," of the row being written
    for (int r = 0; r < rows; ++r) {
        rowPart.assign(1, ',');
        appendNumber(rowPart, r);
        rowPart += ',';
        for (int c = 0; c < cols; ++c) {
            const std::string& text = table.cell(c, r);
            if (text.empty())
                continue;
            const std::size_t lineStart = out.size();
            appendNumber(out, c);
            out += rowPart;
            const std::size_t textStart = out.size();
            appendEncodedCell(out, text);
            if (out.size() == textStart) { // nothing storable was left of the text
                out.resize(lineStart);
                continue;
            }
            out += "\r\n";
        }
    }
    return out;
}

void saveGrid(const Table& table, const std::string& path) {
    errno = 0;
    if (!writeFileSafely(path, formatGrid(table)))
        throw GridFileError(cannotCreateText(path, errno));
}

std::string cannotCreateText(const std::string& path, int reason) {
    std::string text = "Cannot Create " + path;
    if (reason != 0) {
        text += '\n';
        text += std::strerror(reason);
    }
    return text;
}

#ifndef _WIN32

bool readWholeFile(const std::string& path, std::string& bytes) {
    // Without blocking: a FIFO where a data file should be would wait for a writer for ever.
    // Only a regular file is read (a link to one is followed), with its size from the opened
    // file: a folder or a device reports sizes that mean nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              static_cast<unsigned long long>(st.st_size) <= kMaxFileBytes;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) // the file became shorter since it was opened
                break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    return ok;
}

#else

bool readWholeFile(const std::string& path, std::string& bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && static_cast<unsigned long long>(size) <= kMaxFileBytes &&
         std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    return ok;
}

#endif

std::string saveTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path at(path);
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(at, ec); ++hops) {
        const fs::path next = fs::read_symlink(at, ec);
        if (ec)
            break;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at.string();
}

#ifndef _WIN32

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

namespace {

void syncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool writeFileSafely(const std::string& linkOrPath, std::string_view bytes) {
    // Through a link the save replaces the link's target, so the link stays.
    const std::string path = saveTarget(linkOrPath);
    std::string temp = path + kSaveTempMarker + "XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    struct stat existing {};
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int reason = errno; // what the caller tells the user
        ::unlink(temp.c_str());
        errno = reason;
        return false;
    }
    syncFolderOf(path);
    return true;
}

#else

bool writeFileSafely(const std::string& linkOrPath, std::string_view bytes) {
    const std::string path = saveTarget(linkOrPath);
    const std::string temp = path + kSaveTempMarker + "000000";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok)
        std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

#endif

} // namespace orvella
