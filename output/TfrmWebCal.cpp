/*
 * Builds and drives the dialog that writes the task calendar as HTML: either the single month
 * holding monthDate_, or every month of its year into a folder. The constructor lays out the mode,
 * the file or folder row and four option tabs. It then loads the stored WebCalOptions into the
 * controls before wiring any signals, and runs the update helpers once by hand. options()
 * snapshots the controls; publish() checks the target, asks for a title and hands that snapshot to
 * WebCalendar. done() saves the snapshot back to the settings on any close while the file box
 * holds text.
 */
#include "output/TfrmWebCal.h"

#include "data/DateFormat.h"
#include "data/DateTime.h"
#include "data/Prompter.h"
#include "output/WebCalendar.h"
#include "platform/NamedWidget.h"
#include "platform/Prompts.h"
#include "platform/QtText.h"
#include "settings/OptionConversions.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

namespace orvella {

namespace {

// Converts UTF-8 literals to QString for captions and object names.
QString q(const char* text) {
    return QString::fromUtf8(text);
}

// Shared tooltip of both browse buttons.
constexpr const char* kBrowseHint = "Locate the output folder and html file name";

} // namespace

TfrmWebCal::TfrmWebCal(Settings& settings, const Table& store, const TaskVisibility& filter,
                       const Table& holidays, const FormatSettings& formats, const Clock& clock,
                       int monthDate, bool weekStartsSunday, QWidget* parent)
    : QDialog(parent), settings_(settings), store_(store), filter_(filter), holidays_(holidays),
      formats_(formats), clock_(clock), monthDate_(monthDate), weekStartsSunday_(weekStartsSunday) {
    setObjectName(q("frmWebCal"));
    setWindowTitle(q("Publish Monthly Calendar as Web Page"));
    // The default way to open the written page is the system handler for a local file URL.
    // setLauncher replaces it, and btLaunchClick treats an empty launcher as a failure.
    launcher_ = [](const std::string& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(toQt(path)));
    };

    lblTitle = named<QLabel>("lblTitle", this);
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblTitle->setFont(big);
    lblTitle->setAlignment(Qt::AlignCenter);

    rbMonth = named<QRadioButton>("rbMonth", q("Output the &month only"), this);
    rbYear = named<QRadioButton>("rbYear", q("Output a &full year of monthly calendars"), this);
    rbMonth->setChecked(true);

    pnlFile = named<QWidget>("pnlFile", this);
    edFile = named<QLineEdit>("edFile", pnlFile);
    btFile = named<QToolButton>("btFile", pnlFile);
    btFile->setText(q("..."));
    btFile->setToolTip(q(kBrowseHint));
    auto* fileRow = new QGridLayout(pnlFile);
    fileRow->setContentsMargins(0, 0, 0, 0);
    auto* fileLabel = new QLabel(q("&Name of output file (*.htm or *.html)"), pnlFile);
    fileLabel->setBuddy(edFile);
    fileRow->addWidget(fileLabel, 0, 0, 1, 2);
    fileRow->addWidget(edFile, 1, 0);
    fileRow->addWidget(btFile, 1, 1);

    pnlFolder = named<QWidget>("pnlFolder", this);
    edFolder = named<QLineEdit>("edFolder", pnlFolder);
    btFolder = named<QToolButton>("btFolder", pnlFolder);
    btFolder->setText(q("..."));
    btFolder->setToolTip(q(kBrowseHint));
    auto* folderRow = new QGridLayout(pnlFolder);
    folderRow->setContentsMargins(0, 0, 0, 0);
    auto* folderLabel = new QLabel(q("&Name of output folder"), pnlFolder);
    folderLabel->setBuddy(edFolder);
    folderRow->addWidget(folderLabel, 0, 0, 1, 2);
    folderRow->addWidget(edFolder, 1, 0);
    folderRow->addWidget(btFolder, 1, 1);

    pcOptions = named<QTabWidget>("pcOptions", this);

