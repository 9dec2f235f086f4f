/*
 * Tests the program's start and end in two ways. ProgramTest builds Program in this process with a
 * fixed clock, settings held in memory and a scripted prompter, and points ORVELLA_HOME at a
 * temporary folder. Through that folder it checks that exiting rewrites the store sorted and the
 * to-do list, that a missing store ends the start with code 1, and that a fresh folder gets empty
 * files. ProgramBinaryTest runs the built binary as separate processes with an environment
 * confined to its own folder. It checks that only one copy runs per data folder and that SIGTERM
 * ends that copy with a normal exit and a save.
 */
#include "app/Program.h"
#include "app/TfrmMain.h"
#include "data/DataFiles.h"
#include "data/GridFile.h"
#include "data/ProgramInfo.h"
#include "data/TaskStore.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTableView>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace orvella {
namespace {

using test::ScriptedPrompter;
using test::TempFolder;
using test::waitFor;

// A store whose rows are out of order, so that a save after loading shows in the file.
void writeUnsortedStore(const TempFolder& data) {
    Table t = newStoreTable();
    // The keys are written out of sorted order, so storedKeys equals kSortedKeys only if a save
    // after loading sorted them.
    for (const char* key : {"46002.101", "46000.102", "46000.101"}) {
        const int r = t.appendRow();
        t.setCell(StoreCol::Key, r, key);
        t.setCell(StoreCol::Time, r, "9:00 AM");
        t.setCell(StoreCol::What, r, key);
        t.setCell(StoreCol::Done, r, "No");
        t.setCell(StoreCol::Alarm, r, "No");
    }
    saveGrid(t, data.file(kStoreFile));
    // Row 1 of the to-do table is its first task, below the header row.
    Table todo = newTodoTable();
    todo.setCell(TodoCol::What, 1, "a to-do");
    saveGrid(todo, data.file(kTodoFile));
}

std::vector<std::string> storedKeys(const TempFolder& data) {
    Table t;
    loadGrid(t, data.file(kStoreFile));
    std::vector<std::string> keys;
    // Starts at row 1 to skip the header.
    for (int r = 1; r < t.rowCount(); ++r)
        keys.push_back(t.cell(StoreCol::Key, r));
    return keys;
}

const std::vector<std::string> kSortedKeys{"46000.101", "46000.102", "46002.101"};

// The program started through its entry, as main() starts it.
class ProgramTest : public ::testing::Test {
protected:
    // The clock is fixed a few days after the build date, so anything that depends on today is the
    // same on every run.
    ProgramTest() : clock(buildDate() + 5.5) {
        // The program under test reads its data folder from ORVELLA_HOME, and the destructor
        // unsets it so the next test starts clean.
        qputenv("ORVELLA_HOME", QByteArray::fromStdString(data.path()));
    }
    ~ProgramTest() override { qunsetenv("ORVELLA_HOME"); }

