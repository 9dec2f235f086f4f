/*
 * Builds and runs the time entry dialog. The bar panel stacks two bar pictures, a 24-hour and a
 * 12-hour one, at the same place and shows only the one the short time format calls for. Two
 * triangle markers and a one-pixel line mark the chosen time on it. Every way of picking a time
 * ends in dtTime, whose change redraws the pointer at that time's pixel and sets the analog clock:
 * mouse on the bar, keys, the Now button or typing. A one-second timer keeps the Now caption
 * current, and each show resets the drag and moves the cursor onto the pointer.
 */
#include "tasks/TfrmTimePopup.h"

#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/QtEditFormat.h"
#include "platform/QtText.h"
#include "tasks/AnalogClock.h"
#include "tasks/TimeBarScale.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvella {

namespace {

// Geometry of the bar's panel: room for the drag label above the top marker, the markers
// above and below the bar, and half a marker beside either end.
constexpr int kBarLeft = 8;
constexpr int kTimeLabelHeight = 18;
constexpr int kMarkerWidth = 11;
constexpr int kMarkerHeight = 7;
// Works out to 18 + 2 + 7 = 27: the drag label, a 2-pixel gap and the top marker sit above the
// bar.
constexpr int kBarTop = kTimeLabelHeight + 2 + kMarkerHeight;
// The line runs this far right of the mouse, so the cursor never hides it.
constexpr int kPointerLead = 8;

// The night and day colours of the bar; the drag label reuses them, so its colour matches the part
// of the bar under the pointer.
const QColor kAqua(0, 255, 255);
const QColor kYellow(255, 255, 0);

// In 12-hour mode hours after noon drop 12, so 13 gives "1" and 12 stays "12". Midnight at either
// end shows "M", and the day zone's edges at 7 and 19 carry an a or p.
QString hourLabel(int hour, bool twelveHour) {
    if (!twelveHour)
        return QString::number(hour);
    if (hour == 0 || hour == 24)
        return QStringLiteral("M");
    if (hour == 7)
        return QStringLiteral("7a");
    if (hour == 19)
        return QStringLiteral("7p");
    return QString::number(hour > 12 ? hour - 12 : hour);
}

// Paints one bar: aqua everywhere, yellow from TimetoX(7,0) = 155 to TimetoX(19,0) = 395, a grey
// frame, a tall tick on each hour, a short tick halfway between hours, and the hour labels.
QPixmap barPicture(bool twelveHour, const QFont& font) {
    QPixmap pm(kBarWidth, kBarHeight);
    pm.fill(kAqua);
    QPainter p(&pm);
    const int dayStart = TimetoX(kDayZoneFirstHour, 0);
    p.fillRect(dayStart, 0, TimetoX(kDayZoneEndHour, 0) - dayStart, kBarHeight, kYellow);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(0, 0, kBarWidth - 1, kBarHeight - 1);

    QFont small = font;
    small.setPixelSize(9);
    p.setFont(small);
    const QFontMetrics fm(small);
    // All 25 widths are measured first, because hourLabelLefts needs them together to decide which
    // labels would collide.
    std::vector<int> widths;
    for (int hour = 0; hour <= 24; ++hour)
        widths.push_back(fm.horizontalAdvance(hourLabel(hour, twelveHour)));
    // Labels centre on their hour and keep inside the bar; one that would run into the label
    // before it is left out.
    const std::vector<int> lefts = hourLabelLefts(widths, fm.horizontalAdvance(QLatin1Char(' ')));
    for (int hour = 0; hour <= 24; ++hour) {
        const int x = TimetoX(hour, 0);
        p.setPen(Qt::black);
        p.drawLine(x, kBarHeight - 10, x, kBarHeight - 2);
        // Hour 24 is the right end of the day, so no half-hour tick follows it.
        if (hour < 24)
            p.drawLine(x + kBarPixelsPerHour / 2, kBarHeight - 6, x + kBarPixelsPerHour / 2, kBarHeight - 2);
        const int left = lefts[static_cast<std::size_t>(hour)];
        // A left of -1 is a label that hourLabelLefts dropped.
        if (left >= 0)
            p.drawText(QRect(left, 4, widths[static_cast<std::size_t>(hour)], fm.height()),
                       Qt::AlignLeft | Qt::AlignTop, hourLabel(hour, twelveHour));
    }
    return pm;
}

// An 11 by 7 navy triangle on a transparent ground, pointing down for the marker above the bar and
// up for the one below.
QPixmap markerPicture(bool pointingDown) {
    QPixmap pm(kMarkerWidth, kMarkerHeight);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    const double mid = kMarkerWidth / 2.0;
    const QPointF down[] = {{0, 0}, {double(kMarkerWidth), 0}, {mid, double(kMarkerHeight)}};
    const QPointF up[] = {
        {0, double(kMarkerHeight)}, {double(kMarkerWidth), double(kMarkerHeight)}, {mid, 0}};
    p.drawPolygon(pointingDown ? down : up, 3);
    return pm;
}

// Both bars get the same geometry inside the panel; buildControls and FormShow show one and hide
// the other.
QLabel* newBar(QWidget* parent, const char* name, bool twelveHour) {
    auto* bar = new QLabel(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setPixmap(barPicture(twelveHour, parent->font()));
    bar->setGeometry(kBarLeft, kBarTop, kBarWidth, kBarHeight);
    bar->setToolTip(QStringLiteral("Click to select time"));
    bar->setCursor(Qt::PointingHandCursor);
    return bar;
}

// Seconds are dropped here; handleKey puts the current second back after stepping.
TimeOfDay timeOfDay(const QTime& t) {
    return {t.hour(), t.minute()};
}

} // namespace

// buildControls must run first, since the connections and the filter loop use the widget pointers
// it fills. The filter reaches only children that exist at that point. The chosen time starts at
// the current time, and the Now caption is filled before the timer's first tick a second later.
TfrmTimePopup::TfrmTimePopup(const Clock& clock, const FormatSettings& formats, QWidget* parent)
    : QDialog(parent), clock_(clock), formats_(formats) {
    setObjectName(QStringLiteral("TfrmTimePopup"));
    setWindowTitle(QStringLiteral("Time Entry"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildControls();
    connect(dtTime, &QTimeEdit::timeChanged, this, &TfrmTimePopup::dtTimeChange);
    connect(sbNow, &QToolButton::clicked, this, &TfrmTimePopup::sbNowClick);
    connect(btOK, &QPushButton::clicked, this, &TfrmTimePopup::accept);
    connect(btCancel, &QPushButton::clicked, this, &TfrmTimePopup::reject);
    connect(tmNow, &QTimer::timeout, this, &TfrmTimePopup::updateNowCaption);
    // The dialog sees every key before the focused control does.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    updateNowCaption();
    setChosen(now());
    tmNow->start();
}

void TfrmTimePopup::buildControls() {
    Clock1 = new AnalogClock(this);
    Clock1->setObjectName(QStringLiteral("Clock1"));

    dtTime = new QTimeEdit(this);
    dtTime->setObjectName(QStringLiteral("dtTime"));
    dtTime->setDisplayFormat(QString::fromStdString(qtEditFormat(formats_.shortTimeFormat, formats_)));

    sbNow = new QToolButton(this);
    sbNow->setObjectName(QStringLiteral("sbNow"));
    sbNow->setToolTip(QStringLiteral("Current time - click to set clock to current time"));
    sbNow->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sbNow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));

    pnlBar = new QWidget(this);
    pnlBar->setObjectName(QStringLiteral("pnlBar"));
    // 8 + 495 + 8 = 511 wide, and 27 + 42 + 7 = 76 high for label, gap and top marker, the bar,
    // then the bottom marker.
    pnlBar->setFixedSize(kBarLeft * 2 + kBarWidth, kBarTop + kBarHeight + kMarkerHeight);
    im24 = newBar(pnlBar, "im24", false);
    Image1 = newBar(pnlBar, "Image1", true);

    imTop = new QLabel(pnlBar);
    imTop->setObjectName(QStringLiteral("imTop"));
    imTop->setPixmap(markerPicture(true));
    imTop->setFixedSize(kMarkerWidth, kMarkerHeight);
    imBot = new QLabel(pnlBar);
    imBot->setObjectName(QStringLiteral("imBot"));
    imBot->setPixmap(markerPicture(false));
    imBot->setFixedSize(kMarkerWidth, kMarkerHeight);

    imLine = new QWidget(pnlBar);
    imLine->setObjectName(QStringLiteral("imLine"));
    imLine->setAutoFillBackground(true);
    QPalette linePalette = imLine->palette();
    linePalette.setColor(QPalette::Window, QColor(0, 0, 128));
    imLine->setPalette(linePalette);
    // Clicks on the line reach the bar beneath it.
    imLine->setAttribute(Qt::WA_TransparentForMouseEvents);

    pnlTime = new QLabel(pnlBar);
    pnlTime->setObjectName(QStringLiteral("pnlTime"));
    pnlTime->setFrameShape(QFrame::Box);
    pnlTime->setAlignment(Qt::AlignCenter);
    pnlTime->setAutoFillBackground(true);
    pnlTime->setFixedHeight(kTimeLabelHeight);
    // Stays hidden until a press on the bar shows it.
    pnlTime->hide();

    tmNow = new QTimer(this);
    tmNow->setObjectName(QStringLiteral("tmNow"));
    tmNow->setInterval(1000);

    auto* timeColumn = new QVBoxLayout;
    timeColumn->addStretch();
    timeColumn->addWidget(dtTime);
    timeColumn->addWidget(sbNow);
    timeColumn->addStretch();

    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(Clock1);
    top->addSpacing(12);
    top->addLayout(timeColumn, 1);
    top->addSpacing(24);
    top->addLayout(buttons);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(pnlBar);
    // The dialog takes its layout's size and cannot be resized.
    main->setSizeConstraint(QLayout::SetFixedSize);

    // FormShow makes this choice again on each show, reading formats_ afresh.
    const bool twelveHour = usesTwelveHourClock(formats_.shortTimeFormat);
    Image1->setVisible(twelveHour);
    im24->setVisible(!twelveHour);
}

// A caller passing 00:00 gets the clock's current time instead, so midnight itself cannot be
// preset.
void TfrmTimePopup::settime(const QTime& time) {
    setChosen(time == QTime(0, 0) ? now() : time);
}

QTime TfrmTimePopup::time() const {
    return dtTime->time();
}

// The bar's own coordinates equal pointerX_, since the line sits at kBarLeft + x in the panel and
// the bar starts at kBarLeft. Subtracting kPointerLead undoes the lead barMouse adds. Example:
// pointer at 215 puts the cursor at bar pixel 207, 21 down, and a press there draws the line at
// 215 again.
QPoint TfrmTimePopup::cursorTarget() const {
    return activeBar()->mapToGlobal(QPoint(pointerX_ - kPointerLead, kBarHeight / 2));
}

// Runs on every show through showEvent. It ends any drag left from an earlier showing, redraws the
// pointer from dtTime and refreshes the caption. The cursor move waits 10 ms, so the position is
// mapped only after the show has been processed.
void TfrmTimePopup::FormShow() {
    const bool twelveHour = usesTwelveHourClock(formats_.shortTimeFormat);
    Image1->setVisible(twelveHour);
    im24->setVisible(!twelveHour);
    dragging_ = false;
    pnlTime->hide();
    dtTimeChange();
    updateNowCaption();
    QTimer::singleShot(10, this, &TfrmTimePopup::moveCursorToBar);
}

void TfrmTimePopup::sbNowClick() {
    setChosen(now());
}

// x is a bar pixel. Only an x in 0..494 moves the markers and line; otherwise they and pointerX_
// stay where they were. Markers are centred by subtracting 11 / 2 = 5, and all three are raised
// above the bar pictures, with the line on top.
void TfrmTimePopup::drawPointer(int x, bool byMouse) {
    if (pointerFits(x)) {
        pointerX_ = x;
        const int line = kBarLeft + x;
        imTop->move(line - kMarkerWidth / 2, kBarTop - kMarkerHeight);
        imBot->move(line - kMarkerWidth / 2, kBarTop + kBarHeight);
        imLine->setGeometry(line, kBarTop, 1, kBarHeight);
        imTop->raise();
        imBot->raise();
        imLine->raise();
        // The drag label is centred over the line but clamped to the panel's 511-pixel width, so
        // it never runs off either end.
        const int left = std::clamp(line - pnlTime->width() / 2, 0, pnlBar->width() - pnlTime->width());
        pnlTime->move(left, 0);
    }
    // Calls from dtTimeChange stop here. Only mouse calls pick a time, which keeps setChosen from
    // calling back into itself.
    if (!byMouse)
        return;
    // Off the bar the time still follows the mouse, which gives 0:00 beyond either end.
    const TimeOfDay t = Xtotime(x);
    // Example: a press at bar pixel 208 gives x = 216 and Xtotime gives 10:00. setChosen then
    // redraws the pointer at TimetoX(10,0) = 215, so the line snaps to the five-minute step.
    const QTime picked(t.hour, t.minute, 0);
    const QString text = toQt(formatDateTime("tt", encodeTime(t.hour, t.minute), formats_));
    pnlTime->setText(text);
    // Text width plus 12 pixels of padding.
    pnlTime->setFixedWidth(pnlTime->fontMetrics().horizontalAdvance(text) + 12);
    QPalette pal = pnlTime->palette();
    // Times from 7:00 to 18:55 take yellow and others aqua, matching the bar under the pointer.
    pal.setColor(QPalette::Window, inDayZone(t.hour) ? kYellow : kAqua);
    pal.setColor(QPalette::WindowText, Qt::black);
    pnlTime->setPalette(pal);
    setChosen(picked);
}

// Key presses from every child arrive here before the focused control sees them. A handled key is
// eaten, so dtTime does not also step itself on Up or Down. Keys handleKey rejects, such as Enter
// for the default OK button, pass on. Events for the two bars go to barMouse.
bool TfrmTimePopup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    if (watched == im24 || watched == Image1)
        return barMouse(static_cast<QLabel*>(watched), event);
    return QDialog::eventFilter(watched, event);
}

