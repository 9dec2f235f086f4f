/*
 * Saves tables that could not be written to their usual files into a fresh folder under the state
 * folder and appends a note naming them; takeStartNotice later reads that note once and deletes
 * it, so it is shown a single time.
 */
#include "data/UnsavedFiles.h"

#include "data/DataFileKeeper.h"
#include "data/GridFile.h"
#include "data/Utility.h"

#include <filesystem>
#include <system_error>

namespace orvella {

namespace fs = std::filesystem;

std::string UnsavedFiles::notePath() const {
    return joinPath(stateFolder_, "unsaved-files.txt");
}

std::string UnsavedFiles::rescue(const std::vector<std::pair<std::string, const Table*>>& files, double now) {
    std::error_code ec;
    const std::string base = joinPath(stateFolder_, "unsaved-" + DataFileKeeper::stamp(now));
    std::string folder = base;
    // An existing folder of the same name gets a numbered suffix, -2, -3 and so on, so no earlier
    // rescue is written over.
    for (int n = 2; fs::exists(folder, ec); ++n)
        folder = base + "-" + std::to_string(n);
    fs::create_directories(folder, ec);
    if (ec)
        return {};
    std::string written;
    // A table that fails to save is skipped, so the note names only files actually written; if
    // none were, the folder is removed and no note is added.
    for (const auto& [name, table] : files) {
        try {
            saveGrid(*table, joinPath(folder, name));
            written += (written.empty() ? "" : ", ") + name;
        } catch (const GridFileError&) {
        }
    }
    if (written.empty()) {
        fs::remove(folder, ec);
        return {};
    }
    addNote("Orvella could not save its tasks when it last ended. The unsaved files (" + written +
            ") are in " + folder + ".");
    return folder;
}

bool UnsavedFiles::addNote(const std::string& text) {
    std::error_code ec;
    fs::create_directories(stateFolder_, ec);
    std::string note;
    readWholeFile(notePath(), note);
    // Each note is one line added to what the file already holds, so notes from several rescues
    // pile up until the next start takes them.
    if (!note.empty() && note.back() != '\n')
        note += '\n';
    note += text + "\n";
    return writeFileSafely(notePath(), note);
}

std::string UnsavedFiles::takeStartNotice() {
    std::string note;
    if (!readWholeFile(notePath(), note))
        return {};
    std::error_code ec;
    fs::remove(notePath(), ec);
    while (!note.empty() && note.back() == '\n')
        note.pop_back();
    return note;
}

} // namespace orvella
