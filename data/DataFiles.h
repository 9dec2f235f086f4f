#pragma once

#include <string>
#include <vector>

namespace orvella {

// The names of the program's data files in its data folder.
inline constexpr const char* kStoreFile = "grid.grd";
inline constexpr const char* kTodoFile = "gridNon.grd";

// Every file of the data folder that the program saves; beside these lie the temporary
// files of interrupted saves.
std::vector<std::string> savedDataFileNames();

// A folder that holds neither task file has not been set up yet (even when it exists).
bool isFirstUse(const std::string& folder);

// Writes an empty store and an empty to-do list into `folder`, the installation step of a
// new data folder: both files or, when any step fails, neither. Raises the grid file error.
void installEmptyDataFiles(const std::string& folder);

// Removes the temporary files that interrupted saves left beside the data files of `folder`
// (and beside the files their links point to): only names "<data file>.saving-" and six
// letters or digits. Call it only while no other copy of the program uses the folder.
// Returns how many were removed.
int removeLeftoverTemporaries(const std::string& folder);

} // namespace orvella
