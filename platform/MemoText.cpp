#include "platform/MemoText.h"

#include "platform/QtText.h"

#include <QPlainTextEdit>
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
    const QString text = notesOfCellText(note);
    // Line feeds count as white space, so the runs are those of each line.
    const bool overlong = text.size() > kLongestWrappedWord && hasOverlongWord(text);
    guardOverlongWords(box);
    // Before the text goes in, so that no layout ever searches an over-long word.
    box.setWordWrapMode(overlong ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.setPlainText(text);
}

std::string memoTextOf(const QPlainTextEdit& box) {
    // The raw text, as toPlainText would turn a no-break space into a space.
    return cellTextOfNotes(box.document()->toRawText(), QChar::ParagraphSeparator);
}

} // namespace orvella
