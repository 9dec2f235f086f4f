#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/GridFile.h"
#include "data/ProgramInfo.h"
#include "data/TaskStore.h"
#include "tests/support/MainWindowParts.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/Surroundings.h"
#include "tests/support/TempFolder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace orvella {
namespace {

using test::ScriptedPrompter;
using test::TempFolder;

// A store written out of order, so that the last save shows in the file.
void writeTaskFiles(const TempFolder& data, int today) {
    Table t = newStoreTable();
    for (const int seq : {102, 101}) {
        const int r = t.appendRow();
        t.setCell(StoreCol::Key, r, makeStoreKey(today, seq));
        t.setCell(StoreCol::Time, r, "9:00 AM");
        t.setCell(StoreCol::What, r, "task " + std::to_string(seq));
        t.setCell(StoreCol::Done, r, "No");
        t.setCell(StoreCol::Alarm, r, "No");
    }
    saveGrid(t, data.file(kStoreFile));
    saveGrid(newTodoTable(), data.file(kTodoFile));
}

class MainEndTest : public ::testing::Test, protected test::Surroundings {
protected:
    MainEndTest() : Surroundings(buildDate() + 10 + 0.5) {}

    AllTasksVisible all;
    ScriptedPrompter prompts;
};

// The window closed, File > Exit, and the end of the session (which a termination signal
// also takes) all end the program through one end that runs once: whichever comes first
// saves both task files, keeps the placement and the print font and says `ending`; the
// others that follow save nothing again.
TEST_F(MainEndTest, TheFirstOfTheThreeWaysEndsTheProgramOnceAndSavesTheFiles) {
    using Way = std::function<void(TfrmMain&)>;
    const std::pair<const char*, Way> ways[] = {
        {"close", [](TfrmMain& w) { w.close(); }},
        {"Exit", [](TfrmMain& w) { w.SayGoodBye(); }},
        {"session", [](TfrmMain& w) { EXPECT_TRUE(w.WMQueryEndSession()); }},
    };
    for (const auto& [first, end] : ways) {
        SCOPED_TRACE(first);
        writeTaskFiles(data, clock.today());
        MemorySettingsBackend fresh;
        Settings own(fresh);
        test::MainWindowParts parts(data.path(), own, formats, clock);
        auto w =
            parts.newMainWindow(TfrmMain::Environment{data.path(), own, clock, formats, data.file("state")});
        ASSERT_TRUE(w->created());
        w->setTaskFilter(&all);
        w->show();
        w->book().todoTable().setCell(TodoCol::What, 1, std::string("written at the end by ") + first);
        QSignalSpy ending(w.get(), &TfrmMain::ending);

        end(*w);
        EXPECT_TRUE(w->ended());
        EXPECT_TRUE(w->exiting());
        EXPECT_EQ(ending.count(), 1);
        Table store;
        loadGrid(store, data.file(kStoreFile));
        ASSERT_EQ(store.rowCount(), 3);
        EXPECT_EQ(store.cell(StoreCol::What, 1), "task 101"); // saved sorted
        Table todo;
        loadGrid(todo, data.file(kTodoFile));
        EXPECT_EQ(todo.cell(TodoCol::What, 1), std::string("written at the end by ") + first);
        EXPECT_EQ(fresh.value("Memorize", "Done"), "1");
        EXPECT_TRUE(fresh.value("Options", "PrintFontName").has_value());

        // The other ways change nothing now: the files stay as another program left them.
        const std::string theirs = formatGrid(newTodoTable());
        data.write(kTodoFile, theirs);
        for (const auto& [then, again] : ways)
            again(*w);
        EXPECT_EQ(ending.count(), 1);
        EXPECT_EQ(data.read(kTodoFile), theirs);
        EXPECT_TRUE(prompts.log().empty());
    }
}

// A failed last save answered No leaves the program running; the next way ends it once.
TEST_F(MainEndTest, AnEndRefusedAfterAFailedSaveCanBeTakenAgain) {
    writeTaskFiles(data, clock.today());
    test::MainWindowParts parts(data.path(), settings, formats, clock);
    auto w =
        parts.newMainWindow(TfrmMain::Environment{data.path(), settings, clock, formats, data.file("state")});
    ASSERT_TRUE(w->created());
    w->show();
    QSignalSpy ending(w.get(), &TfrmMain::ending);
    std::filesystem::remove(data.file(kTodoFile));
    std::filesystem::create_directory(data.file(kTodoFile)); // nothing can be renamed over it

    prompts.answerConfirm(false);
    EXPECT_FALSE(w->endProgram(TfrmMain::EndCause::Exit));
    EXPECT_FALSE(w->ended());
    EXPECT_FALSE(w->exiting());
    EXPECT_EQ(ending.count(), 0);

    std::filesystem::remove(data.file(kTodoFile));
    EXPECT_TRUE(w->endProgram(TfrmMain::EndCause::Exit));
    EXPECT_EQ(ending.count(), 1);
    EXPECT_TRUE(data.exists(kTodoFile));
    EXPECT_TRUE(w->endProgram(TfrmMain::EndCause::Session));
    EXPECT_EQ(ending.count(), 1);
}

} // namespace
} // namespace orvella