    TempFolder data;
    FixedClock clock;
    MemorySettingsBackend settings;
    ScriptedPrompter prompts;
};

TEST_F(ProgramTest, StartsShowsTheWindowAndExitSavesBothFilesSorted) {
    writeUnsortedStore(data);
    Program program({&clock, &settings});
    // start() returns no value when the program runs on, and an exit code when it ends during
    // start.
    ASSERT_FALSE(program.start().has_value());
    TfrmMain* w = program.mainWindow();
    ASSERT_TRUE(waitFor([w] { return w->isVisible(); }));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvella"));
    // Model row 0 of the to-do grid shows the file's task row 1, since the header row is not a
    // grid row.
    EXPECT_EQ(
        w->findChild<QTableView*>(QStringLiteral("gridNonday"))
            ->model()
            ->data(w->findChild<QTableView*>(QStringLiteral("gridNonday"))->model()->index(0, TodoCol::What)),
        QStringLiteral("a to-do"));
    // The to-do file is deleted here, so finding it again after Exit1 proves that exiting writes
    // it.
    std::filesystem::remove(data.file(kTodoFile));

    w->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
    EXPECT_EQ(storedKeys(data), kSortedKeys);
    Table todo;
    loadGrid(todo, data.file(kTodoFile));
    EXPECT_EQ(todo.cell(TodoCol::What, 1), "a to-do");
    // A clean start and exit show no message box.
    EXPECT_TRUE(prompts.log().empty());
}

TEST_F(ProgramTest, WindowTitlesAreExactlyTheirCaptions) {
    installEmptyDataFiles(data.path());
    Program program({&clock, &settings});
    ASSERT_FALSE(program.start().has_value());
    // The platform appends the display name to every title unless it is empty.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QString());
    EXPECT_EQ(program.mainWindow()->windowTitle(), QStringLiteral("Orvella"));
    program.mainWindow()->findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
}

TEST_F(ProgramTest, AMissingStoreEndsTheProgramWithItsMessage) {
    saveGrid(newTodoTable(), data.file(kTodoFile));
    Program program({&clock, &settings});
    // Without a store file, start ends with code 1 and an error box.
    EXPECT_EQ(program.start(), std::optional<int>(1));
    EXPECT_EQ(prompts.texts(BoxKind::Error), std::vector<std::string>{"Grid.grd file not found!"});
}

TEST_F(ProgramTest, AFirstStartInstallsEmptyTaskFiles) {
    // The folder does not exist yet, so the start has to create it and install empty task files.
    const std::string fresh = data.file("new-home");
    qputenv("ORVELLA_HOME", QByteArray::fromStdString(fresh));
    Program program({&clock, &settings});
    ASSERT_FALSE(program.start().has_value());
    EXPECT_TRUE(std::filesystem::exists(fresh + "/" + kStoreFile));
    EXPECT_TRUE(std::filesystem::exists(fresh + "/" + kTodoFile));
    // Ends the program without going through the Exit1 action.
    program.mainWindow()->SayGoodBye();
}

// The real program binary, as a user starts it.
class ProgramBinaryTest : public ::testing::Test {
protected:
    // `home` is the data folder as given (by default the test's folder); `tmp` the temporary
    // folder of the copy's session.
    std::unique_ptr<QProcess> launch(const std::string& home = {}, const std::string& tmp = {}) {
        // Every folder the binary might write to (data, XDG data and config, and optionally
        // TMPDIR) is placed inside the test's temporary folder. The offscreen platform lets it run
        // without a display, and stderr is forwarded so the binary's errors show in the test
        // output.
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVELLA_HOME"), QString::fromStdString(home.empty() ? data.path() : home));
        env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(data.file("share")));
        if (!tmp.empty())
            env.insert(QStringLiteral("TMPDIR"), QString::fromStdString(tmp));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(data.file("config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(ORVELLA_BINARY), {});
        p->waitForStarted();
        return p;
    }

    // The first showing writes the day of the first start into the settings.
    bool shown() const {
        // The settings file sits under the XDG config folder set in launch.
        const std::string conf = data.file("config/Quillmark/Task.conf");
        return std::filesystem::exists(conf) &&
               data.read("config/Quillmark/Task.conf").find("Days=") != std::string::npos;
    }

    // True when the process has already stopped or stops within `ms` milliseconds.
    static bool endsWithin(QProcess& p, int ms) {
        return p.state() == QProcess::NotRunning || p.waitForFinished(ms);
    }

    TempFolder data;
};

// The second copy hands over to the first and exits with code 0, while the first keeps running.
// SIGTERM then ends the first normally, and the store file is found sorted, which shows it was
// saved.
TEST_F(ProgramBinaryTest, ASecondCopyShowsTheFirstAndEnds) {
    writeUnsortedStore(data);
    auto first = launch();
    ASSERT_TRUE(waitFor([this] { return shown(); }, 20000));
    auto second = launch();
    EXPECT_TRUE(endsWithin(*second, 15000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    // Ending the session saves what the program holds, sorted.
    ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
    EXPECT_TRUE(endsWithin(*first, 15000));
    EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(storedKeys(data), kSortedKeys);
}

// The same folder through a link, from a session with another temporary folder, is still the
// running copy's; the copy that runs removed what interrupted saves left.
TEST_F(ProgramBinaryTest, TheSameFolderByAnotherPathIsShownNotRunTwice) {
    writeUnsortedStore(data);
    // A leftover temporary file from a save, like one an interrupted save would leave.
    data.write(std::string(kStoreFile) + ".saving-Ab12Cd", "6,1\r\n");
    // The link gives the same data folder a second path, and the second copy also gets its own
    // TMPDIR, yet it must still find the running copy.
    std::filesystem::create_directory_symlink(data.path(), data.file("via-link"));
    std::filesystem::create_directory(data.file("other-tmp"));
    auto first = launch();
    ASSERT_TRUE(waitFor([this] { return shown(); }, 20000));
    // Once the first copy has shown its window, the leftover temporary file must be gone.
    EXPECT_FALSE(data.exists(std::string(kStoreFile) + ".saving-Ab12Cd"));
    auto second = launch(data.file("via-link"), data.file("other-tmp"));
    EXPECT_TRUE(endsWithin(*second, 15000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
    EXPECT_TRUE(endsWithin(*first, 15000));
}

// A copy started while the first is ending does not hand over to it: it waits for the end and
// runs.
TEST_F(ProgramBinaryTest, ACopyStartedWhileTheFirstEndsRuns) {
    writeUnsortedStore(data);
    auto first = launch();
    ASSERT_TRUE(waitFor([this] { return shown(); }, 20000));
    ::kill(static_cast<pid_t>(first->processId()), SIGTERM);
    // Launched right after SIGTERM, while the first copy may still be ending.
    auto second = launch();
    EXPECT_TRUE(endsWithin(*first, 15000));
    // Still running well after the first has gone.
    EXPECT_FALSE(endsWithin(*second, 3000));
    EXPECT_EQ(second->state(), QProcess::Running);
    ::kill(static_cast<pid_t>(second->processId()), SIGTERM);
    EXPECT_TRUE(endsWithin(*second, 15000));
}

TEST_F(ProgramBinaryTest, TwoCopiesStartedTogetherLeaveOneRunning) {
    writeUnsortedStore(data);
    auto a = launch();
    auto b = launch();
    // Whichever copy stops first is the one that handed over, and the other must go on running and
    // show its window.
    ASSERT_TRUE(waitFor(
        [&] { return a->state() == QProcess::NotRunning || b->state() == QProcess::NotRunning; }, 20000));
    QProcess& running = a->state() == QProcess::Running ? *a : *b;
    EXPECT_EQ(running.state(), QProcess::Running);
    EXPECT_TRUE(waitFor([this] { return shown(); }, 20000));
    ::kill(static_cast<pid_t>(running.processId()), SIGTERM);
    EXPECT_TRUE(endsWithin(running, 15000));
}

} // namespace
} // namespace orvella
