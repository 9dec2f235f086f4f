/*
 * Tests the printing commands by printing to PDF files and reading them back with the pdftotext,
 * pdfinfo, pdffonts and pdftoppm command-line tools run through a pipe. Each test queues answers
 * for the range, font and print dialogs on the OutputFixture, runs one command, and reduces the
 * PDF's text to trimmed, non-empty lines. It then compares those lines with the expected titles,
 * column headers, rows and footers. The helpers turn the tools' output into lines, page counts,
 * info fields and a pixel measure of the table's right border. Cancelled dialogs must leave no
 * PDF, and each combined print must leave the shared print table empty.
 */
#include "output/PrintTable.h"
#include "output/TablePrinter.h"
#include "tests/output/OutputFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>

namespace orvella {
namespace {

using namespace test;

// Runs a shell command and returns everything it wrote to standard output, or an empty string if
// the pipe cannot be opened; the unique_ptr closes the pipe with pclose on every return.
std::string run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe)
        return out;
    std::array<char, 4096> buffer{};
    // fread returns 0 at the end of the output, which ends the loop, and each pass appends only
    // the bytes actually read.
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    return out;
}

// The text of a PDF as pdftotext lays it out; one page, or all when `page` is 0.
std::string pdfText(const std::string& path, int page = 0) {
    // Setting both -f and -l to the page limits pdftotext to that one page; page 0 leaves both
    // options out.
    const std::string pages = page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return run("pdftotext -layout" + pages + " '" + path + "' -");
}

// The text with every run of blanks made one blank, line by line.
std::vector<std::string> plainLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // pdftotext separates pages with a form feed, so form feeds are collapsed together with
        // blanks; for example, "  5/11/2026   8:00 AM" becomes "5/11/2026 8:00 AM" once the next
        // step trims it.
        line = std::regex_replace(line, std::regex("[ \f]+"), " ");
        line = std::regex_replace(line, std::regex("^ | $"), "");
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// Returns the value of one field of pdfinfo's output, taken from the line that starts with the
// field name and a colon, with leading blanks removed; it is empty if no line has that field.
std::string pdfInfo(const std::string& path, const std::string& field) {
    std::istringstream in(run("pdfinfo '" + path + "'"));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::regex_replace(line.substr(field.size() + 1), std::regex("^ +"), "");
    return {};
}

int pdfPages(const std::string& path) {
    // atoi gives 0 when the field is missing or pdfinfo failed.
    return std::atoi(pdfInfo(path, "Pages").c_str());
}

