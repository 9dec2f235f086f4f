/*
 * Builds the find dialog's controls and grid layout and turns their state into a FindRequest when
 * asked. The dialog searches nothing itself: Find Next only emits find(), and the listener is
 * expected to call request() and run one step. Showing and hiding emit shown() and closed(), so
 * the listener can reset its search position or target. Find Next is enabled only while the text
 * box holds some text.
 */
#include "app/TfrmFind.h"

#include "platform/QtText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvella {

TfrmFind::TfrmFind(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("Find"));
    // Not modal, so the main window stays usable between presses of Find Next.
    setModal(false);

    auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    edFindText = new QLineEdit(this);
    edFindText->setObjectName(QStringLiteral("edFindText"));
    // About thirty average characters wide, so the box scales with the dialog's font.
    edFindText->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    label->setBuddy(edFindText);

    cbWholeWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    cbWholeWord->setObjectName(QStringLiteral("cbWholeWord"));
    cbMatchCase = new QCheckBox(QStringLiteral("Match &case"), this);
    cbMatchCase->setObjectName(QStringLiteral("cbMatchCase"));

    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    rbUp = new QRadioButton(QStringLiteral("&Up"), direction);
    rbUp->setObjectName(QStringLiteral("rbUp"));
    rbDown = new QRadioButton(QStringLiteral("&Down"), direction);
    rbDown->setObjectName(QStringLiteral("rbDown"));
    // Down is the starting direction; the two buttons share the group box as parent, so checking
    // one unchecks the other.
    rbDown->setChecked(true);
    auto* directionRow = new QHBoxLayout(direction);
    directionRow->addWidget(rbUp);
    directionRow->addWidget(rbDown);

    btFindNext = new QPushButton(QStringLiteral("&Find Next"), this);
    btFindNext->setObjectName(QStringLiteral("btFindNext"));
    // As default button, Enter in the text box presses Find Next, but only while it is enabled.
    btFindNext->setDefault(true);
    // Disabled until text is typed; the textChanged handler below keeps it matching the box's
    // contents.
    btFindNext->setEnabled(false);
    btCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(edFindText, 0, 1, 1, 2);
    auto* choices = new QVBoxLayout;
    choices->addWidget(cbWholeWord);
    choices->addWidget(cbMatchCase);
    choices->addStretch(1);
    grid->addLayout(choices, 1, 0, 1, 2);
    grid->addWidget(direction, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btFindNext);
    buttons->addWidget(btCancel);
    buttons->addStretch(1);
    // The button column spans both grid rows at the far right.
    grid->addLayout(buttons, 0, 3, 2, 1);
    // The dialog takes the layout's size and cannot be resized by the user.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(edFindText, &QLineEdit::textChanged, this,
            [this](const QString& text) { btFindNext->setEnabled(!text.isEmpty()); });
    connect(btFindNext, &QPushButton::clicked, this, &TfrmFind::find);
    // Cancel only hides the dialog; hideEvent then emits closed().
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

FindRequest TfrmFind::request() const {
    FindRequest r;
    r.text = fromQt(edFindText->text());
    r.wholeWord = cbWholeWord->isChecked();
    r.matchCase = cbMatchCase->isChecked();
    // Only a checked Up means upward; anything else, including neither button checked, means Down.
    r.direction = rbUp->isChecked() ? FindDirection::Up : FindDirection::Down;
    return r;
}

void TfrmFind::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The last search text is selected, so typing replaces it and Find Next can repeat it at once.
    edFindText->selectAll();
    edFindText->setFocus();
    // Emitted after the base handling and the focus change, so listeners see a dialog already
    // shown.
    emit shown();
}

void TfrmFind::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Every hide emits closed(), whether it came from Cancel, Escape or the title bar.
    emit closed();
}

} // namespace orvella
