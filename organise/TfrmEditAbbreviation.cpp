/*
 * Edits a single abbreviation as two free-text fields, a code and its text. The caller fills the
 * fields with setValues, runs the dialog modally, and on acceptance reads the fields back with
 * code() and text(). OK accepts and Cancel rejects with no checks, so an empty code can come back.
 */
#include "organise/TfrmEditAbbreviation.h"

#include "platform/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella {

TfrmEditAbbreviation::TfrmEditAbbreviation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmEditAbbreviation"));
    setWindowTitle(QStringLiteral("Edit Abbreviation"));

    edCode = new QLineEdit(this);
    edCode->setObjectName(QStringLiteral("edCode"));
    edText = new QLineEdit(this);
    edText->setObjectName(QStringLiteral("edText"));
    auto* lblCode = new QLabel(QStringLiteral("Abbreviation code - use a short sequence of letters"), this);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    // The buddy lets the label's mnemonic move focus to the field.
    lblCode->setBuddy(edCode);
    auto* lblText = new QLabel(
        QStringLiteral("Abbreviation text - this will be substituted when pressing Space or Enter."), this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setBuddy(edText);

    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    // With Cancel not auto-default, Enter in either field triggers OK.
    btCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCode);
    layout->addWidget(edCode);
    layout->addSpacing(8);
    layout->addWidget(lblText);
    layout->addWidget(edText);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The code field is short; the text field as wide as the note about it.
    edCode->setMaximumWidth(edCode->fontMetrics().averageCharWidth() * 24);
    // The dialog is made at least as wide as the text label plus 40 pixels, so that label fits on
    // one line.
    setMinimumWidth(lblText->sizeHint().width() + 40);

    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEditAbbreviation::setValues(const std::string& code, const std::string& text) {
    // The std::string values are converted through toQt; code() and text() convert back through
    // fromQt.
    edCode->setText(toQt(code));
    edText->setText(toQt(text));
}

std::string TfrmEditAbbreviation::code() const {
    return fromQt(edCode->text());
}

std::string TfrmEditAbbreviation::text() const {
    return fromQt(edText->text());
}

} // namespace orvella
