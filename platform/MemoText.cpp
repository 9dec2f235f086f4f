#include "platform/MemoText.h"

#include "data/Utility.h"
#include "platform/QtText.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QVariant>

namespace orvella {

namespace {

constexpr const char* kGuarded = "orvellaOverlongWordGuard";

// After a change, a box still on word wrap whose changed block now holds an over-long word
// wraps anywhere before that block is laid out.
void guardOverlongWords(QPlainTextEdit& box) {
    if (box.property(kGuarded).toBool())
        return;
    box.setProperty(kGuarded, true);
    QObject::connect(box.document(), &QTextDocument::contentsChange, &box,
                     [&box](int position, int /*removed*/, int added) {
                         if (box.wordWrapMode() == QTextOption::WrapAnywhere)
                             return;
                         const QTextDocument* document = box.document();
                         QTextBlock block = document->findBlock(position);
                         const QTextBlock last = document->findBlock(position + added);
                         for (; block.isValid(); block = block.next()) {
                             if (block.length() > kLongestWrappedWord && hasOverlongWord(block.text())) {
                                 box.setWordWrapMode(QTextOption::WrapAnywhere);
                                 return;
                             }
                             if (block == last)
                                 return;
                         }
                     });
}

} // namespace

bool hasOverlongWord(QStringView text) {
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestWrappedWord)
            return true;
    }
    return false;
}

void setMemoText(QPlainTextEdit& box, std::string_view note) {
    QStringList lines;
    bool overlong = false;
    for (const std::string& line : memoLines(note)) {
        lines << toQt(line);
        overlong = overlong || (lines.back().size() > kLongestWrappedWord && hasOverlongWord(lines.back()));
    }
    guardOverlongWords(box);
    // Before the text goes in, so that no layout ever searches an over-long word.
    box.setWordWrapMode(overlong ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.setPlainText(lines.join(QLatin1Char('\n')));
}

std::string memoTextOf(const QPlainTextEdit& box) {
    // The raw text, as toPlainText would turn a no-break space into a space.
    std::vector<std::string> lines;
    for (const QString& line : box.document()->toRawText().split(QChar::ParagraphSeparator))
        lines.push_back(fromQt(line));
    return memoText(lines);
}

} // namespace orvella
