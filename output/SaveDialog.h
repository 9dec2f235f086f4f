#pragma once

#include "output/SaveDialogSpec.h"

#include <optional>
#include <string>

class QWidget;

namespace orvella {

// A save dialog of an export, shown through the dialog seam: its title, default name and
// filters, the default extension added to a name without one, and the last name chosen
// remembered for the run.
class SaveDialog {
public:
    explicit SaveDialog(SaveDialogSpec spec) : spec_(std::move(spec)), fileName_(spec_.defaultName) {}

    // The chosen path; nothing when the user cancels.
    std::optional<std::string> execute(QWidget* parent);

    const SaveDialogSpec& spec() const { return spec_; }
    const std::string& fileName() const { return fileName_; }

private:
    SaveDialogSpec spec_;
    std::string fileName_;
};

} // namespace orvella
