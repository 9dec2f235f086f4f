#pragma once

#include "data/Table.h"

#include <string>

namespace orvella {

// Where the task book's tables go when they are saved: the program saves them as grid
// files; tests count the saves or make one fail. A failed save raises the grid file error.
class FileSaver {
public:
    virtual ~FileSaver() = default;
    virtual void save(const Table& table, const std::string& path) = 0;
};

} // namespace orvella