// Covers keys delivered to the dialog itself, which no child's filter saw first.
void TfrmTimePopup::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event->key()))
        return;
    QDialog::keyPressEvent(event);
}

void TfrmTimePopup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Reached from timeChanged, from setChosen and from FormShow. It redraws without byMouse, so it
// never picks a time itself.
void TfrmTimePopup::dtTimeChange() {
    const QTime t = dtTime->time();
    drawPointer(TimetoX(t.hour(), t.minute()), false);
    Clock1->setTime(t);
}

// The cursor is left alone when no screen contains the target point.
void TfrmTimePopup::moveCursorToBar() {
    const QPoint target = cursorTarget();
    if (QGuiApplication::screenAt(target) != nullptr)
        QCursor::setPos(target);
}

// Steps from dtTime's time with the TimeBarScale helpers, which stop at the day's ends. Up at
// 23:59 stays 23:59, and Down at 10:00 gives 9:00. The seconds are carried over, and Home jumps to
// now. The result tells the callers whether to eat the key.
bool TfrmTimePopup::handleKey(int key) {
    const QTime current = dtTime->time();
    TimeOfDay t = timeOfDay(current);
    switch (key) {
    case Qt::Key_Up:
        t = minuteUp(t);
        break;
    case Qt::Key_Down:
        t = minuteDown(t);
        break;
    case Qt::Key_PageUp:
        t = hourUp(t);
        break;
    case Qt::Key_PageDown:
        t = hourDown(t);
        break;
    case Qt::Key_Home:
        setChosen(now());
        return true;
    default:
        return false;
    }
    setChosen(QTime(t.hour, t.minute, current.second()));
    return true;
}