// With ORVELLA_KEEP_PRINTS set, the printouts are kept there to be looked at.
void keep(const std::string& path, const std::string& name) {
    if (const char* dir = std::getenv("ORVELLA_KEEP_PRINTS"))
        std::filesystem::copy_file(path, std::string(dir) + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// Counts lines that contain the text, not occurrences, so a line holding it twice counts once.
int countLines(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const auto& line : lines)
        n += line.find(text) != std::string::npos;
    return n;
}

// How many pixel rows of the first page, rendered grey at 72 dpi, are dark at the rightmost
// column where any pixel is dark.
int rightBorderHeight(const std::string& pdf) {
    // pdftoppm writes a binary greyscale PGM: a P5 header with width, height and maximum value,
    // one whitespace byte, then one byte per pixel, row by row.
    const std::string pgm = run("pdftoppm -r 72 -gray -f 1 -l 1 '" + pdf + "'");
    std::istringstream header(pgm);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    header >> magic >> width >> height >> maxValue;
    // tellg stands just after the maximum value, and the +1 skips the single whitespace byte
    // before the pixels.
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    // -1 marks output that is not a P5 image or is shorter than its stated pixel data.
    if (magic != "P5" || width <= 0 || pgm.size() < start + static_cast<std::size_t>(width) * height)
        return -1;
    auto dark = [&](int x, int y) {
        return static_cast<unsigned char>(pgm[start + static_cast<std::size_t>(y) * width + x]) < 128;
    };
    int rightmost = -1;
    // Each row is scanned from the right only down to the rightmost dark column found so far, so
    // the loop ends with the largest x of any dark pixel on the page.
    for (int y = 0; y < height; ++y)
        for (int x = width - 1; x > rightmost; --x)
            if (dark(x, y))
                rightmost = x;
    int rows = 0;
    // A row counts if that column or the one to its left is dark, so a border drawn across two
    // pixel columns still counts; if rightmost stays at -1 on an all-light page, the result is 0.
    for (int y = 0; rightmost >= 0 && y < height; ++y)
        rows += dark(rightmost, y) || dark(std::max(rightmost - 1, 0), y);
    return rows;
}

const int kMay11 = encodeDate(2026, 5, 11);
const int kMay12 = kMay11 + 1;

class Printing : public OutputFixture {
protected:
    // Four rows: one with no key, which is never printed; an ordinary task and a task in the
    // Hidden category, both on May 11; and on May 12 a done task whose What has three
    // CRLF-separated lines.
    Table store =
        tableWith(newStoreTable(),
                  {
                      {"", "7:00 AM", "Work", "No key never printed", "No", "No"},
                      {std::to_string(kMay11) + ".101", "8:00 AM", "Work", "Weekly report", "No", "Yes"},
                      {std::to_string(kMay11) + ".102", "9:00 AM", "Hidden", "Secret meeting", "No", "No"},
                      {std::to_string(kMay12) + ".101", "10:00 AM", "Home",
                       "Line one\r\nLine two\r\nLine three", "Yes", "No"},
                  });
    // Two to-do rows, one of them in the Hidden category, so that the filter's effect on the to-do
    // list shows.
    Table todo = tableWith(newTodoTable(), {{"Home", "Buy milk", "No"}, {"Hidden", "Wrap gift", "No"}});
    AllTasksVisible all;
    // A filter that, as FilterRangeAndEmptySelections checks, drops done tasks and the Hidden
    // category.
    HideDoneAndHidden someHidden;

    // The combined print of the range into a PDF; its plain lines.
    std::vector<std::string> printCombined(const PrintRange& range, const TaskVisibility& filter,
                                           const std::string& name = "print.pdf") {
        // Queues the range dialog's answer and a print-to-PDF answer, runs the combined print,
        // keeps a copy when ORVELLA_KEEP_PRINTS is set, and returns the PDF's plain lines.
        const std::string pdf = folder.file(name);
        answerRange(range);
        answerPrintToPdf(pdf);
        EXPECT_TRUE(output.Print1Click(store, todo, filter));
        keep(pdf, name);
        return plainLines(pdfText(pdf));
    }
};

TEST_F(Printing, TitlesOfTheCombinedPrint) {
    // With the range flag false the dates are ignored and the title starts with All tasks; the
    // filter someHidden adds (filtered), and a ticked to-do box adds "including the To-do list".
    struct Case {
        const char* name;
        PrintRange range;
        bool filtered;
        const char* title;
    } cases[] = {
        {"all", {false, kMay11, kMay11, false}, false, "All tasks"},
        {"all filtered", {false, kMay11, kMay11, false}, true, "All tasks (filtered)"},
        {"range with to-do",
         {true, kMay11, kMay12, true},
         false,
         "Tasks from 5/11/2026 through 5/12/2026 including the To-do list"},
        {"range filtered with to-do",
         {true, kMay11, kMay12, true},
         true,
         "Tasks (filtered) from 5/11/2026 through 5/12/2026 including the To-do list"},
        {"all filtered with to-do",
         {false, kMay11, kMay11, true},
         true,
         "All tasks (filtered) including the To-do list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines =
            printCombined(c.range, c.filtered ? static_cast<const TaskVisibility&>(someHidden) : all);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), c.title);
    }
}

