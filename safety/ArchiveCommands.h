#pragma once

#include "output/SaveDialog.h"
#include "safety/TaskArchive.h"

#include <optional>
#include <string>

class QWidget;

namespace orvella {

class TaskOutput;

// The main window's File menu commands "Archive current data", "Restore old data" and "Clear
// all data", with the archive's file dialogs (their last names kept for the run). Every
// dialog and box goes through the seams; the main window refreshes from what they return.
class ArchiveCommands {
public:
    // `output` lends its range dialog to clearing; `window` parents the dialogs.
    ArchiveCommands(const std::string& dataFolder, TaskBook& book, TaskOutput& output, QWidget* window);

    // File > Archive current data and the toolbar's "Archive": SaveDialog1, then the family.
    // False when cancelled or a file could not be written.
    bool Archive1Click();
    // File > Restore old data: the question, OpenDialog1, then the family read back. Nothing
    // changed when cancelled.
    RestoreResult Restore1Click();
    // File > Clear all data: the range dialog in clear mode and "Really clear tasks?"; the
    // change made, nothing when cancelled.
    std::optional<BookChange> ClearAll1Click(const TaskVisibility& filter);

    // The dialogs' settings: titles "Save Archive" and "Restore Archive", "backup.arb", ".arb".
    static SaveDialogSetup saveDialogSpec();
    static SaveDialogSetup openDialogSpec();
    const std::string& lastOpened() const { return openName_; }

private:
    TaskArchive archive_;
    TaskOutput& output_;
    QWidget* window_;
    SaveDialog SaveDialog1;
    std::string openName_;
};

} // namespace orvella
