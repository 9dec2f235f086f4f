#pragma once

namespace orvella {

// What the range dialog is shown for: the combined print, the export of date tasks, or
// clearing tasks.
enum class RangeMode { Print, Export, Clear };

// The choices of the range dialog, kept for the whole run: all tasks or a range of whole
// dates (both ends inclusive), and whether the to-do tasks come too.
struct PrintRange {
    bool byDate = false; // rbDate rather than rbAll
    int from = 0;        // dt1, a date serial
    int through = 0;     // dt2, a date serial
    bool nonDate = true; // cbNonDate
    bool operator==(const PrintRange&) const = default;
};

} // namespace orvella
