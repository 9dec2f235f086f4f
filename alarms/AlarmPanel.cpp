/*
 * The alarm panel is built in code from two large navy labels, the repeat choice combo and two
 * buttons. It places them by hand in AdjustAlarmScreenComponents on every show and resize.
 * showAlarm remembers the focus from outside the panel, fills the parent, and starts a one-second
 * timer that steps the background through nextPanelColour. hideAlarm stops the timer and gives the
 * remembered focus back. Either button, or Esc through the cancel button, hides the panel and
 * emits snoozeChosen with whether "Repeat" was pressed and the combo's index.
 */
#include "alarms/AlarmPanel.h"

#include "alarms/AlarmText.h"
#include "alarms/RepeatList.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

namespace orvella {

namespace {

// Sets the object name and returns the same widget, so creating and naming fit in one expression.
template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Colour keeps red in the low byte, then green, then blue: 0x00FFFF00 gives red 0, green 255, blue
// 255.
QColor toQColor(Colour c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// Vertical space between the label block, the combo and the buttons.
constexpr int kGap = 20;
// Horizontal space between the two buttons.
constexpr int kButtonGap = 10;
// Side margin, and the least distance of the group from the top.
constexpr int kMargin = 16;

} // namespace

AlarmPanel::AlarmPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnlAlarm"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(4);
    // Needed for the Window colour set by setColour to be painted at all.
    setAutoFillBackground(true);

    QFont big(QStringLiteral("Times New Roman"));
    big.setPointSize(22);
    big.setBold(true);
    QPalette navy = palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));

    lblAlarm = named(new QLabel(this), "lblAlarm");
    lblSnooze = named(new QLabel(QStringLiteral("Repeat the alarm?"), this), "lblSnooze");
    for (QLabel* label : {lblAlarm, lblSnooze}) {
        label->setFont(big);
        label->setPalette(navy);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    // The caption holds task text, which must not be read as rich text.
    lblAlarm->setTextFormat(Qt::PlainText);

    QFont bold = font();
    bold.setBold(true);
    cbSnooze = named(new QComboBox(this), "cbSnooze");
    cbSnooze->setFont(bold);
    for (const RepeatChoice& choice : kRepeatChoices)
        cbSnooze->addItem(
            QString::fromLatin1(choice.caption.data(), static_cast<qsizetype>(choice.caption.size())));
    // The default choice until setSnoozeIndex restores the saved one.
    cbSnooze->setCurrentIndex(1);
    btSnooze = named(new QPushButton(QStringLiteral("Repeat"), this), "btSnooze");
    btCancelSnooze = named(new QPushButton(QStringLiteral("Do not repeat"), this), "btCancelSnooze");
    for (QPushButton* button : {btSnooze, btCancelSnooze}) {
        button->setFont(bold);
        // The layout later gives both buttons the larger of these two minimum widths, so they end
        // up the same size.
        button->setMinimumWidth(button->sizeHint().width() + 24);
        // One slot serves both buttons; the captured pointer tells which was pressed.
        connect(button, &QPushButton::clicked, this, [this, button] { btSnoozeClick(button); });
    }
    setTabOrder(cbSnooze, btSnooze);
    setTabOrder(btSnooze, btCancelSnooze);

    tmPanelColorTimer = new QTimer(this);
    tmPanelColorTimer->setObjectName(QStringLiteral("tmPanelColorTimer"));
    tmPanelColorTimer->setInterval(1000);
    connect(tmPanelColorTimer, &QTimer::timeout, this, &AlarmPanel::tmPanelColorTimerTimer);

    // The cycle starts from aqua once; later shows go on from whatever colour colour_ was left at.
    setColour(kPanelAqua);
    hide();
}

void AlarmPanel::showAlarm(const QString& caption) {
    if (!isVisible()) {
        QWidget* focused = window()->focusWidget();
        // Only on the first show, and only for a control outside the panel. A repeated showAlarm
        // would otherwise remember the combo focused by the previous call.
        focusBefore_ = focused && !isAncestorOf(focused) ? focused : nullptr;
    }
    lblAlarm->setText(caption);
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    // Runs after the caption is set, because the label heights depend on how the new text wraps.
    AdjustAlarmScreenComponents();
    show();
    raise();
    // The first colour step comes one second after the panel shows.
    tmPanelColorTimer->start();
    cbSnooze->setFocus();
}

