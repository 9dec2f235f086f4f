#pragma once

#include "data/Table.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QTableView;

namespace orvella {

class Settings;
class TableModel;

// The abbreviations dialog: the list of codes and their texts. It keeps its place through the
// form-placement store and writes the list to "abbrev.grd" when it closes (and at each clone).
class TfrmAbbreviation : public QDialog {
    Q_OBJECT

public:
    // `confirmDeletes` is the option "Confirm".
    TfrmAbbreviation(std::string dataFolder, Settings& settings, bool confirmDeletes,
                     QWidget* parent = nullptr);

    // The grid goes before the list it shows.
    ~TfrmAbbreviation() override;

    const Table& list() const { return list_; }
    // The table row of the current grid row.
    int currentRow() const;
    void setCurrentRow(int row);

    void btAddClick();
    void btEditClick();
    void btDelClick();
    void btCloneClick();
    void btCloseClick();

    // Closing by any way stores the placements and writes the list.
    void done(int result) override;

    QTableView* grid = nullptr;
    QPushButton* btAdd = nullptr;
    QPushButton* btEdit = nullptr;
    QPushButton* btDel = nullptr;
    QPushButton* btClone = nullptr;
    QPushButton* btClose = nullptr;
    QLabel* lblNote = nullptr;

private:
    void saveList();
    void reloadGrid(int selectRow);

    std::string dataFolder_;
    Settings& settings_;
    bool confirmDeletes_;
    Table list_;
    TableModel* model_ = nullptr;
};

// The Abbreviations command: shows the dialog modally through the dialog seam; the caller
// reloads its note editors afterwards.
void showAbbreviations(QWidget* parent, const std::string& dataFolder, Settings& settings,
                       bool confirmDeletes);

} // namespace orvella
