#pragma once

#include "data/Clock.h"
#include "data/TaskStore.h"
#include "output/PrintRange.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace orvella {

// The range dialog: all tasks or a range of dates, and in print mode whether the to-do tasks
// come too. Created once; it keeps the user's last choices for the whole run. The caller
// sets the mode before each showing; the captions follow the mode and the task filter.
class TfrmPrint : public QDialog {
    Q_OBJECT

public:
    // The result code of the "Preview" button: accepted, to be shown in the print preview.
    static constexpr int kPreview = 2;

    explicit TfrmPrint(const Clock& clock, QWidget* parent = nullptr);

    void setMode(RangeMode mode) { mode_ = mode; }
    RangeMode mode() const { return mode_; }
    // The filter whose activity the captions name (not owned); without one none is active.
    void setFilter(const TaskVisibility* filter) { filter_ = filter; }

    PrintRange range() const;
    void setRange(const PrintRange& range);

    // The title label takes the shadow depth and the font colour of this label.
    void copyTitleLook(const QLabel& label);

    // Rebuilds the captions from the mode and the filter; every showing does it.
    void updateCaptions();
    void btOKClick();
    void btPreviewClick();

signals:
    // The Font button: the owner shows the print font dialog.
    void fontClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool rangeOk();

    RangeMode mode_ = RangeMode::Print;
    const TaskVisibility* filter_ = nullptr;

    QLabel* lblCompTitle = nullptr;
    QRadioButton* rbAll = nullptr;
    QRadioButton* rbDate = nullptr;
    QWidget* pnlDate = nullptr;
    QDateEdit* dt1 = nullptr;
    QDateEdit* dt2 = nullptr;
    QFrame* pnlNonDate = nullptr;
    QCheckBox* cbNonDate = nullptr;
    QPushButton* btFont = nullptr;
    QPushButton* btPreview = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
};

} // namespace orvella
