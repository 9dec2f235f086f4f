#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/Table.h"

#include <QDialog>
#include <QPoint>

#include <functional>
#include <string>

class QPushButton;
class QTableView;

namespace orvella {

class HolidayTableModel;

// The holiday dialog: the list of "holiday.grd", edited row by row, reordered by dragging,
// added to from the international table. Closing it by any way writes the list.
class TfrmHoliday : public QDialog {
    Q_OBJECT

public:
    // `confirmDeletes` is the option "Confirm"; `clock` gives today for a new holiday and the
    // years of the lunar holidays.
    TfrmHoliday(std::string dataFolder, const FormatSettings& formats, const Clock& clock,
                bool confirmDeletes, QWidget* parent = nullptr);

    // The grid goes before the list it shows.
    ~TfrmHoliday() override;

    // Prints the list as the dialog shows it. Printing lives above this dialog, so whoever shows
    // the dialog hands it in; without it "&Print" is disabled.
    using PrintList = std::function<void(const Table& shown)>;
    void setPrintList(PrintList print);

    const Table& list() const { return list_; }
    // The table row of the selected grid row.
    int currentRow() const;
    void setCurrentRow(int row);

    void btAddClick();
    void btEditClick();
    void btDelClick();
    void btCloneClick();
    void btInternationalClick();
    void btPrintClick();
    void btCloseClick();
    // A row dragged from table row `from` and dropped on table row `to`.
    void gridDragDrop(int from, int to);

    // Closing by any way (Close, Esc, the close box) writes the list.
    void done(int result) override;

    QTableView* grid = nullptr;
    QPushButton* btAdd = nullptr;
    QPushButton* btEdit = nullptr;
    QPushButton* btDel = nullptr;
    QPushButton* btClone = nullptr;
    QPushButton* btInternational = nullptr;
    QPushButton* btPrint = nullptr;
    QPushButton* btHelp = nullptr;
    QPushButton* btClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool saveList();
    void reloadGrid(int selectRow);
    void loadList();

    std::string dataFolder_;
    const FormatSettings& formats_;
    const Clock& clock_;
    bool confirmDeletes_;
    Table list_;
    HolidayTableModel* model_ = nullptr;
    int dragRow_ = -1;
    bool dragging_ = false;
    QPoint pressAt_;
    PrintList printList_;
};

// File > Holidays: shows the holiday dialog modally through the dialog seam, "&Print" handing the
// list to `printList`. The caller then reloads its holiday table from "holiday.grd" and repaints
// the calendars.
void showHolidays(QWidget* parent, const std::string& dataFolder, const FormatSettings& formats,
                  const Clock& clock, bool confirmDeletes, TfrmHoliday::PrintList printList = {});

} // namespace orvella
