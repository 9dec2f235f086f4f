// The main window's Help menu: the help pages, the version check, the About box, recommending
// the program to a friend by e-mail and the maker's home page.
#include "app/TfrmMain.h"

#include "data/ProgramInfo.h"
#include "data/Prompter.h"
#include "platform/HelpViewer.h"
#include "platform/QtText.h"
#include "platform/UrlOpener.h"
#include "web/Recommendation.h"
#include "web/TfrmAbout.h"
#include "web/TfrmVersionCheck.h"

#include <QActionEvent>
#include <QMenu>
#include <QMenuBar>

namespace orvella {

namespace {

constexpr const char* kNoWebBrowserText =
    "Unable to start web browser. Make sure you have it properly set-up on your system.";

// Keeps a menu the last of its menu bar when menus join the bar later.
class LastMenuKeeper : public QObject {
public:
    LastMenuKeeper(QMenuBar* bar, QMenu* menu) : QObject(bar), bar_(bar), menu_(menu) {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == bar_ && event->type() == QEvent::ActionAdded && !moving_ &&
            static_cast<QActionEvent*>(event)->action() != menu_->menuAction()) {
            moving_ = true;
            bar_->removeAction(menu_->menuAction());
            bar_->addAction(menu_->menuAction());
            moving_ = false;
        }
        return false;
    }

private:
    QMenuBar* bar_;
    QMenu* menu_;
    bool moving_ = false;
};

// The menu item of the maker's home page shows its host, as "www.quillmark.example".
QString homePageCaption() {
    return QUrl(QString::fromLatin1(kMakerWebSite)).host();
}

} // namespace

void TfrmMain::buildHelpMenu() {
    // Alt+H is File > Hide, so the menu answers to Alt+P.
    Help1 = new QMenu(QStringLiteral("Hel&p"), this);
    Help1->setObjectName(QStringLiteral("Help1"));
    menuBar()->addMenu(Help1);
    auto item = [this](const QString& caption, const char* name, auto handler) {
        QAction* a = Help1->addAction(caption, this, handler);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    QAction* help = item(QStringLiteral("Help"), "Help2", [this] { Help2Click(); });
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    item(QStringLiteral("Version check"), "Versioncheck1", [this] { Versioncheck1Click(); });
    Help1->addSeparator();
    item(QStringLiteral("About"), "About1", [this] { About1Click(); });
    item(QStringLiteral("Recommend Orvella to a friend"), "RecommendOrvellatoafriend1",
         [this] { RecommendOrvellatoafriend1Click(); });
    item(homePageCaption(), "Homepage1", [this] { Homepage1Click(); });
    new LastMenuKeeper(menuBar(), Help1);
}

void TfrmMain::Help2Click() {
    HelpViewer::showTopic(100);
}

void TfrmMain::Versioncheck1Click() {
    showVersionCheck(this, env_.settings, env_.clock);
}

void TfrmMain::About1Click() {
    showAbout(this, env_.clock);
}

void TfrmMain::RecommendOrvellatoafriend1Click() {
    const std::optional<std::string> address =
        prompter().inputBox(kRecommendCaption, kRecommendPrompt, kRecommendDefault);
    if (!address)
        return;
    // The address goes to the mail program as typed; a failing mail program is not reported.
    urlOpener().open(QUrl(toQt(recommendationAddress(*address)), QUrl::TolerantMode));
}

void TfrmMain::Homepage1Click() {
    if (!urlOpener().open(QUrl(QString::fromLatin1(kMakerWebSite))))
        errorBox(kNoWebBrowserText);
}

} // namespace orvella
