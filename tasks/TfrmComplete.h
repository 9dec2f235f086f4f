#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/Table.h"
#include "tasks/CompletedList.h"
#include "tasks/TaskBook.h"

#include <QDialog>

#include <functional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QTableView;

namespace orvella {

struct OptionValues;
class TableModel;

// The completed-task window "Completed Tasks" over the task book's completed list, which
// the book keeps and saves to "gridComp.grd": after every record, change and close.
class TfrmComplete : public QDialog {
    Q_OBJECT

public:
    TfrmComplete(TaskBook& book, const FormatSettings& formats, const Clock& clock,
                 QWidget* parent = nullptr);
    ~TfrmComplete() override;

    // The live options: whether deleting asks first. Without them it asks.
    void setOptions(const OptionValues* options) { options_ = options; }
    const Table& list() const { return book_.completed(); }
    QLabel& titleCaption() { return *lblTitle; }

    // A record on top of the list, through the book, which saves it.
    void AddToCompleteGrid(const CompletionRecord& record);
    // The book's list changed: shown anew with its first row selected.
    void reload();
    // The printing and export commands of the list, which the program hands over once; their
    // entries join the File menu then.
    struct OutputCommands {
        std::function<void()> print;
        std::function<void()> exportHtml;
        std::function<void()> exportCommaDelimited;
    };
    void attachOutputCommands(OutputCommands commands);
    void Deleterow1Click();
    void Clearallrows1Click();
    void Close1Click();
    void save();
    void selectRow(int row);

    // Every way of closing saves the list.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showSelected();
    void memoExit();
    void fitColumns();
    int currentRow() const;

    TaskBook& book_;
    const FormatSettings& formats_;
    const Clock& clock_;
    const OptionValues* options_ = nullptr;
    int memoRow_ = -1;

    QMenuBar* MainMenu1 = nullptr;
    QAction* Deleterow1 = nullptr;
    QAction* Clearallrows1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* HTMLFormat1 = nullptr;
    QAction* CommaDelimited1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QLabel* lblTitle = nullptr;
    QTableView* grid = nullptr;
    TableModel* model_ = nullptr;
    QPlainTextEdit* memWhat = nullptr;
    QPlainTextEdit* memPurpose = nullptr;
};

} // namespace orvella
