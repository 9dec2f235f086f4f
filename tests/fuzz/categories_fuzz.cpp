// libFuzzer target: category lists. Any bytes split into lines that write and read back as
// themselves; the case-ignoring comparisons agree with each other, and the sort order is a
// strict weak order that sorting and look-ups can rely on.
#include "data/Categories.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvella;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines = splitCategoryLines(bytes);
    if (lines.size() > 64)
        lines.resize(64);

    std::string written;
    for (const std::string& line : lines)
        written += line + "\r\n";
    if (splitCategoryLines(written) != lines)
        __builtin_trap();

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& a = lines[i];
        if (categoryLess(a, a))
            __builtin_trap();
        const int found = findCategory(lines, a);
        if (found < 0 || found > static_cast<int>(i) ||
            !sameCategoryText(lines[static_cast<std::size_t>(found)], a))
            __builtin_trap();
        for (std::size_t j = 0; j < lines.size(); ++j) {
            const std::string& b = lines[j];
            if (sameCategoryText(a, b) != (categoryKey(a) == categoryKey(b)))
                __builtin_trap();
            if (categoryLess(a, b) && categoryLess(b, a))
                __builtin_trap();
        }
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return categoryLess(a, b); });
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (categoryLess(lines[i], lines[i - 1]))
            __builtin_trap();
    for (const std::string& line : lines) {
        const int at = sortedPosition(lines, line);
        if (at < 1 || at > static_cast<int>(lines.size()) ||
            categoryLess(line, lines[static_cast<std::size_t>(at - 1)]))
            __builtin_trap();
    }
    return 0;
}
