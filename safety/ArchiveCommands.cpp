/*
 * Runs the archive, restore and clear commands. Each one asks the user through dialogs and boxes,
 * then hands the answer to the TaskArchive built over the data folder and book. The save dialog is
 * a member, so its last name holds between archives. The restore dialog is built on each call, and
 * openName_ carries its last choice forward.
 */
#include "safety/ArchiveCommands.h"

#include "data/Prompter.h"
#include "output/TaskOutput.h"
#include "output/TfrmPrint.h"
#include "platform/Prompts.h"
#include "platform/QtText.h"

#include <QDialog>
#include <QFileInfo>

namespace orvella {

namespace {
constexpr const char* kArchiveFilter = "Archive Backup (*.arb);;All Files (*.*)";
} // namespace

ArchiveCommands::ArchiveCommands(const std::string& dataFolder, TaskBook& book, TaskOutput& output,
                                 QWidget* window)
    : archive_(dataFolder, book), output_(output), window_(window), SaveDialog1(saveDialogSpec()),
      openName_(openDialogSpec().defaultName) {}

SaveDialogSetup ArchiveCommands::saveDialogSpec() {
    return {"Save Archive", "backup.arb", ".arb", kArchiveFilter};
}

SaveDialogSetup ArchiveCommands::openDialogSpec() {
    return {"Restore Archive", "backup.arb", ".arb", kArchiveFilter};
}

bool ArchiveCommands::Archive1Click() {
    const std::optional<std::string> chosen = SaveDialog1.execute(window_);
    // A cancelled dialog yields no name, and nothing is written.
    if (!chosen)
        return false;
    return archive_.archive(ArchiveFamily(*chosen));
}

RestoreResult ArchiveCommands::Restore1Click() {
    // The question comes before the file dialog, so a No answer shows no dialog and restores
    // nothing.
    if (!confirmBox(kRestoreQuestion))
        return {};
    const SaveDialogSetup setup = openDialogSpec();
    const QString chosen =
        dialogs().openFileName(window_, toQt(setup.title), toQt(openName_), toQt(setup.filter));
    if (chosen.isEmpty())
        return {};
    std::string path = fromQt(chosen);
    // A name typed without its extension means the archive with the default one.
    const std::string withDefault = withDefaultExtension(path, setup.defaultExtension);
    // Typing backup when only backup.arb exists restores backup.arb; a name that exists exactly as
    // typed is kept, even without the extension.
    if (!QFileInfo::exists(chosen) && QFileInfo::exists(toQt(withDefault)))
        path = withDefault;
    // Kept so that the next restore dialog opens on this name.
    openName_ = path;
    return archive_.restore(ArchiveFamily(path));
}

std::optional<BookChange> ArchiveCommands::ClearAll1Click(const TaskVisibility& filter) {
    // The range dialog must be accepted before the confirmation is asked, and the range read
    // afterwards comes from that same dialog.
    if (output_.showRangeDialog(RangeMode::Clear, filter) != QDialog::Accepted)
        return std::nullopt;
    if (!confirmBox(kClearQuestion))
        return std::nullopt;
    return archive_.clear(output_.rangeDialog().range(), filter);
}

} // namespace orvella
