/*
 * The main window: it builds the calendar panel, the day grid with its memo and the to-do grid,
 * loads the task files into a TaskBook, and routes menu, toolbar, tray and dialog actions to the
 * book and back to the views. The constructor runs FormCreate, which builds the panels and first
 * commands, loads the store, to-do and completed files, and only after a good load builds the
 * timers, option, alarm, output and archive commands and sets created_. The first show then runs
 * FormShow once. The TableModels show the book's day and to-do tables, so a change to a table is
 * followed by a model reload. Ending goes through endProgram, which saves first and may be
 * refused, then stops timers and alarms and emits ending().
 */
#include "app/TfrmMain.h"
#include "output/SaveDialog.h"
#include "output/TaskOutput.h"
#include "output/TfrmSelectDateRange.h"

#include "alarms/AlarmController.h"
#include "app/CalendarPanel.h"
#include "app/CalendarRules.h"
#include "app/ProgramIcon.h"
#include "app/WindowLayout.h"
#include "data/DataFileKeeper.h"
#include "data/DataFiles.h"
#include "data/DateFormat.h"
#include "data/GridFile.h"
#include "data/GridSort.h"
#include "data/ProgramInfo.h"
#include "data/TaskJournal.h"
#include "data/UnsavedFiles.h"
#include "data/Utility.h"
#include "organise/FilterIcons.h"
#include "organise/TfrmFilter.h"
#include "organise/TfrmListBox.h"
#include "platform/ColumnWidth.h"
#include "platform/DataFolder.h"
#include "platform/MemoText.h"
#include "platform/Prompts.h"
#include "platform/QtDates.h"
#include "platform/QtText.h"
#include "platform/TableModel.h"
#include "platform/TimerPool.h"
#include "platform/TrayIcon.h"
#include "safety/ArchiveCommands.h"
#include "safety/TfrmPasswords.h"
#include "settings/HintSwitch.h"
#include "settings/OptionConversions.h"
#include "settings/SoundPlayer.h"
#include "settings/TfrmOptions.h"
#include "settings/TitleShadow.h"
#include "tasks/GridFileSaver.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

namespace orvella {

namespace {

// Widths in pixels of the bar beside the calendars and of the bars between the panels.
constexpr int kCalendarBarWidth = 9;
constexpr int kPanelBarWidth = 7;
// How long after the last change the store file is written.
constexpr int kStoreSaveDelayMs = 3000;

// Builds a read-only grid that selects one whole row at a time, with no row header.
QTableView* makeTaskGrid(const char* name, TableModel* model, QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    // Rows start 20 pixels high; setGridRowHeight later sets them to the option's height plus the
    // same 4.
    grid->verticalHeader()->setDefaultSectionSize(16 + 4);
    grid->horizontalHeader()->setHighlightSections(false);
    QPalette pal = grid->palette();
    // Only the grid with the focus shows its selected row.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Base));
    // The inactive selection's text takes the normal text colour too, so the row looks unselected.
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::Text));
    grid->setPalette(pal);
    return grid;
}

} // namespace

// The book saves through env.saver when one is given, otherwise through files_; FormCreate and
// endProgram use files_'s keepers either way. The dialogs are kept by pointer and the sound player
// by reference.
TfrmMain::TfrmMain(const Environment& env, const MainParts& parts, QWidget* parent)
    : QMainWindow(parent), env_(env), files_(std::make_unique<GridFileSaver>(env.clock)),
      book_(std::make_unique<TaskBook>(env.dataFolder, env.saver ? *env.saver : *files_, env.formats,
                                       env.clock)),
      frmFilter_(&parts.filter), filter_(&parts.filter.taskFilter()), options_(&parts.options.options()),
      frmOptions_(&parts.options), frmPasswords_(&parts.passwords), player_(parts.player) {
    setObjectName(QStringLiteral("frmMain"));
    // The dialogs are this window's own: they open over it and end with it.
    for (QDialog* dialog : std::initializer_list<QDialog*>{frmFilter_, frmOptions_, frmPasswords_})
        dialog->setParent(this, dialog->windowFlags());
    // FormCreate may return early after a load failure, leaving created_ false; Program checks
    // created() and ends with code 1.
    FormCreate();
}

TfrmMain::~TfrmMain() {
    // A save still running ends before the window does.
    if (book_)
        book_->finishBackgroundSave();
    // Focus moves while the children go; nothing of this window may hear of it.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    // The views must not ask the tables for anything once the tables are gone.
    gridDay->setModel(nullptr);
    gridNonday->setModel(nullptr);
}

// The data files are found by name inside the data folder given in the environment.
std::string TfrmMain::dataFile(const char* name) const {
    return joinPath(env_.dataFolder, name);
}

