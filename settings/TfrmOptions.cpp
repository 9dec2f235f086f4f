/*
 * Builds the program-options dialog in code and keeps its controls and the OptionValues in step.
 * Each control gets an object name equal to a control string in the OptionValues tables, so
 * showValues and takeControls move values by finding controls by name and following the member
 * pointers. The constructor reads the settings and shows them with loading_ set, and only then
 * connects the signals. After that, every control change runs takeControls first and then the
 * effect handlers that emit signals to other windows. OK saves values_ and the start-up entry; the
 * colour, font and sound buttons use helper dialogs or the shared SoundPlayer.
 */
#include "settings/TfrmOptions.h"

#include "data/Categories.h"
#include "data/Prompter.h"
#include "data/Utility.h"
#include "platform/HelpViewer.h"
#include "platform/Prompts.h"
#include "platform/QtText.h"
#include "settings/AutostartEntry.h"
#include "settings/ColourPanel.h"
#include "settings/OptionConversions.h"
#include "settings/SoundPlayer.h"
#include "settings/TfrmColor.h"
#include "settings/TfrmGetMp3.h"
#include "settings/TitleShadow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

namespace orvella {

namespace {

// The test button's caption doubles as its state: btTestClick compares it with kStopCaption to
// tell a playing looped test from an idle button.
const QString kTestCaption = QStringLiteral("&Test");
const QString kStopCaption = QStringLiteral("&Stop");

// Every control gets its object name here. The names must equal the control strings of the
// OptionValues tables, because showValues and takeControls find controls only by name.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent) {
    return named(new QCheckBox(caption, parent), name);
}

QRadioButton* radio(const char* name, const QString& caption, QWidget* parent) {
    return named(new QRadioButton(caption, parent), name);
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = named(new QPushButton(caption, parent), name);
    // With auto-default off, a focused button does not take the Enter key, so Enter keeps going to
    // btOK, the dialog's one default button.
    b->setAutoDefault(false);
    return b;
}

QLabel* label(const char* name, const QString& caption, QWidget* parent) {
    return named(new QLabel(caption, parent), name);
}

QGroupBox* group(const char* name, const QString& caption, QWidget* parent) {
    return named(new QGroupBox(caption, parent), name);
}

// A per-user autostart file under the writable generic config folder, used when the environment
// gives no path.
std::string defaultAutostartPath() {
    return fromQt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
           "/autostart/orvella.desktop";
}

} // namespace

TfrmOptions::TfrmOptions(const Environment& env, QWidget* parent)
    : QDialog(parent), env_(env), values_(env.values) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Program Options"));
    // The environment may leave both paths empty; defaults are filled in before the AutostartEntry
    // is made from the path.
    if (env_.autostartPath.empty())
        env_.autostartPath = defaultAutostartPath();
    if (env_.programPath.empty())
        env_.programPath = fromQt(QCoreApplication::applicationFilePath());
    // Created before ReadSettings, which asks it whether the entry exists.
    autostart_ = std::make_unique<AutostartEntry>(env_.autostartPath);

    buildControls();
    PageControl1->setCurrentIndex(0);
    // Raised around the first read so that takeControls and the effect handlers ignore anything it
    // sets off. showValues also raises it itself and then puts back this value.
    loading_ = true;
    ReadSettings();
    loading_ = false;
    // Connected last. The cbShadow handler is quiet while loading, so the title's first shadow is
    // applied directly right after this call.
    connectControls();
    // The other windows take the fonts and colours read here when they attach to the dialog.
    applyTitleShadow(*lblTitle, values_.shadows);
}

TfrmOptions::~TfrmOptions() = default;

// --- building -----------------------------------------------------------------------------