TEST_F(Printing, RowsOfTheCombinedPrint) {
    // All dated tasks plus the to-do list; the zero dates are not used because the range flag is
    // false.
    const auto lines = printCombined({false, 0, 0, true}, all, "combined.pdf");
    EXPECT_TRUE(contains(lines, "Date Time Category What Done Alarm"));
    EXPECT_TRUE(contains(lines, "5/11/2026 8:00 AM Work Weekly report No Yes"));
    EXPECT_TRUE(contains(lines, "5/11/2026 9:00 AM Hidden Secret meeting No No"));
    // Every line of a multi-line cell.
    EXPECT_TRUE(contains(lines, "5/12/2026 10:00 AM Home Line one Yes No"));
    EXPECT_TRUE(contains(lines, "Line two"));
    EXPECT_TRUE(contains(lines, "Line three"));
    // To-do rows: "To-do" in the Date column, Time and Alarm empty; the last column is Done.
    EXPECT_TRUE(contains(lines, "To-do Home Buy milk No"));
    EXPECT_TRUE(contains(lines, "To-do Hidden Wrap gift No"));
    // The row with an empty key never reaches the print.
    EXPECT_FALSE(contains(lines, "No key never printed"));
    // The footer: date of printing, page number, time of printing.
    EXPECT_EQ(lines.back(), "12/05/2026 Page 1/1 2:30 PM");
    // After the print the print table is empty again.
    EXPECT_EQ(output.printTable(), PrintTable());
}

TEST_F(Printing, DoneRowsStruckOutWithTheOption) {
    // Strike-out is set together with a bold print font, and pdftotext must still read the words.
    options.strikeOut = true;
    settings.writeBoolean("Options", "PrintFontBold", true);
    const auto lines = printCombined({false, 0, 0, true}, all, "struck.pdf");
    // The words stay readable with their line through them.
    EXPECT_TRUE(contains(lines, "5/12/2026 10:00 AM Home Line one Yes No"));
    EXPECT_TRUE(contains(lines, "To-do Home Buy milk No"));
}

TEST_F(Printing, FilterRangeAndEmptySelections) {
    {
        SCOPED_TRACE("the filter hides a category");
        const auto lines = printCombined({false, 0, 0, true}, someHidden);
        EXPECT_FALSE(contains(lines, "Secret meeting"));
        EXPECT_FALSE(contains(lines, "Wrap gift"));
        EXPECT_FALSE(contains(lines, "Line one")); // done
        EXPECT_TRUE(contains(lines, "Weekly report"));
    }
    {
        SCOPED_TRACE("equal dates print that day");
        // May 12 through May 12 is one day, and to-do is off, so no To-do rows are printed.
        const auto lines = printCombined({true, kMay12, kMay12, false}, all);
        EXPECT_TRUE(contains(lines, "Line one"));
        EXPECT_FALSE(contains(lines, "Weekly report"));
        EXPECT_FALSE(contains(lines, "To-do"));
    }
    {
        SCOPED_TRACE("no task selected gives the header alone");
        // May 13 has no tasks, so only the title, the column header and the footer remain, three
        // lines in all.
        const auto lines = printCombined({true, kMay12 + 1, kMay12 + 1, false}, all);
        EXPECT_EQ(lines, (std::vector<std::string>{"Tasks from 5/13/2026 through 5/13/2026",
                                                   "Date Time Category What Done Alarm",
                                                   "12/05/2026 Page 1/1 2:30 PM"}));
    }
    {
        SCOPED_TRACE("to-do box ticked, to-do list empty");
        todo = newTodoTable();
        const auto lines = printCombined({true, kMay12, kMay12, true}, all);
        EXPECT_EQ(lines.front(), "Tasks from 5/12/2026 through 5/12/2026 including the To-do list");
        EXPECT_FALSE(contains(lines, "To-do Home"));
        EXPECT_EQ(lines[lines.size() - 2], "Line three");
    }
}

