// The main window's task commands: add, edit, clone, complete and delete.
#include "app/CalendarPanel.h"
#include "app/CalendarRules.h"
#include "app/TfrmMain.h"

#include "data/DateFormat.h"
#include "organise/TfrmFilter.h"
#include "organise/TfrmListBox.h"
#include "platform/HunspellDictionary.h"
#include "platform/Prompts.h"
#include "platform/QtDates.h"
#include "platform/QtText.h"
#include "platform/TableModel.h"
#include "settings/TitleShadow.h"
#include "tasks/CompletedList.h"
#include "tasks/TaskFields.h"
#include "tasks/TfrmComplete.h"
#include "tasks/TfrmEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

namespace orvella {

namespace {

// Shown by btAddClick at most once per run, after a day task is added while the task filter is
// active; filterNoticeShown_ keeps it from appearing again.
constexpr const char* kFilterNotice =
    "Note that since you have filters turned on it may look like the new task has disappeared. Turn the "
    "filters off and it will re-appear.";

// Returns the same action it was given, so it can wrap an addAction call inline. The object name
// lets findChild locate the action, and a tooltip is set only when a hint is passed.
QAction* namedAction(QAction* action, const char* name, const char* hint = nullptr) {
    action->setObjectName(QString::fromLatin1(name));
    if (hint)
        action->setToolTip(QString::fromLatin1(hint));
    return action;
}

// A toolbar placed directly under a panel's heading.
QToolBar* headingToolbar(QLabel* heading, const char* name) {
    // The bar gets the heading's parent widget as its parent. It is placed right after the heading
    // only when that parent's layout is a box layout; with any other layout it is not inserted
    // into the layout.
    auto* bar = new QToolBar(heading->parentWidget());
    bar->setObjectName(QString::fromLatin1(name));
    bar->setIconSize(QSize(16, 16));
    if (auto* column = qobject_cast<QBoxLayout*>(heading->parentWidget()->layout()))
        column->insertWidget(column->indexOf(heading) + 1, bar);
    return bar;
}

} // namespace

void TfrmMain::buildTaskCommands() {
    QStyle* s = style();
    using TC = TaskCommand;

    // The bar sits under the day heading, lblDate.
    tbDay = headingToolbar(lblDate, "tbDay");
    tbAdd1 = namedAction(tbDay->addAction(s->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Add"), this,
                                          [this] { btAddClick(true); }),
                         "tbAdd1", "Add new task - Ctrl+Ins");
    tbEdit1 =
        namedAction(tbDay->addAction(s->standardIcon(QStyle::SP_FileDialogContentsView),
                                     QStringLiteral("Edit"), this, [this] { btEditClick(TC::DayToolbar); }),
                    "tbEdit1", "Edit task - Ctrl+Enter");
    tbClone1 = namedAction(tbDay->addAction(s->standardIcon(QStyle::SP_FileDialogNewFolder),
                                            QStringLiteral("Clone"), this, [this] { Clone1Click(true); }),
                           "tbClone1", "Clone existing task");
    tbDel1 = namedAction(tbDay->addAction(s->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Delete"),
                                          this, [this] { btDelClick(true); }),
                         "tbDel1", "Delete task - Ctrl+Del");
    tbDone1 =
        namedAction(tbDay->addAction(s->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Done"),
                                     this, [this] { Markascompleted1Click(true); }),
                    "tbDone1", "Mark as completed");

    tbTodo = headingToolbar(EsLabel1, "tbTodo");
    tbAdd2 = namedAction(tbTodo->addAction(s->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Add"), this,
                                           [this] { btAddClick(false); }),
                         "tbAdd2", "Add new todo - Shift+Ins");
    tbEdit2 =
        namedAction(tbTodo->addAction(s->standardIcon(QStyle::SP_FileDialogContentsView),
                                      QStringLiteral("Edit"), this, [this] { btEditClick(TC::TodoToolbar); }),
                    "tbEdit2", "Edit todo - Shift+Enter");
    tbClone2 = namedAction(tbTodo->addAction(s->standardIcon(QStyle::SP_FileDialogNewFolder),
                                             QStringLiteral("Clone"), this, [this] { Clone1Click(false); }),
                           "tbClone2", "Clone existing task");
    tbDel2 = namedAction(tbTodo->addAction(s->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("Delete"),
                                           this, [this] { btDelClick(false); }),
                         "tbDel2", "Delete Todo - Shift+Del");
    tbDone2 =
        namedAction(tbTodo->addAction(s->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Done"),
                                      this, [this] { Markascompleted1Click(false); }),
                    "tbDone2", "Mark as completed");

    // The Edit menu follows the File menu.
    auto* edit = new QMenu(QStringLiteral("&Edit"), this);
    edit->setObjectName(QStringLiteral("Edit1"));
    const QList<QAction*> bar = menuBar()->actions();
    // Inserting before the second menu-bar action places Edit right after the first menu. With
    // fewer than two menus, nullptr appends it at the end.
    menuBar()->insertMenu(bar.size() > 1 ? bar.at(1) : nullptr, edit);
    // The handler is a generic parameter so that capturing lambdas can be passed. WindowShortcut
    // lets the keys fire whenever the main window is active, not only while the menu is open.
    auto item = [this, edit](const char* caption, QKeySequence keys, const char* name, auto handler) {
        QAction* a = edit->addAction(QString::fromLatin1(caption), this, handler);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        return namedAction(a, name);
    };
    Insertnewtask1 = item("Insert new task", QKeySequence(Qt::CTRL | Qt::Key_Insert), "Insertnewtask1",
                          [this] { btAddClick(true); });
    Insertnewtodo1 = item("Insert new to-do", QKeySequence(Qt::SHIFT | Qt::Key_Insert), "Insertnewtodo1",
                          [this] { btAddClick(false); });
    edit->addSeparator();
    // Both edit items pass TaskCommand::Menu, so EditOrComplete picks the grid from focus, not
    // from the item chosen. For example, Shift+Enter while the day grid has focus edits the day
    // task.
    Editexistingtask1 = item("Edit existing task", QKeySequence(Qt::CTRL | Qt::Key_Return),
                             "Editexistingtask1", [this] { btEditClick(TC::Menu); });
    Editexistingtodo1 = item("Edit existing to-do", QKeySequence(Qt::SHIFT | Qt::Key_Return),
                             "Editexistingtodo1", [this] { btEditClick(TC::Menu); });
    edit->addSeparator();
    // Unlike the edit items, the delete items name their grid, so Ctrl+Del always targets the day
    // grid whatever has focus.
    Deleteexistingtask1 = item("Delete existing task", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                               "Deleteexistingtask1", [this] { btDelClick(true); });
    Deleteexistingtodo1 = item("Delete existing to-do", QKeySequence(Qt::SHIFT | Qt::Key_Delete),
                               "Deleteexistingtodo1", [this] { btDelClick(false); });

    // Builds one right-click menu per grid, with the same five commands; day says which grid the
    // commands act on.
    auto popup = [this](QTableView* grid, const char* name, bool day) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(name));
        const char* suffix = day ? "1" : "2";
        auto entry = [menu, suffix](const char* caption, auto handler) {
            QAction* a = menu->addAction(QString::fromLatin1(caption), handler);
            // The object name is the caption with spaces removed plus the grid suffix. For
            // example, "Mark as completed" on the to-do grid becomes "Markascompleted2".
            a->setObjectName(QString::fromLatin1(caption).remove(QLatin1Char(' ')) +
                             QString::fromLatin1(suffix));
            return a;
        };
        entry("Add", [this, day] { btAddClick(day); });
        entry("Edit", [this, day] { btEditClick(day ? TaskCommand::DayPopup : TaskCommand::TodoPopup); });
        entry("Clone", [this, day] { Clone1Click(day); });
        entry("Delete", [this, day] { btDelClick(day); });
        menu->addSeparator();
        entry("Mark as completed", [this, day] { Markascompleted1Click(day); });
        // With CustomContextMenu the grid emits a position in viewport coordinates, which must be
        // mapped to global coordinates before popup.
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
        return menu;
    };
    popDay = popup(gridDay, "popDay", true);
    popTodo = popup(gridNonday, "popTodo", false);

    // Double-clicking uses the toolbar commands, so the clicked grid is focused before
    // EditOrComplete reads focus.
    connect(gridDay, &QAbstractItemView::doubleClicked, this, [this] { btEditClick(TC::DayToolbar); });
    connect(gridNonday, &QAbstractItemView::doubleClicked, this, [this] { btEditClick(TC::TodoToolbar); });
    // Keeps lastGrid_ at the grid that most recently took focus, so focusedGrid has an answer when
    // no widget has focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == gridDay || now == gridNonday)
            lastGrid_ = static_cast<QTableView*>(now);
    });
}

