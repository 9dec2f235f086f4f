/*
 * Routes each save and notice through one DataFileKeeper per path, made on first use and never
 * dropped.
 */
#include "tasks/GridFileSaver.h"

namespace orvella {

GridFileSaver::GridFileSaver() : clock_(systemClock_) {}

GridFileSaver::GridFileSaver(const Clock& clock) : clock_(clock) {}

void GridFileSaver::save(const Table& table, const std::string& path) {
    keeper(path).save(table);
}

void GridFileSaver::saveOffThread(const Table& table, const std::string& path,
                                  std::vector<std::string>& notices) {
    keeper(path).save(table, &notices);
}

void GridFileSaver::tell(const std::string& path, const std::string& notice) {
    keeper(path).tell(notice);
}

DataFileKeeper& GridFileSaver::keeper(const std::string& path) {
    // Both threads call this, so lookup and creation share the lock; the returned reference
    // outlives it because entries are never erased.
    const std::lock_guard lock(keepersLock_);
    std::unique_ptr<DataFileKeeper>& kept = keepers_[path];
    if (!kept)
        kept = std::make_unique<DataFileKeeper>(path, clock_);
    return *kept;
}

} // namespace orvella
