/*
 * Runs the "Edit Task" dialog on two panels, a task panel and a completion panel, which share one
 * grid cell so that only one shows at a time; btCompleteClick and btCancel2Click switch between
 * them. The caller sets the public inputs and a task through setTask, then showModal runs FormShow
 * to choose the visible buttons before the modal loop starts. Each accepting path (OK, completion
 * OK, reschedule and the two repeat actions) fills its own result_ fields and ends in finish,
 * which records the kind and the current fields and accepts. Categories go through the category
 * file in the data folder: they are loaded on each showing, and saved when OK meets a new category
 * and on both sides of the category editor.
 */
#include "tasks/TfrmEdit.h"

#include "data/Categories.h"
#include "data/DateFormat.h"
#include "data/GridFile.h"
#include "data/Prompter.h"
#include "data/QtEditFormat.h"
#include "data/TaskStore.h"
#include "data/Utility.h"
#include "organise/TfrmAbbreviation.h"
#include "organise/TpopMemo.h"
#include "platform/MemoText.h"
#include "platform/Prompts.h"
#include "platform/QtDates.h"
#include "platform/QtText.h"
#include "settings/TitleShadow.h"
#include "tasks/Recurrence.h"
#include "tasks/TfrmRecur.h"
#include "tasks/TfrmReschedule.h"
#include "tasks/TfrmSpell.h"
#include "tasks/TfrmTimePopup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace orvella {

namespace {

// Longest category the combo's line edit accepts.
constexpr int kMaxCategory = 20;
// Cap on the task notes, applied after every edit by memMainChange through limitLength.
constexpr int kMaxNotes = 2048;
// Cap on the completion notes, applied by memComplete's textChanged handler in buildControls.
constexpr int kMaxCompletionNotes = 255;
constexpr const char* kBlankNotes = "The Notes are blank!";

// Sets the Qt object name and hands the widget back, so each control is created and named in one
// expression.
template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QTime timeOfFraction(double dateTime) {
    const double fraction = dateTime - std::floor(dateTime);
    const int ms = static_cast<int>(std::lround(fraction * 86400000.0)) % 86400000;
    return QTime::fromMSecsSinceStartOfDay(ms);
}

// Text at or under the limit is left alone. Longer text is cut to `maximum` characters with the
// cursor at the end. Signals are blocked during the reset so the textChanged handler that called
// this does not run again.
void limitLength(QPlainTextEdit& memo, int maximum) {
    const QString text = memo.toPlainText();
    if (text.size() <= maximum)
        return;
    const QSignalBlocker block(&memo);
    memo.setPlainText(text.left(maximum));
    memo.moveCursor(QTextCursor::End);
}

} // namespace

// The time starts at the clock's current time of day and the completion date at today's serial
// day. The category starts as the default; setTask may replace all three.
TfrmEdit::TfrmEdit(Environment env, QWidget* parent) : QDialog(parent), env_(std::move(env)) {
    setObjectName(QStringLiteral("frmEdit"));
    setWindowTitle(QStringLiteral("Edit Task"));
    buildControls();
    const double now = env_.clock.now();
    dtTime->setTime(timeOfFraction(now));
    dtComplete->setDate(dateOfSerial(static_cast<int>(std::floor(now))));
    cbCategory->setEditText(toQt(env_.defaultCategory));
}

