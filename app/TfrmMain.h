#pragma once

#include "alarms/ChimeSchedule.h"
#include "alarms/DailyAlarms.h"
#include "alarms/PopupTracker.h"
#include "app/MainParts.h"
#include "app/TaskFind.h"
#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/SettingsStore.h"
#include "data/Spelling.h"
#include "data/Table.h"
#include "data/TaskStore.h"
#include "organise/HolidayLookup.h"
#include "organise/TpopMemo.h"
#include "settings/OptionValues.h"
#include "tasks/TaskBook.h"

#include "output/YearViewHost.h"
#include "platform/MonthCalendar.h"

#include <QMainWindow>

#include <memory>
#include <string>

class QAction;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTableView;
class QTimer;
class QToolBar;

namespace orvella {

class AlarmController;
class AlarmPanel;
class CalendarPanel;
class DesktopNotifier;
class PopupPanel;
class SoundPlayer;
class GridFileSaver;
class TaskJournal;
class HintSwitch;
class TfrmComplete;
class TfrmEdit;
class TfrmFilter;
class TfrmOptions;
class TfrmFind;
class TfrmPasswords;
class TableModel;
class TaskOutput;
class ArchiveCommands;
class SaveDialog;
struct DateRangeChoice;
struct DayCellFacts;
class TimerPool;
class TrayIcon;

// The main window. It owns the task book (the store of date tasks, the selected day's working
// copy, the to-do list and their files) for the life of the process, the timers and the tray
// icon.
class TfrmMain : public QMainWindow, public YearViewHost {
    Q_OBJECT

public:
    // What the window works with; all of it outlives the window.
    struct Environment {
        std::string dataFolder;
        Settings& settings;
        const Clock& clock;
        FormatSettings& formats;
        // Where unsaved files go when the program ends without being able to save; the
        // per-user state folder when empty.
        std::string stateFolder = {};
        // Where the task book saves; the data files through their keepers when null.
        FileSaver* saver = nullptr;
        // Whether changes of some days go to the journal beside the store file, which is
        // then written in the background (the program's way); off, each change writes the
        // file at once.
        bool journal = false;
    };

