#pragma once

#include "data/OptionTypes.h"
#include "data/SettingsStore.h"
#include "output/PageSettings.h"

namespace orvella {

// The print font (the font of the main window's font dialog) and the page settings of the
// three printable tables of the main window, which print in that font.
class PrintSettings {
public:
    PrintSettings();

    const FontSpec& font() const { return font_; }
    // The font the user chose in the font dialog; it reaches the pages through AssignFontSettings.
    void setFont(const FontSpec& font) { font_ = font; }

    // Loads the font from "PrintFontName" ... "PrintFontStrike", then assigns it.
    void ReadFontSettings(const Settings& settings);
    // Writes the font to those six values; false when one could not be written.
    bool SaveFontSettings(Settings& settings) const;
    // The font becomes the body, title and footer font of the print table, the to-do grid
    // and the day grid.
    void AssignFontSettings();

    PageSettings gridPrint;
    PageSettings gridNonday;
    PageSettings gridDay;

private:
    FontSpec font_{"Arial", 10};
};

} // namespace orvella