void TfrmMain::FormCreate() {
    // Shown before anything is built; an empty notice means nothing to say.
    const std::string notice = ageNotice(env_.clock.now(), buildDate());
    if (!notice.empty())
        messageBox(notice);

    exiting_ = false;
    alarmShowing = false;

    buildPanels();
    buildMenus();
    buildTaskCommands();
    buildOrganiseCommands();
    buildNavigation();
    buildResizeMenu();
    buildHelpMenu();
    buildDragAndDrop();
    // Restores the remembered geometry before the files load; the outer size is made good later by
    // Timer2Timer, once the window manager's frame is known.
    RecoverScreenSize(false);

    const std::string storePath = dataFile(kStoreFile);
    // A missing store stops creation with created_ still false, so closing later neither saves nor
    // writes over the files.
    if (!QFileInfo::exists(toQt(storePath))) {
        errorBox("Grid.grd file not found!");
        return;
    }
    const std::string todoPath = dataFile(kTodoFile);
    Table store = newStoreTable();
    Table todo = newTodoTable();
    try {
        // A damaged file throws GridFileError; the message is shown and creation stops with
        // nothing adopted by the book.
        files_->keeper(book_->storePath()).load(store);
        if (!QFileInfo::exists(toQt(todoPath))) {
            // The store stays loaded as it was read; the program ends without saving.
            book_->adopt(std::move(store), newTodoTable(), newCompletedTable());
            errorBox("GridNon.grd file not found!");
            return;
        }
        files_->keeper(book_->todoPath()).load(todo);
    } catch (const GridFileError& e) {
        errorBox(e.what());
        return;
    }
    // The completed list: a missing one is empty, a damaged one is said and kept aside at the
    // first save.
    Table completed = newCompletedTable();
    if (QFileInfo::exists(toQt(book_->completedPath()))) {
        try {
            files_->keeper(book_->completedPath()).load(completed);
        } catch (const GridFileError& e) {
            errorBox(e.what());
            // A damaged completed list is swapped for an empty one, so the program still starts.
            completed = newCompletedTable();
        }
    }
    // The book puts the headings back and puts a store out of order in order.
    book_->adopt(std::move(store), std::move(todo), std::move(completed));
    if (env_.journal)
        useJournal();
    // The to-do grid is filled once here; the day grid is filled when a date is selected.
    reloadGrid(gridNonday, 1);
    // A negative calendar makes UpdateLabels set only the to-do heading and skip the day heading.
    UpdateLabels(-1);

    setWindowTitle(QString::fromLatin1(kProgramName));
    setWindowIcon(programIcon());
    // These builders run only after a good load, so a window whose files failed has no timers,
    // alarms or output commands.
    buildTimers();
    buildFilterCommands();
    buildOptionsCommands();
    buildAlarms();
    buildCompleteCommands();
    buildOutput();
    buildPasswordCommands();
    buildArchiveCommands();
    // Set last: closeEvent and endProgram treat a window without it as one that never loaded and
    // do not save.
    created_ = true;
}

// Changes of some days go to the journal at once and the store file is written in the
// background a few seconds after the last one; a journal a crash left is replayed first.
void TfrmMain::useJournal() {
    journal_ = std::make_unique<TaskJournal>(dataFile(kJournalFile));
    book_->setJournal(journal_.get());
    // The leftover journal is replayed before the save timer and the callbacks are set; a failed
    // replay is reported and the start goes on.
    const BookChange replayed = book_->replayJournal();
    if (!replayed.ok())
        errorBox(replayed.error);
    tmStoreSave_ = new QTimer(this);
    // Single shot and restarted by each journalled change, so a burst of changes gives one save
    // three seconds after the last of them.
    tmStoreSave_->setSingleShot(true);
    tmStoreSave_->setInterval(kStoreSaveDelayMs);
    connect(tmStoreSave_, &QTimer::timeout, this, &TfrmMain::saveStoreInBackground);
    book_->setJournalled([this] { tmStoreSave_->start(); });
    // The save ends on its own thread; the window takes its result on its own.
    book_->setSaveFinished(
        [this] { QMetaObject::invokeMethod(this, &TfrmMain::backgroundSaveFinished, Qt::QueuedConnection); });
}

void TfrmMain::saveStoreInBackground() {
    // The timer stops only when a save really started; otherwise a pending timer stays active and
    // tries again when it fires.
    if (book_->startBackgroundSave())
        tmStoreSave_->stop();
}

void TfrmMain::backgroundSaveFinished() {
    // A result that arrives after endProgram is dropped; the destructor's finishBackgroundSave
    // collects the save instead.
    if (ended_)
        return;
    const BookChange change = book_->finishBackgroundSave();
    // The journal keeps every change while the file cannot be written; the same failure is
    // said once, not after every change.
    if (!change.ok() && change.error != lastSaveError_)
        errorBox(change.error);
    // Example: two failures with the same text show one box; a failure with a different text is
    // shown again.
    lastSaveError_ = change.error;
    // Changes made while the save ran are still unsaved, so the timer is started again to write
    // them.
    if (book_->storeUnsaved() && !tmStoreSave_->isActive())
        tmStoreSave_->start();
}

