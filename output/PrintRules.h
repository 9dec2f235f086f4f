#pragma once

#include "data/FormatSettings.h"
#include "output/PrintRange.h"

#include <string>
#include <string_view>

namespace orvella {

// The fixed title of the to-do list's print and that of the completed-task list.
inline constexpr const char* kTodoPrintTitle = "To-do Tasks";
inline constexpr const char* kCompletedPrintTitle = "Completed Tasks";
inline constexpr const char* kHolidayPrintTitle = "Holidays";

// The title of the combined print: "All tasks" or "Tasks ... from <dt1> through <dt2>", with
// " (filtered) " while the task filter is active, and " including the To-do list" when the
// to-do tasks come too.
std::string printTitle(const PrintRange& range, bool filterActive, const FormatSettings& fs);

// How a body row's font is styled: the print font's own style, no style at all, or struck
// out and nothing else.
enum class RowFont { Own, Plain, Struck };
// With the strike-out option on, a row whose Done cell contains "Yes" is struck out and
// every other row is plain; with it off, rows keep the print font's style.
RowFont bodyRowFont(std::string_view done, bool strikeOutOption);

// The captions of the range dialog for its mode and the filter, and which controls it shows.
struct RangeCaptions {
    std::string all;   // rbAll, the window caption and the title label
    std::string range; // rbDate
    bool showNonDate = true;
    bool showFont = true;
    bool showPreview = true;
    bool operator==(const RangeCaptions&) const = default;
};
RangeCaptions rangeCaptions(RangeMode mode, bool filterActive);

// The page number as the footer shows it: "Page 1/3".
std::string pageNumberText(std::string_view prefix, int page, int pages);

// The error of the range dialog's OK when the range runs backwards.
inline constexpr const char* kRangeBackwards = "The second date must be AFTER the first date!";

} // namespace orvella