// Creates both panels as children of the dialog, lays them out and connects every control. The
// abbreviation buttons stay hidden until setAbbreviationList, and the spelling buttons show only
// when a dictionary is present.
void TfrmEdit::buildControls() {
    pnlMain = named(new QWidget(this), "pnlMain");
    lblTitle = named(new QLabel(QStringLiteral("To-do Tasks"), pnlMain), "lblTitle");
    QFont heading = lblTitle->font();
    // The heading font is four points larger; the completion panel's heading reuses it.
    heading.setPointSize(heading.pointSize() + 4);
    lblTitle->setFont(heading);

    lblTime = named(new QLabel(QStringLiteral("&Time:"), pnlMain), "lblTime");
    dtTime = named(new QTimeEdit(pnlMain), "dtTime");
    dtTime->setDisplayFormat(
        QString::fromStdString(qtEditFormat(env_.formats.shortTimeFormat, env_.formats)));
    dtTime->setMinimumWidth(100);
    lblTime->setBuddy(dtTime);
    btTime = named(new QToolButton(pnlMain), "btTime");
    btTime->setText(QStringLiteral("..."));
    btTime->setToolTip(QStringLiteral("Time Entry"));
    // Keeps the time picker button out of the tab order, so Tab goes from the time straight to the
    // category.
    btTime->setFocusPolicy(Qt::NoFocus);

    lblCategory = named(new QLabel(QStringLiteral("&Category:"), pnlMain), "lblCategory");
    cbCategory = named(new QComboBox(pnlMain), "cbCategory");
    cbCategory->setEditable(true);
    // Typed categories are never added by the combo itself; btOKClick inserts a new one in sorted
    // order and saves the file.
    cbCategory->setInsertPolicy(QComboBox::NoInsert);
    cbCategory->setMaxVisibleItems(12);
    cbCategory->lineEdit()->setMaxLength(kMaxCategory);
    cbCategory->setMinimumWidth(160);
    lblCategory->setBuddy(cbCategory);
    btCategory = named(new QToolButton(pnlMain), "btCategory");
    btCategory->setText(QStringLiteral("..."));
    btCategory->setToolTip(QStringLiteral("Edit Category Choices"));

    cbAlarm = named(new QCheckBox(QStringLiteral("&Alarm?"), pnlMain), "cbAlarm");
    // Always hidden. It holds the done state that setTask and btOK2Click set and that FormShow and
    // task() read.
    cbDone = named(new QCheckBox(QStringLiteral("Is this task completed?"), pnlMain), "cbDone");
    cbDone->hide();
    lblComplete = named(new QLabel(pnlMain), "lblComplete");

    lblNotes = named(new QLabel(QStringLiteral("&Notes:"), pnlMain), "lblNotes");
    memMain = named(new TpopMemo(env_.dataFolder, pnlMain), "memMain");
    memMain->setMinimumSize(380, 130);
    // Tab moves the focus instead of typing a tab; Escape is handled by eventFilter.
    memMain->setTabChangesFocus(true);
    memMain->installEventFilter(this);
    lblNotes->setBuddy(memMain);
    btAbbrev1 = named(new QPushButton(QStringLiteral("A&bbrev"), pnlMain), "btAbbrev1");
    btAbbrev1->hide();
    btSpell1 = named(new QPushButton(QStringLiteral("&Spelling"), pnlMain), "btSpell1");
    btSpell1->hide();

    btOK = named(new QPushButton(QStringLiteral("&OK"), pnlMain), "btOK");
    btOK->setDefault(true);
    btCancel = named(new QPushButton(QStringLiteral("Cancel"), pnlMain), "btCancel");
    btComplete = named(new QPushButton(QStringLiteral("&Mark complete"), pnlMain), "btComplete");
    btReschedule = named(new QPushButton(QStringLiteral("R&eschedule"), pnlMain), "btReschedule");
    btRepeat = named(new QPushButton(QStringLiteral("&Repeat"), pnlMain), "btRepeat");
    // The Repeat button opens this menu with the two repeat actions rather than acting on a click.
    popRepeat = named(new QMenu(btRepeat), "popRepeat");
    Repeat1 = popRepeat->addAction(QStringLiteral("Repeat"), this, &TfrmEdit::Repeat1Click);
    Repeat1->setObjectName(QStringLiteral("Repeat1"));
    Repeatannuallyfor10years1 = popRepeat->addAction(QStringLiteral("Repeat annually for 10 years"), this,
                                                     &TfrmEdit::Repeatannuallyfor10years1Click);
    Repeatannuallyfor10years1->setObjectName(QStringLiteral("Repeatannuallyfor10years1"));
    btRepeat->setMenu(popRepeat);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->addWidget(lblTime, 0, 0);
    auto* timeRow = new QHBoxLayout;
    timeRow->setSpacing(0);
    timeRow->addWidget(dtTime);
    timeRow->addWidget(btTime);
    timeRow->addStretch();
    fields->addLayout(timeRow, 0, 1);
    fields->addWidget(lblComplete, 0, 2);
    fields->addWidget(lblCategory, 1, 0);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->setSpacing(0);
    categoryRow->addWidget(cbCategory);
    categoryRow->addWidget(btCategory);
    categoryRow->addStretch();
    fields->addLayout(categoryRow, 1, 1);
    fields->addWidget(cbAlarm, 1, 2);
    // Column 2 takes all the spare width, which keeps the time and category rows packed to the
    // left.
    fields->setColumnStretch(2, 1);

    auto* notesRow = new QHBoxLayout;
    notesRow->addWidget(lblNotes);
    notesRow->addStretch();
    notesRow->addWidget(btAbbrev1);
    notesRow->addWidget(btSpell1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btOK, btCancel, btComplete, btReschedule, btRepeat})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* mainColumn = new QVBoxLayout(pnlMain);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->addWidget(lblTitle);
    mainColumn->addLayout(fields);
    mainColumn->addLayout(notesRow);
    mainColumn->addWidget(memMain, 1);
    mainColumn->addLayout(buttons);

    pnlComplete = named(new QWidget(this), "pnlComplete");
    EsLabel1 = named(new QLabel(QStringLiteral("Task Completion Notes"), pnlComplete), "EsLabel1");
    EsLabel1->setFont(heading);
    lblCompNotes = named(new QLabel(QStringLiteral("&Notes"), pnlComplete), "lblCompNotes");
    memComplete = named(new TpopMemo(env_.dataFolder, pnlComplete), "memComplete");
    memComplete->setTabChangesFocus(true);
    lblCompNotes->setBuddy(memComplete);
    btAbbrev2 = named(new QPushButton(QStringLiteral("A&bbrev"), pnlComplete), "btAbbrev2");
    btAbbrev2->hide();
    btSpell2 = named(new QPushButton(QStringLiteral("&Spelling"), pnlComplete), "btSpell2");
    btSpell2->hide();
    lblCompDate = named(new QLabel(QStringLiteral("&Date of Task Completion"), pnlComplete), "lblCompDate");
    dtComplete = named(new QDateEdit(pnlComplete), "dtComplete");
    dtComplete->setCalendarPopup(true);
    dtComplete->setDisplayFormat(
        QString::fromStdString(qtEditFormat(env_.formats.shortDateFormat, env_.formats)));
    dtComplete->setMinimumWidth(120);
    lblCompDate->setBuddy(dtComplete);
    btOrigin = named(new QPushButton(QStringLiteral("Goto origin date"), pnlComplete), "btOrigin");
    btToday = named(new QPushButton(QStringLiteral("Goto today"), pnlComplete), "btToday");
    btOK2 = named(new QPushButton(QStringLiteral("&OK"), pnlComplete), "btOK2");
    btCancel2 = named(new QPushButton(QStringLiteral("Cancel"), pnlComplete), "btCancel2");

    auto* compNotesRow = new QHBoxLayout;
    compNotesRow->addWidget(lblCompNotes);
    compNotesRow->addStretch();
    compNotesRow->addWidget(btAbbrev2);
    compNotesRow->addWidget(btSpell2);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(dtComplete);
    dateRow->addWidget(btOrigin);
    dateRow->addWidget(btToday);
    dateRow->addStretch();
    auto* compButtons = new QHBoxLayout;
    compButtons->addWidget(btOK2);
    compButtons->addWidget(btCancel2);
    compButtons->addStretch();
    auto* compColumn = new QVBoxLayout(pnlComplete);
    compColumn->setContentsMargins(0, 0, 0, 0);
    compColumn->addWidget(EsLabel1);
    compColumn->addLayout(compNotesRow);
    compColumn->addWidget(memComplete, 1);
    compColumn->addWidget(lblCompDate);
    compColumn->addLayout(dateRow);
    compColumn->addLayout(compButtons);
    pnlComplete->hide();

    // Both panels share the whole dialog; the hidden one takes no room.
    auto* body = new QGridLayout(this);
    // The completion panel goes into the same cell as the task panel; FormShow and btCompleteClick
    // also raise whichever panel they show.
    body->addWidget(pnlMain, 0, 0);
    body->addWidget(pnlComplete, 0, 0);

    // The spelling buttons show when a dictionary was found.
    btSpell1->setVisible(env_.speller != nullptr);
    btSpell2->setVisible(env_.speller != nullptr);
    // The handlers check the dictionary again even though the buttons are hidden without one.
    connect(btSpell1, &QPushButton::clicked, this, [this] {
        if (env_.speller)
            checkSpelling(*memMain, *env_.speller, this);
    });
    connect(btSpell2, &QPushButton::clicked, this, [this] {
        if (env_.speller)
            checkSpelling(*memComplete, *env_.speller, this);
    });
    connect(btOK, &QPushButton::clicked, this, &TfrmEdit::btOKClick);
    // Cancel rejects straight away, so result_ keeps the value it had when the dialog was built.
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btComplete, &QPushButton::clicked, this, &TfrmEdit::btCompleteClick);
    connect(btReschedule, &QPushButton::clicked, this, &TfrmEdit::btRescheduleClick);
    connect(btTime, &QToolButton::clicked, this, &TfrmEdit::btTimeClick);
    connect(btCategory, &QToolButton::clicked, this, &TfrmEdit::btCategoryClick);
    connect(btOK2, &QPushButton::clicked, this, &TfrmEdit::btOK2Click);
    connect(btCancel2, &QPushButton::clicked, this, &TfrmEdit::btCancel2Click);
    connect(btOrigin, &QPushButton::clicked, this, &TfrmEdit::btOriginClick);
    connect(btToday, &QPushButton::clicked, this, &TfrmEdit::btTodayClick);
    connect(memMain, &QPlainTextEdit::textChanged, this, &TfrmEdit::memMainChange);
    // Both abbreviation buttons share one handler, which is given the memo beside the button so
    // that memo gets the focus back.
    connect(btAbbrev1, &QPushButton::clicked, this, [this] { btAbbrev1Click(memMain); });
    connect(btAbbrev2, &QPushButton::clicked, this, [this] { btAbbrev1Click(memComplete); });
    // The completion notes are capped here because memMainChange covers only the task notes.
    connect(memComplete, &QPlainTextEdit::textChanged, this,
            [this] { limitLength(*memComplete, kMaxCompletionNotes); });
}

