/*
 * Moves the web calendar dialog's choices between the settings store and a WebCalOptions value.
 * read builds a value from the keys and pulls the two numeric fields into their ranges, and save
 * writes the fields back. weekStartsSunday is neither read nor written here, so a value from read
 * keeps its default until the caller sets it.
 */
#include "output/WebCalOptions.h"

#include <algorithm>

namespace orvella {

WebCalOptions WebCalOptions::read(const Settings& settings) {
    WebCalOptions o;
    o.lastFile = settings.read(keys::WebCalLastFile);
    o.lastFolder = settings.read(keys::WebCalLastFolder);
    o.details = settings.read(keys::WebCalDetails);
    o.dateGenerated = settings.read(keys::WebCalDateHome);
    o.withinDay = settings.read(keys::WebCalWithinDay);
    o.category = settings.read(keys::WebCalCategory);
    o.includeDone = settings.read(keys::WebCalIncludeDone);
    o.includeAlarm = settings.read(keys::WebCalIncludeAlarm);
    // "Qtruncate" is stored as a number, and only exactly 1 counts as on, so a stored 2 or -1
    // reads as off.
    o.truncate = settings.read(keys::WebCalQtruncate) == 1;
    // Out-of-range stored values go to the nearer bound. For example, a stored 800 reads as 500,
    // -3 reads as 0, and a font size of 30 reads as 20.
    o.truncLength = std::clamp(settings.read(keys::WebCalTrunc), 0, 500);
    o.fontSize = std::clamp(settings.read(keys::WebCalFontSize), 6, 20);
    o.fontName = settings.read(keys::WebCalFontname);
    o.backColour = settings.read(keys::WebCalBackColor);
    o.homePage = settings.read(keys::WebCalHomePage);
    o.homeDesc = settings.read(keys::WebCalHomeDesc);
    return o;
}

void WebCalOptions::save(Settings& settings) const {
    // An empty path leaves the stored last file or folder as it was, so an earlier choice survives
    // a save without one.
    if (!lastFile.empty())
        settings.write(keys::WebCalLastFile, lastFile);
    if (!lastFolder.empty())
        settings.write(keys::WebCalLastFolder, lastFolder);
    settings.write(keys::WebCalDetails, details);
    settings.write(keys::WebCalDateHome, dateGenerated);
    settings.write(keys::WebCalWithinDay, withinDay);
    settings.write(keys::WebCalCategory, category);
    settings.write(keys::WebCalIncludeDone, includeDone);
    settings.write(keys::WebCalIncludeAlarm, includeAlarm);
    // The flag goes back as 1 or 0, the form that read treats as on or off.
    settings.write(keys::WebCalQtruncate, truncate ? 1 : 0);
    settings.write(keys::WebCalTrunc, truncLength);
    settings.write(keys::WebCalFontSize, fontSize);
    settings.write(keys::WebCalFontname, fontName);
    settings.write(keys::WebCalBackColor, backColour);
    settings.write(keys::WebCalHomePage, homePage);
    settings.write(keys::WebCalHomeDesc, homeDesc);
}

} // namespace orvella