void TfrmMain::buildCompleteCommands() {
    // Created once and kept for the window's lifetime; showChange reloads it when a change reports
    // completedChanged.
    frmComplete_ = new TfrmComplete(*book_, env_.formats, env_.clock, this);
    frmComplete_->setOptions(options_);
    CompletedTasks1 =
        namedAction(new QAction(QStringLiteral("View Completed Tasks"), this), "CompletedTasks1");
    connect(CompletedTasks1, &QAction::triggered, this, &TfrmMain::CompletedTasks1Click);
    // Without a File1 menu, the command exists only on the toolbar.
    if (QMenu* file = findChild<QMenu*>(QStringLiteral("File1")))
        file->insertAction(Hide1, CompletedTasks1);
    tbCompleted =
        namedAction(ToolBar1->addAction(style()->standardIcon(QStyle::SP_DialogYesButton),
                                        QStringLiteral("Completed"), this, &TfrmMain::CompletedTasks1Click),
                    "tbCompleted", "View Completed Tasks");
}

void TfrmMain::CompletedTasks1Click() {
    // Copies the day heading's current font, palette and shadow depth before every showing, so the
    // dialog's title matches lblDate even after the looks were changed.
    frmComplete_->titleCaption().setFont(lblDate->font());
    frmComplete_->titleCaption().setPalette(lblDate->palette());
    setTitleShadowDepth(frmComplete_->titleCaption(), titleShadowDepth(*lblDate));
    dialogs().execModal(*frmComplete_);
}

