/*
 * Keeps tasks in three tables: the store of dated tasks sorted by key, the to-do list and the
 * completed list. It also keeps day_, an editable copy of the selected date's store rows. Day
 * edits change day_, and replaceDay writes it back as one block in the date's place, while
 * insertStoreRows merges new dated rows in order, so the store stays sorted without a full sort.
 * Every operation returns a BookChange naming what changed and the first error met. saveTable
 * writes the to-do and completed lists at once and sends store changes for known dates to the
 * journal, with whole or background writes of the store file when needed. A sorted hash index with
 * a delta map lets laterRepeats skip the scan for tasks that have no copies elsewhere.
 */
#include "tasks/TaskBook.h"

#include "data/DataFiles.h"
#include "data/DateFormat.h"
#include "data/GridFile.h"
#include "data/GridSort.h"
#include "data/Utility.h"
#include "tasks/TaskFields.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <utility>

namespace orvella {

namespace {

using StoreRow = std::vector<std::string>;

// A store row with its key read once.
struct KeyedStoreRow {
    // Parsed from cells[StoreCol::Key], so ordering uses the parsed key rather than its text.
    StoreKey key;
    StoreRow cells;
};

// Store order (the order `sortStore` gives): by key, then the following cells as text.
int compareCells(const KeyedStoreRow& row, const Table& store, int r) {
    // Three-way: negative when row sorts before store row r. The store row's key is parsed again
    // on every call.
    const StoreKey other = parseStoreKey(store.cell(StoreCol::Key, r));
    if (row.key != other)
        return row.key < other ? -1 : 1;
    for (int c = StoreCol::Key + 1; c < StoreCol::Count; ++c) {
        const int cmp = row.cells[static_cast<std::size_t>(c)].compare(store.cell(c, r));
        if (cmp != 0)
            return cmp;
    }
    return 0;
}

// The same order between two new rows, over cells from index 1 on, since index 0 holds the key
// text already compared as a parsed key.
bool rowLess(const KeyedStoreRow& a, const KeyedStoreRow& b) {
    if (a.key != b.key)
        return a.key < b.key;
    return std::lexicographical_compare(a.cells.begin() + 1, a.cells.end(), b.cells.begin() + 1,
                                        b.cells.end());
}

// The first store row at or after `from` that sorts after `row`, by halving.
int upperBound(const Table& store, const KeyedStoreRow& row, int from) {
    // The store must be sorted from `from` on. Rows equal to `row` count as not after it, so a new
    // row lands after its equals: with rows 1..4 all equal and from 1, the result is 5.
    int low = from;
    int high = store.rowCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (compareCells(row, store, middle) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// How many distinct hashes repeatDelta_ may hold before the index is marked for rebuilding.
constexpr std::size_t kMaxRepeatDelta = 65536;

// The name of the book's operation that `caller` is ("writeToStore", ...).
std::string operationName(const std::source_location& caller) {
    // The name is what follows "TaskBook::" (10 characters) up to "(":
    // "...TaskBook::writeToStore(int)" gives "writeToStore". Without that marker the record is
    // named "change".
    const std::string_view function = caller.function_name();
    const std::size_t at = function.find("TaskBook::");
    if (at == std::string_view::npos)
        return "change";
    const std::string_view name = function.substr(at + 10);
    return std::string(name.substr(0, name.find('(')));
}

// Time and Alarm are ignored: rows match on the same three cells that repeatHash hashes.
bool isRepeatRow(const Table& store, int r, const Task& task) {
    return store.cell(StoreCol::Category, r) == task.category && store.cell(StoreCol::What, r) == task.what &&
           store.cell(StoreCol::Done, r) == task.done;
}

// Removes the data rows that `selected` names in one pass, as a walk from the last row up to
// row 1 would; a selected row 1 is emptied instead, so the table keeps a row. Whether any row
// was removed or emptied.
template <class Selected>
bool removeSelectedRows(Table& table, const Selected& selected) {
    // keep lists, as offsets from row 1, the rows that stay; row 0 is never tested. For rows 1..4
    // with 2 and 4 selected, keep is {0, 2}. If row 1 is selected too, it stays in keep, is
    // cleared, and the result is true.
    std::vector<int> keep;
    keep.reserve(static_cast<std::size_t>(std::max(table.rowCount() - 1, 0)));
    bool emptyFirst = false;
    for (int r = 1; r < table.rowCount(); ++r) {
        if (selected(r)) {
            if (r > 1)
                continue;
            emptyFirst = true;
        }
        keep.push_back(r - 1);
    }
    if (emptyFirst)
        table.clearRow(1);
    // Fewer kept rows than data rows means at least one row goes.
    const bool removed = static_cast<int>(keep.size()) < table.rowCount() - 1;
    if (removed)
        table.selectRows(1, keep);
    return removed || emptyFirst;
}

} // namespace

TaskBook::TaskBook(const std::string& dataFolder, FileSaver& saver, const FormatSettings& formats,
                   const Clock& clock)
    : storePath_(joinPath(dataFolder, kStoreFile)), todoPath_(joinPath(dataFolder, kTodoFile)),
      completedPath_(joinPath(dataFolder, kCompletedFile)), saver_(saver), formats_(formats), clock_(clock) {}

void TaskBook::adopt(Table store, Table todo, Table completed) {
    store_ = std::move(store);
    todo_ = std::move(todo);
    completed_ = std::move(completed);
    normaliseStoreTable(store_);
    normaliseTodoTable(todo_);
    normaliseCompletedTable(completed_);
    // A store written by hand or by an older copy may be out of order; lookups need order.
    sortStore(store_);
    // The tables were replaced wholesale, so the repeat index is rebuilt on next use.
    repeatIndexValid_ = false;
}

void TaskBook::setFilter(const TaskVisibility* filter) {
    // Null means no filter, so the all_ visibility is used.
    filter_ = filter ? filter : &all_;
}

Task TaskBook::dayTask(int row) const {
    Task task = Task::of(dayRowTask(day_, row), selected_);
    // The sequence follows the row's place in the day grid, not a stored cell.
    task.sequence = kFirstSequence + row;
    return task;
}

Task TaskBook::todoTask(int row) const {
    return Task::of(todoRowTask(todo_, row));
}

bool TaskBook::holdsDayTask(int row) const {
    return rowHoldsTask(day_, row, true);
}

bool TaskBook::holdsTodoTask(int row) const {
    return rowHoldsTask(todo_, row, false);
}

// --- the day and the store ---------------------------------------------------------------

BookChange TaskBook::readFromStore(int date) {
    // selected_ is set first; later write-backs go to this date.
    selected_ = date;
    copyDayFromStore(store_, date, day_, *filter_);
    BookChange change;
    change.dayChanged = true;
    return change;
}

BookChange TaskBook::writeToStore(int date) {
    // The day's rows go back as one block in the day's place: a sorted store stays sorted,
    // so no order check of the whole store follows.
    replaceDay(date);
    BookChange change;
    change.dates = {date};
    // With dates set and allDates false, saveTable may journal just this date.
    saveTable(store_, storePath_, change);
    return change;
}

BookChange TaskBook::SortGridStore() {
    if (sortStore(store_))
        repeatIndexValid_ = false;
    BookChange change;
    // allDates keeps this change out of the journal, so the store file is written whole.
    change.allDates = true;
    saveTable(store_, storePath_, change);
    return change;
}

BookChange TaskBook::sortDay(int column, bool ascending) {
    // Kept so that sortDayAsLastSorted can repeat this order after later edits; nothing is written
    // to the store here.
    sortColumn_ = column;
    sortAscending_ = ascending;
    sortGridRows(day_, column, ascending, true, formats_, clock_);
    BookChange change;
    change.dayChanged = true;
    return change;
}

void TaskBook::sortDayAsLastSorted() {
    sortGridRows(day_, sortColumn_, sortAscending_, true, formats_, clock_);
}

BookChange TaskBook::addDayTask(const Task& task, const std::optional<CompletionRecord>& completion) {
    BookChange change;
    // The completion is recorded first; its error is reported only when the day's write reports
    // none.
    if (completion)
        recordCompletion(*completion, change);
    fileDayTask(day_, task.fields());
    sortDayAsLastSorted();
    BookChange written = writeToStore(selected_);
    written.completedChanged = change.completedChanged;
    if (written.error.empty())
        written.error = change.error;
    written.dayChanged = true;
    return written;
}

BookChange TaskBook::updateDayTask(int row, const Task& task) {
    updateDayRow(day_, row, task.fields());
    BookChange change = writeToStore(selected_);
    change.dayChanged = true;
    change.row = row;
    return change;
}

BookChange TaskBook::completeDayTask(int row, const Task& task, const CompletionRecord& record) {
    BookChange recorded;
    recordCompletion(record, recorded);
    Task done = task;
    // A completed task loses its alarm.
    done.done = "Yes";
    done.alarm = "No";
    BookChange change = updateDayTask(row, done);
    change.completedChanged = true;
    if (change.error.empty())
        change.error = recorded.error;
    return change;
}

BookChange TaskBook::cloneDayTask(int row) {
    cloneRow(day_, row);
    BookChange change = writeToStore(selected_);
    change.dayChanged = true;
    change.row = row;
    return change;
}

BookChange TaskBook::rescheduleDayTask(int row, const Task& task, int date) {
    // A move to the same date is a plain edit.
    if (date == selected_)
        return updateDayTask(row, task);
    removeGridRow(day_, row);
    // The old date is written back before the task enters the store under its new date, and both
    // dates go into the change.
    replaceDay(selected_);
    std::vector<StoreRow> rows;
    storeTask(rows, date, task);
    insertStoreRows(std::move(rows));
    BookChange change;
    change.dayChanged = true;
    change.row = row;
    addDates(change, {selected_, date});
    saveTable(store_, storePath_, change);
    return change;
}

BookChange TaskBook::addRepeated(const Task& first, const Task& repeated, const std::vector<int>& dates) {
    std::vector<StoreRow> rows;
    rows.reserve(dates.size() + 1);
    Task stored = first;
    // Stored copies always start not done. The first copy goes to the selected date and the
    // repeats go to dates, all merged by one insertStoreRows call.
    stored.done = "No";
    storeTask(rows, selected_, stored);
    stored = repeated;
    stored.done = "No";
    for (const int date : dates)
        storeTask(rows, date, stored);
    insertStoreRows(std::move(rows));
    // The new task is in the store already: the day is read back (hidden by the filter it is
    // not in the day table, and the write-back keeps it), sorted and written back.
    copyDayFromStore(store_, selected_, day_, *filter_);
    // The day is re-sorted in the last chosen order before replaceDay puts it back.
    sortDayAsLastSorted();
    replaceDay(selected_);
    BookChange change;
    change.dayChanged = true;
    std::vector<int> changed = dates;
    changed.push_back(selected_);
    addDates(change, std::move(changed));
    saveTable(store_, storePath_, change);
    return change;
}

BookChange TaskBook::updateRepeated(int row, const Task& updated, const Task& repeated,
                                    const std::vector<int>& dates) {
    std::vector<StoreRow> rows;
    rows.reserve(dates.size());
    // Only the repeats are new store rows; the edited task stays in its day row and reaches the
    // store through replaceDay.
    Task stored = repeated;
    stored.done = "No";
    for (const int date : dates)
        storeTask(rows, date, stored);
    insertStoreRows(std::move(rows));
    updateDayRow(day_, row, updated.fields());
    replaceDay(selected_);
    BookChange change;
    change.dayChanged = true;
    change.row = row;
    std::vector<int> changed = dates;
    changed.push_back(selected_);
    addDates(change, std::move(changed));
    saveTable(store_, storePath_, change);
    return change;
}

int TaskBook::repeatsOf(int row) const {
    // Row 0 and rows past the day grid report no repeats.
    if (row <= 0 || row >= day_.rowCount())
        return 0;
    return laterRepeats(dayTask(row));
}

int TaskBook::laterRepeats(const Task& task) const {
    ensureRepeatIndex();
    // When every store row with the task's hash lies on the selected day there is no repeat;
    // otherwise the later days are read.
    const std::size_t h = repeatHash(task.category, task.what, task.done);
    // equal_range relies on ensureRepeatIndex having sorted repeatHashes_, and repeatDelta_ adds
    // rows inserted or removed since. For example, 3 indexed hashes, 1 added since and 2 on the
    // selected day leave 2 others, so later days are scanned.
    const auto [low, high] = std::equal_range(repeatHashes_.begin(), repeatHashes_.end(), h);
    long long others = high - low;
    if (const auto delta = repeatDelta_.find(h); delta != repeatDelta_.end())
        others += delta->second;
    const int next = firstStoreRowFrom(store_, static_cast<long long>(selected_) + 1);
    for (int r = firstStoreRowFrom(store_, selected_); r < next; ++r)
        others -= isRepeatRow(store_, r, task) ? 1 : 0;
    // others also counts earlier days and hash collisions, so a positive value only means the
    // exact scan is worth running. The scan counts matching rows on later days alone.
    if (others <= 0)
        return 0;
    int count = 0;
    for (int r = next; r < store_.rowCount(); ++r)
        count += isRepeatRow(store_, r, task) ? 1 : 0;
    return count;
}

BookChange TaskBook::removeDayTask(int row, bool withRepeats) {
    BookChange change;
    // A day grid below two rows is normalised first, so clamp gets a valid range and row 1 exists.
    if (day_.rowCount() < 2)
        normaliseDayTable(day_);
    const Task removed = dayTask(std::clamp(row, 1, day_.rowCount() - 1));
    removeGridRow(day_, row);
    if (withRepeats && laterRepeats(removed) > 0) {
        // The rows that stay, from the first repeat on; rows before it do not move.
        const int from = firstStoreRowFrom(store_, static_cast<long long>(selected_) + 1);
        int firstRemoved = -1;
        std::vector<int> keep;
        std::vector<int> dates;
        for (int r = from; r < store_.rowCount(); ++r) {
            if (isRepeatRow(store_, r, removed)) {
                if (firstRemoved < 0)
                    firstRemoved = r;
                // Each removed row leaves the repeat counts.
                indexRow(removed.category, removed.what, removed.done, false);
                dates.push_back(static_cast<int>(parseStoreKey(store_.cell(StoreCol::Key, r)).date));
            } else if (firstRemoved >= 0) {
                // Offsets run from firstRemoved, the first matching row, and list the later rows
                // that stay.
                keep.push_back(r - firstRemoved);
            }
        }
        if (firstRemoved >= 0) {
            store_.selectRows(firstRemoved, keep);
            addDates(change, std::move(dates));
        }
    }
    // The removed repeats all lay after the selected day, so that day's rows are still where
    // replaceDay looks for them.
    replaceDay(selected_);
    change.dayChanged = true;
    change.row = row;
    addDates(change, {selected_});
    saveTable(store_, storePath_, change);
    return change;
}

BookChange TaskBook::addTasks(const std::vector<Task>& dateTasks, const std::vector<Task>& todoTasks) {
    BookChange change;
    if (!dateTasks.empty()) {
        std::vector<StoreRow> rows;
        rows.reserve(dateTasks.size());
        std::vector<int> dates;
        dates.reserve(dateTasks.size());
        for (const Task& task : dateTasks) {
            storeTask(rows, task.date, task);
            dates.push_back(task.date);
        }
        insertStoreRows(std::move(rows));
        addDates(change, std::move(dates));
        // addDates leaves change.dates sorted, as binary_search needs; the day is read again only
        // when a new task landed on it.
        if (std::binary_search(change.dates.begin(), change.dates.end(), selected_)) {
            copyDayFromStore(store_, selected_, day_, *filter_);
            change.dayChanged = true;
        }
        saveTable(store_, storePath_, change);
    }
    if (!todoTasks.empty()) {
        // New to-do rows go after the last row that holds anything, reusing trailing empty rows.
        // With 6 rows of which rows 4 and 5 are empty, last is 3 and the tasks fill rows 4 onward.
        int last = todo_.rowCount() - 1;
        while (last > 0 && todo_.isRowEmpty(last))
            --last;
        todo_.setRowCount(last + 1 + static_cast<int>(todoTasks.size()));
        for (const Task& task : todoTasks)
            updateTodoRow(todo_, ++last, task.fields());
        change.todoChanged = true;
        saveTable(todo_, todoPath_, change);
    }
    return change;
}

// --- the to-do list -------------------------------------------------------------------------

BookChange TaskBook::addTodoTask(const Task& task, const std::optional<CompletionRecord>& completion) {
    BookChange change;
    if (completion)
        recordCompletion(*completion, change);
    // fileTodoTask decides the row, which the change reports.
    change.row = fileTodoTask(todo_, task.fields());
    change.todoChanged = true;
    saveTable(todo_, todoPath_, change);
    return change;
}

BookChange TaskBook::updateTodoTask(int row, const Task& task) {
    updateTodoRow(todo_, row, task.fields());
    BookChange change;
    change.todoChanged = true;
    change.row = row;
    saveTable(todo_, todoPath_, change);
    return change;
}

BookChange TaskBook::completeTodoTask(int row, const Task& task, const CompletionRecord& record) {
    BookChange change;
    recordCompletion(record, change);
    Task done = task;
    done.done = "Yes";
    done.alarm = "No";
    // Done is set and the alarm cleared in place; the row keeps its place in the list.
    updateTodoRow(todo_, row, done.fields());
    change.todoChanged = true;
    change.row = row;
    saveTable(todo_, todoPath_, change);
    return change;
}

BookChange TaskBook::cloneTodoTask(int row) {
    cloneRow(todo_, row);
    BookChange change;
    change.todoChanged = true;
    change.row = row;
    saveTable(todo_, todoPath_, change);
    return change;
}

BookChange TaskBook::removeTodoTask(int row) {
    removeGridRow(todo_, row);
    BookChange change;
    change.todoChanged = true;
    change.row = row;
    saveTable(todo_, todoPath_, change);
    return change;
}

BookChange TaskBook::sortTodo(int column, bool ascending) {
    sortGridRows(todo_, column, ascending, false, formats_, clock_);
    BookChange change;
    change.todoChanged = true;
    saveTable(todo_, todoPath_, change);
    return change;
}

// --- the completed list and the files ------------------------------------------------------

BookChange TaskBook::addCompletion(const CompletionRecord& record) {
    BookChange change;
    recordCompletion(record, change);
    return change;
}

BookChange TaskBook::saveCompleted() {
    BookChange change;
    saveTable(completed_, completedPath_, change);
    return change;
}

BookChange TaskBook::save(bool sorted) {
    BookChange change;
    // With no dates in the change, saveTable writes the store file whole whether or not the sort
    // moved anything.
    if (sorted && sortStore(store_)) {
        change.allDates = true;
        repeatIndexValid_ = false;
    }
    saveTable(store_, storePath_, change);
    saveTable(todo_, todoPath_, change);
    return change;
}

// --- replacing and clearing ----------------------------------------------------------------

BookChange TaskBook::replaceAll(Table store, Table todo, Table completed) {
    // adopt normalises, sorts and marks the index stale; the day is then read again for the same
    // date.
    adopt(std::move(store), std::move(todo), std::move(completed));
    BookChange change = readFromStore(selected_);
    change.allDates = true;
    change.todoChanged = true;
    change.completedChanged = true;
    saveTable(store_, storePath_, change);
    saveTable(todo_, todoPath_, change);
    saveTable(completed_, completedPath_, change);
    return change;
}

BookChange TaskBook::clearTasks(const DateTaskTest& dateSelected, const TodoTaskTest& todoSelected,
                                bool withTodo) {
    const bool storeCleared = removeSelectedRows(store_, [this, &dateSelected](int r) {
        // Rows with an empty key are never selected; the test gets the date parsed from the key.
        const std::string& key = store_.cell(StoreCol::Key, r);
        return !key.empty() && dateSelected(store_, r, static_cast<int>(parseStoreKey(key).date));
    });
    if (storeCleared)
        repeatIndexValid_ = false;
    if (withTodo)
        removeSelectedRows(todo_, [this, &todoSelected](int r) {
            // Only to-do rows that hold a task are offered to the test.
            return rowHoldsTask(todo_, r, false) && todoSelected(todo_, r);
        });
    BookChange change = readFromStore(selected_);
    change.allDates = true;
    change.todoChanged = true;
    saveTable(store_, storePath_, change);
    saveTable(todo_, todoPath_, change);
    return change;
}

void TaskBook::recordCompletion(const CompletionRecord& record, BookChange& change) {
    // The completed list is written at once, and its error lands in change only if change holds
    // none yet.
    addCompletionRecord(completed_, record, formats_);
    change.completedChanged = true;
    saveTable(completed_, completedPath_, change);
}

void TaskBook::saveTable(const Table& table, const std::string& path, BookChange& change,
                         std::source_location caller) {
    // Only the store goes through the journal; other tables are written directly, and only their
    // first error is kept.
    if (&table != &store_) {
        try {
            saver_.save(table, path);
        } catch (const GridFileError& e) {
            if (change.error.empty())
                change.error = e.what();
        }
        return;
    }
    // The store file counts as behind the table until a whole write succeeds.
    storeUnsaved_ = true;
    if (journal_ && !change.allDates && !change.dates.empty()) {
        // Some days changed: their record in the journal keeps the change; the store file is
        // written whole later. When the journal cannot be written, the store file is.
        try {
            journal_->append(operationName(caller), store_, change.dates);
            ++journalled_;
            if (journalledNotice_)
                journalledNotice_();
            // A start replays the journal over the loaded store: it must stay small beside it.
            // The store file is looked at only once the journal is past the floor.
            if (const std::uintmax_t journalBytes = journal_->size(); journalBytes > kJournalFloorBytes) {
                std::error_code ec;
                const std::uintmax_t storeBytes = std::filesystem::file_size(storePath_, ec);
                // An unreadable store size counts as too small. Once past the floor, a 3 MB
                // journal beside a 10 MB store is over a quarter (2.5 MB) and starts a background
                // write.
                if (ec || journalBytes > storeBytes / 4)
                    startBackgroundSave();
            }
            // The journal holds the change, so no whole write follows.
            return;
        } catch (const GridFileError&) {
        }
    }
    // Reached with no journal, with a change that names all dates or none, or after a failed
    // journal append.
    saveStoreWhole(change);
}

void TaskBook::saveStoreWhole(BookChange& change) {
    // Two saves never write the file at once, and an older snapshot never lands after this.
    if (saving_) {
        // Waiting for the background write first means the newer table is written last; its error
        // is kept only if change holds none.
        const BookChange earlier = finishBackgroundSave();
        if (change.error.empty())
            change.error = earlier.error;
    }
    try {
        saver_.save(store_, storePath_);
        // After a whole write, the journal's records are in the file, so the journal is emptied;
        // on failure both stay as they are.
        storeUnsaved_ = false;
        if (journal_)
            journal_->clear();
    } catch (const GridFileError& e) {
        if (change.error.empty())
            change.error = e.what();
    }
}

bool TaskBook::startBackgroundSave() {
    if (!storeUnsaved_ || saving_)
        return false;
    // journalled_ is noted so finishBackgroundSave can tell whether records were appended during
    // the write; the snapshot keeps later edits out of it.
    savingAt_ = journalled_;
    saving_ = std::make_unique<BackgroundSave>(saver_, store_.snapshot(), storePath_, saveFinished_);
    return true;
}

BookChange TaskBook::finishBackgroundSave() {
    BookChange change;
    if (!saving_)
        return change;
    // Blocks until the write ends; its notices are then passed on to the saver.
    BackgroundSave::Result result = saving_->wait();
    saving_.reset();
    for (const std::string& notice : result.notices)
        saver_.tell(storePath_, notice);
    if (!result.error.empty()) {
        change.error = std::move(result.error);
        return change;
    }
    // Changes made while the file was written are in the journal only: it stays as it is.
    if (journalled_ != savingAt_)
        return change;
    try {
        if (journal_)
            journal_->clear();
        storeUnsaved_ = false;
    } catch (const GridFileError& e) {
        change.error = e.what();
    }
    return change;
}

BookChange TaskBook::replayJournal() {
    BookChange change;
    if (!journal_ || journal_->empty())
        return change;
    // Applied records change store rows, so the index goes stale and the day grid is read again.
    if (journal_->replay(store_).records > 0) {
        repeatIndexValid_ = false;
        copyDayFromStore(store_, selected_, day_, *filter_);
        change.dayChanged = true;
    }
    // The store file is written whole, which empties the journal (a torn record with it).
    change.allDates = true;
    saveTable(store_, storePath_, change);
    return change;
}

void TaskBook::storeTask(std::vector<StoreRow>& rows, int date, const Task& task) const {
    // Cells are in StoreCol order, because insertStoreRows reads them by StoreCol index; every key
    // carries kFirstSequence.
    rows.push_back(
        {makeStoreKey(date, kFirstSequence), task.time, task.category, task.what, task.done, task.alarm});
}

void TaskBook::insertStoreRows(std::vector<StoreRow> rows) {
    if (rows.empty())
        return;
    std::vector<KeyedStoreRow> keyed;
    keyed.reserve(rows.size());
    for (StoreRow& row : rows) {
        const StoreKey key = parseStoreKey(row[StoreCol::Key]);
        // Each new row is counted into the repeat index before its cells are moved out.
        indexRow(row[StoreCol::Category], row[StoreCol::What], row[StoreCol::Done], true);
        keyed.push_back({key, std::move(row)});
    }
    // stable_sort keeps rows that compare equal in the order given.
    std::stable_sort(keyed.begin(), keyed.end(), rowLess);
    // The place of the smallest new row, searched from row 1; no row before it moves.
    const int first = upperBound(store_, keyed.front(), 1);
    if (keyed.size() == 1) {
        // One row: only the rows after its place move.
        store_.insertRows(first, 1);
        for (int c = 0; c < StoreCol::Count; ++c)
            store_.cell(c, first) = std::move(keyed.front().cells[static_cast<std::size_t>(c)]);
        return;
    }
    // Many rows: their places are found first, then the store from the first place on is
    // merged with them in one pass.
    std::vector<int> places;
    places.reserve(keyed.size());
    for (const KeyedStoreRow& row : keyed)
        places.push_back(upperBound(store_, row, places.empty() ? first : places.back()));
    std::vector<std::string> tail = store_.takeRows(first, store_.rowCount() - first);
    const std::size_t cols = StoreCol::Count;
    const std::size_t tailRows = tail.size() / cols;
    std::vector<std::string> block;
    block.reserve(tail.size() + keyed.size() * cols);
    std::size_t t = 0;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        // Old rows that do not sort after the new row come before it.
        const std::size_t before = static_cast<std::size_t>(places[i] - first);
        const std::size_t upTo = std::min(before, tailRows);
        std::move(tail.begin() + static_cast<std::ptrdiff_t>(t * cols),
                  tail.begin() + static_cast<std::ptrdiff_t>(upTo * cols), std::back_inserter(block));
        // t never goes back, so no tail row is copied twice.
        t = std::max(t, upTo);
        std::move(keyed[i].cells.begin(), keyed[i].cells.end(), std::back_inserter(block));
    }
    std::move(tail.begin() + static_cast<std::ptrdiff_t>(t * cols), tail.end(), std::back_inserter(block));
    // The tailRows old rows give way to the larger merged block.
    store_.replaceRows(first, static_cast<int>(tailRows), std::move(block));
}

void TaskBook::replaceDay(int date) {
    // The date's old rows leave the counts before the copy and its new rows join after. The range
    // is looked up again because the copy may change the day's row count. A stale index is left
    // alone, since its rebuild reads every row.
    if (repeatIndexValid_)
        indexStoreRows(firstStoreRowFrom(store_, date),
                       firstStoreRowFrom(store_, static_cast<long long>(date) + 1), false);
    copyDayToStore(store_, date, day_, *filter_);
    if (repeatIndexValid_)
        indexStoreRows(firstStoreRowFrom(store_, date),
                       firstStoreRowFrom(store_, static_cast<long long>(date) + 1), true);
}

std::size_t TaskBook::repeatHash(std::string_view category, std::string_view what, std::string_view done) {
    const std::hash<std::string_view> hash;
    std::size_t h = hash(category);
    // Each step multiplies by 1000003 before mixing in the next field, so the order of the three
    // fields matters to the result.
    h = h * 1000003u ^ hash(what);
    return h * 1000003u ^ hash(done);
}

void TaskBook::ensureRepeatIndex() const {
    if (repeatIndexValid_)
        return;
    // Row 0 is left out. The hashes are sorted for equal_range, and the deltas restart at zero
    // against the fresh list.
    repeatHashes_.clear();
    repeatHashes_.reserve(static_cast<std::size_t>(store_.rowCount()));
    for (int r = 1; r < store_.rowCount(); ++r)
        repeatHashes_.push_back(repeatHash(store_.cell(StoreCol::Category, r), store_.cell(StoreCol::What, r),
                                           store_.cell(StoreCol::Done, r)));
    std::sort(repeatHashes_.begin(), repeatHashes_.end());
    repeatDelta_.clear();
    repeatIndexValid_ = true;
}

void TaskBook::indexRow(std::string_view category, std::string_view what, std::string_view done,
                        bool add) const {
    if (!repeatIndexValid_)
        return;
    // An entry that returns to zero stays in the map and still counts toward kMaxRepeatDelta.
    int& delta = repeatDelta_[repeatHash(category, what, done)];
    delta += add ? 1 : -1;
    // Many changes since the index was built: it is built again when next needed.
    if (repeatDelta_.size() > kMaxRepeatDelta)
        repeatIndexValid_ = false;
}

void TaskBook::indexStoreRows(int first, int last, bool add) const {
    for (int r = first; r < last; ++r)
        indexRow(store_.cell(StoreCol::Category, r), store_.cell(StoreCol::What, r),
                 store_.cell(StoreCol::Done, r), add);
}

// Dates are merged, sorted and deduplicated, so a date named by several steps appears once.
void TaskBook::addDates(BookChange& change, std::vector<int> dates) {
    change.dates.insert(change.dates.end(), dates.begin(), dates.end());
    std::sort(change.dates.begin(), change.dates.end());
    change.dates.erase(std::unique(change.dates.begin(), change.dates.end()), change.dates.end());
}

// --- moving by drag -------------------------------------------------------------------------

namespace {

// A task put into a grid at row `to`: a grid that holds only its blank row gets it there.
void insertGridRow(Table& grid, int to) {
    // A grid holding only row 0 and one empty row has that row filled instead of gaining a new
    // one; `to` can then only be 1.
    if (grid.rowCount() == 2 && grid.isRowEmpty(1))
        return;
    grid.insertRows(to, 1);
}

} // namespace

bool TaskBook::holdsMovableTask(Grid grid, int row) const {
    // A day row needs a time; a to-do row needs a category or text.
    if (grid == Grid::Day)
        return row > 0 && row < day_.rowCount() && !day_.cell(DayCol::Time, row).empty();
    return row > 0 && row < todo_.rowCount() &&
           (!todo_.cell(TodoCol::Category, row).empty() || !todo_.cell(TodoCol::What, row).empty());
}

BookChange TaskBook::moveRow(Grid grid, int from, int to) {
    Table& table = grid == Grid::Day ? day_ : todo_;
    BookChange change;
    // Row 0, rows past the grid and a move onto itself change nothing and return an empty change.
    if (from < 1 || to < 1 || from >= table.rowCount() || to >= table.rowCount() || from == to)
        return change;
    table.moveRow(from, to);
    change.row = to;
    // A day move is written back and saved with this date, so it can be journalled; a to-do move
    // saves the list directly.
    if (grid == Grid::Day) {
        replaceDay(selected_);
        change.dayChanged = true;
        change.dates = {selected_};
        saveTable(store_, storePath_, change);
    } else {
        change.todoChanged = true;
        saveTable(todo_, todoPath_, change);
    }
    return change;
}

BookChange TaskBook::moveToOtherGrid(Grid from, int row, int to) {
    // `to` is checked against the target grid, while the source row must hold a movable task.
    Table& target = from == Grid::Day ? todo_ : day_;
    BookChange change;
    if (!holdsMovableTask(from, row) || to < 1 || to >= target.rowCount())
        return change;
    if (from == Grid::Day) {
        const TaskFields task = dayRowTask(day_, row);
        insertGridRow(todo_, to);
        updateTodoRow(todo_, to, task);
        removeGridRow(day_, row);
    } else {
        TaskFields task = todoRowTask(todo_, row);
        // A to-do task entering the day gets the current time and no alarm.
        task.time = formatDateTime("t", clock_.now(), formats_);
        task.alarm = "No";
        insertGridRow(day_, to);
        updateDayRow(day_, to, task);
        removeGridRow(todo_, row);
    }
    replaceDay(selected_);
    change.dayChanged = true;
    change.todoChanged = true;
    change.dates = {selected_};
    change.row = to;
    saveTable(store_, storePath_, change);
    saveTable(todo_, todoPath_, change);
    return change;
}

BookChange TaskBook::moveToDate(Grid from, int row, int date) {
    BookChange change;
    if (!holdsMovableTask(from, row))
        return change;
    Task task;
    // From the day grid, the task leaves its old date, which is written back first. From the to-do
    // list, the list is saved without the row at once.
    if (from == Grid::Day) {
        task = Task::of(dayRowTask(day_, row));
        removeGridRow(day_, row);
        replaceDay(selected_);
        change.dates = {selected_};
    } else {
        task = Task::of(todoRowTask(todo_, row));
        task.time = formatDateTime("t", clock_.now(), formats_);
        task.alarm = "No";
        removeGridRow(todo_, row);
        change.todoChanged = true;
        saveTable(todo_, todoPath_, change);
    }
    std::vector<StoreRow> rows;
    storeTask(rows, date, task);
    insertStoreRows(std::move(rows));
    // The view switches to the target date and reads it back.
    selected_ = date;
    copyDayFromStore(store_, date, day_, *filter_);
    change.dayChanged = true;
    // The moved task's row is the first day row whose five cells all equal it; when none does,
    // change.row keeps its initial value.
    for (int r = 1; r < day_.rowCount() && change.row < 0; ++r) {
        const Task shown = dayTask(r);
        if (shown.time == task.time && shown.category == task.category && shown.what == task.what &&
            shown.done == task.done && shown.alarm == task.alarm)
            change.row = r;
    }
    addDates(change, {date});
    saveTable(store_, storePath_, change);
    return change;
}

} // namespace orvella