// For a past day the heading gets the "PAST " prefix and red text. The other branch changes only
// the text and leaves the palette as it is.
void TfrmEdit::setTitle(const std::string& text, bool past) {
    QPalette pal = lblTitle->palette();
    if (past) {
        pal.setColor(QPalette::WindowText, Qt::red);
        lblTitle->setPalette(pal);
        lblTitle->setText(toQt("PAST " + text));
    } else {
        lblTitle->setText(toQt(text));
    }
}

void TfrmEdit::setLooks(const QFont& titleFont, const QPalette& titlePalette, int titleShadow,
                        const QFont& memoFont) {
    // Only the WindowText colour is taken from titlePalette. lblComplete gets the shadow depth
    // only; FormShow copies lblTitle's font onto it.
    for (QLabel* caption : {lblTitle, EsLabel1}) {
        caption->setFont(titleFont);
        QPalette pal = caption->palette();
        pal.setColor(QPalette::WindowText, titlePalette.color(QPalette::WindowText));
        caption->setPalette(pal);
        setTitleShadowDepth(*caption, titleShadow);
    }
    setTitleShadowDepth(*lblComplete, titleShadow);
    memMain->setFont(memoFont);
    memComplete->setFont(memoFont);
}

void TfrmEdit::setTask(const TaskFields& task) {
    // An empty Time cell keeps the constructor's current time. Otherwise timeOrNow reads the cell,
    // and only the fraction of the day is used.
    if (!task.time.empty())
        dtTime->setTime(timeOfFraction(timeOrNow(task.time, env_.formats, env_.clock)));
    cbAlarm->setChecked(task.alarm == "Yes");
    // A matching item is selected first; setting the edit text afterwards keeps a category that is
    // not in the list.
    const int item = cbCategory->findText(toQt(task.category));
    if (item >= 0)
        cbCategory->setCurrentIndex(item);
    cbCategory->setEditText(toQt(task.category));
    cbDone->setChecked(task.done == "Yes");
    // A done task loses its time and alarm fields.
    if (cbDone->isChecked())
        hideTimeFields();
    // With memMain's signals blocked, loading the notes does not run memMainChange, so it neither
    // shows Repeat nor enables the buttons.
    const QSignalBlocker block(memMain);
    setMemoText(*memMain, task.what);
}

