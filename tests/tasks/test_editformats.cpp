/*
 * Checks that `qtEditFormat` turns the program's date and time patterns into Qt edit formats. It
 * does so for US and German settings: AM/PM markers become `AP` or `ap`, `nn` becomes minutes, and
 * hours without a marker become `HH`. Short names such as `ddddd` and `t` expand to the locale's
 * patterns, and literal text is kept in single quotes.
 */
#include "data/QtEditFormat.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(EditFormats, ProgramPatternsBecomeQtEditFormats) {
    const FormatSettings us = FormatSettings::enUS();
    const FormatSettings de = FormatSettings::deDE();
    struct Case {
        const FormatSettings& fs;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {us, "M/d/yyyy", "M/d/yyyy"},
        {us, "h:mm AMPM", "h:mm AP"},
        {us, "h:nn:ss am/pm", "h:mm:ss ap"},
        {us, "hh:mm", "HH:mm"},
        {de, "dd/mm/yy", "dd.MM.yy"},
        {de, "ddddd", "dd.MM.yyyy"},
        {us, "t", "h:mm AP"},
        {us, "yyyy 'week' d", "yyyy 'week' d"},
        {us, "d 'o''clock' x", "d 'oclock' 'x'"},
        {us, "h:nn 'it''s' \"x\"", "H:mm 'its' 'x'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtEditFormat(c.pattern, c.fs), c.expected) << c.pattern;
}

} // namespace
} // namespace orvella
