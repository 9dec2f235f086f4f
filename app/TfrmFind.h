#pragma once

#include "app/TaskFind.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvella {

// The find dialog of the main window: non-modal, with the text to find, match case, whole
// word and the direction. Each press of Find Next asks the window for one search step.
class TfrmFind : public QDialog {
    Q_OBJECT

public:
    explicit TfrmFind(QWidget* parent = nullptr);

    // What the controls ask for now.
    FindRequest request() const;

    QLineEdit* edFindText = nullptr;
    QCheckBox* cbWholeWord = nullptr;
    QCheckBox* cbMatchCase = nullptr;
    QRadioButton* rbUp = nullptr;
    QRadioButton* rbDown = nullptr;
    QPushButton* btFindNext = nullptr;
    QPushButton* btCancel = nullptr;

signals:
    // Find Next was pressed (FindDialog1Find).
    void find();
    // The dialog opened (FindDialog1Show) or closed (FindDialog1Close).
    void shown();
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

} // namespace orvella
