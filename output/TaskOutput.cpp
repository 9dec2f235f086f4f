/*
 * Runs the print and export commands. Each print command builds a PrintJob (table, page settings,
 * done column and screen column widths) and hands it to output, which makes a TablePrinter and a
 * high-resolution QPrinter and then shows either the preview or the print dialog. Range-based
 * commands first show the range dialog, fill the shared print table gridPrint_ from the store and
 * empty it again afterwards. Commands that start with the font dialog read the font settings, let
 * the user choose and save them before the job is built. Exports ask the matching save dialog for
 * a path and pass the table to exportTable.
 */
#include "output/TaskOutput.h"

#include "output/PrintRules.h"
#include "output/PrintTable.h"
#include "output/TablePrinter.h"
#include "output/TfrmPrint.h"
#include "platform/Prompts.h"
#include "settings/OptionConversions.h"
#include "settings/OptionValues.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

namespace orvella {

namespace {
// The system colour number of an active window border.
constexpr Colour kActiveBorder = kSystemColourFlag | 10u;
} // namespace

TaskOutput::TaskOutput(Settings& settings, const FormatSettings& formats, const Clock& clock, QWidget* window)
    : settings_(settings), formats_(formats), clock_(clock), window_(window), svHTML(htmlSaveDialog()),
      svTXT(commaSaveDialog()), svCompHTML(completedHtmlSaveDialog()), svCompTXT(completedCommaSaveDialog()) {
    // The range dialog is made once and reused by every range command. Its font button leads to
    // the same font dialog as the print commands.
    frmPrint_ = new TfrmPrint(clock, window);
    connect(frmPrint_, &TfrmPrint::fontClicked, this, [this] { chooseFont(); });
    printSettings_.ReadFontSettings(settings_);
}

// When a window is given, it is the dialog's Qt parent and deletes it; only without one is the
// dialog deleted here.
TaskOutput::~TaskOutput() {
    if (!window_)
        delete frmPrint_;
}

Colour TaskOutput::headerColour() {
    return fromQColor(toQColor(kActiveBorder));
}

// Without options set, the strike-out rule is off.
bool TaskOutput::strikeOut() const {
    return options_ && options_->strikeOut;
}

// A cancelled font dialog returns false and leaves the print font as it was.
bool TaskOutput::chooseFont() {
    const std::optional<QFont> chosen = dialogs().font(window_, toQFont(printSettings_.font()));
    if (!chosen)
        return false;
    printSettings_.setFont(fromQFont(*chosen));
    return true;
}

// Both the TablePrinter and the QPrinter live on this stack frame, and the preview's
// paintRequested lambda uses the printer by reference. That works because the preview is shown
// modally and closed before they go away. The preview path always returns true; the print path
// returns false when the print dialog is not accepted.
bool TaskOutput::output(const PrintJob& job, Output how) {
    TablePrinter printer(job, formats_, clock_);
    QPrinter device(QPrinter::HighResolution);
    printer.setUpPrinter(device);
    if (how == Output::Preview) {
        QPrintPreviewDialog preview(&device, window_);
        preview.setObjectName(QStringLiteral("PrintPreview1"));
        connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                [&printer](QPrinter* target) { printer.print(*target); });
        dialogs().execModal(preview);
        return true;
    }
    QPrintDialog PrintDialog1(&device, window_);
    PrintDialog1.setObjectName(QStringLiteral("PrintDialog1"));
    if (dialogs().execModal(PrintDialog1) != QDialog::Accepted)
        return false;
    return printer.printWithProgress(device, window_);
}

// The filter is handed over by address, so it must outlive the dialog's use of it. The title look
// is copied at each showing, so changes to the source label show up.
int TaskOutput::showRangeDialog(RangeMode mode, const TaskVisibility& filter) {
    frmPrint_->setMode(mode);
    frmPrint_->setFilter(&filter);
    if (titleSource_)
        frmPrint_->copyTitleLook(*titleSource_);
    frmPrint_->updateCaptions();
    return dialogs().execModal(*frmPrint_);
}

bool TaskOutput::Print1Click(const Table& store, const Table& todo, const TaskVisibility& filter,
                             Output how) {
    // The stored font settings are reloaded before the dialog and saved again only after OK or
    // Preview, so a cancel leaves the stored settings untouched.
    printSettings_.ReadFontSettings(settings_);
    const int result = showRangeDialog(RangeMode::Print, filter);
    // kPreview counts as acceptance and, further down, turns the output into a preview whatever
    // `how` asks.
    if (result != QDialog::Accepted && result != TfrmPrint::kPreview)
        return false;
    printSettings_.SaveFontSettings(settings_);
    printSettings_.AssignFontSettings();

    const PrintRange range = frmPrint_->range();
    // Fills gridPrint_ with the tasks of the chosen range, taken from both the store and the to-do
    // table.
    TransfertoGridPrint(gridPrint_, store, &todo, range, filter, formats_);
    PrintJob job;
    job.table = gridPrint_.view();
    job.page = printSettings_.gridPrint;
    job.page.title = printTitle(range, filter.active(), formats_);
    job.strikeOut = strikeOut();
    job.doneCol = PrintCol::Done;
    job.columnWidths = kPrintTableWidths;
    const bool done = output(job, result == TfrmPrint::kPreview ? Output::Preview : how);
    // The print table is emptied whether or not anything was printed, so it holds data only during
    // a command.
    emptyPrintTable(gridPrint_);
    return done;
}

