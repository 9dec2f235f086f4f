/*
 * Checks the arithmetic behind the time bar. It covers converting times to pixel columns and back
 * with five-minute snapping, the keyboard steps, the day zone, the pointer range, the twelve-hour
 * test of a format string and the placing of hour labels. Each test feeds a table of inputs to
 * free functions and compares exact results, so any change to the bar's scale or snapping shows up
 * here first.
 */
#include "tasks/TimeBarScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace orvella {

// googletest finds this by argument-dependent lookup and uses it to print a TimeOfDay in failure
// messages. Minutes are not padded, so 9:05 prints as 9:5.
void PrintTo(const TimeOfDay& t, std::ostream* os) {
    *os << t.hour << ":" << t.minute;
}

namespace {

TEST(TimeBar, TimesToPixels) {
    struct Case {
        // The cases fit 15 plus 20 pixels an hour plus one pixel per three whole minutes. For
        // example, 23:59 gives 15 + 460 + 19 = 494, while 0:02 stays at 15 and 0:03 reaches 16.
        int hour, minute, x;
    } cases[] = {{0, 0, 15}, {0, 2, 15}, {0, 3, 16}, {7, 0, 155}, {12, 0, 255}, {19, 0, 395}, {23, 59, 494}};
    for (const Case& c : cases)
        EXPECT_EQ(TimetoX(c.hour, c.minute), c.x) << c.hour << ":" << c.minute;
}

// Columns left of the bar give 0:00, and from 495 on the time rolls over to 0:00, while 494 is
// 23:55 and 493 is 23:50. One pixel is about three minutes before snapping, so 217 is 10:05 but
// 222 is 10:15.
TEST(TimeBar, PixelsToSnappedTimes) {
    struct Case {
        int x;
        TimeOfDay time;
    } cases[] = {
        {-40, {0, 0}},  {15, {0, 0}},    {16, {0, 0}},    {17, {0, 5}},    {19, {0, 10}},
        {215, {10, 0}}, {216, {10, 0}},  {217, {10, 5}},  {222, {10, 15}}, {224, {10, 25}},
        {495, {0, 0}},  {494, {23, 55}}, {493, {23, 50}}, {600, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Xtotime(c.x), c.time) << "x = " << c.x;
}

TEST(TimeBar, EveryPixelOfTheBarGivesWholeFiveMinutes) {
    // The sweep runs 20 pixels past both ends so the clamping and rollover cases are also held to
    // whole five-minute times and an hour from 0 to 23.
    for (int x = -20; x < kBarWidth + 20; ++x) {
        const TimeOfDay t = Xtotime(x);
        EXPECT_EQ(t.minute % 5, 0) << "x = " << x;
        EXPECT_TRUE(t.hour >= 0 && t.hour <= 23) << "x = " << x;
    }
}

TEST(TimeBar, SnappingTable) {
    // Only multiples of three expect a nonzero result, matching three minutes a pixel. Each of
    // those snaps to a multiple of five, e.g. 12 gives 10, 18 gives 15, and both 57 and 60 give
    // 60.
    const int expected[61] = {
        0,  0, 0, 5,  0, 0, 5,  0, 0, 10, 0, 0, 10, 0, 0, 15, 0, 0, 15, 0, 0,
        20, 0, 0, 25, 0, 0, 30, 0, 0, 30, 0, 0, 35, 0, 0, 35, 0, 0, 40, 0, 0,
        45, 0, 0, 45, 0, 0, 50, 0, 0, 50, 0, 0, 55, 0, 0, 60, 0, 0, 60,
    };
    for (int minute = 0; minute <= 60; ++minute)
        EXPECT_EQ(adjustTo5Minutes(minute), expected[minute]) << "minute " << minute;
}

// At the ends of the day the time stays put: 0:00 down, 23:59 up, 23:10 page up and 0:40 page
// down. Down from a whole hour goes back a full hour (10:00 to 9:00), while 10:30 goes to 10:29.
TEST(TimeBar, Keys) {
    struct Case {
        TimeOfDay (*key)(TimeOfDay);
        const char* name;
        TimeOfDay from, to;
    } cases[] = {
        {minuteDown, "Down", {10, 0}, {9, 0}},      {minuteDown, "Down", {10, 30}, {10, 29}},
        {minuteDown, "Down", {0, 0}, {0, 0}},       {minuteUp, "Up", {9, 59}, {10, 0}},
        {minuteUp, "Up", {9, 5}, {9, 6}},           {minuteUp, "Up", {23, 59}, {23, 59}},
        {hourUp, "Page Up", {10, 20}, {11, 20}},    {hourUp, "Page Up", {23, 10}, {23, 10}},
        {hourDown, "Page Down", {10, 20}, {9, 20}}, {hourDown, "Page Down", {0, 40}, {0, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key(c.from), c.to) << c.name << " at " << c.from.hour << ":" << c.from.minute;
}

TEST(TimeBar, ZonesAndClock) {
    // The day zone covers hours 7 through 18 inclusive, the pointer fits columns 0 to kBarWidth -
    // 1, and an AMPM token marks a twelve-hour format.
    EXPECT_FALSE(inDayZone(6));
    EXPECT_TRUE(inDayZone(7));
    EXPECT_TRUE(inDayZone(18));
    EXPECT_FALSE(inDayZone(19));
    EXPECT_TRUE(pointerFits(0));
    EXPECT_TRUE(pointerFits(kBarWidth - 1));
    EXPECT_FALSE(pointerFits(-1));
    EXPECT_FALSE(pointerFits(kBarWidth));
    EXPECT_TRUE(usesTwelveHourClock("h:mm AMPM"));
    EXPECT_FALSE(usesTwelveHourClock("hh:mm"));
}

TEST(TimeBar, HourLabelsNeverRunTogether) {
    struct Case {
        const char* name;
        int width;
        int gap;
    };
    // For each label width and gap, a negative left edge means the label is hidden. Every shown
    // label must keep at least the gap from the previous right edge and end 2 pixels inside the
    // bar.
    for (const Case& c : {Case{"narrow digits", 8, 2}, Case{"24-hour labels", 11, 3},
                          Case{"wide labels", 17, 3}, Case{"wider than an hour", 26, 3}}) {
        SCOPED_TRACE(c.name);
        const std::vector<int> lefts = hourLabelLefts(std::vector<int>(25, c.width), c.gap);
        ASSERT_EQ(lefts.size(), 25u);
        EXPECT_EQ(lefts[0], std::max(TimetoX(0, 0) - c.width / 2, 2)); // kept inside the bar
        int previousRight = -100;
        int shown = 0;
        for (int hour = 0; hour <= 24; ++hour) {
            const int left = lefts[static_cast<std::size_t>(hour)];
            if (left < 0)
                continue;
            ++shown;
            EXPECT_GE(left - previousRight, c.gap) << hour;
            EXPECT_LE(left + c.width, kBarWidth - 2) << hour;
            previousRight = left + c.width;
        }
        // When a label plus its gap fits within an hour's pixels, at least 24 of the 25 labels
        // must show; otherwise at least 12 must.
        EXPECT_GE(shown, c.width + c.gap <= kBarPixelsPerHour ? 24 : 12);
    }
    // The last label, pushed inside the bar, gives way rather than touch "23".
    const std::vector<int> lefts = hourLabelLefts(std::vector<int>(25, 11), 3);
    // A width of 11 centres the label 11 / 2 = 5 pixels left of the 23:00 column.
    EXPECT_EQ(lefts[23], TimetoX(23, 0) - 5);
    EXPECT_EQ(lefts[24], -1);
}

} // namespace
} // namespace orvella
