#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace orvella {

// The abbreviation editor: a code and the text that replaces it; any input is accepted.
class TfrmEditAbbreviation : public QDialog {
    Q_OBJECT

public:
    explicit TfrmEditAbbreviation(QWidget* parent = nullptr);

    void setValues(const std::string& code, const std::string& text);
    std::string code() const;
    std::string text() const;

    QLineEdit* edCode = nullptr;
    QLineEdit* edText = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
};

} // namespace orvella