// Layout: the toolbar on top; splitTodo has pnlTasks above the to-do panel; pnlTasks has the
// calendars beside the day view; splitDay has the day grid above the memo.
void TfrmMain::buildPanels() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    pnlTop = new QWidget(central);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* topRow = new QVBoxLayout(pnlTop);
    topRow->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(pnlTop);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(20, 20));
    topRow->addWidget(ToolBar1);
    column->addWidget(pnlTop);

    splitTodo = new QSplitter(Qt::Vertical, central);
    splitTodo->setObjectName(QStringLiteral("splitTodo"));
    splitTodo->setHandleWidth(kPanelBarWidth);
    splitTodo->setChildrenCollapsible(true);
    column->addWidget(splitTodo, 1);

    pnlTasks = new QSplitter(Qt::Horizontal, splitTodo);
    pnlTasks->setObjectName(QStringLiteral("pnlTasks"));
    pnlTasks->setHandleWidth(kCalendarBarWidth);

    pnlCalendars = new CalendarPanel(pnlTasks);
    pnlCalendars->setObjectName(QStringLiteral("pnlCalendars"));
    pnlCalendars->setMinimumWidth(120);
    // The panel asks the window how to paint each day cell, so task colours and holidays come from
    // the book and the filter.
    pnlCalendars->setDrawCell([this](int cal, const QDate& date, bool selected, bool inMonth) {
        return cal1DrawCell(cal, date, selected, inMonth);
    });
    connect(pnlCalendars, &CalendarPanel::dateSelected, this, &TfrmMain::showSelectedDate);
    connect(pnlCalendars, &CalendarPanel::dayDoubleClicked, this, &TfrmMain::cal1CellDblClick);

    auto* dayView = new QWidget(pnlTasks);
    auto* dayColumn = new QVBoxLayout(dayView);
    dayColumn->setContentsMargins(2, 2, 2, 0);
    dayColumn->setSpacing(2);
    lblDate = new QLabel(dayView);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    QFont headingFont = lblDate->font();
    headingFont.setPointSize(headingFont.pointSize() + 6);
    lblDate->setFont(headingFont);
    dayColumn->addWidget(lblDate);

    splitDay = new QSplitter(Qt::Vertical, dayView);
    splitDay->setObjectName(QStringLiteral("splitDay"));
    splitDay->setHandleWidth(kPanelBarWidth);
    // The model shows the book's day table in place; when the book changes that table, the model
    // must be reloaded to show it.
    dayModel_ = new TableModel(book_->dayTable(), this);
    gridDay = makeTaskGrid("gridDay", dayModel_, splitDay);
    pnlMemo = new QWidget(splitDay);
    pnlMemo->setObjectName(QStringLiteral("pnlMemo"));
    auto* memoBox = new QVBoxLayout(pnlMemo);
    memoBox->setContentsMargins(0, 0, 0, 0);
    memWhat = new TpopMemo(env_.dataFolder, pnlMemo);
    memWhat->setObjectName(QStringLiteral("memWhat"));
    memWhat->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The memo's focus loss is caught in eventFilter, which writes its text back to the task.
    memWhat->installEventFilter(this);
    // Hidden until DrawExtraMemo finds text for the current row.
    memWhat->hide();
    memoBox->addWidget(memWhat);
    // The day grid takes any extra height; the memo keeps its own.
    splitDay->setStretchFactor(0, 1);
    dayColumn->addWidget(splitDay, 1);
    pnlTasks->setStretchFactor(1, 1);

    pnlTodo = new QWidget(splitTodo);
    pnlTodo->setObjectName(QStringLiteral("pnlTodo"));
    auto* todoColumn = new QVBoxLayout(pnlTodo);
    todoColumn->setContentsMargins(2, 0, 2, 2);
    todoColumn->setSpacing(2);
    EsLabel1 = new QLabel(pnlTodo);
    EsLabel1->setObjectName(QStringLiteral("EsLabel1"));
    EsLabel1->setFont(headingFont);
    todoColumn->addWidget(EsLabel1);
    todoModel_ = new TableModel(book_->todoTable(), this);
    gridNonday = makeTaskGrid("gridNonday", todoModel_, pnlTodo);
    todoColumn->addWidget(gridNonday, 1);
    splitTodo->setStretchFactor(0, 1);

    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(true);

    // A double click on the day heading or the status bar goes to today.
    lblDate->installEventFilter(this);
    statusBar()->installEventFilter(this);
    // A new current row, or a model reset after a reload, fills the memo again from the row now
    // current.
    connect(gridDay->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmMain::DrawExtraMemo);
    connect(dayModel_, &QAbstractItemModel::modelReset, this, &TfrmMain::DrawExtraMemo);
    connect(gridDay->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortGridByHeader(gridDay, book_->dayTable(), dayModel_, column); });
    connect(gridNonday->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortGridByHeader(gridNonday, book_->todoTable(), todoModel_, column); });
    // The Done column decides which rows are drawn struck out while the strike-out option is on.
    dayModel_->setStrikeOutColumn(DayCol::Done);
    todoModel_->setStrikeOutColumn(TodoCol::Done);

    applyMinimumWidth();
}

void TfrmMain::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Hide1 = file->addAction(QStringLiteral("&Hide"), this, &TfrmMain::Hide1Click);
    Hide1->setObjectName(QStringLiteral("Hide1"));
    Hide1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_H));
    Exit1 = file->addAction(QStringLiteral("E&xit"), this, &TfrmMain::SayGoodBye);
    Exit1->setObjectName(QStringLiteral("Exit1"));
    Exit1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));

    tbHideCalendar =
        ToolBar1->addAction(style()->standardIcon(QStyle::SP_TitleBarMinButton),
                            QStringLiteral("Hide calendar"), this, &TfrmMain::Hidecalendar1Click);
    tbHideCalendar->setObjectName(QStringLiteral("tbHideCalendar"));
    tbHideCalendar->setToolTip(QStringLiteral("Hide calendar"));

    TrayIcon_ = new TrayIcon(this);
    TrayIcon_->setIcon(programIcon());
    popTray = new QMenu(this);
    popTray->setObjectName(QStringLiteral("popTray"));
    Showcalendar1 = popTray->addAction(QStringLiteral("Calendar"), this, &TfrmMain::Showcalendar1Click);
    Showcalendar1->setObjectName(QStringLiteral("Showcalendar1"));
    popTray->addSeparator();
    ExitOrvella1 = popTray->addAction(QStringLiteral("Exit Orvella"), this, &TfrmMain::SayGoodBye);
    ExitOrvella1->setObjectName(QStringLiteral("ExitOrvella1"));
    TrayIcon_->setMenu(popTray);
    // A single click on the tray icon shows the window; a double click also runs
    // Showcalendar1Click, which turns the shown-only timers back on.
    connect(TrayIcon_, &TrayIcon::clicked, this, &TfrmMain::TrayIconClick);
    connect(TrayIcon_, &TrayIcon::doubleClicked, this, &TfrmMain::Showcalendar1Click);
    connect(TrayIcon_, &TrayIcon::appMinimize, this, &TfrmMain::TrayIconAppMinimize);
}

void TfrmMain::buildTimers() {
    timerPool_ = new TimerPool(this);
    // Timer2Timer's layout check, which turns itself off once the frame is known; FormShow enables
    // it at the first show.
    tmLayout_ = timerPool_->add(40, true, [this] { Timer2Timer(); });
    tmStatusClock_ = timerPool_->add(1000, true, [this] { UpdateStatusClock(); });
}

