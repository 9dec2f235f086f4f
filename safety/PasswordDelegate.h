#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QPlainTextEdit;

namespace orvella {

// Edits a password cell in place in a box of several lines (Enter starts a new line; Tab or
// leaving the cell ends the edit).
class PasswordDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // Ends an edit in progress, keeping what was typed.
    void commitOpenEditor();

signals:
    // A character with a code above 27 was typed into a cell.
    void typed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    mutable QPointer<QPlainTextEdit> editor_;
};

} // namespace orvella
