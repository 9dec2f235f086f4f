#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace orvella {

class AnalogClock;
class Clock;

// Help > About ("How to contact us"): the product, its version and maker on a blue gradient,
// two clocks that show the time while the box is shown, and the link to the maker's home page.
class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAbout(const Clock& clock, QWidget* parent = nullptr);

    // Sets both clocks to the current time; every 60 seconds while the box is shown.
    void Timer1Timer();
    void lblLinkClick();

    QLabel* lblTitle = nullptr;
    AnalogClock* Clock1 = nullptr;
    AnalogClock* Clock2 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblMaker = nullptr;
    QLabel* lblAddress = nullptr;
    QLabel* lblProducts = nullptr;
    QLabel* lblEditions = nullptr;
    QLabel* lblLatest = nullptr;
    QLabel* lblLink = nullptr;
    QPushButton* btClose = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Clock& clock_;
};

// Help > About: makes the box, shows it modally through the dialog seam, frees it.
void showAbout(QWidget* parent, const Clock& clock);

} // namespace orvella
