#include "tasks/BackgroundSave.h"

#include "data/GridFile.h"

#include <exception>
#include <utility>

namespace orvella {

BackgroundSave::BackgroundSave(FileSaver& saver, Table table, std::string path,
                               std::function<void()> finished)
    : thread_([this, &saver, table = std::move(table), path = std::move(path),
               finished = std::move(finished)]() mutable {
          // First the row list the table takes at its next change, so that change costs the
          // window's thread no copy of a million row handles.
          table.prepareRowList();
          try {
              saver.saveOffThread(table, path, result_.notices);
          } catch (const GridFileError& e) {
              result_.error = e.what();
          } catch (const std::exception& e) {
              result_.error = cannotCreateText(path, 0) + "\n" + e.what();
          }
          // The rows this copy shared go back to the table alone before anyone hears of the end.
          table.withdrawRowList();
          table = Table();
          done_.store(true, std::memory_order_release);
          if (finished)
              finished();
      }) {}

BackgroundSave::~BackgroundSave() {
    if (thread_.joinable())
        thread_.join();
}

BackgroundSave::Result BackgroundSave::wait() {
    if (thread_.joinable())
        thread_.join();
    return std::move(result_);
}

} // namespace orvella