TEST_F(Printing, HeaderOnEveryPageAndPageNumbers) {
    // 85 tasks at the default font fill exactly three A4 pages, as the ASSERT below requires.
    constexpr int kManyTasks = 85;
    store = newStoreTable();
    for (int i = 0; i < kManyTasks; ++i)
        store =
            tableWith(std::move(store), {{std::to_string(kMay12) + "." + std::to_string(200 + i), "9:00 AM",
                                          "Work", "Task number " + std::to_string(i), "No", "No"}});
    printCombined({false, 0, 0, false}, all, "pages.pdf");
    const std::string pdf = folder.file("pages.pdf");
    const int pages = pdfPages(pdf);
    ASSERT_EQ(pages, 3);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const auto lines = plainLines(pdfText(pdf, p));
        EXPECT_EQ(lines.front(), "All tasks");
        EXPECT_EQ(countLines(lines, "Date Time Category What Done Alarm"), 1);
        // The footer gives this page and the total, for example Page 2/3 on the second page.
        EXPECT_EQ(lines.back(), "12/05/2026 Page " + std::to_string(p) + "/3 2:30 PM");
    }
    // Every task is printed once.
    const auto all = plainLines(pdfText(pdf));
    for (int i = 0; i < kManyTasks; ++i)
        EXPECT_EQ(countLines(all, "Task number " + std::to_string(i) + " No"), 1) << i;
    // Only the start of the field is compared: a width of 595 points and a height starting with 8.
    EXPECT_EQ(pdfInfo(pdf, "Page size").substr(0, 7), "595 x 8"); // A4 portrait
}

TEST_F(Printing, ToDoListRepeatsNoHeaderAndARowNeverSplits) {
    Table many = newTodoTable();
    // 70 three-line tasks in a 10-point font need at least two pages.
    for (int i = 0; i < 70; ++i)
        many = tableWith(std::move(many), {{"Home",
                                            "Thing " + std::to_string(i) + "\r\nsecond line " +
                                                std::to_string(i) + "\r\nthird line " + std::to_string(i),
                                            "No"}});
    const std::string pdf = folder.file("todo.pdf");
    dialogs.answerFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    answerPrintToPdf(pdf);
    ASSERT_TRUE(output.Print2Click(many));
    keep(pdf, "todo.pdf");
    const int pages = pdfPages(pdf);
    ASSERT_GE(pages, 2);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const auto lines = plainLines(pdfText(pdf, p));
        EXPECT_EQ(lines.front(), "To-do Tasks");
        // The column header appears only on the first page, while the title repeats on every page.
        EXPECT_EQ(countLines(lines, "Category What Done?"), p == 1 ? 1 : 0);
        // The three lines of a task stand on one page.
        for (int i = 0; i < 70; ++i)
            if (contains(lines, "Thing " + std::to_string(i) + " No")) {
                EXPECT_TRUE(contains(lines, "third line " + std::to_string(i))) << i;
            }
    }
}

TEST_F(Printing, ARowTallerThanAPageRunsOnOverPages) {
    std::string tall;
    // 120 lines in one cell make the row taller than a page, so it has to continue across pages.
    for (int i = 1; i <= 120; ++i)
        tall += (i > 1 ? "\r\n" : "") + std::string("line ") + std::to_string(i);
    const Table day = tableWith(newDayTable(), {{"9:00 AM", "Work", tall, "No", "No"}});
    const std::string pdf = folder.file("tall.pdf");
    dialogs.answerFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    answerPrintToPdf(pdf);
    ASSERT_TRUE(output.Print3Click(day, "Tuesday, May 12, 2026"));
    EXPECT_GE(pdfPages(pdf), 2);
    const auto lines = plainLines(pdfText(pdf));
    EXPECT_TRUE(contains(lines, "9:00 AM Work line 1 No No"));
    for (int i = 2; i <= 120; ++i)
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "line " + std::to_string(i)), 1) << i;
    EXPECT_TRUE(contains(lines, "Tuesday, May 12, 2026"));
}

