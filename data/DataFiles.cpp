/*
 * Sets up and tidies the data folder. savedDataFileNames lists every file saved there. isFirstUse
 * looks for either task file without following links. installEmptyDataFiles writes both task files
 * under temporary names and renames them into place, undoing its steps when one fails.
 * removeLeftoverTemporaries deletes temporaries named after the saved files, both in the folder
 * and beside the files that saveTarget resolves those names to.
 */
#include "data/DataFiles.h"

#include "data/GridFile.h"
#include "data/TaskStore.h"
#include "data/Utility.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

namespace orvella {

namespace fs = std::filesystem;

std::vector<std::string> savedDataFileNames() {
    return {kStoreFile,   kTodoFile,      "gridComp.grd", "holiday.grd",
            "abbrev.grd", "gridPass.grd", "category.xxx", "category.yyy"};
}

bool isFirstUse(const std::string& folder) {
    std::error_code ec;
    // symlink_status counts a dangling link as present, so a folder holding a broken link to a
    // task file is not taken as new and written over.
    const bool store = fs::exists(fs::symlink_status(joinPath(folder, kStoreFile), ec));
    const bool todo = fs::exists(fs::symlink_status(joinPath(folder, kTodoFile), ec));
    return !store && !todo;
}

void installEmptyDataFiles(const std::string& folder) {
    const std::string store = joinPath(folder, kStoreFile);
    const std::string todo = joinPath(folder, kTodoFile);
    // Both files are written under temporary names first and then renamed into place, so
    // a full disk never leaves one of them alone (a folder with one is no longer "new").
    const std::string storeTemp = store + kSaveTempMarker + "instal";
    // The suffix "instal" is six letters, so removeLeftoverTemporaries also recognises these files
    // if an installation is interrupted.
    const std::string todoTemp = todo + kSaveTempMarker + "instal";
    std::error_code ec;
    // fail removes both temporaries, ignoring errors, before raising, so nothing half-written is
    // left under the temporary names.
    auto fail = [&](const std::string& path, int reason) {
        fs::remove(storeTemp, ec);
        fs::remove(todoTemp, ec);
        throw GridFileError(cannotCreateText(path, reason));
    };
    if (!writeFileSafely(storeTemp, formatGrid(newStoreTable())))
        fail(store, errno);
    if (!writeFileSafely(todoTemp, formatGrid(newTodoTable())))
        fail(todo, errno);
    fs::rename(storeTemp, store, ec);
    if (ec)
        fail(store, ec.value());
    fs::rename(todoTemp, todo, ec);
    // When the second rename fails, the first file is removed again to keep the both-or-neither
    // rule; the reason is saved first because the remove reuses ec.
    if (ec) {
        const int reason = ec.value();
        fs::remove(store, ec);
        fail(todo, reason);
    }
}

namespace {

// The entry must be the data file's name, the marker, and exactly six ASCII letters or digits:
// grid.grd.saving-a1B2c3 matches, while five or seven characters, or a dot among them, do not.
bool isTemporaryOf(const std::string& entry, const std::string& file) {
    const std::string prefix = file + kSaveTempMarker;
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        const char ch = entry[i];
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')))
            return false;
    }
    return true;
}

} // namespace

int removeLeftoverTemporaries(const std::string& folder) {
    // The folders to look in, each with the names whose temporaries may lie there.
    std::set<std::pair<std::string, std::string>> places;
    for (const std::string& name : savedDataFileNames()) {
        places.emplace(folder, name);
        const fs::path target(saveTarget(joinPath(folder, name)));
        places.emplace(target.parent_path().string(), target.filename().string());
    }
    int removed = 0;
    std::error_code ec;
    for (const auto& [where, name] : places) {
        // An empty parent (a target with no folder part) means the current directory. A folder
        // that cannot be listed ends its loop, and ec is cleared for the next place.
        for (fs::directory_iterator it(where.empty() ? "." : where, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            std::error_code typeEc;
            // Only regular files are removed, judged without following links, so a link named like
            // a temporary stays; a failed removal is not counted.
            if (isTemporaryOf(entry, name) && it->symlink_status(typeEc).type() == fs::file_type::regular &&
                fs::remove(it->path(), typeEc))
                ++removed;
        }
        ec.clear();
    }
    return removed;
}

} // namespace orvella
