/*
 * Supplies a plain-text editor for a password cell and copies text between it and the model
 * through the edit role. It keeps a guarded pointer to the open editor so that commitOpenEditor
 * can end an edit from outside the view. Key presses of printable characters are reported through
 * typed.
 */
#include "safety/PasswordDelegate.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace orvella {

QWidget* PasswordDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
    auto* editor = new QPlainTextEdit(parent);
    editor->setObjectName(QStringLiteral("cellEditor"));
    // Tab moves the focus out of the cell instead of inserting a tab character, and that ends the
    // edit.
    editor->setTabChangesFocus(true);
    editor->setFrameShape(QFrame::NoFrame);
    editor_ = editor;
    return editor;
}

void PasswordDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<QPlainTextEdit*>(editor);
    box->setPlainText(index.data(Qt::EditRole).toString());
    // Puts the cursor at the end so that typing continues the existing text.
    box->moveCursor(QTextCursor::End);
}

void PasswordDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    model->setData(index, static_cast<QPlainTextEdit*>(editor)->toPlainText(), Qt::EditRole);
}

void PasswordDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
    // Room for a few lines even in a short row.
    QRect area = option.rect;
    // With a line spacing of 15 pixels, a 20-pixel row gets an editor 66 pixels high; taller rows
    // keep their own height.
    area.setHeight(std::max(area.height(), editor->fontMetrics().lineSpacing() * 4 + 6));
    editor->setGeometry(area);
}

void PasswordDelegate::commitOpenEditor() {
    if (!editor_)
        return;
    QPlainTextEdit* editor = editor_;
    // Cleared before the signals, so a second call finds no editor to commit.
    editor_ = nullptr;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool PasswordDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Codes of 27 and below (Escape, Enter, Tab, Backspace and the other control characters)
        // don't count as typing.
        if (!text.isEmpty() && text.front().unicode() > 27)
            emit typed();
    }
    // The base filter still runs, so the delegate's usual key and focus handling is kept.
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace orvella
