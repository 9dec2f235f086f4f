#pragma once

#include "data/TableView.h"
#include "output/PageSettings.h"

#include <vector>

namespace orvella {

// One table to print: every row of it, header row first, with its page settings. Column
// widths are screen pixels at 96 dpi; the printer scales them to the page width.
struct PrintJob {
    TableView table;
    PageSettings page;
    // The strike-out option and the column the rule reads; -1 for no rule.
    bool strikeOut = false;
    int doneCol = -1;
    std::vector<int> columnWidths;
};

// Screen widths of the columns of the printable tables.
inline const std::vector<int> kPrintTableWidths{80, 64, 96, 330, 44, 44};
inline const std::vector<int> kDayGridWidths{64, 96, 330, 44, 44};
inline const std::vector<int> kTodoGridWidths{96, 360, 44};
inline const std::vector<int> kCompletedListWidths{70, 62, 58, 128, 240, 240};
inline const std::vector<int> kHolidayListWidths{190, 36, 80, 130};

} // namespace orvella