void AlarmPanel::hideAlarm() {
    tmPanelColorTimer->stop();
    if (focusBefore_ && focusBefore_->isVisible())
        focusBefore_->setFocus();
    else if (QWidget* focused = focusWidget(); focused && focused->hasFocus())
        focused->clearFocus(); // rather than passing it on
    // Hidden only after the focus has moved, so the focus never passes through the panel's own
    // children.
    hide();
}

int AlarmPanel::snoozeIndex() const {
    return cbSnooze->currentIndex();
}

void AlarmPanel::setSnoozeIndex(int index) {
    // The index goes through repeatChoiceIndex before the combo takes it.
    cbSnooze->setCurrentIndex(repeatChoiceIndex(index));
}

QString AlarmPanel::caption() const {
    return lblAlarm->text();
}

void AlarmPanel::setColour(Colour colour) {
    colour_ = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(colour));
    setPalette(p);
}

bool AlarmPanel::cycling() const {
    return tmPanelColorTimer->isActive();
}

void AlarmPanel::tmPanelColorTimerTimer() {
    setColour(nextPanelColour(colour_));
}

void AlarmPanel::btSnoozeClick(QPushButton* button) {
    // Hides before emitting, so the panel is gone by the time the controller handles the choice.
    hideAlarm();
    emit snoozeChosen(button == btSnooze, cbSnooze->currentIndex());
}

int AlarmPanel::requiredClientHeight(int panelTop, int statusBarHeight) const {
    return panelTop + lblAlarm->sizeHint().height() + lblSnooze->sizeHint().height() +
           cbSnooze->sizeHint().height() + btSnooze->sizeHint().height() + statusBarHeight + 60;
}

void AlarmPanel::AdjustAlarmScreenComponents() {
    // Kept at 0 or more so a very narrow panel gives no negative widths.
    const int inner = std::max(0, width() - 2 * kMargin);
    const int alarmHeight = lblAlarm->heightForWidth(inner);
    const int snoozeHeight = lblSnooze->heightForWidth(inner);
    // The combo is 20 wider than its hint and at least 160 wide.
    const QSize combo(std::max(cbSnooze->sizeHint().width() + 20, 160), cbSnooze->sizeHint().height());
    const QSize button(std::max(btSnooze->minimumWidth(), btCancelSnooze->minimumWidth()),
                       btSnooze->sizeHint().height());
    const int block = alarmHeight + snoozeHeight + kGap + combo.height() + kGap + button.height();
    // The group stands a third of the free height down, and never above the margin.
    int y = std::max(kMargin, (height() - block) / 3);
    lblAlarm->setGeometry(kMargin, y, inner, alarmHeight);
    y += alarmHeight;
    lblSnooze->setGeometry(kMargin, y, inner, snoozeHeight);
    y += snoozeHeight + kGap;
    cbSnooze->setGeometry((width() - combo.width()) / 2, y, combo.width(), combo.height());
    y += combo.height() + kGap;
    // Centres the button pair: width 800 and buttons of 120 give left (800 - 250) / 2 = 275, and
    // the second button starts at 405.
    const int left = (width() - (2 * button.width() + kButtonGap)) / 2;
    btSnooze->setGeometry(left, y, button.width(), button.height());
    btCancelSnooze->setGeometry(left + button.width() + kButtonGap, y, button.width(), button.height());
}

void AlarmPanel::keyPressEvent(QKeyEvent* event) {
    // The controls pass Esc on to the panel, whose cancel button it presses.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btCancelSnooze->click();
        return;
    }
    // Esc with a modifier and every other key go to QFrame.
    QFrame::keyPressEvent(event);
}

void AlarmPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The panel fills its parent, so each resize of the window lays the controls out again.
    AdjustAlarmScreenComponents();
}

} // namespace orvella
