#include "tasks/GridFileSaver.h"

namespace orvella {

GridFileSaver::GridFileSaver() : clock_(systemClock_) {}

GridFileSaver::GridFileSaver(const Clock& clock) : clock_(clock) {}

void GridFileSaver::save(const Table& table, const std::string& path) {
    keeper(path).save(table);
}

DataFileKeeper& GridFileSaver::keeper(const std::string& path) {
    std::unique_ptr<DataFileKeeper>& kept = keepers_[path];
    if (!kept)
        kept = std::make_unique<DataFileKeeper>(path, clock_);
    return *kept;
}

} // namespace orvella