void TfrmOptions::buildControls() {
    lblTitle = label("lblTitle", QStringLiteral("Program Options"), this);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setContentsMargins(0, 0, 4, 4); // room for the deep shadow

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->addTab(buildScreenPage(), QStringLiteral("Screen Appearance"));
    PageControl1->addTab(buildAlarmPage(), QStringLiteral("Alarm settings"));
    PageControl1->addTab(buildMiscPage(), QStringLiteral("Miscellaneous"));

    lblProduct = label("lblProduct", QStringLiteral("Orvella"), this);
    // The product label is made 6 points larger than its default font, bold and italic, in dark
    // blue for both active and inactive windows.
    QFont productFont = lblProduct->font();
    productFont.setPointSize(productFont.pointSize() + 6);
    productFont.setBold(true);
    productFont.setItalic(true);
    lblProduct->setFont(productFont);
    QPalette productPalette = lblProduct->palette();
    productPalette.setColor(QPalette::Active, QPalette::WindowText, QColor(0, 0, 128));
    productPalette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0, 0, 128));
    lblProduct->setPalette(productPalette);

    btOK = named(new QPushButton(QStringLiteral("OK"), this), "btOK");
    // This is the only default button. Every other button is made through button(), which turns
    // auto-default off.
    btOK->setDefault(true);
    btCancel = button("btCancel", QStringLiteral("Cancel"), this);
    btHelp = button("btHelp", QStringLiteral("&Help"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblProduct);
    buttons->addStretch(1);
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    buttons->addWidget(btHelp);

    // Giving this makes the column the dialog's own layout, and the button row is nested into it.
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblTitle);
    column->addWidget(PageControl1, 1);
    column->addLayout(buttons);
}

QWidget* TfrmOptions::buildScreenPage() {
    auto* page = named(new QWidget, "tsScreen");

    cbShadow = checkBox("cbShadow", QStringLiteral("Use Sh&adows on Title captions?"), page);
    cbStrikeout = checkBox("cbStrikeout", QStringLiteral("&Strike-out done events?"), page);
    lblStrikeSample = label("lblStrikeSample", QStringLiteral("Like this"), page);
    QFont struck = lblStrikeSample->font();
    struck.setStrikeOut(true);
    lblStrikeSample->setFont(struck);
    cbFlyBy = checkBox("cbFlyBy", QStringLiteral("Show fly-by hints?"), page);
    // ColourPanel takes its object name as its first argument; kColourOptions finds it under that
    // name.
    pnlHint = new ColourPanel(QStringLiteral("pnlHint"), QStringLiteral("Fly-by Hint Color"), page);

    auto* gbColors = group("gbColors", QStringLiteral("Color calendar dates"), page);
    cbColorDone = checkBox("cbColorDone", QStringLiteral("&Done Items"), gbColors);
    cbColorNotDone = checkBox("cbColorNotDone", QStringLiteral("&Not-done items"), gbColors);
    cbHoliday = checkBox("cbHoliday", QStringLiteral("&Holidays"), gbColors);
    cbCurrentMonth = checkBox("cbCurrentMonth", QStringLiteral("Current month"), gbColors);
    pnlDone = new ColourPanel(QStringLiteral("pnlDone"), QStringLiteral("Done"), gbColors);
    pnlNotDone = new ColourPanel(QStringLiteral("pnlNotDone"), QStringLiteral("Not Done"), gbColors);
    pnlHoliday = new ColourPanel(QStringLiteral("pnlHoliday"), QStringLiteral("Holiday"), gbColors);
    pnlMonth = new ColourPanel(QStringLiteral("pnlMonth"), QStringLiteral("Current month"), gbColors);
    auto* colourGrid = new QGridLayout(gbColors);
    // Each check box sits beside its panel in one grid row. After the loop, row is 4, so the hint
    // label spans both columns below them.
    const std::pair<QCheckBox*, ColourPanel*> colourRows[] = {{cbColorDone, pnlDone},
                                                              {cbColorNotDone, pnlNotDone},
                                                              {cbHoliday, pnlHoliday},
                                                              {cbCurrentMonth, pnlMonth}};
    int row = 0;
    for (const auto& [box, panel] : colourRows) {
        colourGrid->addWidget(box, row, 0);
        colourGrid->addWidget(panel, row, 1);
        ++row;
    }
    colourGrid->addWidget(label("lblClickColor", QStringLiteral("Click on a color to change"), gbColors), row,
                          0, 1, 2);
    colourGrid->setColumnStretch(0, 1);

    auto* gbWeek = group("gbWeek", QStringLiteral("Week starts on which day? "), page);
    rbSun = radio("rbSun", QStringLiteral("S&unday"), gbWeek);
    rbMon = radio("rbMon", QStringLiteral("&Monday"), gbWeek);
    auto* weekRow = new QHBoxLayout(gbWeek);
    weekRow->addWidget(rbSun);
    weekRow->addWidget(rbMon);
    weekRow->addStretch(1);

    auto* gbFonts = group("gbFonts", QStringLiteral("Fonts"), page);
    btCalFont = button("btCalFont", QStringLiteral("Calendar Font"), gbFonts);
    btGridFont = button("btGridFont", QStringLiteral("Grid Font"), gbFonts);
    btHeader = button("btHeader", QStringLiteral("Header font"), gbFonts);
    auto* fontColumn = new QVBoxLayout(gbFonts);
    fontColumn->addWidget(btCalFont);
    fontColumn->addWidget(btGridFont);
    fontColumn->addWidget(btHeader);

    auto* lblRowHeight = label("lblRowHeight", QStringLiteral("Height of grid row:"), page);
    edRowHeight = named(new QSpinBox(page), "edRowHeight");
    // The range comes from the RowHeight key's definition, so the control and the stored key share
    // one range.
    edRowHeight->setRange(static_cast<int>(keys::RowHeight.def->low),
                          static_cast<int>(keys::RowHeight.def->high));
    lblRowHeight->setBuddy(edRowHeight);

    auto* left = new QVBoxLayout;
    left->addWidget(cbShadow);
    auto* strikeRow = new QHBoxLayout;
    strikeRow->addWidget(cbStrikeout);
    strikeRow->addSpacing(8);
    strikeRow->addWidget(lblStrikeSample);
    strikeRow->addStretch(1);
    left->addLayout(strikeRow);
    auto* hintRow = new QHBoxLayout;
    hintRow->addWidget(cbFlyBy);
    hintRow->addStretch(1);
    hintRow->addWidget(pnlHint);
    left->addLayout(hintRow);
    left->addWidget(gbColors);
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addWidget(gbWeek);
    right->addWidget(gbFonts);
    auto* heightRow = new QHBoxLayout;
    heightRow->addWidget(lblRowHeight);
    heightRow->addWidget(edRowHeight);
    heightRow->addStretch(1);
    right->addLayout(heightRow);
    right->addStretch(1);

    auto* columns = new QHBoxLayout(page);
    columns->addLayout(left, 3);
    columns->addSpacing(6);
    columns->addLayout(right, 2);
    return page;
}

