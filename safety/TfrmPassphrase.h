#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvella {

// Asks for the password list's passphrase, or for a new one typed twice. The passphrase is
// never stored: the caller creates the dialog for one use, takes the passphrase and destroys it.
class TfrmPassphrase : public QDialog {
    Q_OBJECT

public:
    enum class Mode { Ask, Choose };

    explicit TfrmPassphrase(Mode mode, QWidget* parent = nullptr);

    // The passphrase typed; empty in Choose mode means "no passphrase".
    std::string passphrase() const;

    void btOKClick();

private:
    Mode mode_;
    QLabel* lblPrompt = nullptr;
    QLineEdit* edPassphrase = nullptr;
    QLineEdit* edRepeat = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
};

} // namespace orvella