// The triggers that only work while the window shows.
void TfrmMain::setShownOnlyTriggers(bool enabled) {
    // Only the status clock counts as shown-only; the check covers calls made before buildTimers
    // has run.
    if (timerPool_)
        timerPool_->setEnabled(tmStatusClock_, enabled);
}

// --- first showing ---------------------------------------------------------------------

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // FormShow runs once, at the first show of a window that loaded its files; later shows from
    // the tray skip it.
    if (!shownOnce_ && created_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TfrmMain::FormShow() {
    const int today = env_.clock.today();
    // "Days" under "Options" holds the day serial written at a reminder; -1 when the key is
    // absent.
    const VersionReminder reminder = versionReminder(env_.settings.readInteger("Options", "Days", -1), today);
    if (reminder.show)
        infoBox(kVersionReminderText);
    if (reminder.writeToday)
        env_.settings.writeInteger("Options", "Days", today);

    fix2000(env_.formats);
    loadHolidays();
    ReadSettings(false);

    // Today is selected in calendar 1, the calendar whose heading and day grid the window shows.
    pnlCalendars->select(1, dateOfSerial(today));
    UpdateStatusClock();
    gridDay->setFocus();

    timerPool_->setEnabled(tmLayout_, true);
    // A window that starts minimised keeps its status clock off.
    if (isMinimized())
        setShownOnlyTriggers(false);
    ReadFontSettings();
    Timer1Timer(); // the first check, which catches up on today's past alarms
}

// --- the filter ------------------------------------------------------------------------

void TfrmMain::buildFilterCommands() {
    Categories1 = new QAction(QStringLiteral("&Categories"), this);
    Categories1->setObjectName(QStringLiteral("Categories1"));
    connect(Categories1, &QAction::triggered, this, &TfrmMain::Categories1Click);
    // Categories goes in the File menu just before Hide; the menu is found by the object name
    // buildMenus gave it.
    if (QMenu* file = findChild<QMenu*>(QStringLiteral("File1")))
        file->insertAction(Hide1, Categories1);
    Filters1 = menuBar()->addAction(QStringLiteral("Filters"), this, &TfrmMain::btFilterClick);
    Filters1->setObjectName(QStringLiteral("Filters1"));
    btFilter =
        ToolBar1->addAction(filtersOffIcon(), QStringLiteral("Filters"), this, &TfrmMain::btFilterClick);
    btFilter->setObjectName(QStringLiteral("btFilter"));
    btFilter->setToolTip(QStringLiteral("Filter tasks"));
    // After categories are saved, the calendar colours, the day grid and the headings are redrawn
    // with the new categories.
    connect(frmFilter_, &TfrmFilter::categoriesSaved, this, [this] {
        ColorAllCalendars(true);
        readFromStore(selectedDate_);
        UpdateLabels(pnlCalendars->current());
    });
    updateFilterImage();
}

void TfrmMain::btFilterClick() {
    // Modal; the filter icon is refreshed afterwards, whichever button closed the dialog.
    frmFilter_->showModal();
    updateFilterImage();
}

void TfrmMain::Categories1Click() {
    editCategories(this, env_.dataFolder, book_->storeTable(), *frmFilter_);
}

void TfrmMain::updateFilterImage() {
    // The menu item and the toolbar button both show whether the filter is on.
    showFilterState(*Filters1, *btFilter, taskFilter().active());
}

// --- calendars and the day view ---------------------------------------------------------

void TfrmMain::showSelectedDate(const QDate& date) {
    // The date is kept as a day serial; the day grid is refilled, a pending find target is
    // selected in it, and the heading is redrawn.
    selectedDate_ = serialOf(date);
    readFromStore(selectedDate_);
    selectFindTarget();
    UpdateLabels(pnlCalendars->current());
    // The tray hint always names today, not the selected date.
    TrayIcon_->setHint(QStringLiteral("Today is ") +
                       toQt(formatDateTime("dddddd", env_.clock.today(), env_.formats)));
}

// A double click on a day edits its selected task, or adds one when the day has none.
void TfrmMain::cal1CellDblClick() {
    // Row 1 holds the first task under the header; an empty Time there means the day has no task.
    if (!book_->day().cell(DayCol::Time, 1).empty())
        btEditClick(TaskCommand::DayToolbar);
    else
        btAddClick(true);
}

void TfrmMain::Today1Click() {
    pnlCalendars->select(1, dateOfSerial(env_.clock.today()));
}

void TfrmMain::ColorAllCalendars(bool all) {
    pnlCalendars->ColorAllCalendars(all);
}

std::optional<CellPaint> TfrmMain::cal1DrawCell(int calendar, const QDate& date, bool selected,
                                                bool inMonth) const {
    // Only cells of the shown month get custom paint, and only while the panel is in step; the
    // rest keep the default look.
    if (!pnlCalendars->inStep() || !inMonth)
        return std::nullopt;
    const int serial = serialOf(date);
    DayCellFacts facts;
    facts.today = serial == env_.clock.today();
    facts.selected = selected;
    facts.currentCalendar = calendar == pnlCalendars->current();
    facts.taskColour = dayTaskColour(book_->store(), serial, *options_, taskFilter());
    facts.holiday = isHoliday(serial);
    return dayPaint(facts);
}

void TfrmMain::UpdateLabels(int calendar) {
    // Row counts less the header give task counts. Example: a to-do table of 4 rows heads 3 tasks.
    EsLabel1->setText(toQt(todoHeading(book_->todo().rowCount() - 1)));
    // A negative calendar, or one that is not current, changes only the to-do heading.
    if (calendar < 0 || calendar != pnlCalendars->current())
        return;
    const DayHeading heading = dayHeading(selectedDate_, book_->day().rowCount() - 1,
                                          dayHolidayName(selectedDate_), env_.formats, env_.clock);
    const bool shadows = options_->shadows;
    QPalette pal = lblDate->palette();
    // Red for a holiday; otherwise blue with shadows on and navy without.
    pal.setColor(QPalette::WindowText, heading.holiday ? QColor(Qt::red)
                                       : shadows       ? QColor(Qt::blue)
                                                       : QColor(0, 0, 128));
    lblDate->setPalette(pal);
    lblDate->setText(toQt(heading.text));
}

void TfrmMain::UpdateStatusClock() {
    try {
        // Any failure while formatting is swallowed, so the one-second clock never throws out of
        // its timer.
        statusBar()->showMessage(toQt(statusClockText(env_.clock.now(), env_.formats)));
    } catch (...) {
    }
}

void TfrmMain::DrawExtraMemo() {
    const QModelIndex current = gridDay->selectionModel()->currentIndex();
    // The view row is mapped to a table row; 0 or less means no task row is current.
    memoRow_ = current.isValid() ? TableModel::tableRow(current.row()) : -1;
    const std::string what = memoRow_ > 0 && memoRow_ < book_->day().rowCount()
                                 ? book_->day().cell(DayCol::What, memoRow_)
                                 : std::string();
    // The memo's signals are blocked while its text is replaced, so filling it is not taken for an
    // edit.
    const QSignalBlocker block(memWhat);
    setMemoText(*memWhat, what);
    memWhat->setVisible(!what.empty());
    memWhat->refreshScrollBar();
    const bool done = memoRow_ > 0 && book_->day().cell(DayCol::Done, memoRow_) == "Yes";
    QPalette pal = memWhat->palette();
    // A done task gets the button colour as background, an open one a pale yellow.
    pal.setColor(QPalette::Base, done ? palette().color(QPalette::Button) : QColor(248, 252, 201));
    memWhat->setPalette(pal);
}

void TfrmMain::memWhatExit() {
    // Only a memo that stands for a real task row, one with a Time, is written back.
    if (memoRow_ <= 0 || memoRow_ >= book_->day().rowCount() ||
        book_->day().cell(DayCol::Time, memoRow_).empty())
        return;
    const std::string text = memoTextOf(*memWhat);
    // Unchanged text writes nothing, so a focus loss without an edit leaves the store alone.
    if (text == book_->day().cell(DayCol::What, memoRow_))
        return;
    Task task = book_->dayTask(memoRow_);
    task.what = text;
    // Goes through filteredBook so the update runs under the current filter.
    showChange(filteredBook().updateDayTask(memoRow_, task));
}

void TfrmMain::sortGridByHeader(QTableView* grid, Table&, TableModel* model, int column) {
    const bool isDay = grid == gridDay;
    bool ascending = true;
    if (isDay) {
        // The day's sort is the book's: an added task follows it.
        ascending = column == book_->daySortColumn() ? !book_->daySortAscending() : true;
        book_->sortDay(column, ascending);
    } else {
        // The to-do grid keeps its order only in the header's indicator: ascending unless this
        // column already sorts ascending.
        ascending = grid->horizontalHeader()->sortIndicatorSection() != column ||
                    grid->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder;
    }
    grid->horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The day grid's sort was done on the book's table above, so only the model is reloaded; the
    // to-do sort goes through the book and showChange.
    if (isDay)
        model->reload();
    else
        showChange(book_->sortTodo(column, ascending));
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // Window keys and drag events are consumed here; the alarm filter sees every other event but
    // consumes none.
    if (windowKey(watched, event) || dragEvent(watched, event))
        return true;
    alarmsEventFilter(watched, event);
    if (watched == memWhat && event->type() == QEvent::FocusOut)
        memWhatExit();
    if ((watched == lblDate || watched == statusBar()) && event->type() == QEvent::MouseButtonDblClick)
        Today1Click();
    return QMainWindow::eventFilter(watched, event);
}

// --- the store ---------------------------------------------------------------------------

namespace {

// A save the book could not make, raised as the grid file layer raises it.
void raiseFailedSave(const BookChange& change) {
    // Turns a failed book change into GridFileError, so callers catch one exception type for both
    // load and save failures.
    if (!change.ok())
        throw GridFileError(change.error);
}

} // namespace

void TfrmMain::readFromStore(int date) {
    filteredBook().readFromStore(date);
    reloadGrid(gridDay, 1); // a grid with tasks always has a selected row, the first by default
}

void TfrmMain::writeToStore(int date) {
    raiseFailedSave(filteredBook().writeToStore(date));
}

TaskBook& TfrmMain::filteredBook() {
    // The filter is set again at every call, so a filter changed in its dialog takes effect at the
    // next operation.
    book_->setFilter(&taskFilter());
    return *book_;
}

void TfrmMain::SortGridStore() {
    raiseFailedSave(book_->SortGridStore());
}

void TfrmMain::saveTaskFiles(bool sorted) {
    raiseFailedSave(book_->save(sorted));
}

std::string TfrmMain::stateFolder() const {
    // The environment's state folder, when set, is used instead of the platform's.
    return env_.stateFolder.empty() ? fromQt(DataFolder::stateFolder()) : env_.stateFolder;
}

bool TfrmMain::saveAtEnd(bool ask) {
    try {
        saveTaskFiles(true);
    } catch (const GridFileError& e) {
        // When asked, No keeps the program running; otherwise, or on Yes, the store and to-do
        // tables are written to the state folder for the next start to report.
        if (ask && !confirmBox(std::string(e.what()) + "\n\nThe tasks could not be saved. Exit anyway?"))
            return false;
        UnsavedFiles(stateFolder())
            .rescue({{kStoreFile, &book_->store()}, {kTodoFile, &book_->todo()}}, env_.clock.now());
    }
    // True even after a failed save, once the tables have been rescued.
    return true;
}

// --- closing, hiding and showing ----------------------------------------------------------

bool TfrmMain::FormCloseQuery() {
    SaveFontSettings();
    // Unless the option says so or an exit was asked for, closing only hides the window to the
    // tray.
    if (!options_->exitOnClose && !exiting_) {
        TrayIcon_->hideProgram();
        return false;
    }
    return true;
}

void TfrmMain::FormClose() {
    endProgram(EndCause::Close);
}

bool TfrmMain::endProgram(EndCause cause) {
    // A window whose task files did not load ends without saving over them.
    if (ended_ || !created_)
        return true;
    const bool sessionEnds = cause == EndCause::Session; // nobody is there to answer
    if (sessionEnds) {
        // What the files have to say waits for the next start.
        for (const std::string& path : {book_->storePath(), book_->todoPath(), book_->completedPath()})
            files_->keeper(path).setNotice(
                [folder = stateFolder()](const std::string& text) { UnsavedFiles(folder).addNote(text); });
    }
    // The last save comes first: answered No, the program keeps running as it was.
    if (!saveAtEnd(!sessionEnds))
        return false;
    // With ended_ set, any later close or session end returns at once and saves nothing twice.
    ended_ = true;
    exiting_ = true;
    if (tmStoreSave_)
        tmStoreSave_->stop();
    alarmShowing = true;
    if (timerPool_)
        timerPool_->stopAll();
    TurnOffAlarmSignals();
    stopAlarmSound();
    SaveFontSettings();
    try {
        // Layout errors are swallowed so the end always goes on to emit ending().
        MemorizeScreen(false);
    } catch (...) {
    }
    // Program connects this signal to the single-instance guard.
    emit ending();
    return true;
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!created_) {
        event->accept();
        return;
    }
    // A close that FormCloseQuery turns into hiding, or an end refused at the save question, is
    // ignored. An accepted close quits the application, since closing the last window does not
    // quit it.
    if (!ended_ && (!FormCloseQuery() || !endProgram(EndCause::Close))) {
        event->ignore();
        return;
    }
    event->accept();
    QApplication::quit();
}