QWidget* TfrmOptions::buildAlarmPage() {
    auto* page = named(new QWidget, "tsAlarm");

    cbAlarm = checkBox("cbAlarm", QStringLiteral("&Enable alarms?"), page);
    lblSoundAlarm = label("lblSoundAlarm", QStringLiteral("S&ound alarm"), page);
    edMin = named(new QSpinBox(page), "edMin");
    // As with the row height, the minutes range is taken from the AlarmMin key's definition.
    edMin->setRange(static_cast<int>(keys::AlarmMin.def->low), static_cast<int>(keys::AlarmMin.def->high));
    lblSoundAlarm->setBuddy(edMin);
    lblMinutesAhead = label("lblMinutesAhead", QStringLiteral("minutes ahead of scheduled event"), page);
    rbPlayAlarmSound =
        radio("rbPlayAlarmSound", QStringLiteral("Play sound file (requires speakers)?"), page);
    rbSystemSound = radio("rbSystemSound", QStringLiteral("Use system sound?"), page);
    lblPath = label("lblPath", QStringLiteral("MP3 or &Wav File:"), page);
    edPath = named(new QLineEdit(page), "edPath");
    lblPath->setBuddy(edPath);
    btAlarmBrowse = button("btAlarmBrowse", QStringLiteral("&Browse"), page);
    cbRepeat = checkBox("cbRepeat", QStringLiteral("&Repeat alarm?"), page);
    btTest = button("btTest", kTestCaption, page);

    auto* gbChimes = group("gbChimes", QStringLiteral("Chimes"), page);
    cbHourChime = checkBox("cbHourChime", QStringLiteral("Play chime at the top of the hour?"), gbChimes);
    btTestHour = button("btTestHour", QStringLiteral("Test hour chime"), gbChimes);
    cbHalfChime = checkBox("cbHalfChime", QStringLiteral("Play chime on the half hour?"), gbChimes);
    btHalfTest = button("btHalfTest", QStringLiteral("Test half hour chime"), gbChimes);
    auto* chimeGrid = new QGridLayout(gbChimes);
    chimeGrid->addWidget(cbHourChime, 0, 0);
    chimeGrid->addWidget(btTestHour, 0, 1);
    chimeGrid->addWidget(cbHalfChime, 1, 0);
    chimeGrid->addWidget(btHalfTest, 1, 1);
    chimeGrid->setColumnStretch(0, 1);

    auto* note =
        label("lblSoundNote",
              QStringLiteral("Note: A sound card and speakers are necessary in order to hear the chimes and "
                             "alarm wav file."),
              page);
    note->setWordWrap(true);

    auto* gbAlarm = group("gbAlarm", QStringLiteral("Alarms"), page);
    auto* alarmGrid = new QGridLayout(gbAlarm);
    alarmGrid->addWidget(cbAlarm, 0, 0, 1, 4);
    auto* aheadRow = new QHBoxLayout;
    aheadRow->addWidget(lblSoundAlarm);
    aheadRow->addWidget(edMin);
    aheadRow->addWidget(lblMinutesAhead);
    aheadRow->addStretch(1);
    alarmGrid->addLayout(aheadRow, 1, 0, 1, 4);
    alarmGrid->addWidget(rbPlayAlarmSound, 2, 0, 1, 4);
    alarmGrid->addWidget(rbSystemSound, 3, 0, 1, 4);
    alarmGrid->addWidget(lblPath, 4, 0);
    alarmGrid->addWidget(edPath, 4, 1, 1, 2);
    alarmGrid->addWidget(btAlarmBrowse, 4, 3);
    alarmGrid->addWidget(cbRepeat, 5, 0, 1, 2);
    alarmGrid->addWidget(btTest, 5, 3);
    alarmGrid->setColumnStretch(1, 1);

    auto* column = new QVBoxLayout(page);
    column->addWidget(gbAlarm);
    column->addWidget(gbChimes);
    column->addWidget(note);
    column->addStretch(1);
    return page;
}

