/*
 * Tests the window layout read from and written to settings, using an in-memory backend and a
 * fixed 1920 by 1080 screen. With nothing stored the window is centred with a 30-pixel margin, and
 * stored values, including hostile ones, are clamped to the screen and the window. Also covered
 * are the minimum window width scaled by DPI plus the frame, the notice shown when the build is
 * over a year old, and the six-week version reminder.
 */
#include "app/WindowLayout.h"
#include "data/DateTime.h"
#include "data/ProgramInfo.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

const ScreenFacts screen{1920, 1080, 30};

TEST(WindowLayout, FirstStartIsCentredAndSmallerThanTheScreen) {
    MemorySettingsBackend backend;
    Settings s(backend);
    const auto l = readWindowLayout(s, false, screen);
    ASSERT_TRUE(l);
    // The fields are top, left, height, width and the three splitter positions. With a 30-pixel
    // margin, height is 1080 - 60 = 1020 and width is 1920 - 60 = 1860. The splitters follow from
    // these: 1860 * 8 / 21 = 708, 1020 / 4 = 255 and (1020 - 30) / 6 = 165.
    EXPECT_EQ(*l, (WindowLayout{30, 30, 1020, 1860, 1860 * 8 / 21, 1020 / 4, (1020 - 30) / 6, false}));
    EXPECT_FALSE(readWindowLayout(s, true, screen)); // nothing memorised from the menu
}

TEST(WindowLayout, MemorisedValuesComeBackValueByValue) {
    MemorySettingsBackend backend;
    Settings s(backend);
    const WindowLayout memorised{10, 20, 700, 900, 300, 150, 80, false};
    // Writing with `true` stores under the "MemorizeMe" section and leaves "Memorize" unwritten.
    writeWindowLayout(s, true, memorised);
    EXPECT_EQ(backend.value("MemorizeMe", "Maximized"), "0");
    EXPECT_EQ(readWindowLayout(s, true, screen), memorised);
    EXPECT_FALSE(backend.value("Memorize", "Done"));

    // A value that is not a number falls back to its default, here the height 1020. The stored
    // width of 800 centres the window at left (1920 - 800) / 2 = 560, and the first splitter
    // becomes 800 * 8 / 21 = 304.
    backend.setValue("Memorize", "Height", "abc"); // no number: its default
    backend.setValue("Memorize", "Width", "800");
    const auto l = readWindowLayout(s, false, screen);
    EXPECT_EQ(l->height, 1020);
    EXPECT_EQ(l->width, 800);
    EXPECT_EQ(l->left, (1920 - 800) / 2);
    EXPECT_EQ(l->split1Pos, 800 * 8 / 21);
}

// Hostile or stale values: sizes at the integer limits, negative ones, a window placed off
// every screen, sizing bars beyond the window. None may overflow (the sanitizer build stops at
// a signed overflow) and all come back inside the screen and the window.
TEST(WindowLayout, StoredValuesAreClampedToTheScreenAndTheWindow) {
    struct Case {
        const char* name;
        const char* value;
    };
    const Case values[] = {{"max", "2147483647"}, {"min", "-2147483648"}, {"zero", "0"},
                           {"negative", "-5"},    {"large", "25000"},     {"ordinary", "500"}};
    const char* names[] = {"Height", "Width", "Top", "Left", "Split1Pos", "Split2Pos", "SplitDay"};
    for (const Case& c : values) {
        SCOPED_TRACE(c.name);
        MemorySettingsBackend backend;
        Settings s(backend);
        for (const char* name : names)
            backend.setValue("Memorize", name, c.value);
        const auto l = readWindowLayout(s, false, screen);
        ASSERT_TRUE(l);
        EXPECT_GE(l->width, kMinWindowSide);
        EXPECT_GE(l->height, kMinWindowSide);
        EXPECT_LE(l->width, screen.screenWidth);
        EXPECT_LE(l->height, screen.screenHeight);
        EXPECT_GE(l->left, 0);
        EXPECT_GE(l->top, 0);
        EXPECT_LE(l->left + l->width, screen.screenWidth);
        EXPECT_LE(l->top + l->height, screen.screenHeight);
        EXPECT_GE(l->split1Pos, 0);
        EXPECT_LE(l->split1Pos, l->width);
        EXPECT_GE(l->split2Pos, 0);
        EXPECT_GE(l->splitDay, 0);
        EXPECT_LE(l->split2Pos + l->splitDay, l->height);
    }

    // A second screen to the right keeps a window placed on it.
    MemorySettingsBackend backend;
    Settings s(backend);
    writeWindowLayout(s, false, {100, 2500, 700, 900, 300, 150, 80, false});
    // Adding a virtual desktop 3840 pixels wide keeps left at 2500. On the single screen the same
    // window is pushed back to 1920 - 900 = 1020.
    const auto l = readWindowLayout(s, false, {1920, 1080, 30, 0, 0, 3840, 1080});
    EXPECT_EQ(l->left, 2500);
    EXPECT_EQ(readWindowLayout(s, false, screen)->left, 1920 - 900);
}

// The width is 395 scaled by DPI over 96 and rounded, plus the frame when it is positive. For
// example, at 192 DPI this is 790 + 8 = 798.
TEST(WindowLayout, TheSmallestWidthIs395PixelsAt96DpiScaledPlusTheFrame) {
    EXPECT_EQ(minimumWindowWidth(96, 0), 395);
    EXPECT_EQ(minimumWindowWidth(96, 5), 400);
    EXPECT_EQ(minimumWindowWidth(144, 5), 598); // 592.5 rounded to 593, and the frame
    EXPECT_EQ(minimumWindowWidth(192, 8), 798);
    EXPECT_EQ(minimumWindowWidth(96, -3), 395); // no frame takes anything off
}

// A build exactly one year old gives no notice, and the next day gives it. The fraction .5 places
// "now" within the day.
TEST(ProgramInfo, AgeNoticeComesAYearAfterTheBuild) {
    const int built = encodeDate(2026, 3, 10);
    EXPECT_EQ(ageNotice(encodeDate(2027, 3, 10) + 0.5, built), "");
    EXPECT_EQ(ageNotice(encodeDate(2027, 3, 11) + 0.5, built),
              std::string("This version is over a year old.  Check ") + kMakerWebSite + " for updates.");
    EXPECT_EQ(ageNotice(built, built), "");
    EXPECT_GT(buildDate(), encodeDate(2026, 1, 1));
}

// A stored day of -1 asks for today to be written without showing the reminder. A day more than 42
// days back shows it and writes today, while exactly 42 days back does neither.
TEST(ProgramInfo, VersionReminderEverySixWeeks) {
    const int today = 46000;
    struct Case {
        int days;
        bool show, write;
    } cases[] = {{-1, false, true},
                 {today - 43, true, true},
                 {today - 42, false, false},
                 {0, false, false},
                 {today, false, false}};
    for (const Case& c : cases) {
        const VersionReminder r = versionReminder(c.days, today);
        EXPECT_EQ(r.show, c.show) << c.days;
        EXPECT_EQ(r.writeToday, c.write) << c.days;
    }
}

} // namespace
} // namespace orvella
