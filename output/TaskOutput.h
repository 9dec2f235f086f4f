#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "data/SettingsStore.h"
#include "data/Table.h"
#include "data/TaskStore.h"
#include "output/PrintJob.h"
#include "output/PrintRange.h"
#include "output/PrintSettings.h"
#include "output/PrintTable.h"
#include "output/SaveDialog.h"
#include "output/TableExport.h"

#include <QObject>

class QLabel;
class QWidget;

namespace orvella {

struct OptionValues;
class TfrmPrint;

// The printing and export commands of the main window and of the completed-task window.
// It keeps what they share for the run: the print table, the range dialog, the print font
// with the page settings, and the save dialogs with their last names. The tables come from
// their owner with each command; nothing here changes them.
class TaskOutput : public QObject {
    Q_OBJECT

public:
    // Print on the printer chosen in the print dialog, or show the print preview first.
    enum class Output { Print, Preview };

    TaskOutput(Settings& settings, const FormatSettings& formats, const Clock& clock, QWidget* window);
    ~TaskOutput() override;

    // The live options, for the strike-out rule; without them rows keep the print font.
    void setOptions(const OptionValues* options) { options_ = options; }

    // The label whose shadow and colour the range dialog's title takes at each showing (the
    // main window's to-do heading `EsLabel1`; not owned).
    void setTitleSource(const QLabel* label) { titleSource_ = label; }

    PrintSettings& printSettings() { return printSettings_; }
    TfrmPrint& rangeDialog() { return *frmPrint_; }
    const PrintTable& printTable() const { return gridPrint_; }

    // Shows the range dialog in `mode` with captions for the filter; its result code
    // (QDialog::Accepted, QDialog::Rejected or TfrmPrint::kPreview). Clearing tasks uses it
    // in clear mode, then reads rangeDialog().range().
    int showRangeDialog(RangeMode mode, const TaskVisibility& filter);

    // The combined print: the range dialog, the print table, then the print dialog (or the
    // preview, also when the range dialog's "Preview" was pressed).
    bool Print1Click(const Table& store, const Table& todo, const TaskVisibility& filter,
                     Output output = Output::Print);
    // The day as the day grid holds it, titled with the day heading.
    bool Print3Click(const Table& day, const std::string& heading, Output output = Output::Print);
    // The to-do list as the to-do grid holds it, titled "To-do Tasks".
    bool Print2Click(const Table& todo, Output output = Output::Print);
    // The completed-task list in its own page settings.
    bool printCompleted(const Table& list, Output output = Output::Print);
    // The holiday dialog's "&Print": the holiday list as the dialog shows it.
    bool printHolidays(const Table& list, Output output = Output::Print);

    // Date tasks through the range dialog in export mode.
    bool HTMLFormat3Click(const Table& store, const TaskVisibility& filter);
    bool CommaDelimitedFormat1Click(const Table& store, const TaskVisibility& filter);
    // The to-do list.
    bool HTMLFormat4Click(const Table& todo);
    bool CommaDelimitedFormat2Click(const Table& todo);
    // The grid that has the focus, from its pop-up menu.
    bool HTMLFormat1Click(const Table& focusedGrid);
    bool CSVFormat1Click(const Table& focusedGrid);
    // The completed-task window's "Export".
    bool exportCompleted(ExportFormat format, const Table& list);

    // The colour of an active window border, which heads an HTML export.
    static Colour headerColour();

    // FontDialog1: the font dialog on the print font; false when cancelled.
    bool chooseFont();

private:
    bool strikeOut() const;
    bool output(const PrintJob& job, Output how);
    bool exportDates(ExportFormat format, const Table& store, const TaskVisibility& filter);
    bool exportGrid(ExportFormat format, const TableView& table, SaveDialog& dialog);

    Settings& settings_;
    const FormatSettings& formats_;
    const Clock& clock_;
    QWidget* window_;
    const OptionValues* options_ = nullptr;
    const QLabel* titleSource_ = nullptr;
    PrintSettings printSettings_;
    PrintTable gridPrint_;
    TfrmPrint* frmPrint_ = nullptr;
    SaveDialog svHTML;
    SaveDialog svTXT;
    SaveDialog svCompHTML;
    SaveDialog svCompTXT;
};

} // namespace orvella