TEST_F(Printing, DayPrintTakesTheHeadingAndSavesTheChosenFont) {
    const Table day = tableWith(newDayTable(), {{"9:00 AM", "Work", "Dentist", "No", "Yes"}});
    const std::string pdf = folder.file("day.pdf");
    dialogs.answerFont(QFont(QStringLiteral("DejaVu Serif"), 12));
    answerPrintToPdf(pdf);
    ASSERT_TRUE(output.Print3Click(day, "Tuesday, May 12, 2026"));
    keep(pdf, "day.pdf");
    const auto lines = plainLines(pdfText(pdf));
    EXPECT_EQ(lines.front(), "Tuesday, May 12, 2026");
    EXPECT_TRUE(contains(lines, "Time Category What Done? Alarm?"));
    EXPECT_TRUE(contains(lines, "9:00 AM Work Dentist No Yes"));
    // The accepted font is saved to the settings as its name and its point size, both read back as
    // text.
    EXPECT_EQ(settings.readText("Options", "PrintFontName", ""), "DejaVu Serif");
    EXPECT_EQ(settings.readText("Options", "PrintFontSize", ""), "12");
    // pdffonts lists the embedded font under its name without spaces.
    EXPECT_NE(run("pdffonts '" + pdf + "'").find("DejaVuSerif"), std::string::npos);
}