void TfrmEdit::hideTimeFields() {
    cbAlarm->hide();
    lblTime->hide();
    dtTime->hide();
    btTime->hide();
}

void TfrmEdit::setCompleteEnabled(bool enabled) {
    btComplete->setEnabled(enabled);
}

// The time is returned as a fraction of a day, the scale timeOfFraction reads; for example, 18:00
// gives 64800000 / 86400000 = 0.75.
double TfrmEdit::timeValue() const {
    return dtTime->time().msecsSinceStartOfDay() / 86400000.0;
}

// The fields are built in the order time (short format "t"), category, notes, done and alarm; done
// and alarm become yes/no text.
TaskFields TfrmEdit::task() const {
    return {formatDateTime("t", timeValue(), env_.formats), fromQt(cbCategory->currentText()),
            memoTextOf(*memMain), yesNo(cbDone->isChecked()), yesNo(cbAlarm->isChecked())};
}

// Reads the combo's list entries only, not the typed edit text.
std::vector<std::string> TfrmEdit::categories() const {
    std::vector<std::string> items;
    for (int i = 0; i < cbCategory->count(); ++i)
        items.push_back(fromQt(cbCategory->itemText(i)));
    return items;
}

// FormShow runs before the modal loop, so completeOnShow can switch to the completion panel before
// the user sees the dialog.
int TfrmEdit::showModal() {
    FormShow();
    return dialogs().execModal(*this);
}

