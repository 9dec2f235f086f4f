#include "data/Clock.h"
#include "data/DataFiles.h"
#include "data/GridFile.h"
#include "platform/DataFolder.h"
#include "platform/QtAudioBackend.h"
#include "platform/QtSettingsBackend.h"
#include "platform/SingleInstance.h"
#include "platform/TableModel.h"
#include "platform/TimerPool.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace orvella {
namespace {

TEST(TimerPool, TriggersNeverRunFasterThan55MsAndSurviveErrors) {
    TimerPool pool;
    int good = 0;
    int bad = 0;
    const int fast = pool.add(40, false, [&] { ++good; });
    const int failing = pool.add(1000, true, [&] {
        ++bad;
        throw std::runtime_error("handler failed");
    });
    EXPECT_EQ(fast, 0);
    EXPECT_EQ(failing, 1);
    EXPECT_EQ(pool.interval(fast), 55);
    EXPECT_FALSE(pool.isEnabled(fast));
    EXPECT_TRUE(pool.isEnabled(failing));
    EXPECT_NO_THROW(pool.dispatch(failing));
    EXPECT_EQ(bad, 1);
    pool.setEnabled(fast, true);
    EXPECT_TRUE(test::waitFor([&] { return good >= 2; }));
    pool.stopAll();
    EXPECT_FALSE(pool.isEnabled(fast));
    EXPECT_FALSE(pool.isEnabled(failing));
}

// A date serial's moment: the day plus hour, minute and seconds (with fractions).
double moment(int date, int hour, int minute, double seconds) {
    return date + (hour * 3600 + minute * 60 + seconds) / 86400.0;
}

TEST(TimerPool, TheWaitToTheNextBoundary) {
    const int day = 46000;
    const struct {
        const char* name;
        double now;
        int period;
        int wait;
    } cases[] = {
        {"22.5 s before the minute", moment(day, 9, 59, 37.5), 60000, 22500},
        {"on the minute: the next one", moment(day, 10, 0, 0), 60000, 60000},
        {"just after the minute", moment(day, 10, 0, 0.25), 60000, 59750},
        {"before midnight", moment(day, 23, 59, 59.9), 60000, 100},
        {"quarter minutes", moment(day, 10, 0, 7), 15000, 8000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TimerPool::delayToBoundary(c.now, c.period), c.wait + TimerPool::kAlignMargin);
    }
}

// An aligned trigger runs just after each boundary of the clock it follows, never before
// one, whenever its timer happens to run out.
TEST(TimerPool, AnAlignedTriggerRunsAtTheBoundariesOfItsClock) {
    const int day = 46000;
    FixedClock clock(moment(day, 9, 59, 37.5));
    TimerPool pool;
    std::vector<double> runs;
    const int minute = pool.addAligned(60000, clock, true, [&] { runs.push_back(clock.now()); });
    EXPECT_TRUE(pool.isEnabled(minute));
    ASSERT_EQ(pool.interval(minute), 22500 + TimerPool::kAlignMargin);

    // The timer runs out when it was aimed: just after 10:00:00.
    clock.set(clock.now() + pool.interval(minute) / 86400000.0);
    pool.timeout(minute);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR((runs[0] - moment(day, 10, 0, 0)) * 86400.0, 0.0, 1.0);
    EXPECT_GE(runs[0], moment(day, 10, 0, 0));
    EXPECT_EQ(pool.interval(minute), 60000);

    const struct {
        const char* name;
        double at;
        bool runs;
        int next; // the next wait
    } firings[] = {
        {"half a second early: waits for the minute", moment(day, 10, 0, 59.5), false,
         500 + TimerPool::kAlignMargin},
        {"then at the minute", moment(day, 10, 1, 0.02), true, 60000},
        {"late by half a minute: runs and aims at the next minute", moment(day, 10, 4, 30), true,
         30000 + TimerPool::kAlignMargin},
    };
    for (const auto& f : firings) {
        SCOPED_TRACE(f.name);
        const std::size_t before = runs.size();
        clock.set(f.at);
        pool.timeout(minute);
        EXPECT_EQ(runs.size(), before + (f.runs ? 1 : 0));
        EXPECT_EQ(pool.interval(minute), f.next);
        EXPECT_TRUE(pool.isEnabled(minute));
    }

    // Work that stops its trigger keeps it stopped; enabling aims at the next boundary again.
    int stopping = -1;
    stopping = pool.addAligned(60000, clock, true, [&] { pool.setEnabled(stopping, false); });
    pool.setName(stopping, QStringLiteral("stopping"));
    EXPECT_EQ(pool.find(QStringLiteral("stopping")), stopping);
    EXPECT_EQ(pool.find(QStringLiteral("none")), -1);
    pool.timeout(stopping);
    EXPECT_FALSE(pool.isEnabled(stopping));
    clock.set(moment(day, 10, 5, 45));
    pool.setEnabled(stopping, true);
    EXPECT_EQ(pool.interval(stopping), 15000 + TimerPool::kAlignMargin);
}

// The real timer: with a clock a little before a minute's end, the trigger runs within a
// second after the minute begins and not before.
TEST(TimerPool, AnAlignedTriggerRunsOnTimeByTheRealTimer) {
    class ShiftedClock final : public Clock {
    public:
        double now() const override { return system_.now() + shift; }
        double shift = 0;

    private:
        SystemClock system_;
    };
    ShiftedClock clock;
    const double real = SystemClock().now();
    const double minuteStart = std::floor(real * 1440.0) / 1440.0;
    // 0.4 s before the next minute of the shifted clock.
    clock.shift = minuteStart + 59.6 / 86400.0 - real;
    const double boundary = minuteStart + 60.0 / 86400.0;
    TimerPool pool;
    std::vector<double> runs;
    pool.addAligned(60000, clock, true, [&] { runs.push_back(clock.now()); });
    ASSERT_TRUE(test::waitFor([&] { return !runs.empty(); }, 5000));
    EXPECT_GE(runs[0], boundary);
    EXPECT_LT((runs[0] - boundary) * 86400.0, 1.0);
    EXPECT_EQ(runs.size(), 1u);
}

// A damaged wave file is reported, so that the sound player can fall back to a built-in
// sound; a built-in sound is never reported, so nothing falls back in a circle.
TEST(QtAudioBackend, ADamagedWaveIsReportedAndABuiltInOneNever) {
    test::TempFolder folder;
    folder.write("damaged.wav", "RIFFxxxxWAVEjunk that is no sound");
    QtAudioBackend audio;
    std::vector<std::string> failed;
    audio.setMediaFailureHandler([&](const std::string& path) { failed.push_back(path); });
    audio.playBuiltIn(BuiltInSound::Alarm, true);
    audio.playWave(folder.file("damaged.wav"), true);
    ASSERT_TRUE(test::waitFor([&] { return !failed.empty(); }));
    test::waitFor([] { return false; }, 300); // let any other report arrive
    EXPECT_EQ(failed, std::vector<std::string>{folder.file("damaged.wav")});
    audio.stopAll();
}

TEST(TableModel, ShowsRowZeroAsTheHeader) {
    Table t(2, 3);
    t.setCell(0, 0, "Time");
    t.setCell(1, 2, "caf\xE9");
    TableModel model(t);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Time"));
    EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QString::fromUtf8("caf\xC3\xA9"));
}

