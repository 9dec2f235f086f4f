/*
 * Builds the pop-up summary frame. A header coloured like a title bar holds two bold centred
 * labels, for the date and its distance from today. Below it sits a read-only list whose delegate
 * lays out tab stops. fill replaces the headings and lines, recolours the list and returns
 * popupWorthShowing; the panel starts hidden and fill does not show it. lines, dateText and
 * whenText read the current contents back.
 */
#include "alarms/PopupPanel.h"

#include "platform/QtText.h"
#include "tasks/TabStopDelegate.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace orvella {

namespace {

// Colour keeps red in the low byte, green in the next and blue in the third. So 0x00FF00 becomes
// (0, 255, 0) and 0xFFFF00 becomes (0, 255, 255).
QColor toQColor(Colour c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

} // namespace

PopupPanel::PopupPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnlPop"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);

    // The header stands out as a title bar in the selection colours.
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("pnlPopHeader"));
    header->setAutoFillBackground(true);
    QPalette title = header->palette();
    // The highlight colours come from the header's own palette, so the header follows the current
    // style's selection colours.
    title.setColor(QPalette::Window, title.color(QPalette::Highlight));
    title.setColor(QPalette::WindowText, title.color(QPalette::HighlightedText));
    header->setPalette(title);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 1);
    lblPopDate = new QLabel(header);
    lblPopDate->setObjectName(QStringLiteral("lblPopDate"));
    lblPopWhen = new QLabel(header);
    lblPopWhen->setObjectName(QStringLiteral("lblPopWhen"));
    for (QLabel* label : {lblPopDate, lblPopWhen}) {
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
    }
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(4, 6, 4, 6);
    headerLayout->setSpacing(2);
    headerLayout->addWidget(lblPopDate);
    headerLayout->addWidget(lblPopWhen);

    lbPopup = new QListWidget(this);
    lbPopup->setObjectName(QStringLiteral("lbPopup"));
    // The delegate lays out the TAB inside each summary line, such as the one between time and
    // text.
    lbPopup->setItemDelegate(new TabStopDelegate(12, lbPopup));
    // With no selection, no focus and mouse tracking on, the list only displays lines and still
    // reports pointer moves without a button held.
    lbPopup->setSelectionMode(QAbstractItemView::NoSelection);
    lbPopup->setFocusPolicy(Qt::NoFocus);
    lbPopup->setMouseTracking(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(header);
    // Stretch 1 gives the list all the spare height, while the header keeps its own size.
    layout->addWidget(lbPopup, 1);
    hide();
}

bool PopupPanel::fill(const PopupHeading& heading, const std::vector<std::string>& lines,
                      std::optional<ColourPair> holidayColours) {
    lblPopDate->setText(toQt(heading.date));
    lblPopWhen->setText(toQt(heading.when));
    lbPopup->clear();
    QPalette p = lbPopup->palette();
    if (holidayColours) {
        p.setColor(QPalette::Text, toQColor(holidayColours->text));
        p.setColor(QPalette::Base, toQColor(holidayColours->background));
    } else {
        // Without holiday colours the list takes the panel's window-text colour on its button
        // colour, not the usual Text on Base.
        p.setColor(QPalette::Text, palette().color(QPalette::WindowText));
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
    }
    lbPopup->setPalette(p);
    for (const std::string& line : lines)
        lbPopup->addItem(toQt(line));
    return popupWorthShowing(lines);
}

QStringList PopupPanel::lines() const {
    QStringList out;
    for (int i = 0; i < lbPopup->count(); ++i)
        out << lbPopup->item(i)->text();
    return out;
}

QString PopupPanel::dateText() const {
    return lblPopDate->text();
}

QString PopupPanel::whenText() const {
    return lblPopWhen->text();
}

} // namespace orvella