QWidget* TfrmOptions::buildMiscPage() {
    auto* page = named(new QWidget, "tsMisc");

    auto* gbNewTasks = group("gbNewTasks", QStringLiteral("On New Tasks "), page);
    auto* lblCategory = label("lblCategory", QStringLiteral("&Default category"), gbNewTasks);
    // Editable with NoInsert: the user may type a category that is not in the list, and it is not
    // added as an item. The text reaches values_ through currentTextChanged.
    cbCategory = named(new QComboBox(gbNewTasks), "cbCategory");
    cbCategory->setEditable(true);
    cbCategory->setInsertPolicy(QComboBox::NoInsert);
    cbCategory->setMinimumContentsLength(16);
    lblCategory->setBuddy(cbCategory);
    auto* categoryRow = new QHBoxLayout(gbNewTasks);
    categoryRow->addWidget(lblCategory);
    categoryRow->addWidget(cbCategory, 1);

    auto* gbConfirm = group("gbConfirm", QStringLiteral("Ask for confirmation when "), page);
    cbConfirm = checkBox("cbConfirm", QStringLiteral("D&eleting tasks/holidays"), gbConfirm);
    cbDragConfirm =
        checkBox("cbDragConfirm", QStringLiteral("D&rag/dropping from grids to grid or calendar"), gbConfirm);
    auto* confirmColumn = new QVBoxLayout(gbConfirm);
    confirmColumn->addWidget(cbConfirm);
    confirmColumn->addWidget(cbDragConfirm);

    auto* gbStart = group("gbStart", QStringLiteral("When Orvella starts up "), page);
    cbStartInTray =
        checkBox("cbStartInTray", QStringLiteral("&Start in system tray, main screen is bypassed"), gbStart);
    // Not in kBooleanOptions: its state is startupEntry. showValues and takeControls handle it by
    // hand, and SaveSettings writes it to the autostart file.
    cbStartup = checkBox("cbStartup", QStringLiteral("&Orvella placed in system tray on reboot"), gbStart);
    auto* startColumn = new QVBoxLayout(gbStart);
    startColumn->addWidget(cbStartInTray);
    startColumn->addWidget(cbStartup);

    auto* gbPopup = group("gbPopup", QStringLiteral("When mouse is moved over the calendars "), page);
    cbPopup = checkBox("cbPopup", QStringLiteral("Display a &popup summary of events "), gbPopup);
    auto* popupColumn = new QVBoxLayout(gbPopup);
    popupColumn->addWidget(cbPopup);

    auto* gbClose = group("gbClose", QStringLiteral("When ALT+F4 or close window button is pressed "), page);
    rbExit = radio("rbExit", QStringLiteral("Exit Orvella"), gbClose);
    rbMinimize = radio("rbMinimize", QStringLiteral("Minimize Orvella"), gbClose);
    auto* closeRow = new QHBoxLayout(gbClose);
    closeRow->addWidget(rbExit);
    closeRow->addWidget(rbMinimize);
    closeRow->addStretch(1);

    auto* gbIcon = group("gbIcon", QStringLiteral("Icon appearance in system tray"), page);
    cbIconDay = checkBox("cbIconDay", QStringLiteral("Change icon to match day of month?"), gbIcon);
    auto* iconRow = new QHBoxLayout(gbIcon);
    iconRow->addWidget(cbIconDay);
    iconRow->addStretch(1);

    auto* column = new QVBoxLayout(page);
    // The groups are stacked in this order, and the stretch below keeps them at the top of the
    // page.
    for (QGroupBox* g : {gbNewTasks, gbConfirm, gbStart, gbPopup, gbClose, gbIcon})
        column->addWidget(g);
    column->addStretch(1);
    return page;
}