void TfrmMain::SayGoodBye() {
    // Exit skips FormCloseQuery, so it quits even when a close would only hide the window.
    if (endProgram(EndCause::Exit))
        QApplication::quit();
}

bool TfrmMain::WMQueryEndSession() {
    // A session end saves without asking and always reports true, so it never holds up the
    // session.
    endProgram(EndCause::Session);
    return true;
}

void TfrmMain::Hide1Click() {
    // The menu's Hide stops a playing alarm first; the toolbar's hide leaves it playing.
    stopAlarmSound();
    Hidecalendar1Click();
}

void TfrmMain::Hidecalendar1Click() {
    // The status clock stops while the window is hidden.
    setShownOnlyTriggers(false);
    TrayIcon_->hideProgram();
}

void TfrmMain::Showcalendar1Click() {
    setShownOnlyTriggers(true);
    TrayIcon_->showProgram();
}

void TfrmMain::TrayIconClick() {
    TrayIcon_->showProgram();
}

void TfrmMain::TrayIconAppMinimize() {
    try {
        // Minimising to the tray saves unsorted; a failure is reported and the program keeps
        // running.
        saveTaskFiles(false);
    } catch (const GridFileError& e) {
        errorBox(e.what());
    }
}

void TfrmMain::startHidden() {
    // With a tray icon the window stays hidden; without one it starts minimised so it can still be
    // reached.
    if (TrayIcon_->available())
        return; // the icon is the program's only face until it is shown
    showMinimized();
}