// The font dialog comes first; cancelling it ends the command before any settings are saved.
bool TaskOutput::Print3Click(const Table& day, const std::string& heading, Output how) {
    printSettings_.ReadFontSettings(settings_);
    if (!chooseFont())
        return false;
    printSettings_.SaveFontSettings(settings_);
    printSettings_.AssignFontSettings();
    // The heading is written into printSettings_.gridDay itself, so it stays there after the
    // command.
    printSettings_.gridDay.title = heading;
    PrintJob job;
    job.table = day;
    job.page = printSettings_.gridDay;
    job.strikeOut = strikeOut();
    job.doneCol = DayCol::Done;
    job.columnWidths = kDayGridWidths;
    return output(job, how);
}

bool TaskOutput::Print2Click(const Table& todo, Output how) {
    printSettings_.ReadFontSettings(settings_);
    if (!chooseFont())
        return false;
    printSettings_.SaveFontSettings(settings_);
    printSettings_.AssignFontSettings();
    PrintJob job;
    job.table = todo;
    job.page = printSettings_.gridNonday;
    job.strikeOut = strikeOut();
    job.doneCol = TodoCol::Done;
    job.columnWidths = kTodoGridWidths;
    return output(job, how);
}

// Completed and holiday lists skip the font dialog and use their own fixed page settings.
bool TaskOutput::printCompleted(const Table& list, Output how) {
    PrintJob job;
    job.table = list;
    job.page = completedListPage();
    job.columnWidths = kCompletedListWidths;
    return output(job, how);
}

bool TaskOutput::printHolidays(const Table& list, Output how) {
    PrintJob job;
    job.table = list;
    job.page = holidayListPage();
    job.columnWidths = kHolidayListWidths;
    return output(job, how);
}

bool TaskOutput::exportDates(ExportFormat format, const Table& store, const TaskVisibility& filter) {
    // Only OK exports; the range dialog's Preview result counts as cancelling here.
    if (showRangeDialog(RangeMode::Export, filter) != QDialog::Accepted)
        return false;
    // Passing nullptr instead of a to-do table limits the export to the store's date tasks.
    TransfertoGridPrint(gridPrint_, store, nullptr, frmPrint_->range(), filter, formats_);
    const bool written = exportGrid(format, gridPrint_.view(), format == ExportFormat::Html ? svHTML : svTXT);
    emptyPrintTable(gridPrint_);
    return written;
}

// The save dialog returns no path on cancel, and then nothing is written. HTML exports are headed
// in headerColour().
bool TaskOutput::exportGrid(ExportFormat format, const TableView& table, SaveDialog& dialog) {
    const std::optional<std::string> path = dialog.execute(window_);
    if (!path)
        return false;
    return exportTable(format, table, *path, headerColour());
}

bool TaskOutput::HTMLFormat3Click(const Table& store, const TaskVisibility& filter) {
    return exportDates(ExportFormat::Html, store, filter);
}

bool TaskOutput::CommaDelimitedFormat1Click(const Table& store, const TaskVisibility& filter) {
    return exportDates(ExportFormat::CommaDelimited, store, filter);
}

bool TaskOutput::HTMLFormat4Click(const Table& todo) {
    return exportGrid(ExportFormat::Html, todo, svHTML);
}

bool TaskOutput::CommaDelimitedFormat2Click(const Table& todo) {
    return exportGrid(ExportFormat::CommaDelimited, todo, svTXT);
}

bool TaskOutput::HTMLFormat1Click(const Table& focusedGrid) {
    return exportGrid(ExportFormat::Html, focusedGrid, svHTML);
}

bool TaskOutput::CSVFormat1Click(const Table& focusedGrid) {
    return exportGrid(ExportFormat::CommaDelimited, focusedGrid, svTXT);
}

bool TaskOutput::exportCompleted(ExportFormat format, const Table& list) {
    // The completed-task exports use their own save dialogs, so their last file names stay apart
    // from those of the main window.
    return exportGrid(format, list, format == ExportFormat::Html ? svCompHTML : svCompTXT);
}

} // namespace orvella
