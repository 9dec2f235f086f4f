/*
 * Runs the version check: Check fetches the version file and then the news file from the server,
 * one after the other, under a wait cursor. Meanwhile the fetcher's signals write progress to the
 * status bar. The version file's raw text goes to a hidden memo, its parsed version is judged
 * against the program's, and the day is recorded. The news, rich text, becomes HTML in the browser
 * pane. The closed_ flag, set when the dialog finishes, makes a check that was still waiting stop
 * without boxes or widget changes.
 */
#include "web/TfrmVersionCheck.h"

#include "data/Clock.h"
#include "data/Prompter.h"
#include "platform/HelpViewer.h"
#include "platform/HttpFetch.h"
#include "platform/Prompts.h"
#include "platform/QtText.h"
#include "platform/UrlOpener.h"
#include "settings/TitleShadow.h"
#include "web/RtfReader.h"
#include "web/VersionCheck.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cstdlib>

namespace orvella {

namespace {

template <typename W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The wait cursor for as long as it lives.
class WaitCursor {
public:
    // Pushes the override cursor; restore pops it at most once, so the destructor's later call
    // does nothing on paths that restored early.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void restore() {
        if (on_)
            QApplication::restoreOverrideCursor();
        on_ = false;
    }

private:
    bool on_ = true;
};

// Copies by size, so zero bytes inside the body don't cut it short.
std::string bytesOf(const QByteArray& body) {
    return std::string(body.constData(), static_cast<std::size_t>(body.size()));
}

} // namespace

