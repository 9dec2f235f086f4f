#pragma once

#include "tasks/FileSaver.h"

namespace orvella {

// Saves a table through the grid file layer, as every data file of the program is saved.
class GridFileSaver final : public FileSaver {
public:
    void save(const Table& table, const std::string& path) override;
};

} // namespace orvella
