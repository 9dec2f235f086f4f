#pragma once

#include "app/TfrmMain.h"
#include "data/TaskStore.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/Surroundings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvella::test {

// A test of the main window: its surroundings (data folder, settings in memory, a clock at
// `now`, en-US formats), a scripted prompter and every task visible. The task files are the
// test's to write into `data` before it builds the window.
class MainWindowFixture : public ::testing::Test, protected Surroundings {
protected:
    explicit MainWindowFixture(double now) : Surroundings(now) {}

    // The main window over the files of `data`, with every task visible; not yet shown.
    // Each window gets parts of its own, built as the program builds them.
    std::unique_ptr<TfrmMain> newMainWindow() {
        parts.push_back(std::make_unique<MainWindowParts>(data.path(), settings, formats, clock));
        auto w = parts.back()->newMainWindow(TfrmMain::Environment{data.path(), settings, clock, formats,
                                                                   data.file("state"), nullptr, journal});
        w->setTaskFilter(&all);
        return w;
    }
    // The live options of the last window built.
    OptionValues& liveOptions() { return parts.back()->values(); }

    // Whether the windows keep a journal beside the store file, as the program does; off, each
    // change writes the store file at once.
    bool journal = false;
    AllTasksVisible all;
    ScriptedPrompter prompts;
    std::vector<std::unique_ptr<MainWindowParts>> parts;
};

} // namespace orvella::test
