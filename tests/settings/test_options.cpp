/*
 * Tests how OptionValues reads its defaults and saved values from a settings backend and writes
 * them back. Other tests check how AutostartEntry writes, reads and removes a desktop entry file.
 * Most tests use MemorySettingsBackend; RecordingBackend wraps one to log the names written in
 * order, and its reads pass straight through to the store.
 */
#include "settings/AutostartEntry.h"
#include "settings/OptionValues.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvella {
namespace {

using test::TempFolder;

// Logs the names written, in order.
class RecordingBackend final : public SettingsBackend {
public:
    std::optional<std::string> value(const std::string& section, const std::string& name) const override {
        return store.value(section, name);
    }
    bool setValue(const std::string& section, const std::string& name, const std::string& text) override {
        // Logs the name even when the write fails, then reports the store's result.
        written.push_back(name);
        return store.setValue(section, name, text);
    }
    MemorySettingsBackend store;
    std::vector<std::string> written;
};

TEST(OptionValues, NoSettingsAtAllGiveTheDefaults) {
    MemorySettingsBackend backend;
    // An empty backend and no autostart entry, so everything comes from defaults.
    const OptionValues o = OptionValues::read(Settings(backend), "/data", false);
    EXPECT_TRUE(o.startupEntry); // never saved: the box is offered ticked
    EXPECT_TRUE(o.shadows && o.strikeOut && o.flyBy && o.confirm && o.dragConfirm && o.popup && o.iconDay);
    EXPECT_FALSE(o.monthColor || o.autoStart || o.systemSound);
    EXPECT_TRUE(o.playAlarm && o.playAlarmSound && o.repeatAlarm && o.hourChime && o.halfChime);
    EXPECT_TRUE(o.weekStartsSunday && o.exitOnClose);
    // The default alarm path is the data folder passed in, followed by alarm.wav.
    EXPECT_EQ(o.alarmPath, "/data/alarm.wav");
    EXPECT_EQ(o.alarmMinutes, 0);
    EXPECT_EQ(o.rowHeight, 16);
    EXPECT_EQ(o.done, (ColourPair{0x000000, 0xFFFF00}));
    EXPECT_EQ(o.notDone, (ColourPair{0xFFFFFF, 0x0000FF}));
    EXPECT_EQ(o.holiday, (ColourPair{0x000000, 0x00FFFF}));
    EXPECT_EQ(o.hint, (ColourPair{0x000000, 0x00FFFF}));
    EXPECT_EQ(o.monthBackground, 0x00FF00u);
    EXPECT_EQ(o.gridFont, (FontSpec{"Ms Sans Serif", 8, false, false, false, false}));
    EXPECT_EQ(o.titleFont.face, "Times New Roman");
    EXPECT_EQ(o.category, "");
}

// When both values are 1 the system sound wins; the play choice holds only while the system sound
// is off.
TEST(OptionValues, TheAlarmSoundChoiceIsOneRadioPair) {
    struct Case {
        const char* playSound;
        const char* sysSound;
        bool playChosen;
        bool systemChosen;
    } cases[] = {
        {"1", "1", false, true},
        {"0", "0", false, false},
        {"1", "0", true, false},
        {"0", "1", false, true},
    };
    for (const Case& c : cases) {
        MemorySettingsBackend backend;
        backend.setValue("Options", "PlayAlarmSound", c.playSound);
        backend.setValue("Options", "SysSound", c.sysSound);
        const OptionValues o = OptionValues::read(Settings(backend), "/data", false);
        EXPECT_EQ(o.playAlarmSound, c.playChosen) << c.playSound << c.sysSound;
        EXPECT_EQ(o.systemSound, c.systemChosen) << c.playSound << c.sysSound;
    }
}

TEST(OptionValues, TheStartupBoxFollowsTheEntryOnceTheOptionsWereSaved) {
    struct Case {
        const char* firstTime;
        bool entry;
        bool ticked;
    } cases[] = {{"000", false, true}, {"first", false, false}, {"first", true, true}, {"", false, false}};
    // With "first" the box follows whether an entry exists; with "000" it is ticked although there
    // is no entry.
    for (const Case& c : cases) {
        MemorySettingsBackend backend;
        backend.setValue("Options", "FirstTime", c.firstTime);
        EXPECT_EQ(OptionValues::read(Settings(backend), "/data", c.entry).startupEntry, c.ticked)
            << c.firstTime << c.entry;
    }
}

TEST(OptionValues, SavingWritesEveryValueInOrderAndReadsBackTheSame) {
    RecordingBackend backend;
    Settings settings(backend);
    OptionValues o = OptionValues::read(settings, "/data", false);
    o.shadows = false;
    o.category = "Work";
    o.done = {0x123456, 0x654321};
    o.hint.background = 0x8000000F;
    o.alarmMinutes = 15;
    o.alarmPath = "/music/song.mp3";
    o.playAlarmSound = false;
    o.systemSound = true;
    o.weekStartsSunday = false;
    o.exitOnClose = false;
    o.rowHeight = 30;
    o.gridFont = {"DejaVu Sans", 12, true, true, false, true};
    o.startupEntry = false;
    // save reports success here because the backend takes every write.
    EXPECT_TRUE(o.save(settings));

    // The written names start with FirstTime, Shadows and Confirm, and end with TitleFontStrike.
    ASSERT_GE(backend.written.size(), 3u);
    EXPECT_EQ(backend.written[0], "FirstTime");
    EXPECT_EQ(backend.written[1], "Shadows");
    EXPECT_EQ(backend.written[2], "Confirm");
    EXPECT_EQ(backend.written.back(), "TitleFontStrike");
    // 1 + 33 + 18 = 52 names in all.
    EXPECT_EQ(backend.written.size(), 1u + 33u + 18u);
    // Saving stores "first", the marker that the startup box reads.
    EXPECT_EQ(backend.store.value("Options", "FirstTime"), "first");

    // A different data folder changes only the default alarm path, which was saved explicitly
    // here, so the values read back equal those saved.
    const OptionValues back = OptionValues::read(settings, "/elsewhere", false);
    EXPECT_EQ(back, o);
}

TEST(OptionValues, AStoreThatCannotBeWrittenReportsTheFirstWrite) {
    MemorySettingsBackend backend;
    Settings settings(backend);
    const OptionValues o = OptionValues::read(settings, "/data", false);
    // From here on the store refuses every write.
    backend.setWritable(false);
    EXPECT_FALSE(o.save(settings));
}

TEST(AutostartEntry, WrittenWithTheProgramPathAndRemoved) {
    TempFolder dir;
    const AutostartEntry entry(dir.file("config/autostart/orvella.desktop"));
    EXPECT_FALSE(entry.exists());
    // The second path holds a space, quotes and a dollar sign, to exercise quoting.
    for (const std::string program : {"/opt/orvella/bin/orvella", "/home/a b/My \"Apps\"/orvella$1"}) {
        SCOPED_TRACE(program);
        EXPECT_TRUE(entry.write(true, program));
        EXPECT_TRUE(entry.exists());
        EXPECT_EQ(entry.program(), program);
    }
    // In the Exec line the path is quoted, and its quotes and dollar sign are escaped with
    // backslashes.
    EXPECT_NE(
        dir.read("config/autostart/orvella.desktop").find("Exec=\"/home/a b/My \\\"Apps\\\"/orvella\\$1\"\n"),
        std::string::npos);
    // write(false, ...) removes the file.
    ASSERT_TRUE(entry.write(false, ""));
    EXPECT_FALSE(std::filesystem::exists(entry.path()));
    EXPECT_TRUE(entry.write(false, "")); // removing what is not there is no failure

    dir.write("empty.desktop", "[Desktop Entry]\nType=Application\nExec=\n");
    // An entry with an empty Exec line, or one without the desktop entry section, counts as
    // absent.
    EXPECT_FALSE(AutostartEntry(dir.file("empty.desktop")).exists());
    dir.write("other.desktop", "[Other]\nExec=/bin/true\n");
    EXPECT_FALSE(AutostartEntry(dir.file("other.desktop")).exists());

    // A plain file stands where a folder is needed, so the write fails.
    dir.write("blocked", "");
    EXPECT_FALSE(AutostartEntry(dir.file("blocked/orvella.desktop")).write(true, "/bin/orvella"));
}

} // namespace
} // namespace orvella
