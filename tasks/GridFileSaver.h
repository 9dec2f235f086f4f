#pragma once

#include "data/Clock.h"
#include "data/DataFileKeeper.h"
#include "tasks/FileSaver.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orvella {

// Saves a table through the data file keeper of its path, as every data file of the program
// is saved: a file changed outside or loaded damaged keeps its other version beside it.
class GridFileSaver final : public FileSaver {
public:
    // Without a clock the copies are named by the system's time.
    GridFileSaver();
    explicit GridFileSaver(const Clock& clock);

    void save(const Table& table, const std::string& path) override;
    void saveOffThread(const Table& table, const std::string& path,
                       std::vector<std::string>& notices) override;
    void tell(const std::string& path, const std::string& notice) override;
    // The keeper of `path`, made on first use; loads go through it so that saves know the file.
    DataFileKeeper& keeper(const std::string& path);

private:
    SystemClock systemClock_;
    const Clock& clock_;
    // The keepers are found on the window's thread and the saving thread.
    std::mutex keepersLock_;
    std::map<std::string, std::unique_ptr<DataFileKeeper>> keepers_;
};

} // namespace orvella