    // Table details tab. The Done and Alarm choices sit indented under the daily-details box and
    // are hidden unless that box is checked.
    auto* tabTable = new QWidget;
    cbDetails =
        named<QCheckBox>("cbDetails", q("Include daily details at the bottom of the calendar?"), tabTable);
    cbIncludeDone = named<QCheckBox>("cbIncludeDone", q("Include Done column?"), tabTable);
    cbIncludeAlarm = named<QCheckBox>("cbIncludeAlarm", q("Include Alarm column?"), tabTable);
    cbDateGen = named<QCheckBox>(
        "cbDateGen", q("Include date calendar was generated at the bottom of the calendar?"), tabTable);
    auto* tableLayout = new QVBoxLayout(tabTable);
    tableLayout->addWidget(cbDetails);
    auto* columns = new QVBoxLayout;
    columns->setContentsMargins(24, 0, 0, 0);
    columns->addWidget(cbIncludeDone);
    columns->addWidget(cbIncludeAlarm);
    tableLayout->addLayout(columns);
    tableLayout->addWidget(cbDateGen);
    tableLayout->addStretch(1);
    pcOptions->addTab(tabTable, q("Table details"));

    // Calendar details tab. Truncation and category only matter with details inside the day cells,
    // and the truncation length only matters with truncation on.
    auto* tabCal = new QWidget;
    cbWithinDay = named<QCheckBox>(
        "cbWithinDay", q("Include daily details within the day of week section of calendar?"), tabCal);
    rgTrunc = named<QGroupBox>("rgTrunc", tabCal);
    rbEntire = named<QRadioButton>("rbEntire", q("Entire message?  (no truncation)"), rgTrunc);
    rbTruncate = named<QRadioButton>("rbTruncate", q("Truncate each message? (may fit better)"), rgTrunc);
    pnlTrunc = named<QWidget>("pnlTrunc", rgTrunc);
    edTrunc = named<QSpinBox>("edTrunc", pnlTrunc);
    // The length runs from 0 to 500 characters; QSpinBox clamps a stored value outside that range.
    edTrunc->setRange(0, 500);
    auto* truncRow = new QHBoxLayout(pnlTrunc);
    truncRow->setContentsMargins(24, 0, 0, 0);
    truncRow->addWidget(new QLabel(q("Truncate to"), pnlTrunc));
    truncRow->addWidget(edTrunc);
    truncRow->addWidget(new QLabel(q("characters"), pnlTrunc));
    truncRow->addStretch(1);
    auto* truncLayout = new QVBoxLayout(rgTrunc);
    truncLayout->addWidget(rbEntire);
    truncLayout->addWidget(rbTruncate);
    truncLayout->addWidget(pnlTrunc);
    cbCat = named<QCheckBox>("cbCat", q("Include the category within the day of week section of calendar?"),
                             tabCal);
    auto* calLayout = new QVBoxLayout(tabCal);
    calLayout->addWidget(cbWithinDay);
    calLayout->addWidget(rgTrunc);
    calLayout->addWidget(cbCat);
    calLayout->addStretch(1);
    pcOptions->addTab(tabCal, q("Calendar details"));

    auto* tabLook = new QWidget;
    cbFont = named<QFontComboBox>("cbFont", tabLook);
    edSize = named<QSpinBox>("edSize", tabLook);
    edSize->setRange(6, 20);
    lblSample = named<QLabel>("lblSample", q("This is a sample"), tabLook);
    lblSample->setMinimumHeight(40);
    auto* checker = new QGridLayout;
    checker->setSpacing(0);
    // Four labels form a two by two grid: i / 2 gives the row and i % 2 the column, so 0 is top
    // left, 1 top right, 2 bottom left and 3 bottom right. Each label reports its clicks through
    // this dialog's eventFilter.
    const char* words[] = {"Click to", "change", "background", "color"};
    QLabel** panels[] = {&pnlColor1, &pnlColor2, &pnlColor3, &pnlColor4};
    for (int i = 0; i < 4; ++i) {
        *panels[i] = new QLabel(q(words[i]), tabLook);
        (*panels[i])->setObjectName(QStringLiteral("pnlColor%1").arg(i + 1));
        (*panels[i])->setAlignment(Qt::AlignCenter);
        (*panels[i])->setAutoFillBackground(true);
        (*panels[i])->setMinimumSize(80, 28);
        (*panels[i])->setCursor(Qt::PointingHandCursor);
        (*panels[i])->installEventFilter(this);
        checker->addWidget(*panels[i], i / 2, i % 2);
    }
    auto* look = new QGridLayout(tabLook);
    look->addWidget(new QLabel(q("Font:"), tabLook), 0, 0);
    look->addWidget(cbFont, 0, 1, Qt::AlignLeft);
    look->addWidget(new QLabel(q("Font size:"), tabLook), 1, 0);
    look->addWidget(edSize, 1, 1, Qt::AlignLeft);
    look->addWidget(lblSample, 2, 0, 1, 2);
    look->addWidget(new QLabel(q("Alternating background colors:"), tabLook), 3, 0, 1, 2);
    look->addLayout(checker, 4, 0, 1, 2, Qt::AlignLeft);
    look->setRowStretch(5, 1);
    look->setColumnStretch(2, 1);
    cbFont->setMinimumWidth(260);
    pcOptions->addTab(tabLook, q("Appearance"));

