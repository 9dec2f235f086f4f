#pragma once

#include <string>
#include <string_view>

namespace orvella {

// The settings of one save dialog for an export.
struct SaveDialogSetup {
    std::string title;
    std::string defaultName;
    std::string defaultExtension; // with its dot
    std::string filter;           // Qt's notation: "HTM files (*.htm);;All files (*.*)"
};

// The main window's svHTML and svTXT.
SaveDialogSetup htmlSaveDialog();
SaveDialogSetup commaSaveDialog();
// Those of the completed-task window, which propose "output.htm" and "output.txt".
SaveDialogSetup completedHtmlSaveDialog();
SaveDialogSetup completedCommaSaveDialog();

// The chosen name with the default extension added when its file name has no extension.
std::string withDefaultExtension(std::string_view path, std::string_view extension);

} // namespace orvella
