#include "output/SaveDialog.h"

#include "data/Prompter.h"
#include "platform/Prompts.h"
#include "platform/QtText.h"

#include <QFileInfo>

namespace orvella {

std::optional<std::string> SaveDialog::execute(QWidget* parent) {
    const QString chosen =
        dialogs().saveFileName(parent, toQt(setup_.title), toQt(fileName_), toQt(setup_.filter));
    if (chosen.isEmpty())
        return std::nullopt;
    const std::string typed = fromQt(chosen);
    const std::string path = withDefaultExtension(typed, setup_.defaultExtension);
    // The dialog asked before replacing the name typed; a file under the name with the
    // extension added is asked about here.
    if (path != typed && QFileInfo::exists(toQt(path)) &&
        !confirmBox(path + " already exists.\nDo you want to replace it?"))
        return std::nullopt;
    fileName_ = path;
    return fileName_;
}

} // namespace orvella