// A press starts a drag and picks at once, and moves pick only while dragging. A move without a
// drag is not eaten. Each pick adds kPointerLead to the mouse x. Release ends the drag and hides
// the label. A double click accepts with the time its first press already picked.
bool TfrmTimePopup::barMouse(QLabel* bar, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        dragging_ = true;
        pnlTime->show();
        drawPointer(static_cast<QMouseEvent*>(event)->position().toPoint().x() + kPointerLead, true);
        return true;
    case QEvent::MouseMove:
        if (dragging_)
            drawPointer(static_cast<QMouseEvent*>(event)->position().toPoint().x() + kPointerLead, true);
        return dragging_;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        pnlTime->hide();
        return true;
    case QEvent::MouseButtonDblClick:
        accept();
        return true;
    default:
        return QDialog::eventFilter(bar, event);
    }
}

// Every time choice goes through here: dtTime takes it, and the pointer and analog clock follow.
void TfrmTimePopup::setChosen(const QTime& time) {
    dtTime->setTime(time);
    // Also when the time did not change: the pointer returns from where the mouse left it.
    dtTimeChange();
}

// Refreshed by tmNow every second, using the "t" pattern of the format settings on the clock's
// current time.
void TfrmTimePopup::updateNowCaption() {
    sbNow->setText(QStringLiteral("It is ") + toQt(formatDateTime("t", clock_.now(), formats_)));
}

// Splits the clock's date-time value into parts; milliseconds are dropped and seconds kept.
QTime TfrmTimePopup::now() const {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int ms = 0;
    decodeTime(clock_.now(), hour, minute, second, ms);
    return {hour, minute, second};
}

// Uses the same test that picks which bar is visible, so it always names the shown bar.
QLabel* TfrmTimePopup::activeBar() const {
    return usesTwelveHourClock(formats_.shortTimeFormat) ? Image1 : im24;
}

} // namespace orvella