    auto* tabHome = new QWidget;
    edHomePage = named<QLineEdit>("edHomePage", tabHome);
    edHomeDesc = named<QLineEdit>("edHomeDesc", tabHome);
    auto* note =
        new QLabel(q("At the bottom of the monthly calendar a link will be generated to point the user to "
                     "your home page.  Both the home page and description need to be non-blank in order to "
                     "appear."),
                   tabHome);
    note->setWordWrap(true);
    auto* home = new QVBoxLayout(tabHome);
    home->addWidget(new QLabel(q("Return to home page: (include \"http://\" in web page)"), tabHome));
    home->addWidget(edHomePage);
    home->addWidget(new QLabel(q("Description:"), tabHome));
    home->addWidget(edHomeDesc);
    home->addWidget(note);
    home->addStretch(1);
    pcOptions->addTab(tabHome, q("Home page"));

    btPublish = named<QPushButton>("btPublish", q("&Publish"), this);
    btLaunch = named<QPushButton>("btLaunch", q("Publish then launch &browser"), this);
    btClose = named<QPushButton>("btClose", q("Close"), this);
    btPublish->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btPublish);
    buttons->addWidget(btLaunch);
    buttons->addStretch(1);
    buttons->addWidget(btClose);

    auto* column = new QVBoxLayout(this);
    column->addWidget(lblTitle);
    column->addWidget(rbMonth);
    column->addWidget(rbYear);
    column->addWidget(pnlFile);
    column->addWidget(pnlFolder);
    column->addWidget(pcOptions, 1);
    column->addLayout(buttons);

    // The stored choices.
    const WebCalOptions o = WebCalOptions::read(settings_);
    // Values are loaded before any connect below, so none of the update slots run now. The three
    // calls at the end of the constructor bring the dependent controls in line instead.
    edFile->setText(toQt(o.lastFile));
    edFolder->setText(toQt(o.lastFolder));
    cbDetails->setChecked(o.details);
    cbDateGen->setChecked(o.dateGenerated);
    cbWithinDay->setChecked(o.withinDay);
    cbCat->setChecked(o.category);
    cbIncludeDone->setChecked(o.includeDone);
    cbIncludeAlarm->setChecked(o.includeAlarm);
    (o.truncate ? rbTruncate : rbEntire)->setChecked(true);
    edTrunc->setValue(o.truncLength);
    edSize->setValue(o.fontSize);
    // The combo may show a substitute for a face that is not installed. The stored name is
    // therefore kept separately in fontName_, and only a user pick through currentFontChanged
    // replaces it.
    cbFont->setCurrentFont(QFont(toQt(o.fontName)));
    fontName_ = o.fontName;
    backColour_ = o.backColour;
    edHomePage->setText(toQt(o.homePage));
    edHomeDesc->setText(toQt(o.homeDesc));

    connect(rbMonth, &QRadioButton::toggled, this, &TfrmWebCal::updateVisibility);
    connect(cbDetails, &QCheckBox::toggled, this, &TfrmWebCal::updateVisibility);
    connect(cbWithinDay, &QCheckBox::toggled, this, &TfrmWebCal::updateVisibility);
    connect(rbTruncate, &QRadioButton::toggled, this, &TfrmWebCal::updateVisibility);
    connect(cbFont, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        fontName_ = fromQt(font.family());
        updateSample();
    });
    // Size changes redraw the sample using fontName_, not the combo's face.
    connect(edSize, &QSpinBox::valueChanged, this, &TfrmWebCal::updateSample);
    connect(btFile, &QToolButton::clicked, this, &TfrmWebCal::btFileClick);
    connect(btFolder, &QToolButton::clicked, this, &TfrmWebCal::btFolderClick);
    connect(btPublish, &QPushButton::clicked, this, &TfrmWebCal::btPublishClick);
    connect(btLaunch, &QPushButton::clicked, this, &TfrmWebCal::btLaunchClick);
    // Close rejects, but done() still saves the choices, so they persist whichever way the dialog
    // ends.
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);

    updateVisibility();
    updateSample();
    updateColours();
}