// --- helpers ---------------------------------------------------------------------------------

QTableView* TfrmMain::focusedGrid() const {
    // Returns a grid when it has focus, and nullptr when any other widget has focus. Only when no
    // widget has focus does it fall back to lastGrid_.
    QWidget* focus = QApplication::focusWidget();
    if (focus == gridDay || focus == gridNonday)
        return static_cast<QTableView*>(focus);
    // Without an active window (hidden, or behind a dialog) the last grid focused counts.
    return focus ? nullptr : lastGrid_;
}

void TfrmMain::focusGrid(QTableView* grid) {
    // The grid is recorded directly, so focusedGrid can return it even when no widget holds focus.
    lastGrid_ = grid;
    grid->setFocus();
}

// Rows here count from 1; reloadGrid subtracts one to get the model index.
int TfrmMain::currentRow(QTableView* grid) const {
    // Like the string grid, a grid without a chosen row works on its first row.
    return currentTableRow(*grid, 1);
}

// row is 1-based and clamped to the model's rows. For example, row 7 with 5 rows selects the fifth
// row, index 4. After reloading an empty model, no current index is set.
void TfrmMain::reloadGrid(QTableView* grid, int row) {
    auto* model = static_cast<TableModel*>(grid->model());
    model->reload();
    const int rows = model->rowCount();
    if (rows > 0)
        grid->setCurrentIndex(model->index(std::clamp(row, 1, rows) - 1, 0));
}

void TfrmMain::showChange(const BookChange& change) {
    // The row the change names belongs to the one grid it changed; otherwise the selection stays.
    const bool onlyOne = change.dayChanged != change.todoChanged;
    // Both rows are read before any reload, because reloading the model would lose the current
    // index.
    const int dayRow = currentRow(gridDay);
    const int todoRow = currentRow(gridNonday);
    if (change.dayChanged)
        reloadGrid(gridDay, onlyOne && change.row > 0 ? change.row : dayRow);
    if (change.todoChanged)
        reloadGrid(gridNonday, onlyOne && change.row > 0 ? change.row : todoRow);
    if (change.completedChanged && frmComplete_)
        frmComplete_->reload();
    ResizeGridDay();
    ResizeGridNonDay();
    UpdateLabels(pnlCalendars->current());
    // The calendars that show a changed day paint anew.
    for (int i = 0; i < 4; ++i) {
        CalendarGrid* grid = pnlCalendars->calendar(i)->grid();
        const bool shows =
            change.allDates || std::any_of(change.dates.begin(), change.dates.end(), [grid](int d) {
                const QDate date = dateOfSerial(d);
                return date.month() == grid->monthShown() && date.year() == grid->yearShown();
            });
        if (shows)
            grid->repaintCells();
    }
    // The error box comes last, after the grids and calendars already show the new state; callers
    // clear error when it has been reported already.
    if (!change.ok())
        errorBox(change.error);
}