void TfrmMain::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    // Hidden, the program may be left alone for long: its store file is made current.
    if (tmStoreSave_ && !ended_)
        saveStoreInBackground();
}

void TfrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimising a live window hands it over to the tray icon.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && created_ && !ended_)
        TrayIcon_->windowMinimized();
}

// --- layout -------------------------------------------------------------------------------

void TfrmMain::MemorizeScreen(bool ask) {
    if (ask && !confirmBox("Really memorize current screen positions?"))
        return;
    // The outer frame is stored, window manager's frame included, so the same outer size comes
    // back.
    const QRect frame = frameGeometry();
    WindowLayout l;
    l.top = frame.top();
    l.left = frame.left();
    l.height = frame.height();
    l.width = frame.width();
    // The splitters are stored as the calendar width, the to-do panel height and the memo height.
    l.split1Pos = pnlCalendars->width();
    l.split2Pos = pnlTodo->height();
    l.splitDay = pnlMemo->height();
    writeWindowLayout(env_.settings, ask, l);
}

void TfrmMain::RecoverScreenSize(bool fromMenu) {
    // With no screen, an area of 1280 by 800 is used.
    const QRect screenRect = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    // The frame height above the client area, passed on no less than 0.
    const int frameHeight = frameGeometry().height() - height();
    const QRect desktop = screen() ? screen()->availableVirtualGeometry() : screenRect;
    const auto layout = readWindowLayout(env_.settings, fromMenu,
                                         {screenRect.width(), screenRect.height(), std::max(frameHeight, 0),
                                          desktop.left(), desktop.top(), desktop.width(), desktop.height()});
    // With nothing memorized the start is silent; only the menu command reports it.
    if (!layout) {
        if (fromMenu)
            errorBox("Screen has not yet been memorized");
        return;
    }
    if (layout->maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        // The client size is the outer size less the frame known now; before the first show that
        // frame may be zero, so Timer2Timer corrects the size later.
        wantedFrame_ = QRect(layout->left, layout->top, layout->width, layout->height);
        const QSize extra = frameGeometry().size() - size();
        resize(std::max(layout->width - extra.width(), minimumWidth()),
               std::max(layout->height - extra.height(), 1));
        move(wantedFrame_.topLeft());
    }
    // Example: width 800 and split1Pos 200 give the calendars 200 and the day view 600; every
    // other size is at least 1.
    pnlTasks->setSizes({layout->split1Pos, std::max(layout->width - layout->split1Pos, 1)});
    // Example: height 600 with split2Pos 150 gives 450 and 150; with splitDay 100 the day grid
    // gets 350 and the memo 100.
    splitTodo->setSizes({std::max(layout->height - layout->split2Pos, 1), layout->split2Pos});
    splitDay->setSizes(
        {std::max(layout->height - layout->split2Pos - layout->splitDay, 1), layout->splitDay});
}

void TfrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfrmMain::FormResize() {
    ResizeGridDay();
    ResizeGridNonDay();
}

namespace {
// The typical texts of a time column: the widest times of day.
QStringList timeSamples(const FormatSettings& fs) {
    // Times of day are day fractions: 12:55 is 775 of 1440 minutes.
    return {toQt(formatDateTime("tt", (12 * 60 + 55) / 1440.0, fs)),
            toQt(formatDateTime("tt", (23 * 60 + 55) / 1440.0, fs))};
}
} // namespace

void TfrmMain::ResizeGridDay() {
    // Time, Category, Done? and Alarm? keep their widths; What takes the room that is left.
    QHeaderView* header = gridDay->horizontalHeader();
    // Every column can be dragged by the user, except What, which stretches to fill.
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(DayCol::What, QHeaderView::Stretch);
    const QStringList yesNo{QStringLiteral("Yes"), QStringLiteral("No")};
    gridDay->setColumnWidth(DayCol::Time,
                            fixedColumnWidth(*gridDay, DayCol::Time, 58, timeSamples(env_.formats)));
    gridDay->setColumnWidth(DayCol::Category, fixedColumnWidth(*gridDay, DayCol::Category, 74, {}));
    gridDay->setColumnWidth(DayCol::Done, fixedColumnWidth(*gridDay, DayCol::Done, 46, yesNo));
    gridDay->setColumnWidth(DayCol::Alarm, fixedColumnWidth(*gridDay, DayCol::Alarm, 46, yesNo));
}

void TfrmMain::ResizeGridNonDay() {
    QHeaderView* header = gridNonday->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(TodoCol::What, QHeaderView::Stretch);
    gridNonday->setColumnWidth(TodoCol::Category, fixedColumnWidth(*gridNonday, TodoCol::Category, 84, {}));
    gridNonday->setColumnWidth(
        TodoCol::Done,
        fixedColumnWidth(*gridNonday, TodoCol::Done, 54, {QStringLiteral("Yes"), QStringLiteral("No")}));
}

void TfrmMain::Timer2Timer() {
    // While the sizing bar flashes, the layout check waits for a later tick.
    if (flashSizingBar())
        return;
    const QSize extra = frameGeometry().size() - size();
    // A window manager frames the window some time after it shows: until the frame is known
    // the remembered outer size cannot be made good, so wait for it (at most about two
    // seconds; a window without a frame waits that long and keeps its size).
    constexpr int kFrameWaits = 50;
    // frameWaits_ only counts up and is never reset here, so the wait happens once in the window's
    // life.
    if (wantedFrame_.isValid() && extra == QSize(0, 0) && ++frameWaits_ < kFrameWaits)
        return;
    timerPool_->setEnabled(tmLayout_, false);
    applyMinimumWidth(); // the frame is known by now
    // The window manager's frame is known now: make the outer size the remembered one.
    if (wantedFrame_.isValid() && !isMaximized()) {
        // The size is fixed only when the frame is known and the outer rectangle differs from the
        // remembered one.
        if (extra != QSize(0, 0) && frameGeometry() != wantedFrame_) {
            resize(std::max(wantedFrame_.width() - extra.width(), minimumWidth()),
                   std::max(wantedFrame_.height() - extra.height(), 1));
            move(wantedFrame_.topLeft());
        }
        // Cleared whether or not a resize was needed, so the remembered frame is applied at most
        // once.
        wantedFrame_ = QRect();
    }
    FormResize();
}

// --- the options ----------------------------------------------------------------------------

void TfrmMain::buildOptionsCommands() {
    TfrmOptions* dialog = frmOptions_;
    Options2 = new QAction(QStringLiteral("&Options"), this);
    Options2->setObjectName(QStringLiteral("Options2"));
    Options2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(Options2, &QAction::triggered, this, &TfrmMain::Options2Click);
    if (QMenu* file = findChild<QMenu*>(QStringLiteral("File1")))
        file->insertAction(Abbreviations1 ? Abbreviations1 : Categories1 ? Categories1 : Hide1, Options2);
    tbOptions = ToolBar1->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                    QStringLiteral("Options"), this, &TfrmMain::Options2Click);
    tbOptions->setObjectName(QStringLiteral("tbOptions"));
    tbOptions->setToolTip(QStringLiteral("Options"));
    hints_ = new HintSwitch(*this);

    connect(dialog, &TfrmOptions::shadowsChanged, this, &TfrmMain::ApplySettings);
    // Strike-out changes reach the models, the calendar colours and the day grid.
    connect(dialog, &TfrmOptions::strikeOutChanged, this, [this] {
        applyStrikeOut();
        recolourCalendars(false);
        readFromStore(selectedDate_);
    });
    connect(dialog, &TfrmOptions::calendarColoursChanged, this, &TfrmMain::recolourCalendars);
    connect(dialog, &TfrmOptions::currentMonthCleared, this,
            [this] { pnlCalendars->setMonthBackground(QColor(), dateOfSerial(env_.clock.today())); });
    connect(dialog, &TfrmOptions::hintColoursChanged, this, &TfrmMain::applyHintColours);
    connect(dialog, &TfrmOptions::calendarFontChanged, this,
            [this] { pnlCalendars->setCalendarFont(toQFont(options_->calendarFont)); });
    connect(dialog, &TfrmOptions::gridFontChanged, this, &TfrmMain::ChangeGridFonts);
    connect(dialog, &TfrmOptions::rowHeightChanged, this, &TfrmMain::setGridRowHeight);
    TfrmFilter* filter = frmFilter_;
    // The filter dialog's panels take the done and not-done colours: once now, and again at each
    // change.
    auto panels = [filter, dialog] {
        const OptionValues& o = dialog->options();
        filter->setPanelColours(toQColor(o.done.text), toQColor(o.done.background), toQColor(o.notDone.text),
                                toQColor(o.notDone.background));
    };
    connect(dialog, &TfrmOptions::filterColoursChanged, filter, panels);
    panels();
    // What the dialog read at its creation takes effect now.
    pnlCalendars->setCalendarFont(toQFont(options_->calendarFont));
    ChangeGridFonts();
}

