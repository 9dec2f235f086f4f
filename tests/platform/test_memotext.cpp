/*
 * Tests moving a note between a std::string and a QPlainTextEdit. setMemoText fills the box, and
 * memoTextOf reads it back with CRLF line ends and must return the same bytes. The box wraps
 * anywhere only while its text holds a run without white space longer than kLongestWrappedWord,
 * whether that text was set or pasted. A megabyte on one line checks that layout and painting
 * still finish.
 */
#include "platform/MemoText.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvella {
namespace {

// One mebibyte with no white space, shared by the round-trip and layout tests.
const std::string kLongLine(1 << 20, 'x');

struct RoundTripCase {
    const char* name;
    std::string note;
};

TEST(MemoText, GivesBackTheNoteItWasGiven) {
    std::string digits;
    // Consecutive numbers until at least a mebibyte, giving one long run of varied characters.
    for (int i = 0; digits.size() < (1u << 20); ++i)
        digits += std::to_string(i);
    const std::vector<RoundTripCase> cases = {
        {"empty", ""},
        {"one line", "Call the garage about the brakes"},
        {"lines", "first\r\nsecond line\r\n"},
        {"blank line between", "first\r\n\r\nthird\r\n"},
        {"UTF-8 with a no-break space and a line separator", "caf\xC3\xA9\xC2\xA0ok \xE2\x80\xA8 end"},
        {"a megabyte on one line", kLongLine},
        {"a megabyte of digits, then a line", digits + "\r\nnext\r\n"},
    };
    QPlainTextEdit box;
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        setMemoText(box, c.note);
        // EXPECT_TRUE with == reports only the expression, not a megabyte of text, when it fails.
        EXPECT_TRUE(memoTextOf(box) == c.note);
    }
}

TEST(MemoText, OverlongWordIsARunWithoutWhiteSpaceBeyondTheLimit) {
    // A run exactly at the limit is allowed. One more character makes it overlong, a space or tab
    // splits it, and a hyphen does not.
    const QString limit(kLongestWrappedWord, QLatin1Char('a'));
    EXPECT_FALSE(hasOverlongWord(limit));
    EXPECT_TRUE(hasOverlongWord(limit + QLatin1Char('b')));
    EXPECT_FALSE(hasOverlongWord(limit + QLatin1Char(' ') + limit));
    EXPECT_FALSE(hasOverlongWord(limit + QLatin1Char('\t') + limit));
    EXPECT_TRUE(hasOverlongWord(QStringLiteral("short words ") + limit + QLatin1Char('-') + limit));
}

TEST(MemoText, OnlyANoteWithAnOverlongWordWrapsAnywhere) {
    QPlainTextEdit box;
    setMemoText(box, "an ordinary note\r\nof two lines\r\n");
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    setMemoText(box, "start\r\n" + std::string(kLongestWrappedWord + 1, 'y') + "\r\n");
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAnywhere);
    setMemoText(box, std::string(kLongestWrappedWord, 'y') + " " + std::string(kLongestWrappedWord, 'y'));
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

TEST(MemoText, PastingAnOverlongWordSwitchesToWrappingAnywhere) {
    QPlainTextEdit box;
    setMemoText(box, "ordinary");
    box.moveCursor(QTextCursor::End);
    // The typed "\n" reads back as "\r\n", and neither this text nor the set text has a run over
    // the limit.
    box.insertPlainText(QStringLiteral(" more words typed in\nand another line"));
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.insertPlainText(QString(kLongestWrappedWord, QLatin1Char('z')));
    EXPECT_EQ(box.wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_TRUE(memoTextOf(box) == "ordinary more words typed in\r\nand another line" +
                                       std::string(kLongestWrappedWord, 'z') + "\r\n");
}

// Laying out and painting a megabyte on one line took minutes with word wrap; this finishes in
// about a second even under the sanitizers.
TEST(MemoText, AMegabyteOnOneLineIsLaidOutAndPainted) {
    QPlainTextEdit box;
    box.resize(400, 200);
    box.show();
    setMemoText(box, kLongLine);
    box.moveCursor(QTextCursor::End);
    const QImage shot = box.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // More than 1000 laid-out lines shows that the single line was wrapped anywhere rather than
    // kept whole.
    EXPECT_GT(box.document()->lastBlock().layout()->lineCount(), 1000);
    EXPECT_TRUE(memoTextOf(box) == kLongLine);
}

} // namespace
} // namespace orvella
