/*
 * Supplies the page settings of each printable table: each function starts from the PageSettings
 * defaults and overrides only what that table does differently, and setPrintFonts puts one font
 * into all three font fields.
 */
#include "output/PageSettings.h"

#include "output/PrintRules.h"

namespace orvella {

PageSettings printTablePage() {
    return PageSettings{};
}

PageSettings dayGridPage() {
    return PageSettings{};
}

PageSettings todoGridPage() {
    PageSettings page;
    page.title = kTodoPrintTitle;
    page.repeatHeader = false;
    return page;
}

PageSettings completedListPage() {
    // Differs most from the defaults: date and time move to the top band, no page number, no
    // borders, landscape, a footer band half the default, and smaller Arial.
    PageSettings page;
    page.title = kCompletedPrintTitle;
    page.datePlace = BandPlace::TopLeft;
    page.timePlace = BandPlace::TopRight;
    page.pageNumberPlace = BandPlace::None;
    page.borders = false;
    page.orientation = PageOrientation::Landscape;
    page.headerBand = 20;
    page.footerBand = 10;
    page.bodyFont = FontSpec{"Arial", 9};
    page.titleFont = FontSpec{"Arial", 9, true};
    page.footerFont = FontSpec{"Arial", 8};
    return page;
}

PageSettings holidayListPage() {
    PageSettings page;
    page.title = kHolidayPrintTitle;
    return page;
}

void setPrintFonts(PageSettings& page, const FontSpec& font) {
    page.bodyFont = font;
    page.titleFont = font;
    page.footerFont = font;
}

} // namespace orvella
