#pragma once

#include "data/OptionTypes.h"
#include "data/SettingsStore.h"

#include <string>

namespace orvella {

// The choices of the web calendar dialog, kept in the settings section "WebCal".
struct WebCalOptions {
    std::string lastFile;           // "LastFile": edFile
    std::string lastFolder;         // "LastFolder": edFolder
    bool details = true;            // "Details": cbDetails, the details table below the grid
    bool dateGenerated = true;      // "DateHome": cbDateGen, "Calendar generated on"
    bool withinDay = false;         // "WithinDay": cbWithinDay, task text inside the day cells
    bool category = true;           // "Category": cbCat, the category inside the day cells
    bool includeDone = false;       // "IncludeDone": the Done column of the details
    bool includeAlarm = false;      // "IncludeAlarm": the Alarm column of the details
    bool truncate = false;          // "Qtruncate" 1: rgTrunc "Truncate each message?"
    int truncLength = 50;           // "Trunc": edTrunc, 0 to 500 characters
    int fontSize = 9;               // "FontSize": edSize, 6 to 20 points
    std::string fontName = "Arial"; // "Fontname": cbFont
    Colour backColour = 0xFFFFD9;   // "BackColor": the alternate colour
    std::string homePage;           // "HomePage": edHomePage
    std::string homeDesc;           // "HomeDesc": edHomeDesc
    bool weekStartsSunday = true;   // from the options: column 1 is Sunday, else Monday

    bool operator==(const WebCalOptions&) const = default;

    static WebCalOptions read(const Settings& settings);
    // Writes every value; "LastFile" and "LastFolder" only when not empty.
    void save(Settings& settings) const;
};

} // namespace orvella
