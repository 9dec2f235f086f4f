#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;

namespace orvella {

// The program's help: pages of HTML built into the program, one anchor per numbered topic,
// shown in one window with back and forward, a contents list and a search box.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // The help window (made at the first request) showing topic `topic`: 100 the program,
    // 200 filters, 202 the version check's news, 300 holidays, 400 options. An unknown
    // topic shows the contents.
    static HelpViewer& showTopic(int topic);
    // The help window when it has been made, else null.
    static HelpViewer* instance();
    // The page and anchor of a topic; the contents page for an unknown one.
    static QUrl topicUrl(int topic);

    void openUrl(const QUrl& url);
    QUrl currentUrl() const;
    // Lists the pages holding every word of `text` (all pages when it is blank) and marks
    // the first place in the page shown.
    void search(const QString& text);

private:
    void fillContents(const QString& filter);
    void contentsClicked();
    void anchorClicked(const QUrl& url);

    QTextBrowser* brHelp;
    QListWidget* lbContents;
    QLineEdit* edSearch;
    QToolButton* btBack;
    QToolButton* btForward;
    QToolButton* btContents;
};

} // namespace orvella
