/*
 * Provides the save-dialog setups of the exports and adds a default extension to a chosen name.
 * The completed-task setups copy the main window's and change only the default name.
 */
#include "output/SaveDialogSetup.h"

namespace orvella {

SaveDialogSetup htmlSaveDialog() {
    return {"Save as an HTML file", "tasks.htm", ".htm", "HTM files (*.htm);;All files (*.*)"};
}

SaveDialogSetup commaSaveDialog() {
    return {"Save as comma-delimited", "tasks.txt", ".txt",
            "Text files (*.txt);;Comma Separated (*.csv);;All files (*.*)"};
}

SaveDialogSetup completedHtmlSaveDialog() {
    SaveDialogSetup setup = htmlSaveDialog();
    setup.defaultName = "output.htm";
    return setup;
}

SaveDialogSetup completedCommaSaveDialog() {
    SaveDialogSetup setup = commaSaveDialog();
    setup.defaultName = "output.txt";
    return setup;
}

// Only the part after the last slash or backslash is checked for a dot, so "out.d/report" gets the
// extension and "report.old" does not; a path ending in a slash is returned unchanged.
std::string withDefaultExtension(std::string_view path, std::string_view extension) {
    const auto slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.find('.') != std::string_view::npos)
        return std::string(path);
    return std::string(path) + std::string(extension);
}

} // namespace orvella