const SpellDictionary* TfrmMain::spellDictionary() {
    // The flag, not the pointer, records that opening was tried. If the open yields no dictionary,
    // it is not attempted again for each new dialog.
    if (!spellerLoaded_) {
        speller_ = openSpellDictionary(env_.dataFolder);
        spellerLoaded_ = true;
    }
    return speller_.get();
}

// Each call builds a fresh dialog with the current selected date and options. The category
// callback lets the dialog open the category editor on the store table and filter form. The first
// call also loads the spelling dictionary.
std::unique_ptr<TfrmEdit> TfrmMain::newEditDialog() {
    TfrmEdit::Environment env{env_.clock,
                              env_.formats,
                              env_.dataFolder,
                              selectedDate_,
                              options_->category,
                              [this](std::string& category) {
                                  return editCategories(this, env_.dataFolder, book_->storeTable(),
                                                        *frmFilter_, &category);
                              },
                              spellDictionary()};
    auto dialog = std::make_unique<TfrmEdit>(std::move(env), this);
    dialog->setAbbreviationList(env_.settings, options_->confirm);
    dialog->setLooks(lblDate->font(), lblDate->palette(), titleShadowDepth(*lblDate), memWhat->font());
    return dialog;
}

// --- add, edit, clone ----------------------------------------------------------------------

void TfrmMain::btAddClick(bool dayTarget) {
    const std::string heading =
        dayTarget ? editDayHeading(selectedDate_, env_.formats, env_.clock) : std::string("To-do task");
    std::unique_ptr<TfrmEdit> edit = newEditDialog();
    // The second argument is true only for a day task on a date before today.
    edit->setTitle(heading, dayTarget && selectedDate_ < env_.clock.today());
    edit->originText = dayTarget ? originDayText(selectedDate_, env_.formats) : std::string("To-do task");
    if (!dayTarget)
        edit->hideTimeFields();
    edit->setCompleteEnabled(false);
    edit->dateTask = dayTarget;
    // To-do additions ignore the result kind. A day result of kind Repeated adds the task on every
    // date in result.dates; any other kind adds one day task.
    if (edit->showModal() == QDialog::Accepted) {
        const EditResult& result = edit->result();
        // As with restore and clear, filteredBook() is fetched just before the change, so the day
        // read back shows what the filter lets through.
        TaskBook& tasks = filteredBook();
        if (!dayTarget)
            showChange(tasks.addTodoTask(result.task, result.completion));
        else if (result.kind == EditResult::Kind::Repeated)
            showChange(tasks.addRepeated(result.stored, result.repeated, result.dates));
        else
            showChange(tasks.addDayTask(result.task, result.completion));
    }
    // Focus returns to the target grid whether the dialog was accepted or cancelled.
    focusGrid(dayTarget ? gridDay : gridNonday);
    if (dayTarget && taskFilter().active() && !filterNoticeShown_) {
        filterNoticeShown_ = true;
        infoBox(kFilterNotice);
    }
}

// Toolbar commands focus their grid first, so EditOrComplete's focus check picks that grid. Menu
// and popup commands leave focus as it is.
void TfrmMain::btEditClick(TaskCommand command) {
    if (command == TaskCommand::DayToolbar)
        focusGrid(gridDay);
    else if (command == TaskCommand::TodoToolbar)
        focusGrid(gridNonday);
    EditOrComplete(EditMode::Edit, command);
}

