#pragma once

#include "data/GridFile.h"
#include "tasks/FileSaver.h"

#include <map>
#include <string>

namespace orvella::test {

// Saves each table as a grid file at its path and counts the saves of each file by name.
class CountingSaver final : public FileSaver {
public:
    void save(const Table& table, const std::string& path) override {
        ++saves[path.substr(path.find_last_of('/') + 1)];
        saveGrid(table, path);
    }
    // The saves of the file `name` ("grid.grd", ...) so far.
    int count(const std::string& name) const {
        const auto it = saves.find(name);
        return it == saves.end() ? 0 : it->second;
    }

    std::map<std::string, int> saves;
};

} // namespace orvella::test