// --- settings -----------------------------------------------------------------------------

bool TfrmOptions::checkAutostart() const {
    return autostart_->exists();
}

void TfrmOptions::writeAutostart(bool enabled) {
    // write creates or removes the entry that points at programPath. A failure only warns and does
    // not stop the save or the close.
    if (!autostart_->write(enabled, env_.programPath))
        warningBox("The start-up entry " + env_.autostartPath + " could not be " +
                   (enabled ? "written." : "removed."));
}

void TfrmOptions::ReadSettings() {
    // dataFolder is passed as the program folder. The start-up box starts from whether the entry
    // exists on disk, not from the store.
    values_ = OptionValues::read(env_.settings, env_.dataFolder, checkAutostart());
    showValues();
}

void TfrmOptions::SaveSettings() {
    // The start-up entry is still written when the store write failed.
    if (!values_.save(env_.settings))
        errorBox(kSettingsNotSavedText);
    writeAutostart(values_.startupEntry);
}

template <typename W>
W* TfrmOptions::control(const char* name) const {
    // In debug builds, Q_ASSERT checks that a table name matches a built control.
    auto* w = findChild<W*>(QString::fromLatin1(name));
    Q_ASSERT(w != nullptr);
    return w;
}

QString TfrmOptions::controlText(const char* name) const {
    // A combo box is tried first, and otherwise the name must be a line edit; this lets
    // kTextOptions list either kind.
    if (auto* combo = findChild<QComboBox*>(QString::fromLatin1(name)))
        return combo->currentText();
    return control<QLineEdit>(name)->text();
}

void TfrmOptions::setControlText(const char* name, const QString& text) {
    if (auto* combo = findChild<QComboBox*>(QString::fromLatin1(name)))
        combo->setEditText(text);
    else
        control<QLineEdit>(name)->setText(text);
}

// Puts values_ into the controls; the change handlers stay quiet meanwhile.
void TfrmOptions::showValues() {
    // Saved and restored rather than cleared, so a call made during the constructor's load leaves
    // loading_ true.
    const bool wasLoading = loading_;
    loading_ = true;
    const OptionValues& v = values_;
    cbStartup->setChecked(v.startupEntry);
    // The radio buttons of the table are set one by one, so that a pair may show neither
    // choice, as stored.
    std::vector<QAbstractButton*> radios;
    // Collects each table radio and its opposite. An empty opposite, as for the two alarm-sound
    // radios, adds only the radio itself.
    for (const BooleanOption& b : kBooleanOptions)
        if (b.opposite != nullptr) {
            radios.push_back(control<QAbstractButton>(b.control));
            if (*b.opposite != '\0')
                radios.push_back(control<QAbstractButton>(b.opposite));
        }
    // With auto-exclusivity off, Qt does not uncheck a sibling, so each radio takes its stored
    // value. Both alarm-sound radios can therefore show checked, or unchecked, together.
    for (QAbstractButton* r : radios)
        r->setAutoExclusive(false);
    for (const BooleanOption& b : kBooleanOptions) {
        // For a pair, the opposite shows the inverse: Sunday false unchecks rbSun and checks
        // rbMon.
        control<QAbstractButton>(b.control)->setChecked(v.*b.member);
        if (b.opposite != nullptr && *b.opposite != '\0')
            control<QAbstractButton>(b.opposite)->setChecked(!(v.*b.member));
    }
    for (QAbstractButton* r : radios)
        r->setAutoExclusive(true);
    for (const IntegerOption& i : kIntegerOptions)
        control<QSpinBox>(i.control)->setValue(v.*i.member);
    for (const ColourOption& c : kColourOptions)
        control<ColourPanel>(c.control)->setColours(v.*c.member);
    // Only the background counts for the month panel, so its text half is set to 0.
    for (const BackgroundOption& b : kBackgroundOptions)
        control<ColourPanel>(b.control)->setColours({0, v.*b.member});
    for (const TextOption& t : kTextOptions)
        setControlText(t.control, toQt(v.*t.member));
    for (const FontOption& f : kFontOptions) {
        QWidget* w = control<QWidget>(f.control);
        // The title font goes through setTitleFont so that the header button's face follows it.
        if (w == lblTitle)
            setTitleFont(toQFont(v.*f.member));
        else
            w->setFont(toQFont(v.*f.member));
    }
    loading_ = wasLoading;
}

