#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/Table.h"
#include "data/TaskJournal.h"
#include "data/TaskStore.h"
#include "tasks/BackgroundSave.h"
#include "tasks/CompletedList.h"
#include "tasks/FileSaver.h"
#include "tasks/Task.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvella {

// What one operation of the task book changed, for the window to refresh from.
struct BookChange {
    // The days of the store whose tasks changed, ascending, each once.
    std::vector<int> dates;
    // Every day may have changed (a sort of the whole store, a restore).
    bool allDates = false;
    bool dayChanged = false;
    bool todoChanged = false;
    bool completedChanged = false;
    // The row of the changed grid that holds the task now; -1 when the selection stays.
    int row = -1;
    // The text of a save that failed; the tables hold the change all the same.
    std::string error;

    bool ok() const { return error.empty(); }
};

// The owner of the task data: the store of date tasks (`gridStore`, kept sorted by key), the
// selected day's working copy (the day table), the to-do table and the completed-task list,
// with the files they are saved to. Each operation is one change the program makes; it leaves
// the tables consistent and saves each file it changed once: a failed save leaves the change in
// the tables and names the error in the result.
class TaskBook {
public:
    TaskBook(const std::string& dataFolder, FileSaver& saver, const FormatSettings& formats,
             const Clock& clock);

    // Takes over the loaded tables: puts back their headings and sorts the store once.
    void adopt(Table store, Table todo, Table completed);

    const std::string& storePath() const { return storePath_; }
    const std::string& todoPath() const { return todoPath_; }
    const std::string& completedPath() const { return completedPath_; }

    const Table& store() const { return store_; }
    const Table& day() const { return day_; }
    const Table& todo() const { return todo_; }
    const Table& completed() const { return completed_; }
    // For the grid models and the few editors that work on cells in place. Whoever changes
    // store keys or cells through `storeTable` calls `SortGridStore` after.
    Table& storeTable() {
        repeatIndexValid_ = false;
        return store_;
    }
    Table& dayTable() { return day_; }
    Table& todoTable() { return todo_; }
    Table& completedTable() { return completed_; }

    // The task filter that decides which store rows the day table shows; none shows all.
    void setFilter(const TaskVisibility* filter);
    int selectedDate() const { return selected_; }
    // The day table's last heading sort, which an added task follows.
    int daySortColumn() const { return sortColumn_; }
    bool daySortAscending() const { return sortAscending_; }

    // The task of a day or to-do row; whether the row holds one (What or Category not empty).
    Task dayTask(int row) const;
    Task todoTask(int row) const;
    bool holdsDayTask(int row) const;
    bool holdsTodoTask(int row) const;

    // --- the day and the store ---
    // Selects `date` and fills the day table with its visible store rows.
    BookChange readFromStore(int date);
    // Replaces the visible store rows of `date` by the day table's rows and saves the store.
    BookChange writeToStore(int date);
    // Sorts the store and saves it.
    BookChange SortGridStore();
    // Sorts the day table by a heading (not written back) and remembers the sort.
    BookChange sortDay(int column, bool ascending);

    // A new task on the selected day: filed in the day table's first free row, the day sorted
    // as last sorted, written back. A completion made while adding is recorded first.
    BookChange addDayTask(const Task& task, const std::optional<CompletionRecord>& completion = {});
    // An accepted edit of a day row, written back.
    BookChange updateDayTask(int row, const Task& task);
    // Mark as completed: the record goes on top of the completed list, the row is updated with
    // Done "Yes" and Alarm "No".
    BookChange completeDayTask(int row, const Task& task, const CompletionRecord& record);
    // A copy of the row above it, written back.
    BookChange cloneDayTask(int row);
    // The row leaves the day and `task` goes to `date` (first on its day until that day is
    // written); the same day is an update.
    BookChange rescheduleDayTask(int row, const Task& task, int date);
    // A new task repeated: `first` on the selected day and `repeated` on each of `dates`, all
    // with Done "No"; the day is read back, sorted as last sorted and written back.
    BookChange addRepeated(const Task& first, const Task& repeated, const std::vector<int>& dates);
    // An existing task repeated: `repeated` (Done "No") on each of `dates`, the row updated.
    BookChange updateRepeated(int row, const Task& updated, const Task& repeated,
                              const std::vector<int>& dates);
    // The later store rows with the row's Category, What and Done: its repeats.
    int repeatsOf(int row) const;
    // Removes the row (the last one left is emptied), and its repeats when asked; written back.
    BookChange removeDayTask(int row, bool withRepeats);
    // Many new tasks at once, as an import brings them: the date tasks go straight into the
    // store on their dates (first on their days until those are written), the to-do tasks
    // after the last to-do task; the selected day is read back when it got tasks. The store
    // and the to-do list are each saved once, when they got tasks.
    BookChange addTasks(const std::vector<Task>& dateTasks, const std::vector<Task>& todoTasks);

