#pragma once

#include <QString>

namespace orvella {

// The folder that holds every data file: $ORVELLA_HOME when set; else the program's own
// folder when it holds "grid.grd" (a portable installation); else the per-user data folder.
class DataFolder {
public:
    static QString locate();
    // The per-user state folder, where the program keeps what is not data: the files it could
    // not save at a log-off, and its locks.
    static QString stateFolder();
    // A folder that holds neither task file (or does not exist yet) is given an empty store
    // and to-do list, both or neither. False when that fails.
    static bool prepare(const QString& folder);
};

} // namespace orvella