// weekStartsSunday comes from the constructor, not a control. The home page fields are trimmed, so
// entries of only spaces save as empty.
WebCalOptions TfrmWebCal::options() const {
    WebCalOptions o;
    o.lastFile = fromQt(edFile->text());
    o.lastFolder = fromQt(edFolder->text());
    o.details = cbDetails->isChecked();
    o.dateGenerated = cbDateGen->isChecked();
    o.withinDay = cbWithinDay->isChecked();
    o.category = cbCat->isChecked();
    o.includeDone = cbIncludeDone->isChecked();
    o.includeAlarm = cbIncludeAlarm->isChecked();
    o.truncate = rbTruncate->isChecked();
    o.truncLength = edTrunc->value();
    o.fontSize = edSize->value();
    o.fontName = fontName_;
    o.backColour = backColour_;
    o.homePage = fromQt(edHomePage->text().trimmed());
    o.homeDesc = fromQt(edHomeDesc->text().trimmed());
    o.weekStartsSunday = weekStartsSunday_;
    return o;
}

// Month mode shows the file row and year mode the folder row. Each dependent option shows only
// while its parent choice is on. The title is refreshed too, because it names a month or a year
// depending on the mode.
void TfrmWebCal::updateVisibility() {
    pnlFile->setVisible(rbMonth->isChecked());
    pnlFolder->setVisible(!rbMonth->isChecked());
    cbIncludeDone->setVisible(cbDetails->isChecked());
    cbIncludeAlarm->setVisible(cbDetails->isChecked());
    rgTrunc->setVisible(cbWithinDay->isChecked());
    cbCat->setVisible(cbWithinDay->isChecked());
    pnlTrunc->setVisible(rbTruncate->isChecked());
    updateTitle();
}

// Both captions are formatted from monthDate_ with the user's format settings. The month mode uses
// the month-and-year pattern, the year mode only the year.
void TfrmWebCal::updateTitle() {
    if (rbMonth->isChecked())
        lblTitle->setText(
            q("Publish %1 as a web page").arg(toQt(formatDateTime("mmmm yyyy", monthDate_, formats_))));
    else
        lblTitle->setText(
            q("Publish %1 as a set of web pages").arg(toQt(formatDateTime("yyyy", monthDate_, formats_))));
}

// Built from fontName_, so the sample asks for the stored face even when the combo shows another.
void TfrmWebCal::updateSample() {
    QFont font(toQt(fontName_));
    font.setPointSize(edSize->value());
    lblSample->setFont(font);
}

// All four panels draw on the single backColour_: the diagonal pair 0 and 3 take it, while 1 and 2
// are white. Text is black on every panel.
void TfrmWebCal::updateColours() {
    const QColor alternate = toQColor(backColour_);
    QLabel* panels[] = {pnlColor1, pnlColor2, pnlColor3, pnlColor4};
    for (int i = 0; i < 4; ++i) {
        QPalette pal = panels[i]->palette();
        pal.setColor(QPalette::Window, i == 0 || i == 3 ? alternate : QColor(Qt::white));
        pal.setColor(QPalette::WindowText, Qt::black);
        panels[i]->setPalette(pal);
    }
}

