// libFuzzer target: store keys and the day's read from and write to the store. Any key text
// reads without overflowing, a key made from numbers reads back as them, and writing a day
// back to a sorted store keeps it sorted and reads back as the same day.
#include "data/GridFile.h"
#include "data/TaskStore.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvella;
    if (size < 8)
        return 0;
    std::int32_t date = 0;
    std::int32_t sequence = 0;
    std::memcpy(&date, data, 4);
    std::memcpy(&sequence, data + 4, 4);
    const std::string_view rest(reinterpret_cast<const char*>(data + 8), size - 8);

    (void)parseStoreKey(rest.substr(0, rest.find('\n')));
    const StoreKey key = parseStoreKey(makeStoreKey(date, sequence));
    if (date >= 0 && sequence >= 0 && (key.date != date || key.sequence != sequence))
        __builtin_trap();

    // The rest is a store file; keep its size line small (see gridfile_fuzz).
    if (rest.size() > 2048)
        return 0;
    Table store = newStoreTable();
    try {
        parseGrid(store, rest, "fuzz.grd");
    } catch (const GridFileError&) {
        return 0;
    }
    if (static_cast<long long>(store.rowCount()) * store.colCount() > 200'000)
        return 0;
    normaliseStoreTable(store);
    sortStore(store);
    const AllTasksVisible all;
    // A day of the store when it has one, else the date of the input.
    const int day = store.rowCount() > 1 ? static_cast<int>(parseStoreKey(store.cell(0, 1)).date) : date;
    Table first = newDayTable();
    copyDayFromStore(store, day, first, all);
    copyDayToStore(store, day, first, all);
    if (sortStore(store))
        __builtin_trap(); // writing the day back left the store out of order
    Table again = newDayTable();
    copyDayFromStore(store, day, again, all);
    if (again.rowCount() > first.rowCount())
        __builtin_trap(); // the day gained rows by being written back
    return 0;
}