// Takes the controls' state into values_, so that everyone who reads the options sees it.
void TfrmOptions::takeControls() {
    // Skipped while values are being shown, so partly filled controls never overwrite values_.
    if (loading_)
        return;
    OptionValues& v = values_;
    // Each call reads every control, whichever one changed.
    v.startupEntry = cbStartup->isChecked();
    for (const BooleanOption& b : kBooleanOptions)
        v.*b.member = control<QAbstractButton>(b.control)->isChecked();
    for (const IntegerOption& i : kIntegerOptions)
        v.*i.member = control<QSpinBox>(i.control)->value();
    for (const ColourOption& c : kColourOptions)
        v.*c.member = control<ColourPanel>(c.control)->colours();
    for (const BackgroundOption& b : kBackgroundOptions)
        v.*b.member = control<ColourPanel>(b.control)->colours().background;
    for (const TextOption& t : kTextOptions)
        v.*t.member = fromQt(controlText(t.control));
    for (const FontOption& f : kFontOptions)
        v.*f.member = fromQFont(control<QWidget>(f.control)->font());
}

void TfrmOptions::connectControls() {
    // Every change reaches values_ first, then the effect handlers below, so that whoever
    // reacts to an effect reads the new state.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, &TfrmOptions::takeControls);
    // findChildren reaches every radio and spin box built so far, and each change leads to a full
    // takeControls.
    for (QRadioButton* r : findChildren<QRadioButton*>())
        connect(r, &QRadioButton::toggled, this, &TfrmOptions::takeControls);
    for (QSpinBox* spin : findChildren<QSpinBox*>())
        connect(spin, &QSpinBox::valueChanged, this, &TfrmOptions::takeControls);
    // The two text controls are connected by hand. cbCategory signals through currentTextChanged,
    // which also fires for typed text.
    connect(edPath, &QLineEdit::textChanged, this, &TfrmOptions::takeControls);
    connect(cbCategory, &QComboBox::currentTextChanged, this, &TfrmOptions::takeControls);

    connect(cbShadow, &QCheckBox::toggled, this, [this](bool on) {
        // Ignores the toggles that showValues makes while loading_ is set.
        if (loading_)
            return;
        applyTitleShadow(*lblTitle, on);
        emit shadowsChanged(on);
    });
    connect(cbStrikeout, &QCheckBox::toggled, this, [this] {
        // Emitted only while the dialog is on screen.
        if (!loading_ && isVisible())
            emit strikeOutChanged();
    });
    // The three date-colour boxes share one handler. The month box below differs because clearing
    // it also emits currentMonthCleared.
    for (QCheckBox* box : {cbColorDone, cbColorNotDone, cbHoliday})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!loading_)
                recolourCalendars();
        });
    connect(cbCurrentMonth, &QCheckBox::toggled, this, [this](bool on) {
        if (loading_)
            return;
        emit calendarColoursChanged(true);
        if (!on)
            emit currentMonthCleared();
    });
    // The new height is emitted at once, on each value change of the spin box.
    connect(edRowHeight, &QSpinBox::valueChanged, this, [this](int height) {
        if (!loading_)
            emit rowHeightChanged(height);
    });

    connect(pnlHint, &ColourPanel::clicked, this, &TfrmOptions::pnlHintClick);
    connect(pnlDone, &ColourPanel::clicked, this, &TfrmOptions::pnlDoneClick);
    connect(pnlNotDone, &ColourPanel::clicked, this, &TfrmOptions::pnlNotDoneClick);
    connect(pnlHoliday, &ColourPanel::clicked, this, &TfrmOptions::pnlHolidayClick);
    connect(pnlMonth, &ColourPanel::clicked, this, &TfrmOptions::pnlMonthClick);
    connect(btCalFont, &QPushButton::clicked, this, &TfrmOptions::btCalFontClick);
    connect(btGridFont, &QPushButton::clicked, this, &TfrmOptions::btGridFontClick);
    connect(btHeader, &QPushButton::clicked, this, &TfrmOptions::btHeaderClick);

    // clicked fires for user clicks but not for setChecked in showValues, so these enable rules do
    // not run while loading; showEvent applies them instead.
    connect(cbAlarm, &QCheckBox::clicked, this, &TfrmOptions::cbAlarmClick);
    connect(rbPlayAlarmSound, &QRadioButton::clicked, this, &TfrmOptions::rbAlarmSoundClick);
    connect(rbSystemSound, &QRadioButton::clicked, this, &TfrmOptions::rbAlarmSoundClick);
    connect(btAlarmBrowse, &QPushButton::clicked, this, &TfrmOptions::btAlarmBrowseClick);
    connect(btTest, &QPushButton::clicked, this, &TfrmOptions::btTestClick);
    connect(btTestHour, &QPushButton::clicked, this, [this] { playChime(true); });
    connect(btHalfTest, &QPushButton::clicked, this, [this] { playChime(false); });

    connect(btOK, &QPushButton::clicked, this, &TfrmOptions::btOKClick);
    // Cancel only rejects the dialog; nothing is saved here.
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btHelp, &QPushButton::clicked, this, [] { HelpViewer::showTopic(400); });
}

