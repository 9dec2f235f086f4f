#pragma once

#include "data/OptionTypes.h"

#include <string>
#include <vector>

namespace orvella {

// Where a piece of page furniture stands; None leaves it out.
enum class BandPlace { None, TopLeft, TopCentre, TopRight, BottomLeft, BottomCentre, BottomRight };
enum class PageOrientation { Portrait, Landscape };

// How a table is laid out on paper. Lengths are in tenths of a millimetre.
struct PageSettings {
    BandPlace titlePlace = BandPlace::TopCentre;
    std::string title;
    BandPlace datePlace = BandPlace::BottomLeft;
    std::string datePattern = "dd/mm/yyyy";
    BandPlace timePlace = BandPlace::BottomRight;
    BandPlace pageNumberPlace = BandPlace::BottomCentre;
    std::string pageNumberPrefix = "Page";
    bool borders = true;
    bool centred = true;
    bool repeatHeader = true;
    int headerBand = 20;
    int footerBand = 20;
    int leftMargin = 20;
    int rightMargin = 20;
    int columnSpacing = 10;
    int rowSpacing = 25;
    int titleSpacing = 25;
    PageOrientation orientation = PageOrientation::Portrait;
    bool scaleToPageWidth = true;
    bool autoSizeColumns = false;
    bool cellGraphics = false;
    FontSpec bodyFont{"Arial", 10};
    FontSpec titleFont{"Arial", 10};
    FontSpec footerFont{"Arial", 10};
    bool operator==(const PageSettings&) const = default;
};

// The page settings of the printable tables, as the main window sets them up.
PageSettings printTablePage();
PageSettings dayGridPage();
PageSettings todoGridPage();
PageSettings completedListPage();
// The holiday list of the holiday dialog, titled "Holidays" as the dialog is.
PageSettings holidayListPage();

// Sets the body, title and footer fonts.
void setPrintFonts(PageSettings& page, const FontSpec& font);

} // namespace orvella
