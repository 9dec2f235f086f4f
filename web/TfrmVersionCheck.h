#pragma once

#include <QDialog>
#include <QUrl>

#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTextBrowser;

namespace orvella {

class Clock;
class HttpFetch;
class Settings;

// Help > Version check: asks the maker's server for the latest version and its news, and
// offers the update page. One check per opening; the day of a check that got the version file
// goes to "Options"/"Days".
class TfrmVersionCheck : public QDialog {
    Q_OBJECT

public:
    TfrmVersionCheck(Settings& settings, const Clock& clock, QWidget* parent = nullptr);
    ~TfrmVersionCheck() override;

    void btCheckClick();
    void btUpdateClick();
    // The check itself; false when it did not get both files (or the dialog was closed).
    bool CheckTheVersion();
    // The server's base address: ORVELLA_VERSION_URL when set, else the maker's.
    static std::string server();
    // How long each fetch may wait (kFetchLimitMs unless changed).
    void setFetchLimitMs(int ms) { fetchLimitMs_ = ms; }

    QLabel* lblTitle = nullptr;
    QLabel* pnlIntro = nullptr;
    QTextBrowser* richEd = nullptr;
    QPlainTextEdit* memVer = nullptr;
    QPushButton* btCheck = nullptr;
    QPushButton* btUpdate = nullptr;
    QPushButton* btClose = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    HttpFetch* agHTTP1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void status(const QString& text);

    Settings& settings_;
    const Clock& clock_;
    bool closed_ = false;
    int fetchLimitMs_;
};

// Help > Version check: makes the dialog, shows it modally through the dialog seam, frees it.
void showVersionCheck(QWidget* parent, Settings& settings, const Clock& clock);

} // namespace orvella