void TfrmMain::Options2Click() {
    dialogs().execModal(*frmOptions_);
    // Settings are applied again whether the dialog was accepted or cancelled.
    ReadSettings(false); // whichever button closed it
}

void TfrmMain::ReadSettings(bool startInTray) {
    // The snooze list takes "SnoozeIndex" here once it exists; the shadows flag, default
    // category and delete confirmation are read from the options themselves.
    ApplySettings(options_->shadows);
    applyStrikeOut();
    recolourCalendars(false);
    // The chime and pop-up timers, the pop-up menu marks and the tray icon's day follow the
    // options here once they exist.
    applyHintColours();
    applyAlarmOptions();
    // A start in the tray turns the status clock off, as a hide does.
    if (startInTray)
        setShownOnlyTriggers(false);
}

void TfrmMain::ApplySettings(bool shadows) {
    const QFont title = toQFont(options_->titleFont);
    // The caption height follows the title font's size, the screen's DPI and the shadows.
    const int height = titleCaptionHeight(options_->titleFont.size, logicalDpiY(), shadows);
    for (QLabel* caption : {lblDate, EsLabel1}) {
        caption->setFont(title);
        caption->setFixedHeight(height);
        applyTitleShadow(*caption, shadows);
    }
    // The captions of the filter and password dialogs take the font and shadow but keep their own
    // height.
    for (QLabel* caption : {&frmFilter_->titleCaption(), &frmPasswords_->titleCaption()}) {
        caption->setFont(title);
        applyTitleShadow(*caption, shadows);
    }
    // The completed-task window's caption joins here once it exists.
    UpdateLabels(pnlCalendars->current());
    ResizeGridDay();
    ResizeGridNonDay();
    const Qt::DayOfWeek firstDay = options_->weekStartsSunday ? Qt::Sunday : Qt::Monday;
    // All four calendars start their weeks on the day the option gives.
    for (int i = 0; i < 4; ++i)
        pnlCalendars->calendar(i)->grid()->setFirstDayOfWeek(firstDay);
    hints_->setHintsShown(options_->flyBy);
}

void TfrmMain::ChangeGridFonts() {
    const QFont font = toQFont(options_->gridFont);
    gridDay->setFont(font);
    gridNonday->setFont(font);
    memWhat->setFont(font);
    dayModel_->setFont(font); // struck-out rows keep the grid font
    todoModel_->setFont(font);
    ResizeGridDay(); // the fixed columns follow the font's character width
    ResizeGridNonDay();
    // The grids' print fonts follow the grid font once printing exists.
    setGridRowHeight(options_->rowHeight);
}

void TfrmMain::applyStrikeOut() {
    dayModel_->setStrikeOut(options_->strikeOut);
    todoModel_->setStrikeOut(options_->strikeOut);
}

void TfrmMain::setGridRowHeight(int height) {
    for (QTableView* grid : {gridDay, gridNonday}) {
        // A minimum of 1 lets small heights take effect; each row is the option's height plus 4
        // pixels.
        grid->verticalHeader()->setMinimumSectionSize(1);
        grid->verticalHeader()->setDefaultSectionSize(height + 4);
    }
}

void TfrmMain::recolourCalendars(bool monthColouring) {
    // Months are coloured when the argument or the option asks for it; otherwise an invalid colour
    // clears the background.
    const bool month = monthColouring || options_->monthColor;
    pnlCalendars->setMonthBackground(month ? toQColor(options_->monthBackground) : QColor(),
                                     dateOfSerial(env_.clock.today()));
    ColorAllCalendars(true);
}

void TfrmMain::applyHintColours() {
    QPalette pal = QToolTip::palette();
    pal.setColor(QPalette::ToolTipBase, toQColor(options_->hint.background));
    pal.setColor(QPalette::ToolTipText, toQColor(options_->hint.text));
    QToolTip::setPalette(pal);
}

void TfrmMain::stopAlarmSound() {
    // Asks the player to play an empty name with both flags off.
    player_.playAlarmSound("", false, false);
}

void TfrmMain::ReadFontSettings() {
    printFont_ = env_.settings.read(keys::PrintFont);
}

void TfrmMain::SaveFontSettings() {
    // Once the output commands exist, the font chosen there replaces the one read at the first
    // show.
    if (output_) // the font the print commands chose
        printFont_ = output_->printSettings().font();
    if (shownOnce_) // nothing was read before the first showing
        env_.settings.write(keys::PrintFont, printFont_);
}

} // namespace orvella