// A cell of one unbroken megabyte shows (and lays out) only its start in a view; editing
// still gets the whole text, and a cut never splits a character.
TEST(TableModel, LongCellsShowOnlyTheirStart) {
    Table t(2, 2);
    t.setCell(0, 1, std::string(1 << 20, 'w'));
    t.setCell(1, 1, std::string(kMaxShownCellBytes - 1, 'x') + "\xC3\xA9" + std::string(5000, 'y'));
    TableModel model(t);
    for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
        SCOPED_TRACE(role);
        const QString shown = model.data(model.index(0, 0), role).toString();
        EXPECT_EQ(shown.size(), static_cast<qsizetype>(kMaxShownCellBytes) + 1);
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
        const QString cut = model.data(model.index(0, 1), role).toString();
        EXPECT_EQ(cut,
                  QString(static_cast<qsizetype>(kMaxShownCellBytes) - 1, QLatin1Char('x')) + QChar(0x2026));
    }
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toString().size(), 1 << 20);
}

TEST(QtSettingsBackend, SectionsAndTheKeyItself) {
    test::TempFolder dir;
    const QString path = QString::fromStdString(dir.file("Task.conf"));
    {
        QtSettingsBackend backend(path);
        Settings s(backend);
        EXPECT_TRUE(s.writeInteger("Options", "Days", 45000));
        EXPECT_TRUE(s.writeText("", "FilterTop", "100"));
        EXPECT_TRUE(s.writeText("Options", "Category", "caf\xC3\xA9"));
    }
    QtSettingsBackend again(path);
    Settings s(again);
    EXPECT_EQ(s.readInteger("Options", "Days", -1), 45000);
    EXPECT_EQ(s.readText("", "FilterTop", ""), "100");
    EXPECT_EQ(s.readText("Options", "Category", ""), "caf\xC3\xA9");
    EXPECT_EQ(s.readInteger("Options", "Absent", -1), -1);
}

