#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace orvella::test {

// What a form or a command of the program works in, for a test: a data folder of its own
// (removed afterwards), settings held in memory, a clock that stands still at `now` until the
// test moves it, and the en-US formats.
struct Surroundings {
    explicit Surroundings(double now = 0) : clock(now) {}

    TempFolder data;
    FixedClock clock;
    MemorySettingsBackend backend;
    Settings settings{backend};
    FormatSettings formats = FormatSettings::enUS();
};

} // namespace orvella::test
