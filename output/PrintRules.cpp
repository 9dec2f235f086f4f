/*
 * Builds the texts and choices of printing from the chosen range and the filter state: the
 * combined print's title, a body row's font style, the range dialog's captions and the footer's
 * page number. Each function only reads its arguments and returns a new value.
 */
#include "output/PrintRules.h"

#include "data/DateFormat.h"

namespace orvella {

std::string printTitle(const PrintRange& range, bool filterActive, const FormatSettings& fs) {
    std::string title;
    if (!range.byDate) {
        title = "All tasks";
        if (filterActive)
            title += " (filtered) ";
    } else {
        title = "Tasks";
        // Both branches leave one space before "from", since the filtered marker ends with its own
        // space.
        title += filterActive ? " (filtered) " : " ";
        title += "from " + formatDateTime("ddddd", range.from, fs) + " through " +
                 formatDateTime("ddddd", range.through, fs);
    }
    // Follows either title, so a filtered full print reads "All tasks (filtered)  including the
    // To-do list", with two spaces.
    if (range.nonDate)
        title += " including the To-do list";
    return title;
}

RowFont bodyRowFont(std::string_view done, bool strikeOutOption) {
    if (!strikeOutOption)
        return RowFont::Own;
    // A substring search, so any Done text that contains "Yes" counts as done.
    return done.find("Yes") != std::string_view::npos ? RowFont::Struck : RowFont::Plain;
}

RangeCaptions rangeCaptions(RangeMode mode, bool filterActive) {
    const std::string which = filterActive ? "filtered " : "all ";
    std::string verb;
    RangeCaptions c;
    switch (mode) {
    case RangeMode::Print:
        verb = "Print ";
        break;
    case RangeMode::Export:
        // Export hides the to-do choice, the font and the preview; Clear keeps the to-do choice
        // and hides only the other two.
        verb = "Export ";
        c.showNonDate = false;
        c.showFont = false;
        c.showPreview = false;
        break;
    case RangeMode::Clear:
        verb = "Clear ";
        c.showFont = false;
        c.showPreview = false;
        break;
    }
    c.all = verb + which + "tasks";
    c.range = verb + which + "tasks within a range of dates";
    return c;
}

std::string pageNumberText(std::string_view prefix, int page, int pages) {
    return std::string(prefix) + " " + std::to_string(page) + "/" + std::to_string(pages);
}

} // namespace orvella
