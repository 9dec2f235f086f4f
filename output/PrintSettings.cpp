/*
 * Keeps the print font and applies it to three page settings; the constructor and ReadFontSettings
 * both end with AssignFontSettings, while setFont alone leaves the pages unchanged until
 * AssignFontSettings runs.
 */
#include "output/PrintSettings.h"

namespace orvella {

PrintSettings::PrintSettings()
    : gridPrint(printTablePage()), gridNonday(todoGridPage()), gridDay(dayGridPage()) {
    AssignFontSettings();
}

void PrintSettings::ReadFontSettings(const Settings& settings) {
    font_ = settings.read(keys::PrintFont);
    AssignFontSettings();
}

bool PrintSettings::SaveFontSettings(Settings& settings) const {
    return settings.write(keys::PrintFont, font_);
}

void PrintSettings::AssignFontSettings() {
    setPrintFonts(gridPrint, font_);
    setPrintFonts(gridNonday, font_);
    setPrintFonts(gridDay, font_);
}

} // namespace orvella
