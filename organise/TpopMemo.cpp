/*
 * Gives a plain-text note editor that expands abbreviations while typing and keeps its vertical
 * scroll bar hidden until it is needed. The constructor loads the abbreviation table from the data
 * folder. On each key press that yields a typed character accepted by triggersExpansion, the word
 * before the caret is first replaced by its expansion, and then QPlainTextEdit inserts the
 * character after it. After each text change, a zero-delay timer sets the scroll bar from the
 * scroll position alone. The owner can call refreshScrollBar to apply a broader rule that also
 * counts lines.
 */
#include "organise/TpopMemo.h"

#include "data/GridFile.h"
#include "data/Prompter.h"
#include "data/TextEncoding.h"
#include "organise/Abbreviations.h"
#include "platform/QtText.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

namespace orvella {

namespace {

// Characters the keyboard gives with Ctrl and other commands are not typed text.
bool isTypedCharacter(QChar c) {
    // CR, LF and tab count as typed, while other code points below space and DEL do not. For
    // example, Ctrl+A gives 0x01, which is rejected, so it never triggers an expansion.
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') ||
           (c.unicode() >= 0x20 && c.unicode() != 0x7F);
}

} // namespace

TpopMemo::TpopMemo(std::string dataFolder, QWidget* parent)
    : QPlainTextEdit(parent), dataFolder_(std::move(dataFolder)), abbreviations_(newAbbreviationTable()) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Inside the signal the scroll value may still be the one from before the edit, so the check
    // is deferred to the next event-loop pass instead of being run here.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Once the view has followed the caret.
        QTimer::singleShot(0, this, &TpopMemo::textChangedScrollBar);
    });
    reloadAbbreviations();
}

void TpopMemo::reloadAbbreviations() {
    // The fallback has one row, the header, since data rows start at 1. If loading throws, the
    // error is shown and this one-row table becomes the list, so nothing expands until a later
    // reload succeeds.
    Table loaded = newAbbreviationTable();
    loaded.setRowCount(1);
    try {
        loaded = loadAbbreviationFile(dataFolder_);
    } catch (const GridFileError& e) {
        errorBox(e.what());
    }
    // The editor compares with what is typed, which is UTF-8.
    for (int r = 1; r < loaded.rowCount(); ++r)
        for (int c = 0; c < loaded.colCount(); ++c)
            loaded.setCell(c, r, cellTextAsUtf8(loaded.cell(c, r)));
    abbreviations_ = std::move(loaded);
}

void TpopMemo::refreshScrollBar() {
    // For example, an unscrolled note of nine lines keeps the bar hidden, and typing a tenth line
    // shows it.
    const bool show = verticalScrollBar()->value() > 0 || document()->blockCount() > 9;
    setVerticalScrollBarPolicy(show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TpopMemo::textChangedScrollBar() {
    setVerticalScrollBarPolicy(verticalScrollBar()->value() > 0 ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
}

void TpopMemo::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (!isReadOnly() && !typed.isEmpty() && isTypedCharacter(typed.front()) &&
        triggersExpansion(typed.front().unicode()))
        expandBeforeCaret();
    QPlainTextEdit::keyPressEvent(event);
}

void TpopMemo::expandBeforeCaret() {
    // When text is selected, the expansion looks at the text before the start of the selection.
    const int caret = textCursor().selectionStart();
    const QTextBlock block = document()->findBlock(caret);
    // The word and the characters that decide its capital lie in this line and the one before.
    const QTextBlock previous = block.previous();
    QString before;
    // The previous line is joined with CR LF so the expansion code sees the same line break as in
    // stored note text.
    if (previous.isValid())
        before = previous.text() + QStringLiteral("\r\n");
    before += block.text().left(caret - block.position());
    const std::string note = fromQt(before);
    // The whole UTF-8 text is passed with its own length as the end position. The result is either
    // nothing or a start byte offset and the replacement text.
    const auto expansion = expandAbbreviation(note, note.size(), abbreviations_);
    if (!expansion)
        return;
    // The start is a UTF-8 byte offset, but document positions count UTF-16 units, so the bytes
    // from the start to the end are decoded again and measured. For example, "café" is 5 bytes but
    // 4 units.
    const int wordLength =
        static_cast<int>(QString::fromUtf8(note.data() + expansion->start,
                                           static_cast<qsizetype>(note.size() - expansion->start))
                             .size());
    // A separate cursor selects exactly the span from the word's start to the caret and overwrites
    // it with the expansion.
    QTextCursor word(document());
    word.setPosition(caret - wordLength);
    word.setPosition(caret, QTextCursor::KeepAnchor);
    word.insertText(toQt(expansion->text));
}

} // namespace orvella