void TfrmMain::EditOrComplete(EditMode mode, TaskCommand command) {
    QTableView* focus = focusedGrid();
    // A focused to-do grid always wins. Otherwise the day grid is used if it has focus or the
    // command is DayToolbar or DayPopup. For example, TaskCommand::Menu with focus elsewhere
    // resolves to the to-do grid.
    const bool day = focus != gridNonday && (focus == gridDay || command == TaskCommand::DayToolbar ||
                                             command == TaskCommand::DayPopup);
    QTableView* grid = day ? gridDay : gridNonday;
    const int row = currentRow(grid);
    if (!(day ? book_->holdsDayTask(row) : book_->holdsTodoTask(row))) {
        errorBox("There is nothing to edit.  Click the plus symbol to add a new item.");
        return;
    }
    // The task is copied, and row is captured before the modal dialog; that same row is passed to
    // the update after acceptance.
    const Task current = day ? book_->dayTask(row) : book_->todoTask(row);
    // Complete mode refuses a task that is already done, so a task is never completed twice from
    // here.
    if (mode == EditMode::Complete && current.isDone()) {
        errorBox("The task is already marked as complete.");
        return;
    }
    std::unique_ptr<TfrmEdit> edit = newEditDialog();
    edit->setWindowTitle(toQt("Task: " + cellPrefix(current.what, 50) + " ..."));
    edit->originText = day ? originDayText(selectedDate_, env_.formats) : std::string("Non date task");
    edit->existingTask = true;
    if (!day)
        edit->hideTimeFields();
    edit->setTask(current.fields());
    if (day)
        edit->setTitle(editDayHeading(selectedDate_, env_.formats, env_.clock), false);
    edit->completeOnShow = mode == EditMode::Complete;
    edit->dateTask = day;
    if (edit->showModal() == QDialog::Accepted) {
        const EditResult& result = edit->result();
        TaskBook& tasks = filteredBook();
        // Completion needs both the Completed kind and a completion value. A Completed result
        // without a value falls through to a plain update.
        const bool completed = result.kind == EditResult::Kind::Completed && result.completion;
        if (!day)
            showChange(completed ? tasks.completeTodoTask(row, result.task, *result.completion)
                                 : tasks.updateTodoTask(row, result.task));
        else if (completed)
            showChange(tasks.completeDayTask(row, result.task, *result.completion));
        else if (result.kind == EditResult::Kind::Rescheduled)
            showChange(tasks.rescheduleDayTask(row, result.task, result.date));
        else if (result.kind == EditResult::Kind::Repeated)
            showChange(tasks.updateRepeated(row, result.task, result.repeated, result.dates));
        else
            showChange(tasks.updateDayTask(row, result.task));
    }
    focusGrid(grid);
}

void TfrmMain::Clone1Click(bool dayGrid) {
    focusGrid(dayGrid ? gridDay : gridNonday);
    CloneEntry();
}

void TfrmMain::CloneEntry() {
    // Unlike EditOrComplete, anything but a focused to-do grid counts as the day grid, including
    // no grid at all.
    const bool day = focusedGrid() != gridNonday;
    QTableView* grid = day ? gridDay : gridNonday;
    const int row = currentRow(grid);
    if (!(day ? book_->holdsDayTask(row) : book_->holdsTodoTask(row))) {
        errorBox("There is nothing selected to clone.");
        return;
    }
    // Day clones go through filteredBook(); to-do clones go straight to book_.
    showChange(day ? filteredBook().cloneDayTask(row) : book_->cloneTodoTask(row));
    focusGrid(grid);
}

// --- completing and deleting ------------------------------------------------------------------

void TfrmMain::Markascompleted1Click(bool dayGrid) {
    focusGrid(dayGrid ? gridDay : gridNonday);
    EditOrComplete(EditMode::Complete, dayGrid ? TaskCommand::DayToolbar : TaskCommand::TodoToolbar);
}

void TfrmMain::btDelClick(bool dayTarget) {
    const int row = currentRow(dayTarget ? gridDay : gridNonday);
    if (!(dayTarget ? book_->holdsDayTask(row) : book_->holdsTodoTask(row))) {
        errorBox("There is nothing selected to delete.");
        return;
    }
    // Confirmation is asked when there are no options, or when the options ask for it.
    const bool confirm = !options_ || options_->confirm;
    const Task task = dayTarget ? book_->dayTask(row) : book_->todoTask(row);
    if (confirm && !confirmBox(deleteQuestion(task.what)))
        return;
    // deleteEntry reads the current row again, from the same grid.
    deleteEntry(dayTarget);
}

// A to-do task is removed at once. A day task with repeats triggers a separate question on whether
// to remove the repeats too; that question is asked even when delete confirmation is off, and
// answering no removes only this task.
void TfrmMain::deleteEntry(bool dayGrid) {
    const int row = currentRow(dayGrid ? gridDay : gridNonday);
    if (!dayGrid) {
        showChange(book_->removeTodoTask(row));
        return;
    }
    const int repeats = book_->repeatsOf(row);
    const bool withRepeats = repeats > 0 && confirmBox(repeatQuestion(repeats));
    showChange(filteredBook().removeDayTask(row, withRepeats));
}

} // namespace orvella