    // --- moving by drag ---
    // The two grids a task is dragged from or to.
    enum class Grid { Day, Todo };
    // A day-grid row holds a task to move when its Time is not empty, a to-do row when its
    // Category or What is not empty.
    bool holdsMovableTask(Grid grid, int row) const;
    // Row `from` of a grid moved to row `to` of the same grid: the day is written back, the
    // to-do list saved. Nothing changes when either is not a data row or they are the same.
    BookChange moveRow(Grid grid, int from, int to);
    // The task of row `row` of grid `from` inserted at row `to` of the other grid (into a grid
    // holding only its blank row it takes that row): into the to-do list without its Time and
    // Alarm, into the day with the time of now and Alarm "No". It leaves its grid (the last
    // row there is emptied); the day is written back and the to-do list saved, each once.
    // Nothing changes when the row holds no task or `to` is not a data row.
    BookChange moveToOtherGrid(Grid from, int row, int to);
    // The task of row `row` of grid `from` moved to `date` with sequence 100, so it comes
    // first on that day (from the to-do list with the time of now and Alarm "No"); the day
    // `date` is then selected and read. The store is saved once (and the to-do list once when
    // the task came from it). Nothing changes when the row holds no task.
    BookChange moveToDate(Grid from, int row, int date);

    // --- the to-do list (each change saves it) ---
    BookChange addTodoTask(const Task& task, const std::optional<CompletionRecord>& completion = {});
    BookChange updateTodoTask(int row, const Task& task);
    BookChange completeTodoTask(int row, const Task& task, const CompletionRecord& record);
    BookChange cloneTodoTask(int row);
    BookChange removeTodoTask(int row);
    // Sorts the to-do list by a heading (as text) and saves it.
    BookChange sortTodo(int column, bool ascending);

    // --- the completed list ---
    // The record on top of the list, which is saved at once.
    BookChange addCompletion(const CompletionRecord& record);
    BookChange saveCompleted();

    // The store (sorted first when asked) and the to-do list.
    BookChange save(bool sorted = true);

    // --- replacing and clearing ---
    // The tables of a restored archive take the place of the current ones: headings put back,
    // the store sorted, the selected day read back, and the three files saved at once.
    BookChange replaceAll(Table store, Table todo, Table completed);
    // Which tasks a clear removes: a store row with a key, given the date its key names; a
    // to-do row that holds a task.
    using DateTaskTest = std::function<bool(const Table& store, int row, int date)>;
    using TodoTaskTest = std::function<bool(const Table& todo, int row)>;
    // Removes the selected store rows and, with `withTodo`, the selected to-do rows; a selected
    // row 1 is emptied instead, so each table keeps a row. The day is read back; both files
    // are saved.
    BookChange clearTasks(const DateTaskTest& dateSelected, const TodoTaskTest& todoSelected, bool withTodo);

