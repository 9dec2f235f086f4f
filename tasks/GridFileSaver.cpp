#include "tasks/GridFileSaver.h"

#include "data/gridfile.h"

namespace orvella {

void GridFileSaver::save(const Table& table, const std::string& path) {
    saveGrid(table, path);
}

} // namespace orvella
