#pragma once

#include "data/Table.h"

#include <QPlainTextEdit>

#include <string>

namespace orvella {

// The note editor of every notes field: a multi-line editor with its own copy of the
// abbreviation list, which expands the word before the caret when a character other than a
// letter, a digit or backspace is typed, before that character goes in.
class TpopMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    // Reads "abbrev.grd" of `dataFolder` at once.
    explicit TpopMemo(std::string dataFolder, QWidget* parent = nullptr);

    // Reads the list again (after the abbreviations dialog); exactly the file's rows then.
    void reloadAbbreviations();
    const Table& abbreviations() const { return abbreviations_; }

    // The owner's refresh of the scroll bar: shown when the text is scrolled or has more than
    // nine lines.
    void refreshScrollBar();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void expandBeforeCaret();
    // After a change of the text: shown exactly when the first visible line is not the first.
    void textChangedScrollBar();

    std::string dataFolder_;
    Table abbreviations_;
};

} // namespace orvella