// A mouse release on any colour panel opens the colour picker and is consumed. Every other event
// goes on to QDialog.
bool TfrmWebCal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == pnlColor1 || watched == pnlColor2 || watched == pnlColor3 || watched == pnlColor4)) {
        colourPanelClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmWebCal::colourPanelClick() {
    // An empty result from the picker means it was cancelled, and the colour stays as it was.
    if (const auto colour = dialogs().colour(this, toQColor(backColour_))) {
        backColour_ = fromQColor(*colour);
        updateColours();
    }
}

// The save dialog starts on calendar.htm in the folder of the current entry, not on the entry's
// file name. For example, /web/may.htm offers /web/calendar.htm, and an empty box offers a bare
// calendar.htm.
void TfrmWebCal::btFileClick() {
    const QFileInfo current(edFile->text());
    const QString folder = edFile->text().isEmpty() ? QString() : current.absolutePath();
    const QString start = folder.isEmpty() ? q("calendar.htm") : folder + q("/calendar.htm");
    const QString name = dialogs().saveFileName(this, q("Name of web page"), start,
                                                q("HTM files (*.htm);;HTML files (*.html);;All files (*.*)"));
    // An empty name means the user cancelled, so the box keeps its text.
    if (!name.isEmpty())
        edFile->setText(name);
}

void TfrmWebCal::btFolderClick() {
    // Starts in the folder already typed; a cancelled pick leaves the box unchanged.
    const QString folder = dialogs().folderName(this, q("Folder for web page"), edFolder->text());
    if (!folder.isEmpty())
        edFolder->setText(folder);
}

bool TfrmWebCal::publish() {
    const WebCalOptions o = options();
    // The calendar is built from one snapshot of the controls, so every page of a year run uses
    // the same options.
    const WebCalendar calendar(store_, filter_, holidays_, formats_, clock_, o);
    const auto askTitle = [] {
        return prompter().inputBox("Calendar Title", "Enter the calendar title:", "Orvella");
    };
    // Month mode checks run in order: a blank name, then the extension, then the title prompt. Any
    // failure or a cancelled title returns false with nothing written.
    if (rbMonth->isChecked()) {
        const std::string file = fromQt(edFile->text().trimmed());
        if (file.empty()) {
            errorBox("An HTML file has not been specified");
            return false;
        }
        // The test looks for .htm anywhere in the lower-cased name, so both .htm and .html pass
        // whatever their case.
        if (fromQt(edFile->text().toLower()).find(".htm") == std::string::npos) {
            errorBox("Filename needs \".htm\" or \".html\" extension");
            return false;
        }
        const auto title = askTitle();
        if (!title)
            return false;
        // The wait cursor covers only the write, after all prompts, and is restored before the
        // result is returned.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool ok = calendar.writeMonth(monthDate_, *title, file);
        QApplication::restoreOverrideCursor();
        return ok;
    }
    const std::string folder = fromQt(edFolder->text().trimmed());
    if (folder.empty()) {
        errorBox("An output folder has not been specified");
        return false;
    }
    std::error_code ec;
    // With the error_code overload, a path that cannot be checked counts as not a directory. It
    // leads to the create prompt instead of throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        if (!confirmBox("The folder \"" + folder + "\" does not exist.  Create this folder?"))
            return false;
        // create_directories also makes missing parent folders; a failure is reported with the
        // system's message.
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            errorBox("Cannot create the folder \"" + folder + "\"\n" + ec.message());
            return false;
        }
    }
    const auto title = askTitle();
    if (!title)
        return false;
    // Only the year of monthDate_ is used here; the month and day are decoded and dropped.
    int year = 0, month = 0, day = 0;
    decodeDate(monthDate_, year, month, day);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // writeYear returns the index page's path, or an empty string when writing failed.
    const std::string index = calendar.writeYear(year, *title, folder);
    QApplication::restoreOverrideCursor();
    if (index.empty())
        return false;
    // Putting the index path in the file box lets btLaunchClick open it. It also makes done() save
    // the options, since the box is no longer blank.
    edFile->setText(toQt(index));
    infoBox("The web pages for the year are stored in " + folder);
    return true;
}

void TfrmWebCal::btPublishClick() {
    // The dialog closes only after a successful publish; on failure it stays open for corrections.
    if (publish())
        accept();
}

void TfrmWebCal::btLaunchClick() {
    if (!publish())
        return;
    // Opens whatever publish left in the file box: the month page, or the year's index page.
    const std::string file = fromQt(edFile->text().trimmed());
    if (!launcher_ || !launcher_(file))
        errorBox("Couldn't open web browser for \"" + file + "\"");
    // The dialog closes after a successful publish even when the browser could not be opened.
    accept();
}

// Every close ends here: Publish, Launch, Close, Escape or the window's own close. The choices are
// saved only while the file box is not blank.
void TfrmWebCal::done(int result) {
    if (!edFile->text().trimmed().isEmpty())
        options().save(settings_);
    QDialog::done(result);
}

} // namespace orvella
