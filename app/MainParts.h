#pragma once

namespace orvella {

class SoundPlayer;
class TfrmFilter;
class TfrmOptions;
class TfrmPasswords;

// The long-lived parts the program builds before the main window and hands to it. The window
// takes the dialogs as its own windows (they open over it and end with it); the sound player
// stays the program's, shared by the options dialog and the alarms, and outlives the window.
// The completed-task window and the print and export commands work on the window's own task
// book and grids, so the window builds them itself.
struct MainParts {
    TfrmFilter& filter;
    TfrmOptions& options;
    TfrmPasswords& passwords;
    SoundPlayer& player;
};

} // namespace orvella