TfrmVersionCheck::TfrmVersionCheck(Settings& settings, const Clock& clock, QWidget* parent)
    : QDialog(parent), settings_(settings), clock_(clock), fetchLimitMs_(kFetchLimitMs) {
    setObjectName(QStringLiteral("frmVersionCheck"));
    setWindowTitle(QStringLiteral("Version Check"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblTitle = named(new QLabel(QStringLiteral("Version Check for Orvella"), this), "lblTitle");
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont title = lblTitle->font();
    title.setPointSizeF(title.pointSizeF() * 1.6);
    title.setBold(true);
    lblTitle->setFont(title);
    applyTitleShadow(*lblTitle, true);

    pnlIntro = named(new QLabel(QString::fromLatin1(kIntroductionText), this), "pnlIntro");
    pnlIntro->setWordWrap(true);
    pnlIntro->setFrameShape(QFrame::StyledPanel);
    pnlIntro->setMargin(fontMetrics().height() / 2);

    richEd = named(new QTextBrowser(this), "richEd");
    richEd->setReadOnly(true);
    // Links are not followed inside the pane; anchorClicked sends them to the system browser
    // instead.
    richEd->setOpenLinks(false);
    richEd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richEd->installEventFilter(this);
    connect(richEd, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { urlOpener().open(url); });

    memVer = named(new QPlainTextEdit(this), "memVer");
    memVer->setReadOnly(true);
    memVer->hide();

    btCheck = named(new QPushButton(QStringLiteral("Check version now"), this), "btCheck");
    btUpdate = named(new QPushButton(QStringLiteral("Goto update page"), this), "btUpdate");
    btClose = named(new QPushButton(QStringLiteral("Close"), this), "btClose");
    // Update stays off until a check has got both files.
    btUpdate->setEnabled(false);
    btCheck->setDefault(true);

    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);

    agHTTP1 = named(new HttpFetch(this), "agHTTP1");
    connect(agHTTP1, &HttpFetch::opening, this, [this] { status(QStringLiteral("Opening website")); });
    connect(agHTTP1, &HttpFetch::progress, this,
            [this] { status(QStringLiteral("Transferring version information")); });
    connect(agHTTP1, &HttpFetch::failed, this,
            [this](const QString& error) { status(QStringLiteral("Error : ") + error); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btCheck);
    buttons->addWidget(btUpdate);
    buttons->addStretch(1);
    buttons->addWidget(btClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(pnlIntro);
    layout->addWidget(richEd, 1);
    layout->addWidget(memVer);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    // No bottom margin, so the status bar sits on the dialog's lower edge.
    layout->setContentsMargins(layout->contentsMargins().left(), layout->contentsMargins().top(),
                               layout->contentsMargins().right(), 0);

    connect(btCheck, &QPushButton::clicked, this, &TfrmVersionCheck::btCheckClick);
    connect(btUpdate, &QPushButton::clicked, this, &TfrmVersionCheck::btUpdateClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
    // Closing while a fetch waits ends the fetch; the check then stops without a word.
    connect(this, &QDialog::finished, this, [this] {
        closed_ = true;
        agHTTP1->abort();
    });

    const int em = fontMetrics().averageCharWidth();
    // Starts at 72 average characters by 26 lines; unlike the About box, the size is not fixed.
    resize(em * 72, fontMetrics().height() * 26);
}

TfrmVersionCheck::~TfrmVersionCheck() = default;

std::string TfrmVersionCheck::server() {
    // The variable is read on each call, so a change takes effect at the next check or update.
    return versionServer(std::getenv(kVersionServerVariable));
}

void TfrmVersionCheck::status(const QString& text) {
    StatusBar1->showMessage(text);
}

void TfrmVersionCheck::btCheckClick() {
    closed_ = false;
    pnlIntro->hide();
    // Check is re-enabled only when the check failed and the dialog is still open, so a successful
    // check happens once per opening.
    btCheck->setEnabled(false);
    if (!CheckTheVersion() && !closed_)
        btCheck->setEnabled(true);
}

bool TfrmVersionCheck::CheckTheVersion() {
    // Lives for the whole check; each path that shows a box restores the cursor first, so the box
    // gets a normal cursor.
    WaitCursor wait;
    const std::string base = server();
    const HttpFetch::Result versionFile =
        agHTTP1->get(QUrl(toQt(versionAddress(base, kVersionFilePath))), fetchLimitMs_);
    // The dialog finished while the fetch waited; return with no box and no widget change.
    if (closed_)
        return false;
    if (!versionFile.ok) {
        wait.restore();
        // A failed version fetch shows a fixed no-connection text, unlike the news fetch, which
        // shows the fetcher's own error.
        errorBox(kNoConnectionText);
        return false;
    }
    memVer->setPlainText(toQt(bytesOf(versionFile.body)));
    const VersionFile file = readVersionFile(bytesOf(versionFile.body));
    // The day is recorded as soon as the version file arrives, even if the news fetch then fails.
    recordVersionCheck(settings_, clock_.today());

    const HttpFetch::Result news =
        agHTTP1->get(QUrl(toQt(versionAddress(base, kNewsFilePath))), fetchLimitMs_);
    if (closed_)
        return false;
    if (!news.ok) {
        wait.restore();
        errorBox(fromQt(news.error));
        return false;
    }
    // The body is read as RTF, and the converter's UTF-8 output is decoded as such.
    richEd->setHtml(QString::fromUtf8(rtfToHtml(bytesOf(news.body))));
    wait.restore();

    const VersionVerdict verdict = judgeVersion(file);
    if (verdict.latest)
        infoBox(verdict.message);
    else
        warningBox(verdict.message);
    // The dialog can finish while the message box is up; the check still counts as done, so it
    // returns true but leaves the widgets alone.
    if (closed_)
        return true;
    if (!verdict.title.empty())
        lblTitle->setText(toQt(verdict.title));
    status(toQt(verdict.status));
    btUpdate->setEnabled(true);
    btCheck->setEnabled(false);
    return true;
}

void TfrmVersionCheck::btUpdateClick() {
    if (!urlOpener().open(QUrl(toQt(versionAddress(server(), kUpdatePagePath)))))
        errorBox(kNoBrowserText);
}

bool TfrmVersionCheck::eventFilter(QObject* watched, QEvent* event) {
    if (watched == richEd && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        // F1 in the news pane opens its help topic and is consumed; every other key and widget
        // goes on to the base class.
        HelpViewer::showTopic(202);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void showVersionCheck(QWidget* parent, Settings& settings, const Clock& clock) {
    TfrmVersionCheck dialog(settings, clock, parent);
    dialogs().execModal(dialog);
}

} // namespace orvella
