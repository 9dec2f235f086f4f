#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "output/CalendarImport.h"
#include "tasks/TaskBook.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QProgressDialog;
class QPushButton;

namespace orvella {

// The preview of a calendar import: what the files hold (timed events, all-day events,
// to-dos, skipped items, the date range and the copies each repeating event makes) and the
// choice to take only the tasks from a date on. After OK, `importInto` adds the tasks to the
// task book in one operation under a progress dialog whose Cancel adds nothing.
class TfrmImportCalendar : public QDialog {
    Q_OBJECT

public:
    TfrmImportCalendar(const CalendarImport& import, const FormatSettings& formats, const Clock& clock,
                       QWidget* parent = nullptr);

    // The first date to take; 0 for all.
    int fromDate() const;
    void setFromDate(int date);

    // What was added, for the report after the import.
    struct Outcome {
        bool cancelled = false;
        int added = 0;
        int duplicates = 0;
        std::vector<std::string> newCategories; // not yet in `knownCategories`
        BookChange change;
    };
    // Selects the tasks not yet in the book from the chosen date on and adds them with
    // `TaskBook::addTasks`; a cancel of the progress dialog adds nothing.
    Outcome importInto(TaskBook& book, const std::vector<std::string>& knownCategories);

    QProgressDialog& progressDialog() { return *pdImport; }

    // Reads the files in order on a worker thread while a progress dialog shows that the
    // window is busy; nothing when the user cancels, or when a file cannot be read or is no
    // calendar (an error box names it, and no file is taken).
    static std::unique_ptr<CalendarImport> readFiles(const std::vector<std::string>& paths,
                                                     const std::string& zone, const FormatSettings& formats,
                                                     QWidget* parent);

    // The report after an import: how many tasks came in, how many were there already and
    // how many items were skipped.
    static std::string outcomeText(const Outcome& outcome, int skipped);

private:
    const CalendarImport& import_;
    const FormatSettings& formats_;

    QLabel* lblTitle = nullptr;
    QLabel* lblTimed = nullptr;
    QLabel* lblAllDay = nullptr;
    QLabel* lblTodos = nullptr;
    QLabel* lblSkipped = nullptr;
    QLabel* lblRange = nullptr;
    QLabel* lblSeries = nullptr;
    QListWidget* lbSeries = nullptr;
    QCheckBox* cbFromDate = nullptr;
    QDateEdit* dtFrom = nullptr;
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;
    QProgressDialog* pdImport = nullptr;
};

} // namespace orvella