// Only the pointer is kept, so the settings must outlive every later click on an abbreviation
// button.
void TfrmEdit::setAbbreviationList(Settings& settings, bool confirmDeletes) {
    abbreviationSettings_ = &settings;
    confirmDeletes_ = confirmDeletes;
    btAbbrev1->show();
    btAbbrev2->show();
}

// Does nothing until setAbbreviationList has run. Both memos reload afterwards because the dialog
// may have changed the list they both expand from.
void TfrmEdit::btAbbrev1Click(TpopMemo* beside) {
    if (!abbreviationSettings_)
        return;
    showAbbreviations(this, env_.dataFolder, *abbreviationSettings_, confirmDeletes_);
    memMain->reloadAbbreviations();
    memComplete->reloadAbbreviations();
    beside->setFocus();
}

void TfrmEdit::FormShow() {
    // Strips carriage returns and line feeds from the window title.
    setWindowTitle(windowTitle().remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
    memMain->refreshScrollBar();
    // The category list is read from the file anew at each showing, and the current text is kept.
    loadCategories();
    pnlMain->show();
    pnlMain->raise();
    pnlComplete->hide();
    // The completion OK works only after btCompleteClick has opened that panel.
    btOK2->setEnabled(false);
    lblComplete->setFont(lblTitle->font());
    const bool done = cbDone->isChecked();
    lblComplete->setText(done ? QStringLiteral("Completed Task")
                              : QStringLiteral("Task is not yet completed"));
    // A done task loses Complete and Repeat here, and Reschedule on the next lines.
    btComplete->setVisible(!done);
    btRepeat->setVisible(!done);
    if (done)
        btReschedule->hide();
    // A to-do task without a date has neither Repeat nor Reschedule.
    if (!dateTask) {
        btRepeat->hide();
        btReschedule->hide();
    }
    // This runs only for a date task that is not done. Reschedule shows only for an existing task,
    // and Repeat follows it. So a new date task shows neither, until typing notes makes
    // memMainChange show Repeat.
    if (!btRepeat->isHidden()) {
        btReschedule->setVisible(existingTask && dateTask);
        btRepeat->setVisible(!btReschedule->isHidden());
    }
    // lblComplete moves to column 0 of row 0 and spans all three columns. Item 1 of pnlMain's
    // column is the fields grid, after the heading.
    if (dtTime->isHidden()) {
        // Without a time the completion state takes the time's row.
        if (auto* fields =
                qobject_cast<QGridLayout*>(lblComplete->parentWidget()->layout()->itemAt(1)->layout())) {
            fields->removeWidget(lblComplete);
            fields->addWidget(lblComplete, 0, 0, 1, 3);
        }
    }
    // Opens the completion panel at once, but still only if the notes are not blank.
    if (completeOnShow)
        btCompleteClick();
    if (!dtTime->isHidden())
        dtTime->setFocus();
    else
        memMain->setFocus();
}

// Blank notes show an error box and move the focus to the notes. It returns true so every
// accepting caller stops.
bool TfrmEdit::notesBlank() {
    if (!memoTextOf(*memMain).empty())
        return false;
    errorBox(kBlankNotes);
    memMain->setFocus();
    return true;
}

// Blocking signals keeps the clear and refill from reporting changes. The text typed before the
// reload is restored afterwards, whether or not it is in the list.
void TfrmEdit::loadCategories() {
    const QString text = cbCategory->currentText();
    const std::vector<std::string> items = readSortedCategories(joinPath(env_.dataFolder, kCategoryFile));
    const QSignalBlocker block(cbCategory);
    cbCategory->clear();
    for (const std::string& item : items)
        cbCategory->addItem(toQt(item));
    const int item = cbCategory->findText(text);
    if (item >= 0)
        cbCategory->setCurrentIndex(item);
    cbCategory->setEditText(text);
}

// A failed write shows its message in an error box and goes no further, so the dialog carries on.
void TfrmEdit::saveCategories() {
    try {
        writeCategoryFile(joinPath(env_.dataFolder, kCategoryFile), categories());
    } catch (const GridFileError& e) {
        errorBox(e.what());
    }
}

// A non-empty category that is not yet listed is inserted into the combo at its sorted position
// and the file is saved before accepting. Empty and known categories skip this step.
void TfrmEdit::btOKClick() {
    if (notesBlank())
        return;
    const std::string category = fromQt(cbCategory->currentText());
    std::vector<std::string> items = categories();
    if (!category.empty() && findCategory(items, category) < 0) {
        items.insert(items.begin() + sortedPosition(items, category), category);
        const QSignalBlocker block(cbCategory);
        cbCategory->insertItem(sortedPosition(categories(), category), toQt(category));
        cbCategory->setEditText(toQt(category));
        saveCategories();
    }
    finish(EditResult::Kind::Accepted);
}

// Every accepting path ends here. result_.task is always rebuilt from the current fields on the
// selected date, then the dialog accepts.
void TfrmEdit::finish(EditResult::Kind kind) {
    result_.kind = kind;
    result_.task = Task::of(task(), env_.selectedDate);
    accept();
}

// Any edit of the notes caps them, shows Repeat for an undone date task, and re-enables Complete
// and OK.
void TfrmEdit::memMainChange() {
    limitLength(*memMain, kMaxNotes);
    if (dateTask && !cbDone->isChecked())
        btRepeat->show();
    btComplete->setEnabled(true);
    btOK->setEnabled(true);
}

bool TfrmEdit::eventFilter(QObject* watched, QEvent* event) {
    // Both the press and the release are consumed, so QDialog never sees this Escape and does not
    // reject.
    if (watched == memMain && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Esc leaves the notes for Cancel rather than closing the dialog at once.
        if (event->type() == QEvent::KeyRelease)
            btCancel->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Refuses to switch with blank notes. Disabling the task panel's OK leaves btOK2 as the panel's
// only working accept.
void TfrmEdit::btCompleteClick() {
    if (notesBlank())
        return;
    pnlMain->hide();
    pnlComplete->show();
    pnlComplete->raise();
    btOK->setEnabled(false);
    btOK2->setEnabled(true);
    memComplete->setFocus();
}

// The alarm is cleared and the task marked done before finish, so result_.task carries done "Yes"
// and no alarm. The record takes the chosen date's serial day, the time, the category, originText
// and both notes.
void TfrmEdit::btOK2Click() {
    cbAlarm->setChecked(false);
    cbDone->setChecked(true);
    result_.completion = CompletionRecord{static_cast<double>(serialOf(dtComplete->date())),
                                          timeValue(),
                                          fromQt(cbCategory->currentText()),
                                          originText,
                                          memoTextOf(*memMain),
                                          memoTextOf(*memComplete)};
    finish(EditResult::Kind::Completed);
}

// Back to the task panel; the completion notes and date keep whatever was entered.
void TfrmEdit::btCancel2Click() {
    btOK->setEnabled(true);
    btOK2->setEnabled(false);
    pnlComplete->hide();
    pnlMain->show();
}

// The origin date is the day the dialog was opened for.
void TfrmEdit::btOriginClick() {
    dtComplete->setDate(dateOfSerial(env_.selectedDate));
}

void TfrmEdit::btTodayClick() {
    dtComplete->setDate(dateOfSerial(env_.clock.today()));
}

// The reschedule dialog copies this heading's look. Cancelling it returns without changing
// result_.
void TfrmEdit::btRescheduleClick() {
    TfrmReschedule dialog(env_.clock, env_.formats, this);
    dialog.setTitleLook(lblTitle->font(), lblTitle->palette(), titleShadowDepth(*lblTitle));
    dialog.setDate(env_.selectedDate);
    dialog.FormShow();
    if (dialogs().execModal(dialog) != QDialog::Accepted)
        return;
    if (dialog.date() == env_.selectedDate)
        return; // the same day: the dialog stays open
    result_.date = dialog.date();
    finish(EditResult::Kind::Rescheduled);
}

// The popup starts at the current time; the time changes only when the popup is accepted.
void TfrmEdit::btTimeClick() {
    TfrmTimePopup popup(env_.clock, env_.formats, this);
    popup.settime(dtTime->time());
    if (dialogs().execModal(popup) != QDialog::Accepted)
        return;
    dtTime->setTime(popup.time());
    dtTime->setFocus();
}

void TfrmEdit::btCategoryClick() {
    // The editor works on the file, so it starts from this dialog's list.
    saveCategories();
    std::string category = fromQt(cbCategory->currentText());
    // False when no editor is set. The editor may change `category` to the entry left selected.
    const bool accepted = env_.editCategories && env_.editCategories(category);
    // The list is read back from the file the editor worked on, before the category is reselected.
    loadCategories();
    if (accepted) {
        const QString text = toQt(category);
        const int item = cbCategory->findText(text);
        if (item >= 0)
            cbCategory->setCurrentIndex(item);
        cbCategory->setEditText(text);
    }
    // The second save writes the list as it now stands after the reload.
    saveCategories();
}

// Unlike task(), this uses the long time format "tt" and always sets Done to "No".
Task TfrmEdit::storeFields() const {
    Task fields = Task::of(task(), env_.selectedDate);
    fields.time = formatDateTime("tt", timeValue(), env_.formats);
    fields.done = "No";
    return fields;
}

// Like the other accepting paths, this refuses blank notes. The stored and repeated tasks start as
// the same fields, with no dates. The recurrence dialog starts the day after the selected date and
// uses the current fields.
void TfrmEdit::Repeat1Click() {
    if (notesBlank())
        return;
    result_.stored = storeFields();
    result_.repeated = result_.stored;
    result_.dates.clear();
    TfrmRecur recur(env_.clock, env_.formats, this);
    recur.init(result_.stored.time, result_.stored.category, cbAlarm->isChecked(), result_.stored.what);
    recur.setStartDate(env_.selectedDate + 1);
    if (dialogs().execModal(recur) == QDialog::Accepted) {
        // A new task is stored on its day all the same; only confirmed dates get copies.
        const RepeatedTask& repeated = recur.task();
        // The copies take the recurrence dialog's time, category, notes and alarm, with Done "No".
        result_.repeated = {0, 0, repeated.time, repeated.category, repeated.what, "No", repeated.alarm};
        result_.dates = recur.dates();
    }
    // Finishes as Repeated even when the recurrence dialog was cancelled; result_.dates is then
    // empty.
    finish(EditResult::Kind::Repeated);
}

// No dialog: the dates come straight from tenYearlyDates for the selected date, and the copies
// match the stored task.
void TfrmEdit::Repeatannuallyfor10years1Click() {
    if (notesBlank())
        return;
    result_.stored = storeFields();
    result_.repeated = result_.stored;
    result_.dates = tenYearlyDates(env_.selectedDate);
    finish(EditResult::Kind::Repeated);
}

} // namespace orvella