TEST(QtSettingsBackend, AFileThatIsNoIniReadsDefaults) {
    test::TempFolder dir;
    dir.write("Task.conf", std::string("\x01\x02[[[=\r\n=====\n[Options\nDays=abc\n\0\xff", 34));
    QtSettingsBackend backend(QString::fromStdString(dir.file("Task.conf")));
    Settings s(backend);
    EXPECT_EQ(s.readInteger("Options", "Days", -1), -1);
    EXPECT_TRUE(s.readBoolean("Options", "Shadows", true));
}

// A settings file that is no regular file is neither read (a FIFO would block the start for
// ever) nor written through (a device node would be replaced with a regular file).
TEST(QtSettingsBackend, ASettingsFileThatIsNoRegularFileIsLeftAlone) {
    test::TempFolder dir;
    std::filesystem::create_directory(dir.file("folder.conf"));
    ASSERT_EQ(mkfifo(dir.file("fifo.conf").c_str(), 0600), 0);
    std::vector<std::string> names = {"folder.conf", "fifo.conf"};
    // As root, a null device of the test's own, reached through a link.
    if (geteuid() == 0 && mknod(dir.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        std::filesystem::create_symlink(dir.file("null"), dir.file("device.conf"));
        names.push_back("device.conf");
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        struct stat before {};
        ASSERT_EQ(stat(dir.file(name).c_str(), &before), 0);
        {
            QtSettingsBackend backend(QString::fromStdString(dir.file(name)));
            Settings s(backend);
            EXPECT_EQ(s.readInteger("Options", "Days", -1), -1);
            EXPECT_FALSE(s.writeInteger("Options", "Days", 45000));
        }
        struct stat after {};
        ASSERT_EQ(stat(dir.file(name).c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
}

TEST(DataFolder, ANewFolderGetsEmptyTaskFiles) {
    test::TempFolder dir;
    const std::string folder = dir.file("new/data");
    ASSERT_TRUE(DataFolder::prepare(QString::fromStdString(folder)));
    Table store;
    loadGrid(store, folder + "/" + kStoreFile);
    EXPECT_EQ(store.colCount(), 6);
    Table todo;
    loadGrid(todo, folder + "/" + kTodoFile);
    EXPECT_EQ(todo.colCount(), 3);
    EXPECT_EQ(todo.cell(1, 0), "What");

    // A folder left empty by a first start that failed is still new and is set up now.
    const std::string empty = dir.file("empty");
    std::filesystem::create_directory(empty);
    ASSERT_TRUE(DataFolder::prepare(QString::fromStdString(empty)));
    EXPECT_TRUE(std::filesystem::exists(empty + "/" + kStoreFile));
    EXPECT_TRUE(std::filesystem::exists(empty + "/" + kTodoFile));

    // A folder with one of the files is set up already; the missing one stays missing.
    const std::string half = dir.file("half");
    std::filesystem::create_directory(half);
    dir.write("half/" + std::string(kTodoFile), "3,1\r\n");
    ASSERT_TRUE(DataFolder::prepare(QString::fromStdString(half)));
    EXPECT_FALSE(std::filesystem::exists(half + "/" + kStoreFile));
}

TEST(SingleInstance, ASecondCopyAsksTheFirstToShowItself) {
    test::TempFolder dir;
    const QString locks = QString::fromStdString(dir.file("locks"));
    const QString key = SingleInstance::keyForDataFolder(QString::fromStdString(dir.path()));
    EXPECT_NE(key, SingleInstance::keyForDataFolder(QString::fromStdString(dir.file("other"))));

    SingleInstance first(key, nullptr, locks);
    ASSERT_EQ(first.begin(100), SingleInstance::Start::Run);
    // While the first still builds its windows it holds the lock: a second copy gives up.
    SingleInstance early(key, nullptr, locks);
    EXPECT_EQ(early.begin(100), SingleInstance::Start::TimedOut);

    first.ready();
    QSignalSpy shown(&first, &SingleInstance::showRequested);
    // The second copy blocks while it asks; the first answers from this thread's loop.
    SingleInstance second(key, nullptr, locks);
    auto asked = std::async(std::launch::async, [&] { return second.begin(1000, 1000); });
    EXPECT_TRUE(
        test::waitFor([&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    EXPECT_EQ(asked.get(), SingleInstance::Start::AnotherShown);
    EXPECT_EQ(shown.count(), 1);
}

// A copy that is ending does not take the hand-over: the next copy waits for its end and runs.
TEST(SingleInstance, ASecondCopyWaitsForAnEndingFirstAndRuns) {
    test::TempFolder dir;
    const QString locks = QString::fromStdString(dir.file("locks"));
    const QString key = SingleInstance::keyForDataFolder(QString::fromStdString(dir.path()));
    auto first = std::make_unique<SingleInstance>(key, nullptr, locks);
    ASSERT_EQ(first->begin(100), SingleInstance::Start::Run);
    first->ready();
    first->ending();

    SingleInstance second(key, nullptr, locks);
    auto started = std::async(std::launch::async, [&] { return second.begin(1000, 30000); });
    EXPECT_EQ(started.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    first.reset(); // the first copy ends
    EXPECT_EQ(started.get(), SingleInstance::Start::Run);
}

// The key is that of the folder, however it is reached; the lock is not in the temporary
// folder, which differs between sessions.
TEST(SingleInstance, TheSameFolderByAnotherPathIsTheSameCopy) {
    test::TempFolder dir;
    std::filesystem::create_directories(dir.file("real/data"));
    std::filesystem::create_directory_symlink(dir.file("real"), dir.file("link"));
    const auto key = [](const std::string& path) {
        return SingleInstance::keyForDataFolder(QString::fromStdString(path));
    };
    EXPECT_EQ(key(dir.file("link/data")), key(dir.file("real/data")));
    EXPECT_EQ(key(dir.file("link/data/")), key(dir.file("real/./data")));
    EXPECT_EQ(key(dir.file("link/data/new")), key(dir.file("real/data/new")));
    EXPECT_NE(key(dir.file("real/data")), key(dir.file("real/other")));
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(dir.file("session1")));
    const QString lockFolder = SingleInstance::defaultLockFolder();
    qputenv("TMPDIR", QByteArray::fromStdString(dir.file("session2")));
    EXPECT_EQ(SingleInstance::defaultLockFolder(), lockFolder);
    EXPECT_FALSE(lockFolder.startsWith(QString::fromStdString(dir.path())));
    qputenv("TMPDIR", tmp);
}

} // namespace
} // namespace orvella