// --- showing ------------------------------------------------------------------------------

void TfrmOptions::showEvent(QShowEvent* event) {
    // The enable rules and the category list are refreshed on each showing, after Qt's own
    // handling.
    QDialog::showEvent(event);
    applySoundFileRule();
    applyAlarmRule(); // second, so it decides the sound-file controls too
    fillCategories();
}

void TfrmOptions::applySoundFileRule() {
    const bool on = rbPlayAlarmSound->isChecked();
    // The path, browse and repeat controls follow the play-sound radio and are off when the system
    // sound is chosen.
    for (QWidget* w : std::initializer_list<QWidget*>{lblPath, edPath, btAlarmBrowse, cbRepeat})
        w->setEnabled(on);
}

void TfrmOptions::applyAlarmRule() {
    const bool on = cbAlarm->isChecked();
    // Turning alarms on enables every listed control at once, including the path controls,
    // whichever sound radio is chosen.
    for (QWidget* w : std::initializer_list<QWidget*>{lblSoundAlarm, edMin, lblMinutesAhead, rbPlayAlarmSound,
                                                      rbSystemSound, lblPath, edPath, btAlarmBrowse, cbRepeat,
                                                      btTest, lblProduct})
        w->setEnabled(on);
}

void TfrmOptions::fillCategories() {
    const QString shown = cbCategory->currentText();
    // Signals are blocked so that clearing and refilling the list does not reach takeControls and
    // wipe values_.category.
    const QSignalBlocker quiet(cbCategory);
    cbCategory->clear();
    for (const std::string& c : readSortedCategories(joinPath(env_.dataFolder, "category.xxx")))
        cbCategory->addItem(toQt(c));
    // No item is selected, and the remembered text is put back as edit text, so a category missing
    // from the file still shows.
    cbCategory->setCurrentIndex(-1);
    cbCategory->setEditText(shown);
}

void TfrmOptions::cbAlarmClick() {
    applyAlarmRule();
}

void TfrmOptions::rbAlarmSoundClick() {
    applySoundFileRule();
}

// --- OK -----------------------------------------------------------------------------------

void TfrmOptions::btOKClick() {
    // values_ already holds the controls' state through takeControls, so saving reads no controls.
    SaveSettings();
    accept();
}

// --- colours and fonts --------------------------------------------------------------------

namespace {

// The colour dialog over a panel's colours; on OK the panel takes the choice.
bool editColours(QWidget* parent, ColourPanel& panel, TfrmColor::Mode mode, const char* title) {
    // The panel's current colours seed the dialog. False is returned, and the panel is left as it
    // was, when the dialog is not accepted.
    const ColourPair now = panel.colours();
    TfrmColor dialog(mode, QString::fromLatin1(title), toQColor(now.text), toQColor(now.background), parent);
    if (dialogs().execModal(dialog) != QDialog::Accepted)
        return false;
    // In Month mode the text colour is kept and only the background is taken, matching the
    // background-only month option.
    const Colour text = mode == TfrmColor::Mode::Month ? now.text : fromQColor(dialog.foreground());
    panel.setColours({text, fromQColor(dialog.background())});
    return true;
}

} // namespace

void TfrmOptions::pnlHintClick() {
    // The signal goes out whether or not a colour was chosen.
    if (editColours(this, *pnlHint, TfrmColor::Mode::Hint, "Set color for Hints"))
        takeControls();
    emit hintColoursChanged();
}