    // The window takes the parts' dialogs as its own windows and wires them in as it is
    // created.
    TfrmMain(const Environment& env, const MainParts& parts, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // False when creation stopped because a task file is missing; the program then ends.
    bool created() const { return created_; }

    // The store of date tasks and its write-back.
    void readFromStore(int date);
    void writeToStore(int date);
    void SortGridStore();
    // Starts the background save of the store file now, when it holds unsaved changes.
    void saveStoreInBackground();

    // Life of the window and the process.
    bool FormCloseQuery();
    void FormClose();
    void SayGoodBye();
    // How the program comes to its end.
    enum class EndCause { Close, Exit, Session };
    // The one end of the program, whichever way it comes (the window closed, Exit, the end of
    // the session or a termination signal): the task files get their last save, the alarm
    // signals and timers stop, the print font and the window placement are kept, and `ending`
    // is emitted. It runs once; later calls return true at once. False when a failed save was
    // answered No to "Exit anyway?": the program keeps running.
    bool endProgram(EndCause cause);
    bool ended() const { return ended_; }
    void Hide1Click();
    void Hidecalendar1Click();
    void Showcalendar1Click();
    void TrayIconClick();
    void TrayIconAppMinimize();
    // The session is ending (log-off or shutdown); always agrees.
    bool WMQueryEndSession();
    // A hidden start: the program sits in the notification area until it is shown.
    void startHidden();

    // Window layout.
    void MemorizeScreen(bool ask);
    void RecoverScreenSize(bool fromMenu);
    void Maximizedailyevents1Click();
    void Maximizenondaytasks1Click();

    // The one owner of the task data; whatever reads or changes tasks goes through it.
    TaskBook& book() { return *book_; }
    const TaskBook& book() const { return *book_; }
    // Shows what an operation of the book changed: the grids it changed, the calendars of
    // its days (all of them when every day may have changed), the headings, and the error of
    // a save that failed.
    void showChange(const BookChange& change);

    int selectedDate() const { return selectedDate_; }
    // The task filter every view obeys: the filter dialog's, unless another (not null) is put
    // in its place here.
    const TaskVisibility& taskFilter() const { return *filter_; }
    void setTaskFilter(const TaskVisibility* filter) { filter_ = filter; }
    void btFilterClick();
    void Categories1Click();
    void updateFilterImage();
    void Options2Click();
    void ReadSettings(bool startInTray);
    void ApplySettings(bool shadows);
    // The print font, kept in "PrintFont..." between runs.
    void ReadFontSettings();
    void SaveFontSettings();
    const FontSpec& printFont() const { return printFont_; }

    // The calendars and the day view.
    void Today1Click();
    // Navigation and find (app/TfrmMainNavigate.cpp).
    int goForward(int date) const;
    int goBack(int date) const;
    void NextTask1Click();
    void PriorTask1Click();
    void NextMonth1Click();
    void PriorMonth1Click();
    void NextYear1Click();
    void PriorYear1Click();
    void Search1Click();
    void FindDialog1Find();
    void FindDialog1Show();
    void FindDialog1Close();
    TfrmFind* findDialog() const { return FindDialog1; }
    const TaskFind& taskFind() const { return find_; }
    void cal1CellDblClick();
    void UpdateLabels(int calendar);
    void UpdateStatusClock();
    void ColorAllCalendars(bool all);
    void DrawExtraMemo();
    void memWhatExit();
    void ResizeGridDay();
    void ResizeGridNonDay();
    CalendarPanel& calendars() { return *pnlCalendars; }
    std::string dataFile(const char* name) const;
    TrayIcon& trayIcon() { return *TrayIcon_; }
    TimerPool& timerPool() { return *timerPool_; }
    bool exiting() const { return exiting_; }
    bool alarmShowing = false;

    // The task lifecycle (app/TfrmMainTasks.cpp). Commands name where they came from, since
    // that picks the grid they work on.
    enum class TaskCommand { Menu, DayToolbar, TodoToolbar, DayPopup, TodoPopup };
    enum class EditMode { Edit, Complete };
    void btAddClick(bool dayTarget);
    void btEditClick(TaskCommand command);
    void EditOrComplete(EditMode mode, TaskCommand command);
    void Clone1Click(bool dayGrid);
    void CloneEntry();
    void Markascompleted1Click(bool dayGrid);
    void btDelClick(bool dayTarget);
    // Removes the selected task of a grid; a day task's later repeats too when the user agrees.
    void deleteEntry(bool dayGrid);
    void CompletedTasks1Click();

    // Printing, export, the calendar import and the views over many days
    // (app/TfrmMainOutput.cpp).
    TaskOutput& output() { return *output_; }
    void Print1Click(bool preview);
    void Print3Click();
    void Print2Click();
    void HTMLFormat3Click();
    void CommaDelimitedFormat1Click();
    void HTMLFormat4Click();
    void CommaDelimitedFormat2Click();
    // The grid that has the focus (the to-do list when neither has it).
    void HTMLFormat1Click();
    void CSVFormat1Click();
    void ICalendarFormat3Click();
    void ICalendarFile1Click();
    void ICalendarFormat1Click();
    void ICalendarFormat2Click();
    void PublishCalendarasWebPage1Click();
    void N12monthcalendar1Click();
    void Charts1Click();
    // What the twelve-month view asks of the window.
    CellPaint yearDayPaint(int date, bool highlighted) const override;
    std::optional<QColor> yearMonthBackground(int year, int month) const override;
    QString yearSelectDate(int date) override;
    void yearShowFilter() override;
    bool yearFilterActive() const override;
    bool yearWeekStartsSunday() const override;
    QFont yearCalendarFont() const override;

    // Holidays, abbreviations and the password list (app/TfrmMainOrganise.cpp).
    // The holiday list, loaded at the first showing and after the holiday dialog.
    Table gridHoliday;
    void Holidays1Click();
    void Abbreviations1Click();
    void Passwordlist1Click();

    // Archive, restore and clear (app/TfrmMainSafety.cpp): File > Archive current data (and
    // the toolbar's "Archive"), Restore old data and Clear all data. They change tasks through
    // the task book only and refresh from what it changed.
    void Archive1Click();
    void Restore1Click();
    void ClearAll1Click();

    // Alarms, daily alarms, chimes, the pop-up summary and the tray icon's day
    // (app/TfrmMainAlarms.cpp), with the program's sound player.
    AlarmController* alarmController() const { return alarms_.get(); }
    const DailyAlarmRecords& dailyAlarms() const { return daily_; }
    void Timer1Timer();
    void ToolButton15Click();
    void Dailytimer1Click();
    void HourlyChime();
    // The calendars' pop-up menu: the pop-up summary on or off, saved with the options.
    void memPopupEnableClick();
    void memPopupDisableClick();
    void UpdateTrayIcon();
    void TurnOffAlarmSignals();
    bool chimesMuted() const { return chimesMuted_; }

signals:
    // The program has saved for the last time and is ending.
    void ending();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormResize();
    void Timer2Timer();
    void buildPanels();
    void buildMenus();
    void buildTimers();
    // Changes of some days go to the journal; the store file is written in the background.
    void useJournal();
    void backgroundSaveFinished();
    // The handed parts join the window: their commands, menus and signals.
    void buildFilterCommands();
    void buildOptionsCommands();
    void buildAlarms();
    void buildCompleteCommands();
    void buildOutput();
    void buildPasswordCommands();
    std::optional<CellPaint> cal1DrawCell(int calendar, const QDate& date, bool selected, bool inMonth) const;
    void showSelectedDate(const QDate& date);
    void sortGridByHeader(QTableView* grid, Table& table, TableModel* model, int column);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setShownOnlyTriggers(bool enabled);
    void saveTaskFiles(bool sorted);
    // The last save at Exit or close. When it fails, `ask` asks whether to exit anyway (no:
    // false, the program keeps running); the files it could not save are put in the state
    // folder for the next start to name.
    bool saveAtEnd(bool ask);
    std::string stateFolder() const;
    void ChangeGridFonts();
    void setGridRowHeight(int height);
    // The grids strike out done rows as "StrikeOut" says.
    void applyStrikeOut();
    void recolourCalendars(bool monthColouring);
    void applyHintColours();
    void stopAlarmSound();

    Environment env_;
    bool created_ = false;
    bool shownOnce_ = false;
    bool exiting_ = false;
    bool ended_ = false;
    // The data files, each saved through a keeper of what a save would destroy, and the
    // task book that saves them.
    std::unique_ptr<GridFileSaver> files_;
    // The journal of the store's changes, which the book writes to (it outlives the book).
    std::unique_ptr<TaskJournal> journal_;
    std::unique_ptr<TaskBook> book_;
    // Starts the save of the store file a few seconds after the last change.
    QTimer* tmStoreSave_ = nullptr;
    std::string lastSaveError_;
    int selectedDate_ = 0;
    // The handed dialogs; never null.
    TfrmFilter* frmFilter_;
    QAction* Filters1 = nullptr;
    QAction* btFilter = nullptr;
    QAction* Categories1 = nullptr;
    const TaskVisibility* filter_;
    const OptionValues* options_; // the options dialog's live values; never null
    int memoRow_ = -1;            // the day row whose What the description box shows

    QWidget* pnlTop = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QSplitter* pnlTasks = nullptr;
    QSplitter* splitTodo = nullptr;
    QSplitter* splitDay = nullptr;
    CalendarPanel* pnlCalendars = nullptr;
    QWidget* pnlTodo = nullptr;
    QWidget* pnlMemo = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* EsLabel1 = nullptr;
    QTableView* gridDay = nullptr;
    QTableView* gridNonday = nullptr;
    TpopMemo* memWhat = nullptr;
    TableModel* dayModel_ = nullptr;
    TableModel* todoModel_ = nullptr;

    QAction* Hide1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* tbHideCalendar = nullptr;
    QMenu* popTray = nullptr;
    QAction* Showcalendar1 = nullptr;
    QAction* ExitOrvella1 = nullptr;

    TrayIcon* TrayIcon_ = nullptr;
    TimerPool* timerPool_ = nullptr;
    int tmLayout_ = -1;
    int tmStatusClock_ = -1;
    // The outer size that the layout asked for, made good once the frame is known.
    QRect wantedFrame_;
    int frameWaits_ = 0; // layout ticks spent waiting for the window manager's frame

    TfrmOptions* frmOptions_;
    QAction* Options2 = nullptr;
    QAction* tbOptions = nullptr;
    HintSwitch* hints_ = nullptr;
    FontSpec printFont_;

    void buildTaskCommands();
    std::unique_ptr<TfrmEdit> newEditDialog();
    // Loaded at the first use, since a dictionary takes a moment to read.
    const SpellDictionary* spellDictionary();
    std::unique_ptr<SpellDictionary> speller_;
    bool spellerLoaded_ = false;
    QTableView* focusedGrid() const;
    void focusGrid(QTableView* grid);
    int currentRow(QTableView* grid) const;
    void reloadGrid(QTableView* grid, int row);
    // The book with the window's task filter, before an operation.
    TaskBook& filteredBook();
    bool filterNoticeShown_ = false;
    QTableView* lastGrid_ = nullptr;
    TfrmComplete* frmComplete_ = nullptr; // built with the window, over its task book
    QToolBar* tbDay = nullptr;
    QToolBar* tbTodo = nullptr;
    QAction* tbAdd1 = nullptr;
    QAction* tbEdit1 = nullptr;
    QAction* tbClone1 = nullptr;
    QAction* tbDel1 = nullptr;
    QAction* tbDone1 = nullptr;
    QAction* tbAdd2 = nullptr;
    QAction* tbEdit2 = nullptr;
    QAction* tbClone2 = nullptr;
    QAction* tbDel2 = nullptr;
    QAction* tbDone2 = nullptr;
    QMenu* popDay = nullptr;
    QMenu* popTodo = nullptr;
    QAction* Insertnewtask1 = nullptr;
    QAction* Insertnewtodo1 = nullptr;
    QAction* Editexistingtask1 = nullptr;
    QAction* Editexistingtodo1 = nullptr;
    QAction* Deleteexistingtask1 = nullptr;
    QAction* Deleteexistingtodo1 = nullptr;
    QAction* CompletedTasks1 = nullptr;
    QAction* tbCompleted = nullptr;

    void buildOrganiseCommands();
    void loadHolidays();
    // Whether a day of the months shown is a holiday, from the lookup of those months.
    bool isHoliday(int date) const;
    std::string dayHolidayName(int date) const;
    mutable HolidayLookup holidayLookup_; // reset when the list or the formats change
    TfrmPasswords* frmPasswords_;
    QAction* Holidays1 = nullptr;
    QAction* tbHolidays = nullptr;
    QAction* Abbreviations1 = nullptr;
    QAction* Passwordlist1 = nullptr;
    QAction* Passwordlist2 = nullptr;

    void buildArchiveCommands();
    ArchiveCommands& archiveCommands();
    std::unique_ptr<ArchiveCommands> archive_;
    QAction* Archive1 = nullptr;
    QAction* Restore1 = nullptr;
    QAction* ClearAll1 = nullptr;
    QAction* tbArchive = nullptr;

    void alarmRaised();
    void alarmEnded();
    void applyAlarmOptions();
    void tmPopupTimerTimer();
    bool alarmsEventFilter(QObject* watched, QEvent* event);
    SoundPlayer& player_;
    AlarmPanel* pnlAlarm = nullptr;
    PopupPanel* pnlPop = nullptr;
    DesktopNotifier* notifier_ = nullptr;
    std::unique_ptr<AlarmController> alarms_;
    DailyAlarmRecords daily_{};
    ChimeSchedule chimes_;
    PopupTracker popupTracker_;
    bool chimesMuted_ = false;
    int tmAlarm_ = -1;
    int tmChime_ = -1;
    int tmPopup_ = -1;
    QAction* ToolButton15 = nullptr;
    QAction* Dailytimer1 = nullptr;
    QAction* tbDailyTimer = nullptr;
    QAction* Dailyalarms1 = nullptr;
    QAction* Mutechimes1 = nullptr;
    QAction* Popupsummary1 = nullptr;
    QMenu* popCalendar = nullptr;
    QAction* memPopupEnable = nullptr;
    QAction* memPopupDisable = nullptr;

    // Printing, export and the views over many days.
    TaskOutput* output_ = nullptr;
    std::unique_ptr<SaveDialog> svICS_;
    std::unique_ptr<DateRangeChoice> rangeChoice_;
    mutable HolidayLookup yearHolidays_;
    CellPaint dayPaint(const DayCellFacts& facts) const;
    bool dayGridFocused() const;
    std::string calendarFileText(const std::vector<Task>& dateTasks,
                                 const std::vector<Task>& todoTasks) const;
    void saveCalendarFile(const std::string& text);
    void addOutputCommands();
    QAction* Print1 = nullptr;
    QAction* PrintPreview1 = nullptr;
    QAction* ICalendarFile1 = nullptr;
    QAction* HTMLFormat3 = nullptr;
    QAction* CommaDelimitedFormat1 = nullptr;
    QAction* ICalendarFormat1 = nullptr;
    QAction* HTMLFormat4 = nullptr;
    QAction* CommaDelimitedFormat2 = nullptr;
    QAction* ICalendarFormat2 = nullptr;
    QAction* Charts1 = nullptr;
    QAction* PublishCalendarasWebPage1 = nullptr;
    QAction* N12monthcalendar1 = nullptr;
    QAction* tbPrint = nullptr;
    QAction* tbPrint1 = nullptr;
    QAction* tbPrint2 = nullptr;
    QAction* tbWebCal = nullptr;
    QAction* tbYear = nullptr;
    QAction* tbCharts = nullptr;
    // Navigation and find (app/TfrmMainNavigate.cpp).
    void buildNavigation();
    void setCurrentDate(int date);
    int currentDate() const;
    void selectFindTarget();
    void hidePopupSummary();
    // A key of this window, seen before its controls; true when it goes no further.
    bool windowKey(QObject* watched, QEvent* event);
    bool FormKeyDown(QKeyEvent* event);
    bool FormKeyUp(QKeyEvent* event);
    bool FormKeyPress(QKeyEvent* event);
    TaskFind find_;
    FindDirection findDirection_ = FindDirection::Down;
    TfrmFind* FindDialog1 = nullptr;
    QAction* Search1 = nullptr;
    QAction* tbSearch = nullptr;
    QToolBar* tbNavigate = nullptr;
    QAction* NextTask1 = nullptr;
    QAction* PriorTask1 = nullptr;
    QAction* NextMonth1 = nullptr;
    QAction* PriorMonth1 = nullptr;
    QAction* NextYear1 = nullptr;
    QAction* PriorYear1 = nullptr;
    QAction* Today1 = nullptr;
    // The Resize menu (app/TfrmMainLayout.cpp).
    void buildResizeMenu();

public:
    // The Help menu (app/TfrmMainHelp.cpp): help, version check, About, recommending the
    // program by e-mail and the maker's home page.
    void Help2Click();
    void Versioncheck1Click();
    void About1Click();
    void RecommendOrvellatoafriend1Click();
    void Homepage1Click();

private:
    void buildHelpMenu();
    QMenu* Help1 = nullptr;
    // Pointing at a sizing bar and its flash on the 40 ms trigger, and the narrowest the
    // window may be, its frame counted.
    void N4monthCalendars1Click();
    void DaytoNonDayEvents1Click();
    void DailyEventsNotes1Click();
    void pointAtSizingBar(QSplitter* splitter);
    // One step of a sizing bar's flash; false when no bar is flashing.
    bool flashSizingBar();
    void applyMinimumWidth();
    QSplitter* flashing_ = nullptr;
    int flashCount_ = 0;
    // Moving tasks by drag (app/TfrmMainDrag.cpp).
    struct DraggedRow {
        TaskBook::Grid grid;
        int row;
    };
    void buildDragAndDrop();
    bool dragEvent(QObject* watched, QEvent* event);
    bool gridDayMouseDown(QTableView* grid, QMouseEvent* event);
    void startRowDrag(QTableView* grid, int row);
    std::optional<DraggedRow> draggedRow(const QDropEvent& event) const;
    void gridDayDragOver(QTableView* grid, QDragMoveEvent* event);
    void gridDayDragDrop(QTableView* grid, QDropEvent* event);
    void cal1DragOver(QDragMoveEvent* event);
    void cal1DragDrop(QDropEvent* event);
    QTableView* dragGrid_ = nullptr; // the grid a drag may start from, while the button is down
    int dragRow_ = 0;
    QPoint dragFrom_;
};

} // namespace orvella
