#pragma once

#include "data/Table.h"
#include "tasks/FileSaver.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace orvella {

// One save of a table on a thread of its own, while the window's thread goes on changing the
// table: the save writes a copy, which shares the rows until the table changes them.
class BackgroundSave {
public:
    // What the save came to.
    struct Result {
        // The text of the grid file error that stopped it; empty when the file was written.
        std::string error;
        // What the saver has to tell the user (a version kept aside), for the window's thread.
        std::vector<std::string> notices;
    };

    // Starts writing `table` (a snapshot of the table the window goes on changing) to `path` through `saver`
    // (made for use off the window's thread); `finished`, when given, is called on the saving thread once the
    // save is done.
    BackgroundSave(FileSaver& saver, Table table, std::string path, std::function<void()> finished);
    // Waits for the save.
    ~BackgroundSave();
    BackgroundSave(const BackgroundSave&) = delete;
    BackgroundSave& operator=(const BackgroundSave&) = delete;

    bool done() const { return done_.load(std::memory_order_acquire); }
    // Waits for the end of the save and hands over its result (once).
    Result wait();

private:
    Result result_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

} // namespace orvella