void TfrmOptions::pnlDoneClick() {
    if (editColours(this, *pnlDone, TfrmColor::Mode::Normal, "Set color for DONE tasks")) {
        // A panel's colour change is not connected to takeControls, so it is called here.
        takeControls();
        emit filterColoursChanged();
    }
    // The calendars are recoloured even when the dialog was cancelled.
    recolourCalendars();
}

void TfrmOptions::pnlNotDoneClick() {
    if (editColours(this, *pnlNotDone, TfrmColor::Mode::Normal, "Set color for NOT DONE tasks")) {
        takeControls();
        emit filterColoursChanged();
    }
    recolourCalendars();
}

void TfrmOptions::pnlHolidayClick() {
    if (editColours(this, *pnlHoliday, TfrmColor::Mode::Normal, "Set color for Holidays"))
        takeControls();
    recolourCalendars();
}

void TfrmOptions::pnlMonthClick() {
    if (editColours(this, *pnlMonth, TfrmColor::Mode::Month, "Set color for Current Month"))
        takeControls();
    recolourCalendars();
    // As with the month check box, an unchecked box also sends currentMonthCleared.
    if (!cbCurrentMonth->isChecked())
        emit currentMonthCleared();
}

void TfrmOptions::setTitleFont(const QFont& font) {
    lblTitle->setFont(font);
    // The header button shows the title font's face and style at its own size.
    QFont face = btHeader->font();
    face.setFamily(font.family());
    face.setBold(font.bold());
    face.setItalic(font.italic());
    face.setUnderline(font.underline());
    face.setStrikeOut(font.strikeOut());
    btHeader->setFont(face);
}

void TfrmOptions::btCalFontClick() {
    // dialogs().font yields nothing on cancel. The button's own font is the stored calendar font,
    // so setting it and calling takeControls updates values_ before ChangeCalFonts tells the other
    // windows.
    if (const auto font = dialogs().font(this, btCalFont->font())) {
        btCalFont->setFont(*font);
        takeControls();
        ChangeCalFonts();
    }
}

void TfrmOptions::btGridFontClick() {
    if (const auto font = dialogs().font(this, btGridFont->font())) {
        btGridFont->setFont(*font);
        takeControls();
        ChangeGridFonts();
    }
}

void TfrmOptions::btHeaderClick() {
    // The dialog starts from the title label's font, not the header button's, because the label
    // holds the stored title font at full size.
    if (const auto font = dialogs().font(this, lblTitle->font())) {
        setTitleFont(*font);
        takeControls();
    }
}

void TfrmOptions::ChangeCalFonts() {
    emit calendarFontChanged();
}

void TfrmOptions::ChangeGridFonts() {
    emit gridFontChanged();
}

// --- sounds -------------------------------------------------------------------------------

void TfrmOptions::playAlarmSound(const std::string& file, bool play, bool loop) {
    // Both sound calls go to the player shared through the environment, so tests here and real
    // alarms use the same fallbacks and the same stop state.
    env_.player.playAlarmSound(file, play, loop);
}

void TfrmOptions::playChime(bool hour) {
    env_.player.playChime(hour);
}

void TfrmOptions::btTestClick() {
    // With the system sound chosen, a test is a single play without a loop, and the caption never
    // changes to Stop.
    if (rbSystemSound->isChecked()) {
        playAlarmSound(values_.alarmPath, true, false);
        return;
    }
    // A second press while a loop plays stops every sound and restores the caption.
    if (btTest->text() == kStopCaption) {
        btTest->setText(kTestCaption);
        playAlarmSound("", false, false);
        return;
    }
    const bool loop = cbRepeat->isChecked();
    // Only a looping test can be stopped from here; a single play leaves the caption as Test.
    if (loop)
        btTest->setText(kStopCaption);
    // alarmPath comes from values_, which edPath keeps current through takeControls.
    playAlarmSound(values_.alarmPath, true, loop);
}

void TfrmOptions::btAlarmBrowseClick() {
    TfrmGetMp3 dialog(
        env_.player, edPath->text(),
        QStringLiteral("The alarm can play a WAV file or sound file such as an MP3 or WMA song."),
        values_.shadows, this);
    // setText on edPath fires textChanged, so takeControls stores the new path in values_.
    if (dialogs().execModal(dialog) == QDialog::Accepted)
        edPath->setText(dialog.fileName());
}

} // namespace orvella
