// libFuzzer target: the grid file reader must take any bytes without crashing, reading out
// of bounds or storing a cell outside its table.
#include "data/GridFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Tables the size line promises beyond a million cells are real but take seconds and
// gigabytes to allocate; the fuzzer would spend its time there instead of in the reader.
// The size line is read as the reader reads it (blanks, a plus sign and leading zeros
// allowed); numbers the reader rejects anyway are left to it.
long long sizeNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    while (text.size() > 1 && text.front() == '0')
        text.remove_prefix(1);
    if (text.empty() || text.size() > 12)
        return -1;
    long long value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return -1;
        value = value * 10 + (ch - '0');
    }
    return value;
}

bool promisesHugeTable(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find_first_of("\r\x1a"));
    const std::size_t comma = bytes.find(',');
    if (comma == std::string_view::npos)
        return false;
    const long long cols = sizeNumber(bytes.substr(0, comma));
    const long long rows = sizeNumber(bytes.substr(comma + 1));
    if (cols < 1 || rows < 1 || cols > orvella::kMaxGridCols || rows > orvella::kMaxGridRows)
        return false;
    return cols * rows > 1'000'000;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (promisesHugeTable(bytes))
        return 0;
    orvella::Table table(3, 2);
    try {
        orvella::parseGrid(table, bytes, "fuzz.grd");
    } catch (const orvella::GridFileError&) {
        return 0;
    }
    // What was read must save and read back to the same bytes.
    const std::string once = orvella::formatGrid(table);
    orvella::Table back;
    orvella::parseGrid(back, once, "fuzz.grd");
    if (orvella::formatGrid(back) != once)
        __builtin_trap();
    return 0;
}
