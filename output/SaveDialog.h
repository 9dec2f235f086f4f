#pragma once

#include "output/SaveDialogSetup.h"

#include <optional>
#include <string>

class QWidget;

namespace orvella {

// A save dialog of an export, shown through the dialog seam: its title, default name and
// filters, the default extension added to a name without one, and the last name chosen
// remembered for the run.
class SaveDialog {
public:
    explicit SaveDialog(SaveDialogSetup setup) : setup_(std::move(setup)), fileName_(setup_.defaultName) {}

    // The chosen path; nothing when the user cancels.
    std::optional<std::string> execute(QWidget* parent);

    const SaveDialogSetup& setup() const { return setup_; }
    const std::string& fileName() const { return fileName_; }

private:
    SaveDialogSetup setup_;
    std::string fileName_;
};

} // namespace orvella
