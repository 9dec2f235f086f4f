/*
 * Tests for the sound player, plus the built-in chime synthesiser and the category list reader.
 * The fixture gives the player option values, a temporary program folder holding alarm.wav,
 * song.mp3 and song.wav.mp3, and a FakeAudio that logs each request as text such as "loop wave
 * <path>". The mediaPlays and opens flags, and failMedia() called after playback starts, simulate
 * a sound service or outside program that fails. Calling playAlarmSound with an empty name and
 * false, false stops the sound. Error boxes are read back through a ScriptedPrompter.
 */
#include "data/Categories.h"
#include "data/ChimeSynth.h"
#include "data/Utility.h"
#include "settings/SoundPlayer.h"
#include "tests/settings/FakeAudio.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>

namespace orvella {
namespace {

using test::FakeAudio;
using test::ScriptedPrompter;
using test::TempFolder;
using Calls = std::vector<std::string>;

class SoundPlayerTest : public ::testing::Test {
protected:
    // `player` is declared last, so the folder, options and audio it is given are built before it.
    SoundPlayerTest() : player(options, folder.path(), audio) {
        options.playAlarmSound = true;
        options.alarmPath = folder.file("alarm.wav");
        folder.write("alarm.wav", "RIFF");
        folder.write("song.mp3", "ID3");
        folder.write("song.wav.mp3", "RIFF");
    }

