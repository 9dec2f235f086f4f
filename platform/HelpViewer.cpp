/*
 * Provides one help window over HTML pages held in the Qt resources under ":/help". It has a
 * contents list, a text browser, back, forward and contents buttons, and a search field. showTopic
 * builds the window on first use and reuses it afterwards, turning a numeric topic into a page and
 * anchor through a fixed table. Links to help pages open in the browser, and other links go to the
 * system's URL opener. A search narrows the list to pages holding every word, then finds the first
 * word in the shown page, or else in the first listed page.
 */
#include "platform/HelpViewer.h"

#include "platform/UrlOpener.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella {

namespace {

// A page's file name under the help resources and the title its row shows in the list.
struct HelpPage {
    const char* file;
    const char* title;
};

// The pages in the order of the contents list.
constexpr HelpPage kPages[] = {
    {"index.html", "Contents"},
    {"program.html", "The main window"},
    {"tasks.html", "Adding and changing tasks"},
    {"alarms.html", "Alarms, chimes and the tray"},
    {"filters.html", "Categories and filters"},
    {"holidays.html", "Holidays"},
    {"abbreviations.html", "Abbreviations"},
    {"output.html", "Printing, export and views"},
    {"safety.html", "Passwords, archive and restore"},
    {"options.html", "Options"},
    {"news.html", "Version check, About and news"},
    {"files.html", "Files and where the data lives"},
};

struct HelpTopic {
    int topic;
    const char* file;
};

// Topic numbers with their own page; the number itself is the anchor. Topic 300 opens
// qrc:/help/holidays.html#300, and a topic not listed opens the contents page.
constexpr HelpTopic kTopics[] = {
    {100, "program.html"},  {200, "filters.html"}, {202, "news.html"},
    {300, "holidays.html"}, {400, "options.html"},
};

QString pageUrlText(const char* file) {
    return QStringLiteral("qrc:/help/") + QString::fromLatin1(file);
}

// A page's text without its markup, used for searching. A page that cannot be opened gives empty
// text, so it matches no search word.
QString pagePlainText(const char* file) {
    QFile f(QStringLiteral(":/help/") + QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    return doc.toPlainText();
}

// The QPointer becomes null when the window is deleted, and showTopic then builds a new one.
QPointer<HelpViewer> theViewer;

} // namespace

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), brHelp(new QTextBrowser), lbContents(new QListWidget),
      edSearch(new QLineEdit), btBack(new QToolButton), btForward(new QToolButton),
      btContents(new QToolButton) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Orvella Help"));
    brHelp->setObjectName(QStringLiteral("brHelp"));
    lbContents->setObjectName(QStringLiteral("lbContents"));
    edSearch->setObjectName(QStringLiteral("edSearch"));
    btBack->setObjectName(QStringLiteral("btBack"));
    btForward->setObjectName(QStringLiteral("btForward"));
    btContents->setObjectName(QStringLiteral("btContents"));

    btBack->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    btBack->setText(QStringLiteral("Back"));
    btBack->setToolTip(QStringLiteral("Back (Alt+Left)"));
    btBack->setShortcut(QKeySequence::Back);
    btForward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    btForward->setText(QStringLiteral("Forward"));
    btForward->setToolTip(QStringLiteral("Forward (Alt+Right)"));
    btForward->setShortcut(QKeySequence::Forward);
    btContents->setText(QStringLiteral("Contents"));
    for (QToolButton* b : {btBack, btForward, btContents})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btBack->setEnabled(false);
    btForward->setEnabled(false);
    edSearch->setPlaceholderText(QStringLiteral("Search the help"));
    edSearch->setClearButtonEnabled(true);

    // With automatic link following off, every click arrives in anchorClicked, which keeps help
    // pages in the browser and sends outside links elsewhere.
    brHelp->setOpenLinks(false);
    brHelp->setSearchPaths({QStringLiteral(":/help")});

    auto* bar = new QHBoxLayout;
    bar->addWidget(btBack);
    bar->addWidget(btForward);
    bar->addWidget(btContents);
    bar->addStretch(1);
    bar->addWidget(edSearch, 2);

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(lbContents);
    split->addWidget(brHelp);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    // The list is filled before it is measured, so its width fits the widest title. Two average
    // characters and both frames are added, so titles of 180 pixels with a 1-pixel frame and
    // 7-pixel characters give 196.
    fillContents({});
    const int em = fontMetrics().averageCharWidth();
    const int listWidth = lbContents->sizeHintForColumn(0) + 2 * lbContents->frameWidth() + em * 2;
    lbContents->setMinimumWidth(listWidth);
    split->setSizes({listWidth, em * 80});
    resize(em * 115, fontMetrics().height() * 40);

    connect(btBack, &QToolButton::clicked, brHelp, &QTextBrowser::backward);
    connect(btForward, &QToolButton::clicked, brHelp, &QTextBrowser::forward);
    connect(btContents, &QToolButton::clicked, this, [this] { openUrl(topicUrl(0)); });
    connect(brHelp, &QTextBrowser::backwardAvailable, btBack, &QToolButton::setEnabled);
    connect(brHelp, &QTextBrowser::forwardAvailable, btForward, &QToolButton::setEnabled);
    connect(brHelp, &QTextBrowser::anchorClicked, this, &HelpViewer::anchorClicked);
    connect(lbContents, &QListWidget::itemActivated, this, &HelpViewer::contentsClicked);
    connect(lbContents, &QListWidget::itemClicked, this, &HelpViewer::contentsClicked);
    connect(edSearch, &QLineEdit::returnPressed, this, [this] { search(edSearch->text()); });
    // Emptying the field, or leaving only spaces, restores the full list without Return being
    // pressed.
    connect(edSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.trimmed().isEmpty())
            fillContents({});
    });
}

