#pragma once

#include "data/TaskStore.h"
#include "output/PrintRange.h"
#include "safety/ArchiveFamily.h"
#include "tasks/TaskBook.h"

#include <string>

namespace orvella {

// What a restore changed, for the main window to refresh from.
struct RestoreResult {
    // The store, the to-do list and the completed list are the archive's now; `change` says
    // what the window shows anew.
    bool tasksReplaced = false;
    BookChange change;
    // "holiday.grd", "abbrev.grd" and "gridPass.grd" were written from the archive.
    bool holidaysReplaced = false;
    bool abbreviationsReplaced = false;
    bool passwordsReplaced = false;
};

// Archive, restore and clear over the task book and the data folder. Messages go through the
// prompter. Every file is written through a temporary file beside it; nothing is changed by a
// restore before every file it needs has loaded.
class TaskArchive {
public:
    TaskArchive(std::string dataFolder, TaskBook& book);

    // Writes the family: the store, the to-do list and the completed list from the book, the
    // holidays of "holiday.grd", the abbreviations of "abbrev.grd" (when it exists) and a copy
    // of "gridPass.grd" (when it exists, readable by the user alone), then names the first
    // four files. A file that cannot be written is reported and ends the archive (false).
    bool archive(const ArchiveFamily& family);

    // Reads the family back. Without the main, ".AR2" and ".AR3" files nothing changes. All
    // files are loaded first; only when those three load are the task tables replaced (and
    // saved), and each of ".AR4", ".AR5" and ".AR6" is written over its data file only when
    // it loaded too. A file that does not load is reported and changes nothing.
    RestoreResult restore(const ArchiveFamily& family);

    // Removes the tasks the range and the filter select (the to-do tasks too when the range
    // asks for them) and saves both task files.
    BookChange clear(const PrintRange& range, const TaskVisibility& filter);

private:
    std::string dataFolder_;
    TaskBook& book_;
};

// The messages of the three commands.
inline constexpr const char* kRestoreQuestion =
    "Really restore ENTIRE system?  This will overwrite any current information. Note you may want "
    "to make an archive first!";
inline constexpr const char* kRestoreMissing =
    "Could not restore ... there seems to be a missing file. Looking for ARB, AR2 and AR3 file "
    "extensions";
inline constexpr const char* kRestoreCorrupt = "Could not load up the archive ... must be corrupt";
inline constexpr const char* kClearQuestion = "Really clear tasks?";

// Writes `bytes` to `path` through a new file readable and writable by the user alone, which
// then replaces `path`; false when any step fails (errno tells why), and `path` is as it was.
bool writeOwnerOnlyFile(const std::string& path, std::string_view bytes);

} // namespace orvella
