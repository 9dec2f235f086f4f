#pragma once

#include "data/Prompter.h"
#include "data/Table.h"

#include <string>
#include <vector>

namespace orvella {

// Where the task book's tables go when they are saved: the program saves them as grid
// files; tests count the saves or make one fail. A failed save raises the grid file error.
class FileSaver {
public:
    virtual ~FileSaver() = default;
    virtual void save(const Table& table, const std::string& path) = 0;
    // The same save made on another thread, at the same time as saves of other paths: what it
    // has to tell the user goes into `notices`, which the window's thread passes to `tell`.
    virtual void saveOffThread(const Table& table, const std::string& path,
                               std::vector<std::string>& notices) {
        (void)notices;
        save(table, path);
    }
    // Tells the user what a save of `path` made off the window's thread had to say.
    virtual void tell(const std::string& path, const std::string& notice) {
        (void)path;
        warningBox(notice);
    }
};

} // namespace orvella