    TempFolder folder;
    OptionValues options;
    FakeAudio audio;
    ScriptedPrompter prompts;
    SoundPlayer player;
};

TEST_F(SoundPlayerTest, ChoosesTheFileAndHowItPlays) {
    struct Case {
        std::string file; // in the program folder; blank as it is
        bool loop;
        std::string expected;
        std::string played;
    } cases[] = {
        {"alarm.wav", false, "wave", "alarm.wav"},
        {"alarm.wav", true, "loop wave", "alarm.wav"},
        {"", false, "wave", "alarm.wav"}, // blank: the alarm sound file
        {" \r\n", false, "wave", "alarm.wav"},
        {"missing.mp3", true, "loop wave", "alarm.wav"}, // missing: the alarm sound file
        {"song.mp3", true, "loop media", "song.mp3"},
        {"song.wav.mp3", false, "wave", "song.wav.mp3"}, // ".wav" anywhere in the name
    };
    for (const Case& c : cases) {
        audio.calls.clear();
        // Blank names are passed unchanged; other names become paths in the folder.
        player.playAlarmSound(isBlank(c.file) ? c.file : folder.file(c.file), true, c.loop);
        // A missing file falls back to the alarm file. Any name containing ".wav" plays as a wave;
        // anything else plays through the media service.
        EXPECT_EQ(audio.calls, Calls{c.expected + " " + folder.file(c.played)}) << c.file;
    }
    EXPECT_TRUE(prompts.log().empty());
}

// A new user has no "alarm.wav": an alarm still rings, with the built-in sound.
TEST_F(SoundPlayerTest, WithoutAnySoundFileTheBuiltInRingSounds) {
    // With alarm.wav gone, every choice below ends on the built-in alarm, keeping the loop flag.
    std::filesystem::remove(folder.file("alarm.wav"));
    struct Case {
        const char* name;
        std::string alarmPath;
        std::string file;
        bool loop;
    } cases[] = {
        {"missing alarm file, blank sound", folder.file("alarm.wav"), "", true},
        {"missing alarm file, missing sound", folder.file("alarm.wav"), folder.file("missing.wav"), false},
        {"no alarm file set", "", "", true},
        {"no alarm file set, missing sound", " ", folder.file("missing.mp3"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio.calls.clear();
        options.alarmPath = c.alarmPath;
        player.playAlarmSound(c.file, true, c.loop);
        EXPECT_EQ(audio.calls, Calls{std::string(c.loop ? "loop " : "") + "built-in ALARMWAV"});
    }
    player.playAlarmSound("", false, false);
    // Stopping after a built-in sound still sends a stop.
    EXPECT_EQ(audio.calls.back(), "stop");
    EXPECT_TRUE(prompts.log().empty());
}

// A sound file that exists but cannot be played gives way to the built-in sound of its kind;
// a failure reported after the alarm ended changes nothing.
TEST_F(SoundPlayerTest, AnUnplayableFileFallsBackToTheBuiltInSound) {
    folder.write("hour.wav", "RIFF");
    const std::string alarm = folder.file("alarm.wav");
    const std::string song = folder.file("song.mp3");
    struct Case {
        const char* name;
        std::function<void()> start;
        // Passed to failMedia() after start() to simulate a failure reported later.
        std::string failing; // reported by the sound service after the start; empty: none
        bool mediaPlays;
        bool opens;
        Calls calls;
        // Whether exactly one error box is expected.
        bool message;
    };
    // A failed wave falls back to the built-in sound. Media the service cannot play is opened in
    // the default program, and only if that also fails does the built-in sound play with an error
    // box. A failure reported after the stop adds no call.
    const Case cases[] = {
        {"damaged alarm wave",
         [&] { player.playAlarmSound("", true, true); },
         alarm,
         true,
         true,
         {"loop wave " + alarm, "loop built-in ALARMWAV"},
         false},
        {"damaged daily-alarm wave, once",
         [&] { player.playAlarmSound(alarm, true, false); },
         alarm,
         true,
         true,
         {"wave " + alarm, "built-in ALARMWAV"},
         false},
        {"music the service cannot play, no program for it",
         [&] { player.playAlarmSound(song, true, true); },
         "",
         false,
         false,
         {"loop media " + song, "open " + song, "loop built-in ALARMWAV"},
         true},
        {"music failing while loading, no program for it",
         [&] { player.playAlarmSound(song, true, true); },
         song,
         true,
         false,
         {"loop media " + song, "open " + song, "loop built-in ALARMWAV"},
         true},
        {"music failing while loading, another program plays it",
         [&] { player.playAlarmSound(song, true, true); },
         song,
         true,
         true,
         {"loop media " + song, "open " + song},
         false},
        {"alarm already ended",
         [&] {
             player.playAlarmSound("", true, true);
             player.playAlarmSound("", false, false);
         },
         alarm,
         true,
         true,
         {"loop wave " + alarm, "stop"},
         false},
        {"damaged hour chime",
         [&] { player.playChime(true); },
         folder.file("hour.wav"),
         true,
         true,
         {"wave " + folder.file("hour.wav"), "built-in BIGBENWAV"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh prompter per case keeps the box count to that case.
        ScriptedPrompter boxes;
        audio.mediaPlays = c.mediaPlays;
        audio.opens = c.opens;
        audio.calls.clear();
        c.start();
        if (!c.failing.empty())
            audio.failMedia(c.failing);
        EXPECT_EQ(audio.calls, c.calls);
        EXPECT_EQ(boxes.texts(BoxKind::Error).size(), c.message ? 1u : 0u);
        // Stops the sound so the next case starts idle.
        player.playAlarmSound("", false, false);
    }
}

TEST_F(SoundPlayerTest, TheSystemSoundBeepsAndHasNothingToStop) {
    options.systemSound = true;
    options.playAlarmSound = false;
    player.playAlarmSound(folder.file("song.mp3"), true, true);
    player.playAlarmSound("", false, false);
    // Only the beep is logged: the system sound leaves nothing playing, so stopping adds no call.
    EXPECT_EQ(audio.calls, Calls{"beep"});
}

TEST_F(SoundPlayerTest, AnOutsidePlayerIsHandedTheSilentFileOnStop) {
    audio.mediaPlays = false;
    player.playAlarmSound(folder.file("song.mp3"), true, false);
    EXPECT_TRUE(player.externalPlayerStarted());
    // The outside program is handed blank.mp3 on stop only once that file exists.
    player.playAlarmSound("", false, false); // no "blank.mp3": just stop
    folder.write("blank.mp3", "");
    player.playAlarmSound("", false, false);
    EXPECT_EQ(audio.calls, (Calls{"media " + folder.file("song.mp3"), "open " + folder.file("song.mp3"),
                                  "stop", "stop", "open " + folder.file("blank.mp3")}));
}

TEST_F(SoundPlayerTest, StoppingBeforeAnyOutsidePlayerOpensNothing) {
    folder.write("blank.mp3", "");
    player.playAlarmSound(folder.file("song.mp3"), true, false);
    player.playAlarmSound("", false, false);
    // The media service played the song, so stopping only stops and opens no blank file.
    EXPECT_EQ(audio.calls, (Calls{"media " + folder.file("song.mp3"), "stop"}));
}

TEST_F(SoundPlayerTest, NoPlayerAtAllIsReported) {
    audio.mediaPlays = false;
    audio.opens = false;
    player.playAlarmSound(folder.file("song.mp3"), true, false);
    EXPECT_FALSE(player.externalPlayerStarted());
    EXPECT_EQ(prompts.texts(BoxKind::Error),
              std::vector<std::string>{"Couldn't launch player for music sound file \"" +
                                       folder.file("song.mp3") +
                                       "\"  Are you sure you have a valid music file player installed?"});
}

TEST_F(SoundPlayerTest, AFileTheMediaServiceFailsOnGoesToTheDefaultProgram) {
    player.playAlarmSound(folder.file("song.mp3"), true, false);
    audio.failMedia(folder.file("song.mp3"));
    // A failure reported after start hands the song to the default program, which counts as an
    // outside player.
    EXPECT_EQ(audio.calls.back(), "open " + folder.file("song.mp3"));
    EXPECT_TRUE(player.externalPlayerStarted());
}

TEST_F(SoundPlayerTest, ChimesPreferTheFilesInTheProgramFolder) {
    // Chimes ignore the system-sound choice and use hour.wav or halfhour.wav once they exist, else
    // the built-ins.
    options.systemSound = true; // chimes never follow the alarm sound choice
    player.playChime(true);
    player.playChime(false);
    folder.write("hour.wav", "RIFF");
    folder.write("halfhour.wav", "RIFF");
    player.playChime(true);
    player.playChime(false);
    EXPECT_EQ(audio.calls, (Calls{"built-in BIGBENWAV", "built-in CHIMES", "wave " + folder.file("hour.wav"),
                                  "wave " + folder.file("halfhour.wav")}));
}

// Reads `size` bytes at `at` as a little-endian unsigned number, starting from the last byte so
// the first ends lowest. For example, bytes 0x10 0x27 give 0x2710, which is 10000.
std::uint32_t le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

TEST(ChimeSynth, BuildsCompletePcmWaves) {
    for (const BuiltInSound sound : {BuiltInSound::BigBen, BuiltInSound::Chimes, BuiltInSound::Alarm}) {
        SCOPED_TRACE(static_cast<int>(sound));
        const std::string wav = synthesiseChime(sound);
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        // At offset 4 the RIFF size counts everything after its first 8 bytes; at offset 40 the
        // data size counts everything after the 44-byte header.
        EXPECT_EQ(le(wav, 4, 4), wav.size() - 8);
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        // Then come the format tag, channel count and sample rate, and at offset 34 the bits per
        // sample.
        EXPECT_EQ(le(wav, 20, 2), 1u); // PCM
        EXPECT_EQ(le(wav, 22, 2), 1u); // mono
        EXPECT_EQ(le(wav, 24, 4), static_cast<std::uint32_t>(kChimeSampleRate));
        EXPECT_EQ(le(wav, 34, 2), 16u);
        EXPECT_EQ(wav.substr(36, 4), "data");
        EXPECT_EQ(le(wav, 40, 4), wav.size() - 44);
        // Loud but never clipped.
        int peak = 0;
        // Walks the 16-bit samples after the header, casting to int16 to recover the sign before
        // taking the magnitude.
        for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
            peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(le(wav, i, 2)))));
        EXPECT_GT(peak, 20000);
        EXPECT_LT(peak, 32767);
    }
    // The hour rings four phrases and the hour bell, the half hour two phrases; the alarm
    // rings a few seconds before it repeats.
    EXPECT_GT(synthesiseChime(BuiltInSound::BigBen).size(), 2 * synthesiseChime(BuiltInSound::Chimes).size());
    // The data bytes divided by 2 bytes per sample and by the sample rate give whole seconds.
    const std::size_t alarmSeconds =
        (synthesiseChime(BuiltInSound::Alarm).size() - 44) / 2 / kChimeSampleRate;
    EXPECT_GE(alarmSeconds, 2u);
    EXPECT_LE(alarmSeconds, 6u);
}

TEST(CategoryList, SortedWithoutRegardToCaseAndUntrimmed) {
    TempFolder dir;
    // A missing file and an empty file both give an empty list.
    EXPECT_TRUE(readSortedCategories(dir.file("category.xxx")).empty());
    dir.write("category.xxx", "");
    EXPECT_TRUE(readSortedCategories(dir.file("category.xxx")).empty());
    dir.write("category.xxx", "work\r\nHome\r\n errands\r\nbirthday\r\n");
    EXPECT_EQ(readSortedCategories(dir.file("category.xxx")),
              (std::vector<std::string>{" errands", "birthday", "Home", "work"}));
    // Bare LF line ends and a missing final newline are read too.
    dir.write("category.xxx", "b\na");
    EXPECT_EQ(readSortedCategories(dir.file("category.xxx")), (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace orvella