    // --- the journal and the save in the background ---
    // With a journal, an operation that changes some days of the store appends those days to
    // it (on the disk when the operation returns) instead of writing the whole store file;
    // the store file is written in the background (startBackgroundSave), by `save`,
    // `SortGridStore` and the operations that may change every day, and then the journal is
    // emptied. Without one every change writes the file.
    void setJournal(TaskJournal* journal) { journal_ = journal; }
    // Applies the records of a journal that a run left behind (it ended before a save of the
    // store file) over the store, writes the store file and empties the journal.
    BookChange replayJournal();
    // Called on the saving thread when a background save ends; the window then calls
    // finishBackgroundSave on its own thread.
    void setSaveFinished(std::function<void()> finished) { saveFinished_ = std::move(finished); }
    // Called (on the window's thread) after each change that went to the journal alone, so
    // the window can plan the save of the store file.
    void setJournalled(std::function<void()> journalled) { journalledNotice_ = std::move(journalled); }
    // A journal larger than a quarter of the store file, and than this, starts the background
    // save at once, so a start never replays much more than a quarter of a load.
    static constexpr std::uintmax_t kJournalFloorBytes = 1 << 20;
    // Whether the store holds changes its file does not (they are in the journal, or a save
    // failed).
    bool storeUnsaved() const { return storeUnsaved_; }
    // Starts writing the store file from a snapshot of the store on a thread of its own (the
    // snapshot shares the rows, so this costs the window next to nothing); false when nothing
    // is unsaved or a save runs already.
    bool startBackgroundSave();
    bool backgroundSaveRunning() const { return saving_ && !saving_->done(); }
    // Waits for the background save and takes its result: the journal is emptied when the
    // store did not change since the snapshot, the saver's notices are told, a failure is
    // named in the change (the journal still holds everything).
    BookChange finishBackgroundSave();

private:
    // Inserts rows (StoreCol::Count cells each, keys set) at their places in the sorted store.
    void insertStoreRows(std::vector<std::vector<std::string>> rows);
    void storeTask(std::vector<std::vector<std::string>>& rows, int date, const Task& task) const;
    void sortDayAsLastSorted();
    // Puts the day table back into the store as the rows of `date`, keeping the repeat index.
    void replaceDay(int date);
    // The repeat index: the hashes of the store rows' Category, What and Done, sorted, and the
    // changes since; a task whose hash no row off its day shares has no repeat, without
    // reading the whole store. Built on first use.
    static std::size_t repeatHash(std::string_view category, std::string_view what, std::string_view done);
    void ensureRepeatIndex() const;
    // The store rows after the selected day with the task's Category, What and Done.
    int laterRepeats(const Task& task) const;
    void indexRow(std::string_view category, std::string_view what, std::string_view done, bool add) const;
    void indexStoreRows(int first, int last, bool add) const;
    // Saves the store file whole, after a background save that runs.
    void saveStoreWhole(BookChange& change);
    // `caller` names the operation in a journal record.
    void saveTable(const Table& table, const std::string& path, BookChange& change,
                   std::source_location caller = std::source_location::current());
    void recordCompletion(const CompletionRecord& record, BookChange& change);
    static void addDates(BookChange& change, std::vector<int> dates);

    std::string storePath_;
    std::string todoPath_;
    std::string completedPath_;
    FileSaver& saver_;
    const FormatSettings& formats_;
    const Clock& clock_;
    AllTasksVisible all_;
    const TaskVisibility* filter_ = &all_;

    Table store_ = newStoreTable();
    Table day_ = newDayTable();
    Table todo_ = newTodoTable();
    Table completed_ = newCompletedTable();
    mutable std::vector<std::size_t> repeatHashes_;
    mutable std::unordered_map<std::size_t, int> repeatDelta_;
    mutable bool repeatIndexValid_ = false;
    int selected_ = 0;
    int sortColumn_ = 0;
    bool sortAscending_ = true;
    TaskJournal* journal_ = nullptr;
    std::function<void()> saveFinished_;
    std::function<void()> journalledNotice_;
    std::unique_ptr<BackgroundSave> saving_;
    bool storeUnsaved_ = false;
    // Counts the store's changes kept in the journal; the count a background save was taken at.
    unsigned long long journalled_ = 0;
    unsigned long long savingAt_ = 0;
};

} // namespace orvella