HelpViewer& HelpViewer::showTopic(int topic) {
    if (theViewer.isNull()) {
        theViewer = new HelpViewer;
        // With this attribute off, closing the window only hides it, and a later showTopic shows
        // the same window at the same page history.
        theViewer->setAttribute(Qt::WA_DeleteOnClose, false);
        // The window lives until the program ends.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, theViewer.data(), &QObject::deleteLater);
        // The window is centred on the primary screen's free area only when it is created; later
        // calls leave it where the user put it.
        if (const QScreen* screen = QApplication::primaryScreen()) {
            QRect frame = theViewer->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            theViewer->move(frame.topLeft());
        }
    }
    theViewer->openUrl(topicUrl(topic));
    theViewer->show();
    theViewer->raise();
    theViewer->activateWindow();
    return *theViewer;
}

HelpViewer* HelpViewer::instance() {
    return theViewer.data();
}

QUrl HelpViewer::topicUrl(int topic) {
    for (const HelpTopic& t : kTopics)
        if (t.topic == topic)
            return QUrl(pageUrlText(t.file) + QStringLiteral("#") + QString::number(topic));
    return QUrl(pageUrlText(kPages[0].file));
}

void HelpViewer::openUrl(const QUrl& url) {
    brHelp->setSource(url);
    // Scrolls to the anchor the fragment names, such as "300" for topic 300.
    if (url.hasFragment())
        brHelp->scrollToAnchor(url.fragment());
    const QString file = url.fileName();
    // Selects the list row of the page now shown. When a filtered list lacks that page, the
    // selection is left as it was.
    for (int row = 0; row < lbContents->count(); ++row)
        if (lbContents->item(row)->data(Qt::UserRole).toString() == file)
            lbContents->setCurrentRow(row);
}

QUrl HelpViewer::currentUrl() const {
    return brHelp->source();
}

void HelpViewer::fillContents(const QString& filter) {
    lbContents->clear();
    // Words are split at spaces with empty pieces dropped. A page is listed only when each word
    // appears somewhere in its text, in any order and ignoring case.
    const QStringList words = filter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const HelpPage& page : kPages) {
        if (!words.isEmpty()) {
            const QString text = pagePlainText(page.file);
            bool all = true;
            for (const QString& w : words)
                all = all && text.contains(w, Qt::CaseInsensitive);
            if (!all)
                continue;
        }
        auto* item = new QListWidgetItem(QString::fromLatin1(page.title), lbContents);
        item->setData(Qt::UserRole, QString::fromLatin1(page.file));
    }
    // The "Nothing found" row has no flags, so it cannot be selected. It also carries no file,
    // which contentsClicked relies on to ignore it.
    if (lbContents->count() == 0 && !words.isEmpty()) {
        auto* none = new QListWidgetItem(QStringLiteral("Nothing found"), lbContents);
        none->setFlags(Qt::NoItemFlags);
    }
}

void HelpViewer::search(const QString& text) {
    fillContents(text);
    // Only the first word is looked for in the page text, so "alarm tray" searches for "alarm".
    const QString first = text.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
    if (first.isEmpty())
        return;
    // Moving the cursor to the start makes the find begin at the top instead of after an earlier
    // hit.
    QTextCursor start = brHelp->textCursor();
    start.movePosition(QTextCursor::Start);
    brHelp->setTextCursor(start);
    // When the shown page lacks the word, the first listed page is opened, since it holds every
    // word, and the word is found there. The flag test skips the "Nothing found" row.
    if (!brHelp->find(first) && lbContents->count() > 0 && lbContents->item(0)->flags() != Qt::NoItemFlags) {
        lbContents->setCurrentRow(0);
        contentsClicked();
        brHelp->find(first);
    }
}

void HelpViewer::contentsClicked() {
    const QListWidgetItem* item = lbContents->currentItem();
    if (item == nullptr || item->data(Qt::UserRole).toString().isEmpty())
        return;
    const QString file = item->data(Qt::UserRole).toString();
    // The source is set only when another page is shown, so clicking the current page's row does
    // not load it again.
    if (brHelp->source().fileName() != file)
        brHelp->setSource(QUrl(QStringLiteral("qrc:/help/") + file));
    const QString words = edSearch->text().trimmed();
    if (!words.isEmpty()) {
        brHelp->moveCursor(QTextCursor::Start);
        brHelp->find(words.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0));
    }
}

void HelpViewer::anchorClicked(const QUrl& url) {
    // Resource and relative links resolve against the current page, so "tasks.html#x" from
    // qrc:/help/index.html becomes qrc:/help/tasks.html#x. Links with any other scheme, such as
    // http or mailto, go to urlOpener.
    if (url.scheme() == QLatin1String("qrc") || url.isRelative())
        openUrl(brHelp->source().resolved(url));
    else
        urlOpener().open(url);
}

} // namespace orvella
