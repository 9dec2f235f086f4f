/*
 * Builds the About box: the shadowed title between two analog clocks, the version and maker lines
 * and a link label, all in a sunken panel over a blue gradient. The constructor sizes the box,
 * centres it and sets the clocks once. A one-minute timer, started on show and stopped on hide,
 * keeps the clocks current. A left click on the link label, caught by this dialog's event filter,
 * opens the maker's site.
 */
#include "web/TfrmAbout.h"

#include "data/Clock.h"
#include "data/ProgramInfo.h"
#include "data/Prompter.h"
#include "platform/Prompts.h"
#include "platform/UrlOpener.h"
#include "settings/TitleShadow.h"
#include "tasks/AnalogClock.h"
#include "web/VersionCheck.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace orvella {

namespace {

// The clocks show whole minutes (see timeOfDay), so one update a minute is enough.
constexpr int kClockIntervalMs = 60 * 1000;

template <typename W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* centred(QLabel* label) {
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// The time of day of a date-time value, to the minute.
QTime timeOfDay(double now) {
    // The whole part counts days, so the fraction is the part of the day gone.
    const double fraction = now - std::floor(now);
    // The 1e-6 lets a fraction that floating-point error puts a hair under a whole minute still
    // floor to that minute, and the modulo turns a result of 1440 into 0. Example: 0.75 gives 1080
    // minutes, 18:00.
    const int minutes = static_cast<int>(std::floor(fraction * 24 * 60 + 1e-6)) % (24 * 60);
    return QTime(minutes / 60, minutes % 60);
}

} // namespace

// Only a reference to the clock is kept, so the clock must outlive the dialog.
TfrmAbout::TfrmAbout(const Clock& clock, QWidget* parent) : QDialog(parent), clock_(clock) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("How to contact us"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* pnlFrame = named(new QFrame(this), "pnlFrame");
    pnlFrame->setFrameShape(QFrame::Panel);
    pnlFrame->setFrameShadow(QFrame::Sunken);
    pnlFrame->setLineWidth(2);
    pnlFrame->setAutoFillBackground(false);

    lblTitle = named(new QLabel(QString::fromLatin1(kProgramName), pnlFrame), "lblTitle");
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont title = lblTitle->font();
    title.setPointSizeF(title.pointSizeF() * 3.2);
    title.setBold(true);
    title.setItalic(true);
    lblTitle->setFont(title);
    QPalette titlePalette = lblTitle->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(255, 255, 255));
    lblTitle->setPalette(titlePalette);
    setTitleShadowDepth(*lblTitle, 5);

    Clock1 = named(new AnalogClock(pnlFrame), "Clock1");
    Clock2 = named(new AnalogClock(pnlFrame), "Clock2");

    // These labels have no parent here; adding them to the panel's layout below reparents them to
    // pnlFrame.
    lblVersion = named(centred(new QLabel(QStringLiteral("Version ") + QString::fromLatin1(kProgramVersion))),
                       "lblVersion");
    QFont bold = lblVersion->font();
    bold.setBold(true);
    lblVersion->setFont(bold);
    lblMaker = named(centred(new QLabel(QStringLiteral("Quillmark Software"))), "lblMaker");
    lblMaker->setFont(bold);
    lblAddress =
        named(centred(new QLabel(QStringLiteral("14 Harbour Lane, Port Ellery, PE1 4QX"))), "lblAddress");
    lblProducts = named(centred(new QLabel(QStringLiteral(
                            "Quillmark also makes Quillmark Notes, a notebook for your ideas, and Quillmark "
                            "Ledger for the household accounts."))),
                        "lblProducts");
    lblEditions = named(centred(new QLabel(QStringLiteral(
                            "Orvella is free for home and office.  Schools and companies may ask us for a "
                            "site edition with their own holidays built in."))),
                        "lblEditions");
    lblLatest = named(
        centred(new QLabel(QStringLiteral("Do you have the latest version?  Click the link to find out."))),
        "lblLatest");
    // A plain label made to look like a link by underline, blue text and a hand cursor; the click
    // itself arrives through eventFilter.
    lblLink = named(centred(new QLabel(QString::fromLatin1(kMakerWebSite))), "lblLink");
    QFont link = lblLink->font();
    link.setUnderline(true);
    lblLink->setFont(link);
    lblLink->setCursor(Qt::PointingHandCursor);
    lblLink->installEventFilter(this);

    for (QLabel* l : {lblVersion, lblMaker, lblAddress, lblProducts, lblEditions, lblLatest}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 80));
        l->setPalette(p);
    }
    QPalette linkPalette = lblLink->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lblLink->setPalette(linkPalette);

    btClose = named(new QPushButton(QStringLiteral("Close"), this), "btClose");
    btClose->setDefault(true);
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(kClockIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &TfrmAbout::Timer1Timer);

    auto* top = new QHBoxLayout;
    top->addWidget(Clock1, 0, Qt::AlignTop);
    top->addWidget(lblTitle, 1);
    top->addWidget(Clock2, 0, Qt::AlignTop);

    auto* panel = new QVBoxLayout(pnlFrame);
    panel->addLayout(top);
    panel->addWidget(lblVersion);
    panel->addSpacing(fontMetrics().height() / 2);
    panel->addWidget(lblMaker);
    panel->addWidget(lblAddress);
    panel->addSpacing(fontMetrics().height() / 2);
    panel->addWidget(lblProducts);
    panel->addWidget(lblEditions);
    panel->addSpacing(fontMetrics().height() / 2);
    panel->addWidget(lblLatest);
    panel->addWidget(lblLink);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btClose);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlFrame);
    layout->addLayout(buttons);

    // The width is 64 average characters and the height is fixed at the size hint, so the box
    // cannot be resized.
    const int em = fontMetrics().averageCharWidth();
    setFixedWidth(em * 64);
    setFixedHeight(sizeHint().height());
    // Centres the outer frame on the primary screen's free area; this is skipped when there is no
    // primary screen.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    Timer1Timer();
}

// Both clocks get the same time from the injected clock, not from the system's clock.
void TfrmAbout::Timer1Timer() {
    const QTime now = timeOfDay(clock_.now());
    Clock1->setTime(now);
    Clock2->setTime(now);
}

void TfrmAbout::lblLinkClick() {
    if (!urlOpener().open(QUrl(QString::fromLatin1(kMakerWebSite))))
        errorBox(kNoBrowserText);
}

// The gradient runs from dark blue at the top to light blue at the bottom and is drawn before the
// base class paints; pnlFrame does not fill its background, so the gradient shows through it.
void TfrmAbout::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    QLinearGradient blue(0, 0, 0, height());
    blue.setColorAt(0, QColor(0, 40, 160));
    blue.setColorAt(1, QColor(150, 190, 255));
    p.fillRect(rect(), blue);
    QDialog::paintEvent(event);
}

// Refreshes at once, because the first timer tick comes a full minute after start.
void TfrmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Timer1Timer();
    Timer1->start();
}

void TfrmAbout::hideEvent(QHideEvent* event) {
    Timer1->stop();
    QDialog::hideEvent(event);
}

// Acts on the release, like a button does, and consumes the event so the label does nothing more
// with it.
bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblLink && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblLinkClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog lives on the stack, so it is destroyed when the modal run returns.
void showAbout(QWidget* parent, const Clock& clock) {
    TfrmAbout dialog(clock, parent);
    dialogs().execModal(dialog);
}

} // namespace orvella
