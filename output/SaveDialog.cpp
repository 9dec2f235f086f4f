#include "output/SaveDialog.h"

#include "platform/Prompts.h"
#include "platform/QtText.h"

namespace orvella {

std::optional<std::string> SaveDialog::execute(QWidget* parent) {
    const QString chosen =
        dialogs().saveFileName(parent, toQt(spec_.title), toQt(fileName_), toQt(spec_.filter));
    if (chosen.isEmpty())
        return std::nullopt;
    fileName_ = withDefaultExtension(fromQt(chosen), spec_.defaultExtension);
    return fileName_;
}

} // namespace orvella
