/*
 * Lets the user choose what to print: all tasks or an inclusive date range, plus whether to
 * include to-do tasks. The radio captions, window title, big heading and which extras show come
 * from rangeCaptions for the current mode_ and whether filter_ is active. They are rebuilt on
 * every show, so changes made between showings take effect. OK and Preview both check the range
 * first, then close with accept or with kPreview. range and setRange move the choices to and from
 * a PrintRange.
 */
#include "output/TfrmPrint.h"

#include "data/Prompter.h"
#include "output/PrintRules.h"
#include "platform/NamedWidget.h"
#include "platform/QtDates.h"
#include "platform/QtText.h"
#include "settings/TitleShadow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvella {

namespace {

// Each date field starts at today and opens a calendar popup.
QDateEdit* dateField(const char* name, QWidget* parent, int today) {
    auto* field = named<QDateEdit>(name, dateOfSerial(today), parent);
    field->setCalendarPopup(true);
    field->setDisplayFormat(QStringLiteral("ddd d MMM yyyy"));
    return field;
}

} // namespace

TfrmPrint::TfrmPrint(const Clock& clock, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrint"));
    const int today = clock.today();

    lblCompTitle = named<QLabel>("lblCompTitle", this);
    QFont big = lblCompTitle->font();
    // The heading is drawn 6 points larger than the default font, bold and centred.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lblCompTitle->setFont(big);
    lblCompTitle->setAlignment(Qt::AlignCenter);
    applyTitleShadow(*lblCompTitle, true);

    rbAll = named<QRadioButton>("rbAll", this);
    rbDate = named<QRadioButton>("rbDate", this);
    rbAll->setChecked(true);

    // The date panel starts hidden and is shown only while rbDate is checked, through the toggled
    // connection below.
    pnlDate = named<QWidget>("pnlDate", this);
    dt1 = dateField("dt1", pnlDate, today);
    dt2 = dateField("dt2", pnlDate, today);
    auto* dates = new QFormLayout(pnlDate);
    // A 24 px left margin indents the date rows under their radio button.
    dates->setContentsMargins(24, 0, 0, 0);
    dates->addRow(new QLabel(QStringLiteral("From this date (inclusive)"), pnlDate), dt1);
    dates->addRow(new QLabel(QStringLiteral("Through date (inclusive)"), pnlDate), dt2);
    pnlDate->setVisible(false);

    pnlNonDate = named<QFrame>("pnlNonDate", this);
    pnlNonDate->setFrameShape(QFrame::StyledPanel);
    cbNonDate = named<QCheckBox>("cbNonDate", QStringLiteral("To-do tasks?"), pnlNonDate);
    cbNonDate->setChecked(true);
    auto* nonDate = new QHBoxLayout(pnlNonDate);
    nonDate->addWidget(cbNonDate);

    btFont = named<QPushButton>("btFont", QStringLiteral("Font"), this);
    btPreview = named<QPushButton>("btPreview", QStringLiteral("Preview"), this);
    btOK = named<QPushButton>("btOK", QStringLiteral("OK"), this);
    btCancel = named<QPushButton>("btCancel", QStringLiteral("Cancel"), this);
    btOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btFont);
    buttons->addWidget(btPreview);
    buttons->addStretch(1);
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(lblCompTitle);
    column->addSpacing(6);
    column->addWidget(rbAll);
    column->addWidget(rbDate);
    column->addWidget(pnlDate);
    column->addWidget(pnlNonDate);
    column->addStretch(1);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetMinimumSize);

    connect(rbDate, &QRadioButton::toggled, pnlDate, &QWidget::setVisible);
    connect(btOK, &QPushButton::clicked, this, &TfrmPrint::btOKClick);
    connect(btPreview, &QPushButton::clicked, this, &TfrmPrint::btPreviewClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btFont, &QPushButton::clicked, this, &TfrmPrint::fontClicked);
    updateCaptions();
}

PrintRange TfrmPrint::range() const {
    PrintRange r;
    r.byDate = rbDate->isChecked();
    r.from = serialOf(dt1->date());
    // Both dates are read even when byDate is false, so the caller's PrintRange keeps them either
    // way.
    r.through = serialOf(dt2->date());
    r.nonDate = cbNonDate->isChecked();
    return r;
}

void TfrmPrint::setRange(const PrintRange& range) {
    (range.byDate ? rbDate : rbAll)->setChecked(true);
    dt1->setDate(dateOfSerial(range.from));
    dt2->setDate(dateOfSerial(range.through));
    cbNonDate->setChecked(range.nonDate);
}

void TfrmPrint::copyTitleLook(const QLabel& label) {
    // The shadow is turned on only when the source label's shadow depth is 4 or more. Only the
    // text colour is copied from its palette.
    applyTitleShadow(*lblCompTitle, titleShadowDepth(label) >= 4);
    QPalette pal = lblCompTitle->palette();
    pal.setColor(QPalette::WindowText, label.palette().color(QPalette::WindowText));
    lblCompTitle->setPalette(pal);
}

void TfrmPrint::updateCaptions() {
    // A null filter_ counts as inactive.
    const RangeCaptions c = rangeCaptions(mode_, filter_ && filter_->active());
    rbAll->setText(toQt(c.all));
    rbDate->setText(toQt(c.range));
    setWindowTitle(toQt(c.all));
    lblCompTitle->setText(toQt(c.all));
    pnlNonDate->setVisible(c.showNonDate);
    btFont->setVisible(c.showFont);
    btPreview->setVisible(c.showPreview);
    // Syncs the panel with the radio state again, since captions can change between showings.
    pnlDate->setVisible(rbDate->isChecked());
    // Shown and hidden panels change the needed size, so the dialog is resized to fit.
    adjustSize();
}

void TfrmPrint::showEvent(QShowEvent* event) {
    updateCaptions();
    QDialog::showEvent(event);
}

bool TfrmPrint::rangeOk() {
    // Only a by-date range is checked. Equal dates pass, because both ends are inclusive.
    if (rbDate->isChecked() && dt2->date() < dt1->date()) {
        errorBox(kRangeBackwards);
        dt2->setFocus();
        return false;
    }
    return true;
}

void TfrmPrint::btOKClick() {
    if (!rangeOk())
        return;
    mode_ = RangeMode::Print;
    accept();
}

void TfrmPrint::btPreviewClick() {
    if (!rangeOk())
        return;
    mode_ = RangeMode::Print;
    // Closing with kPreview instead of accept lets the caller tell Preview from OK.
    done(kPreview);
}

} // namespace orvella
