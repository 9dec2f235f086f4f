#pragma once

#include "data/OptionTypes.h"

#include <QFrame>
#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace orvella {

// The alarm panel `pnlAlarm` that covers the main window's client area while an alarm is
// on show: the caption, "Repeat the alarm?", the repeat choice and the two buttons; Esc
// presses "Do not repeat". While it shows its colour steps once a second through aqua,
// yellow, white and lime, continuing from the colour it last had.
class AlarmPanel : public QFrame {
    Q_OBJECT

public:
    explicit AlarmPanel(QWidget* parent = nullptr);

    // Shows the panel with `caption` in front of its parent, fills the parent, starts the
    // colour cycle and focuses the repeat choice.
    void showAlarm(const QString& caption);
    // Hides the panel and stops the colour cycle.
    void hideAlarm();

    int snoozeIndex() const;
    void setSnoozeIndex(int index);
    QString caption() const;
    Colour colour() const { return colour_; }
    void setColour(Colour colour);
    bool cycling() const;

    // Lays out the labels, the repeat choice and the buttons for the panel's size.
    void AdjustAlarmScreenComponents();
    // The least client height that shows every control: `panelTop` plus the heights of the
    // two labels, the repeat choice, a button and the status bar, plus 60.
    int requiredClientHeight(int panelTop, int statusBarHeight) const;

    // One step of the colour cycle (the panel colour trigger).
    void tmPanelColorTimerTimer();
    void btSnoozeClick(QPushButton* button);

signals:
    // One of the buttons was pressed: `repeat` for "Repeat", with the chosen index.
    void snoozeChosen(bool repeat, int choiceIndex);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* lblAlarm = nullptr;
    QLabel* lblSnooze = nullptr;
    QComboBox* cbSnooze = nullptr;
    QPushButton* btSnooze = nullptr;
    QPushButton* btCancelSnooze = nullptr;
    QTimer* tmPanelColorTimer = nullptr;
    // The control that had the focus before the panel took it; it gets it back when the
    // panel closes, so that the focus does not wander to whatever follows the panel (a month
    // calendar that takes the focus becomes the current one and moves the selected date).
    QPointer<QWidget> focusBefore_;
    Colour colour_ = 0;
};

} // namespace orvella