TEST_F(Printing, CompletedListInLandscapeWithoutPageNumbers) {
    // Row 0 holds the headings and row 1 holds one completed task; setCell takes the column first,
    // then the row.
    Table list(6, 2);
    const std::vector<std::string> headings = {"Comp Date", "Time", "Category",
                                               "Orig Date", "What", "Comp Notes"};
    for (int c = 0; c < 6; ++c)
        list.setCell(c, 0, headings[static_cast<std::size_t>(c)]);
    const std::vector<std::string> row = {"5/12/2026", "2:00 PM", "Work", "Tue 5/12/2026", "Report", "Sent"};
    for (int c = 0; c < 6; ++c)
        list.setCell(c, 1, row[static_cast<std::size_t>(c)]);
    const std::string pdf = folder.file("completed.pdf");
    answerPrintToPdf(pdf);
    ASSERT_TRUE(output.printCompleted(list));
    keep(pdf, "completed.pdf");
    // 842 x 595 is A4 turned on its side, in points.
    EXPECT_EQ(pdfInfo(pdf, "Page size").substr(0, 9), "842 x 595"); // A4 landscape
    const auto lines = plainLines(pdfText(pdf));
    // The completed list puts the print date and time on either side of its title on the first
    // line and prints no page numbers, so title, header and one row make three lines.
    EXPECT_EQ(lines.front(), "12/05/2026 Completed Tasks 2:30 PM");
    EXPECT_TRUE(contains(lines, "Comp Date Time Category Orig Date What Comp Notes"));
    EXPECT_TRUE(contains(lines, "5/12/2026 2:00 PM Work Tue 5/12/2026 Report Sent"));
    EXPECT_FALSE(contains(lines, "Page"));
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(Printing, HolidayListTitledHolidaysWithItsDates) {
    // The Day of month column holds either a day number or a full date, and both are printed as
    // they stand.
    Table list(4, 3);
    const std::vector<std::vector<std::string>> rows = {{"Holiday name", "Mo #", "Month", "Day of month"},
                                                        {"Christmas", "12", "December", "25"},
                                                        {"Easter", "04", "April", "4/20/2003"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            list.setCell(c, r, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    const std::string pdf = folder.file("holidays.pdf");
    answerPrintToPdf(pdf);
    ASSERT_TRUE(output.printHolidays(list));
    keep(pdf, "holidays.pdf");
    EXPECT_EQ(pdfInfo(pdf, "Page size").substr(0, 9), "595 x 842"); // A4 portrait
    const auto lines = plainLines(pdfText(pdf));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Holidays");
    EXPECT_EQ(lines[1], "Holiday name Mo # Month Day of month");
    EXPECT_EQ(lines[2], "Christmas 12 December 25");
    EXPECT_EQ(lines[3], "Easter 04 April 4/20/2003");
    EXPECT_EQ(lines[4], "12/05/2026 Page 1/1 2:30 PM");
    // The table's outer border prints whole on the right as on the left: a dark column of
    // pixels as tall as the table at its rightmost dark pixel, not just the row lines.
    EXPECT_GT(rightBorderHeight(pdf), 20);

    // A cancelled print dialog prints nothing.
    std::filesystem::remove(pdf);
    // The print dialog is cancelled; the PDF was removed first, so its absence afterwards shows
    // nothing was written.
    cancelNextModal();
    EXPECT_FALSE(output.printHolidays(list));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(Printing, CancelPrintsNothing) {
    const std::string pdf = folder.file("cancel.pdf");
    {
        SCOPED_TRACE("range dialog");
        cancelNextModal();
        EXPECT_FALSE(output.Print1Click(store, todo, all));
        // Only the range dialog was opened, because the command stopped before the print dialog.
        EXPECT_EQ(dialogs.modalForms(), QStringList{QStringLiteral("frmPrint")});
    }
    {
        SCOPED_TRACE("font dialog");
        // nullopt answers the font dialog as cancelled, and the font settings stay unset.
        dialogs.answerFont(std::nullopt);
        EXPECT_FALSE(output.Print3Click(newDayTable(), "Today"));
        EXPECT_EQ(settings.readText("Options", "PrintFontName", "unset"), "unset");
    }
    {
        SCOPED_TRACE("print dialog: the font accepted before stays saved");
        // The accepted font is saved before the print dialog opens, so cancelling that dialog
        // keeps it.
        dialogs.answerFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
        cancelNextModal();
        EXPECT_FALSE(output.Print2Click(todo));
        EXPECT_EQ(settings.readText("Options", "PrintFontName", ""), "DejaVu Sans Mono");
    }
    {
        SCOPED_TRACE("print dialog of the combined print");
        answerRange({false, 0, 0, true});
        cancelNextModal();
        EXPECT_FALSE(output.Print1Click(store, todo, all));
        EXPECT_EQ(output.printTable(), PrintTable());
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
    // Every queued answer was used, so each dialog the test expected did open.
    EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST_F(Printing, StoppingTheProgressStopsThePrint) {
    const Table day = tableWith(newDayTable(), {{"9:00 AM", "Work", "Dentist", "No", "Yes"}});
    // A PrintJob drives TablePrinter directly, without dialogs, so that a progress callback can be
    // passed.
    PrintJob job;
    job.table = day;
    job.page = dayGridPage();
    TablePrinter printer(job, formats, clock);
    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(QString::fromStdString(folder.file("stopped.pdf")));
    std::vector<int> steps;
    // The callback gets progress in thousandths and returns whether to go on: it continues at 0
    // and stops at 500, so print returns false after two calls.
    EXPECT_FALSE(printer.print(device, [&steps](int permille) {
        steps.push_back(permille);
        return permille < 500;
    }));
    EXPECT_EQ(steps, (std::vector<int>{0, 500}));
}

TEST_F(Printing, PreviewShowsThePagesOfTheRangeDialogsChoice) {
    // The range dialog is closed with its Preview button, which leads to a print preview dialog
    // instead of the print dialog.
    answerRange({false, 0, 0, true}, "btPreview");
    int previewPages = -1;
    dialogs.answerModal([&previewPages](QDialog& d) {
        auto* preview = d.findChild<QPrintPreviewWidget*>();
        // updatePreview lays out the pages so that pageCount is set before it is read.
        preview->updatePreview();
        previewPages = preview->pageCount();
        if (const char* dir = std::getenv("ORVELLA_KEEP_PRINTS")) {
            d.resize(900, 700);
            d.show();
            QCoreApplication::processEvents();
            d.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/preview.png"));
            d.hide();
        }
        // Rejecting the preview still counts as a completed command, so Print1Click returns true.
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_TRUE(output.Print1Click(store, todo, all));
    EXPECT_EQ(dialogs.modalForms(),
              (QStringList{QStringLiteral("frmPrint"), QStringLiteral("PrintPreview1")}));
    EXPECT_EQ(previewPages, 1);
    EXPECT_EQ(output.printTable(), PrintTable());
}

} // namespace
} // namespace orvella
