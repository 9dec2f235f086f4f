/*
 * Builds a modal prompt with one masked passphrase field in Ask mode, or two in Choose mode, plus
 * OK and Cancel. OK goes through btOKClick, which accepts only a valid entry, while Cancel rejects
 * at once. The caller reads passphrase() once the dialog is accepted.
 */
#include "safety/TfrmPassphrase.h"

#include "data/Prompter.h"
#include "platform/QtText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella {

TfrmPassphrase::TfrmPassphrase(Mode mode, QWidget* parent) : QDialog(parent), mode_(mode) {
    setObjectName(QStringLiteral("frmPassphrase"));
    setWindowTitle(QStringLiteral("Passphrase"));

    lblPrompt =
        new QLabel(mode == Mode::Ask ? QStringLiteral("Enter the passphrase of the password list:")
                                     : QStringLiteral("The password list will be enciphered with this "
                                                      "passphrase. Leave both boxes empty to use none."),
                   this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);

    auto lineEdit = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setEchoMode(QLineEdit::Password);
        // The width of 32 average characters follows the dialog's font, so a larger face gets a
        // wider box.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 32);
        return edit;
    };
    edPassphrase = lineEdit("edPassphrase");
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Passphrase:"), edPassphrase);
    // edRepeat exists only in Choose mode and stays null in Ask mode; btOKClick reads it only in
    // Choose mode.
    if (mode == Mode::Choose) {
        edRepeat = lineEdit("edRepeat");
        fields->addRow(QStringLiteral("&Repeat:"), edRepeat);
    }

    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    // As the default button, OK is pressed by Enter in either field.
    btOK->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOK, &QPushButton::clicked, this, &TfrmPassphrase::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblPrompt);
    column->addLayout(fields);
    column->addLayout(buttons);
}

std::string TfrmPassphrase::passphrase() const {
    return fromQt(edPassphrase->text());
}

void TfrmPassphrase::btOKClick() {
    // In Ask mode an empty field leaves the dialog open, so Cancel is the only way out without a
    // passphrase.
    if (mode_ == Mode::Ask && edPassphrase->text().isEmpty())
        return;
    // Two empty fields compare equal, so Choose mode accepts them as the choice of no passphrase.
    if (mode_ == Mode::Choose && edPassphrase->text() != edRepeat->text()) {
        errorBox("The two passphrases differ");
        edRepeat->setFocus();
        return;
    }
    accept();
}

} // namespace orvella
