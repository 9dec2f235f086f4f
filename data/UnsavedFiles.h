#pragma once

#include "data/Table.h"

#include <string>
#include <utility>
#include <vector>

namespace orvella {

// Where the program puts what it could not save when nobody can be asked (a log-off or a
// termination signal): a folder "unsaved-YYYYMMDD-HHMMSS" in the per-user state folder, and
// a note there that the next start shows once.
class UnsavedFiles {
public:
    explicit UnsavedFiles(std::string stateFolder) : stateFolder_(std::move(stateFolder)) {}

    // Writes each table as a grid file under its name into a new "unsaved-<stamp>" folder and
    // notes it for the next start. Returns that folder; empty when nothing could be written.
    std::string rescue(const std::vector<std::pair<std::string, const Table*>>& files, double now);

    // Adds a line to what the next start shows.
    bool addNote(const std::string& text);
    // What the next start shows, and the note removed; empty when there is nothing.
    std::string takeStartNotice();

private:
    std::string notePath() const;

    std::string stateFolder_;
};

} // namespace orvella
