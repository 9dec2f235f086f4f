/*
 * Tests the text, number, table and file helpers: number parsing under US and German format
 * settings, joining and splitting multi-line cell texts with CR LF, tab fields and ASCII case
 * changes, word search, finding the first free table row, and copying files. Most tests keep a
 * table of inputs and expected results and loop over it, streaming the input after each EXPECT so
 * that a failure names its case. The file test works only inside a TempFolder.
 */
#include "data/Utility.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

// A dot decimal reads the same under both settings, but a comma decimal reads only under the
// German ones: "37622,101" gives 0 under enUS. Empty text, letters and "1.2.3" all give 0 rather
// than failing.
TEST(Utility, NumbersReadTheSameWhateverTheLocale) {
    const FormatSettings en = FormatSettings::enUS();
    const FormatSettings de = FormatSettings::deDE();
    struct Case {
        const char* text;
        double en, de;
    } cases[] = {
        {"37622.101", 37622.101, 37622.101},
        {"", 0, 0},
        {"abc", 0, 0},
        {"12", 12, 12},
        {"-3.5", -3.5, -3.5},
        {"37622,101", 0, 37622.101},
        {"1.2.3", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(textToNumber(c.text, en), c.en) << c.text;
        EXPECT_DOUBLE_EQ(textToNumber(c.text, de), c.de) << c.text;
    }
    // A leading blank is accepted, but trailing junk such as "4x" gives 0, and so does an
    // eleven-digit number.
    EXPECT_EQ(textToInt(" 42"), 42);
    EXPECT_EQ(textToInt("-7"), -7);
    EXPECT_EQ(textToInt("4x"), 0);
    EXPECT_EQ(textToInt("99999999999"), 0);
    // Digits are counted wherever they stand: "a1b22" holds 1, 2 and 2, so the count is 3.
    EXPECT_EQ(countDigits("a1b22"), 3);
}

TEST(Utility, MultiLineCellTexts) {
    EXPECT_EQ(memoText({"x"}), "x");
    // A single line gets no break, but with two or more lines every line, the last one included,
    // ends in CR LF.
    EXPECT_EQ(memoText({"x", "y"}), "x\r\ny\r\n");
    EXPECT_EQ(memoText({}), "");
    EXPECT_EQ(memoLines("a\r\nb"), (std::vector<std::string>{"a", "b"}));
    // Only the final break is dropped, so "a\r\n\r\nb\r\n" gives three lines and keeps the empty
    // middle one.
    EXPECT_EQ(memoLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    // The round trip holds for a leading empty line, an empty middle line and an empty list.
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{"one"}, {"a", "", "c"}, {"", "x"}, std::vector<std::string>{}})
        EXPECT_EQ(memoLines(memoText(lines)), lines);
    EXPECT_EQ(firstLine("head\r\nrest"), "head");
    EXPECT_EQ(firstLine("only"), "only");
}

TEST(Utility, TextHelpers) {
    // Fields count from 1; field 0, or one past the last field, gives empty text.
    EXPECT_EQ(tabField("a\tb\tc", 2), "b");
    EXPECT_EQ(tabField("a\tb\tc", 3), "c");
    EXPECT_EQ(tabField("a\tb", 3), "");
    EXPECT_EQ(tabField("a", 0), "");
    // Matches are replaced left to right without overlap: "aaa" becomes "b" plus the leftover "a".
    // An empty pattern leaves the text unchanged.
    EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replaceAll("x", "", "y"), "x");
    // Carriage return, line feed, blank and backspace all count as blank, but a tab does not.
    EXPECT_TRUE(isBlank("\r\n \b"));
    EXPECT_FALSE(isBlank(" \t"));
    EXPECT_EQ(yesNo(true), "Yes");
    EXPECT_EQ(yesNo(false), "No");
    // A slash is added only when the folder does not already end in one.
    EXPECT_EQ(joinPath("/d", "f"), "/d/f");
    EXPECT_EQ(joinPath("/d/", "f"), "/d/f");
    // Only ASCII letters change case: the bytes of UTF-8 letters stay as they are.
    EXPECT_EQ(lowerAZ("First MONDAY \xc3\x84z"), "first monday \xc3\x84z");
    EXPECT_EQ(upperAZ("first monday \xc3\xa4Z"), "FIRST MONDAY \xc3\xa4Z");
}

// A whole-word match needs a non-letter on each side: "recall" holds "call" only when wholeWord is
// off, while parentheses or a hyphen count as a boundary. A blank search word is never found.
TEST(Utility, WordSearch) {
    struct Case {
        const char* text;
        const char* word;
        bool matchCase, wholeWord, found;
    } cases[] = {
        {"Call Bob, today", "call", false, true, true},
        {"Call Bob, today", "call", true, true, false},
        {"recall", "call", false, true, false},
        {"recall", "call", false, false, true},
        {"(call)", "call", false, true, true},
        {"a-b", "b", true, true, true},
        {"", "x", false, true, false},
        {"text", " ", false, true, false},
        {"ÄBC call", "CALL", false, true, true},
    };
    // textMatches takes wholeWord before matchCase, the reverse of the order of the fields in
    // Case.
    for (const Case& c : cases)
        EXPECT_EQ(textMatches(c.text, c.wholeWord, c.matchCase, c.word), c.found)
            << c.text << " / " << c.word;
}

// Cells are addressed as column, then row, and row 0 is the header. Any filled cell makes a row
// not free, even when its first column is empty.
TEST(Utility, FirstFreeRowSkipsPartlyFilledRows) {
    Table todo(3, 3);
    todo.setCell(1, 1, "What without a category");
    EXPECT_EQ(firstFreeRow(todo), 2);
    todo.setCell(2, 2, "No");
    EXPECT_EQ(firstFreeRow(todo), 3);
    // No row was free, so finding one appended a fourth row.
    EXPECT_EQ(todo.rowCount(), 4);
    // Clearing empties the cells but keeps the row count, which makes row 1 free again.
    clearRows(todo);
    EXPECT_EQ(todo.rowCount(), 4);
    EXPECT_EQ(firstFreeRow(todo), 1);
}

TEST(Utility, CopyingFiles) {
    test::TempFolder dir;
    dir.write("dest", "keep me");
    // A missing source fails and leaves the destination as it was.
    EXPECT_FALSE(copyFileTo(dir.file("missing"), dir.file("dest")));
    EXPECT_EQ(dir.read("dest"), "keep me");
    const std::string big(5000, 'q');
    dir.write("src", big);
    EXPECT_TRUE(copyFileTo(dir.file("src"), dir.file("dest")));
    EXPECT_EQ(dir.read("dest"), big);
    // A missing file counts as empty.
    EXPECT_TRUE(fileIsEmpty(dir.file("missing")));
    dir.write("empty", "");
    EXPECT_TRUE(fileIsEmpty(dir.file("empty")));
    EXPECT_FALSE(fileIsEmpty(dir.file("src")));
}

} // namespace
} // namespace orvella
