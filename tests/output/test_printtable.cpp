/*
 * Checks how task rows are copied into a print table, and the rules that surround printing. Most
 * tests build a store table and often a to-do table. A store row's key carries its date. The tests
 * call TransfertoGridPrint with a range, a visibility filter and format settings, then read the
 * filled PrintTable back through bodyOf. The remaining tests cover the selection helpers, the
 * print title, struck-out done rows, range dialog captions, page layouts, the font held in
 * PrintSettings and save-dialog defaults.
 */
#include "data/DateTime.h"
#include "data/FormatSettings.h"
#include "data/SettingsStore.h"
#include "output/PageSettings.h"
#include "output/PrintRules.h"
#include "output/PrintSettings.h"
#include "output/PrintTable.h"
#include "output/SaveDialogSetup.h"
#include "tests/support/HideDoneAndHidden.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvella {
namespace {

using test::HideDoneAndHidden;

// The cases share two filters. all shows every task. someHidden hides tasks in the "Hidden"
// category and tasks whose Done cell is "Yes", as the expected rows of the filtered case show.
const AllTasksVisible all;
const HideDoneAndHidden someHidden;
const FormatSettings us = FormatSettings::enUS();

// kMay2 and kMay3 add whole days to kMay1, so the range cases can name ends just before or just
// after a given day.
const int kMay1 = encodeDate(2026, 5, 1);
const int kMay2 = kMay1 + 1;
const int kMay3 = kMay1 + 2;

using Rows = std::vector<std::vector<std::string>>;

// The store with a row of an empty key among its tasks.
Table sampleStore() {
    // Each row is key, time, category, what, done, alarm. A key is the day number, a dot and a
    // sequence. The first row has an empty key, and every printed result must leave it out.
    const Rows rows = {
        {"", "9:00 AM", "Work", "no key, never printed", "No", "No"},
        {std::to_string(kMay1) + ".101", "8:00 AM", "Work", "Report", "No", "Yes"},
        {std::to_string(kMay1) + ".102", "9:00 AM", "Hidden", "Secret", "No", "No"},
        {std::to_string(kMay2) + ".101", "10:00 AM", "Home", "Line one\r\nLine two", "Yes", "No"},
        {std::to_string(kMay3) + ".101", "11:00 AM", "Home", "Call, then \"write\"", "No", "No"},
    };
    Table store = newStoreTable();
    // Keeping one row makes the appended rows land at 1 through 5. Row 2 is Report, row 3 is
    // Secret and row 5 is the 3 May call; the later tests address rows by these numbers.
    store.setRowCount(1);
    for (const auto& row : rows) {
        const int r = store.appendRow();
        for (int c = 0; c < StoreCol::Count; ++c)
            store.setCell(c, r, row[static_cast<std::size_t>(c)]);
    }
    return store;
}

Table sampleTodo() {
    Table todo = newTodoTable(); // header and the blank row of an empty list
    // Appended after the blank row, the tasks sit at rows 2, 3 and 4: Buy milk, the Hidden Gift
    // and the done Tidy. SelectionTests addresses them by those numbers.
    for (const auto& row :
         Rows{{"Home", "Buy milk", "No"}, {"Hidden", "Gift", "No"}, {"Work", "Tidy", "Yes"}}) {
        const int r = todo.appendRow();
        for (int c = 0; c < TodoCol::Count; ++c)
            todo.setCell(c, r, row[static_cast<std::size_t>(c)]);
    }
    return todo;
}

// Collects every cell below row 0, so comparisons ignore the headings. A table with only headings
// gives no rows; a table with one blank body row gives one row of empty strings.
Rows bodyOf(const PrintTable& t) {
    Rows out;
    for (int r = 1; r < t.rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < t.colCount(); ++c)
            row.push_back(t.cell(c, r));
        out.push_back(row);
    }
    return out;
}

TEST(PrintTable, SelectsRowsByRangeFilterAndToDoBox) {
    const Table store = sampleStore();
    const Table todo = sampleTodo();
    // These are the expected print rows. The key becomes a US short date and the other store cells
    // are copied as they are. A to-do task prints "To-do" as its date, with empty time and alarm.
    const std::vector<std::string> report = {"5/1/2026", "8:00 AM", "Work", "Report", "No", "Yes"};
    const std::vector<std::string> secret = {"5/1/2026", "9:00 AM", "Hidden", "Secret", "No", "No"};
    const std::vector<std::string> lines = {"5/2/2026", "10:00 AM", "Home", "Line one\r\nLine two",
                                            "Yes",      "No"};
    const std::vector<std::string> call = {"5/3/2026", "11:00 AM", "Home", "Call, then \"write\"",
                                           "No",       "No"};
    const std::vector<std::string> milk = {"To-do", "", "Home", "Buy milk", "No", ""};
    const std::vector<std::string> gift = {"To-do", "", "Hidden", "Gift", "No", ""};
    const std::vector<std::string> tidy = {"To-do", "", "Work", "Tidy", "Yes", ""};
    // range holds, in brace order, whether the range applies, its first and last day, and whether
    // to-do tasks are wanted. withTodo decides whether the to-do table is passed at all. As the
    // first three cases show, to-do rows appear only when both ask for them.
    struct Case {
        const char* name;
        PrintRange range;
        const TaskVisibility* filter;
        bool withTodo;
        Rows expected;
    } cases[] = {
        {"all, no to-do", {false, 0, 0, false}, &all, true, {report, secret, lines, call}},
        {"all with to-do", {false, 0, 0, true}, &all, true, {report, secret, lines, call, milk, gift, tidy}},
        {"export never takes the to-do list",
         {false, 0, 0, true},
         &all,
         false,
         {report, secret, lines, call}},
        {"filtered", {false, 0, 0, true}, &someHidden, true, {report, call, milk}},
        {"range, both ends inclusive", {true, kMay2, kMay3, false}, &all, true, {lines, call}},
        {"equal dates select that day", {true, kMay1, kMay1, false}, &all, true, {report, secret}},
        {"range does not limit to-do tasks",
         {true, kMay3, kMay3, true},
         &all,
         true,
         {call, milk, gift, tidy}},
        {"nothing in the range", {true, kMay3 + 1, kMay3 + 9, false}, &all, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case fills a fresh PrintTable, so no rows from an earlier case can reach the next
        // comparison.
        PrintTable gridPrint;
        TransfertoGridPrint(gridPrint, store, c.withTodo ? &todo : nullptr, c.range, *c.filter, us);
        EXPECT_EQ(bodyOf(gridPrint), c.expected);
        // The row count is the heading row plus the body. So the empty-range case still yields one
        // row, holding only the headings.
        EXPECT_EQ(gridPrint.rowCount(), 1 + static_cast<int>(c.expected.size()));
        const std::vector<std::string> headings = {"Date", "Time", "Category", "What", "Done", "Alarm"};
        for (int col = 0; col < PrintCol::Count; ++col)
            EXPECT_EQ(gridPrint.cell(col, 0), headings[static_cast<std::size_t>(col)]);
    }
}

TEST(PrintTable, RefillingForgetsTheLastUseAndEmptyingKeepsOneBlankRow) {
    const Table store = sampleStore();
    PrintTable gridPrint;
    TransfertoGridPrint(gridPrint, store, nullptr, {false, 0, 0, false}, all, us);
    // The first fill takes all four keyed tasks, giving 5 rows with the headings. The second fill,
    // limited to 3 May, must shrink the table to 2 rows rather than overwrite the first rows and
    // keep the rest.
    ASSERT_EQ(gridPrint.rowCount(), 5);
    TransfertoGridPrint(gridPrint, store, nullptr, {true, kMay3, kMay3, false}, all, us);
    EXPECT_EQ(gridPrint.rowCount(), 2);
    EXPECT_EQ(gridPrint.cell(PrintCol::What, 1), "Call, then \"write\"");
    // Emptying differs from filling with nothing. The emptied table equals a default PrintTable,
    // whose body is one row of PrintCol::Count empty cells. An empty range, by contrast, left only
    // the headings.
    emptyPrintTable(gridPrint);
    EXPECT_EQ(gridPrint, PrintTable());
    EXPECT_EQ(bodyOf(gridPrint), Rows{std::vector<std::string>(PrintCol::Count)});
}

// The print table shares the store's rows: a change to the store after filling, while a print
// or an export is still reading the table, leaves the table as it was, and the table's dates
// leave the store's keys as they were.
TEST(PrintTable, KeepsTheTasksAsFilledWhileTheStoreChanges) {
    Table store = sampleStore();
    // The copy taken before filling shows that filling writes nothing back into the store, not
    // even the dates it derives from the keys.
    const Table before = store;
    PrintTable gridPrint;
    TransfertoGridPrint(gridPrint, store, nullptr, {false, 0, 0, false}, all, us);
    const Rows filled = bodyOf(gridPrint);
    ASSERT_EQ(filled.size(), 4u);
    EXPECT_EQ(store, before);

    // The store is edited in four ways after filling: a changed cell, a cleared key, a removed row
    // and inserted rows. None of these may show in the print table.
    store.setCell(StoreCol::What, 2, "changed");
    store.setCell(StoreCol::Key, 5, "");
    store.removeRow(1);
    store.insertRows(1, 2);
    EXPECT_EQ(bodyOf(gridPrint), filled);
    // The changed row 2 became row 1 when row 1 was removed, then row 3 when two rows were
    // inserted at 1. This confirms the store itself did change.
    EXPECT_EQ(store.cell(StoreCol::What, 3), "changed");
}

TEST(PrintTable, DateInTheShortDateFormatOfTheLocale) {
    PrintTable gridPrint;
    // The German format settings give day, month and year joined by dots with leading zeros. So 2
    // May prints as 02.05.2026, where enUS prints 5/2/2026.
    TransfertoGridPrint(gridPrint, sampleStore(), nullptr, {true, kMay2, kMay2, false}, all,
                        FormatSettings::deDE());
    ASSERT_EQ(gridPrint.rowCount(), 2);
    EXPECT_EQ(gridPrint.cell(PrintCol::Date, 1), "02.05.2026");
}

// The keys of one day are read by their digits after the first of the day; every other key, and
// a key that only begins like the one before it, is read whole, as the store reads it.
TEST(PrintTable, EachRowTakesTheDateOfItsOwnKey) {
    const std::string may1 = std::to_string(kMay1);
    const std::string may2 = std::to_string(kMay2);
    struct Case {
        std::string key;
        const char* date;
    } cases[] = {
        {may1 + ".101", "5/1/2026"},     // read whole
        {may1 + ".102", "5/1/2026"},     // the same day
        {may1 + ".1x", "12/30/1899"},    // no number: date 0
        {may1 + ".103", "5/1/2026"},     // read whole again
        {may1, "5/1/2026"},              // no dot
        {may2 + ".7", "5/2/2026"},       // the next day
        {"+" + may2 + ".8", "5/2/2026"}, // a sign
        {may2 + ".", "5/2/2026"},        // nothing after the dot
        {"2.1", "1/1/1900"},             // a short day
        {"2.5e4", "6/11/1968"},          // a number, read by its whole part
        {"-2.1", "12/28/1899"},          // before the first day
        {"-2.2", "12/28/1899"},          // the same day with its sign
        {"+2.15", "1/1/1900"},           // the other sign
        {"2.2", "1/1/1900"},             // the same digits without the sign
        {"2.1.2", "12/30/1899"},         // a second dot: no number
        {"21.1", "1/20/1900"},           // begins with the digits of the day before
        {"2.3", "1/1/1900"},             // read whole
    };
    // The cases go in order into one fresh store, because each key is read against the key before
    // it. Reordering the list would change what several cases check.
    Table store = newStoreTable();
    for (const Case& c : cases) {
        const int r = store.appendRow();
        store.setCell(StoreCol::Key, r, c.key);
        store.setCell(StoreCol::What, r, c.key);
    }
    PrintTable gridPrint;
    TransfertoGridPrint(gridPrint, store, nullptr, {false, 0, 0, false}, all, us);
    // The count check ties printed row r to cases[r-1]. So every keyed row must print, in store
    // order, and no other row may print.
    ASSERT_EQ(gridPrint.rowCount(), 1 + static_cast<int>(std::size(cases)));
    for (int r = 1; r < gridPrint.rowCount(); ++r) {
        const Case& c = cases[static_cast<std::size_t>(r - 1)];
        SCOPED_TRACE(c.key);
        EXPECT_EQ(gridPrint.cell(PrintCol::What, r), c.key);
        EXPECT_EQ(gridPrint.cell(PrintCol::Date, r), c.date);
    }
}

TEST(PrintTable, SelectionTests) {
    const Table store = sampleStore();
    const Table todo = sampleTodo();
    // Row 2 is 1 May, "Work", not done.
    EXPECT_TRUE(okToPrintDateTask({true, kMay1, kMay1, false}, all, store, 2, kMay1));
    // 1 May lies before a range of 2 to 3 May, so the row is refused.
    EXPECT_FALSE(okToPrintDateTask({true, kMay2, kMay3, false}, all, store, 2, kMay1));
    // A range ending the day before 1 May also refuses the row, so both ends of the range are
    // checked.
    EXPECT_FALSE(okToPrintDateTask({true, kMay1 - 5, kMay1 - 1, false}, all, store, 2, kMay1));
    // With the range flag off, the range's dates are ignored and the same row passes.
    EXPECT_TRUE(okToPrintDateTask({false, kMay2, kMay3, false}, all, store, 2, kMay1));
    EXPECT_FALSE(okToPrintDateTask({false, 0, 0, false}, someHidden, store, 3, kMay1)); // "Hidden"
    // The to-do task passes with the to-do flag set, even though the range flag is on with both
    // ends 0: a range does not limit to-do tasks.
    EXPECT_TRUE(okToPrintNonDateTask({true, 0, 0, true}, all, todo, 2));
    // Without the to-do flag, a to-do task is refused whatever the filter.
    EXPECT_FALSE(okToPrintNonDateTask({false, 0, 0, false}, all, todo, 2));
    EXPECT_FALSE(okToPrintNonDateTask({false, 0, 0, true}, someHidden, todo, 3)); // "Hidden"
    EXPECT_FALSE(okToPrintNonDateTask({false, 0, 0, true}, someHidden, todo, 4)); // done
}

TEST(PrintTitle, PartsInOrder) {
    // The title joins its parts in a fixed order. The "(filtered) " part ends in a blank of its
    // own. So a filtered title without dates ends in a blank, and one followed by the to-do part
    // shows two blanks. Dates use the given format settings.
    struct Case {
        const char* name;
        PrintRange range;
        bool filtered;
        const char* title;
    } cases[] = {
        {"all", {false, 0, 0, false}, false, "All tasks"},
        {"all filtered", {false, 0, 0, false}, true, "All tasks (filtered) "},
        {"all with to-do", {false, 0, 0, true}, false, "All tasks including the To-do list"},
        {"filtered with to-do: two blanks",
         {false, 0, 0, true},
         true,
         "All tasks (filtered)  including the To-do list"},
        {"range", {true, kMay1, kMay3, false}, false, "Tasks from 5/1/2026 through 5/3/2026"},
        {"range filtered",
         {true, kMay1, kMay3, false},
         true,
         "Tasks (filtered) from 5/1/2026 through 5/3/2026"},
        {"range with to-do",
         {true, kMay2, kMay2, true},
         false,
         "Tasks from 5/2/2026 through 5/2/2026 including the To-do list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printTitle(c.range, c.filtered, us), c.title);
    }
}

TEST(PrintRules, StrikeOutOfDoneRows) {
    // With the option on, "Yes!" is struck while "yes" is not. So the Done check is case-sensitive
    // and does not need the whole text to equal "Yes". With the option off, every row keeps its
    // own font.
    struct Case {
        const char* done;
        bool option;
        RowFont font;
    } cases[] = {
        {"Yes", true, RowFont::Struck},  {"No", true, RowFont::Plain},  {"", true, RowFont::Plain},
        {"Yes!", true, RowFont::Struck}, {"yes", true, RowFont::Plain}, {"Yes", false, RowFont::Own},
        {"No", false, RowFont::Own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.done) + (c.option ? " on" : " off"));
        EXPECT_EQ(bodyRowFont(c.done, c.option), c.font);
    }
}

TEST(PrintRules, RangeDialogCaptionsByModeAndFilter) {
    // The captions change only their verb with the mode, and "all" becomes "filtered" with the
    // filter. The three flags depend on the mode alone: all set for printing, none for exporting,
    // only the first for clearing.
    struct Case {
        RangeMode mode;
        bool filtered;
        RangeCaptions captions;
    } cases[] = {
        {RangeMode::Print,
         false,
         {"Print all tasks", "Print all tasks within a range of dates", true, true, true}},
        {RangeMode::Print,
         true,
         {"Print filtered tasks", "Print filtered tasks within a range of dates", true, true, true}},
        {RangeMode::Export,
         false,
         {"Export all tasks", "Export all tasks within a range of dates", false, false, false}},
        {RangeMode::Export,
         true,
         {"Export filtered tasks", "Export filtered tasks within a range of dates", false, false, false}},
        {RangeMode::Clear,
         false,
         {"Clear all tasks", "Clear all tasks within a range of dates", true, false, false}},
        {RangeMode::Clear,
         true,
         {"Clear filtered tasks", "Clear filtered tasks within a range of dates", true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.captions.all);
        EXPECT_EQ(rangeCaptions(c.mode, c.filtered), c.captions);
    }
}

TEST(PageSettings, TheFourKindsOfPrint) {
    const PageSettings table = printTablePage();
    EXPECT_EQ(table.titlePlace, BandPlace::TopCentre);
    EXPECT_EQ(table.datePlace, BandPlace::BottomLeft);
    EXPECT_EQ(table.datePattern, "dd/mm/yyyy");
    EXPECT_EQ(table.timePlace, BandPlace::BottomRight);
    EXPECT_EQ(table.pageNumberPlace, BandPlace::BottomCentre);
    EXPECT_TRUE(table.borders && table.centred && table.repeatHeader && table.scaleToPageWidth);
    // The sizes are compared as one list, in this order: header band, footer band, left and right
    // margins, then column, row and title spacing.
    EXPECT_EQ((std::vector<int>{table.headerBand, table.footerBand, table.leftMargin, table.rightMargin,
                                table.columnSpacing, table.rowSpacing, table.titleSpacing}),
              (std::vector<int>{20, 20, 20, 20, 10, 25, 25}));
    EXPECT_EQ(table.orientation, PageOrientation::Portrait);
    // The day grid uses exactly the same layout as the print table.
    EXPECT_EQ(dayGridPage(), table);

    // The to-do page is checked only where it differs: it has no repeated header and it has its
    // own title.
    const PageSettings todo = todoGridPage();
    EXPECT_FALSE(todo.repeatHeader);
    EXPECT_EQ(todo.title, "To-do Tasks");

    // The completed-task list is landscape. It moves date and time to the top, drops page numbers
    // and borders, and uses smaller fonts.
    const PageSettings done = completedListPage();
    EXPECT_EQ(done.title, "Completed Tasks");
    EXPECT_EQ(done.orientation, PageOrientation::Landscape);
    EXPECT_EQ(done.datePlace, BandPlace::TopLeft);
    EXPECT_EQ(done.timePlace, BandPlace::TopRight);
    EXPECT_EQ(done.pageNumberPlace, BandPlace::None);
    EXPECT_FALSE(done.borders);
    EXPECT_EQ(done.footerBand, 10);
    EXPECT_EQ(done.bodyFont, (FontSpec{"Arial", 9}));
    EXPECT_EQ(done.titleFont, (FontSpec{"Arial", 9, true}));
    EXPECT_EQ(done.footerFont, (FontSpec{"Arial", 8}));
    // The page number text is the given word, a blank, then the page and the page count divided by
    // a slash.
    EXPECT_EQ(pageNumberText("Page", 1, 3), "Page 1/3");
}

TEST(PrintSettings, FontReadAssignedAndSaved) {
    MemorySettingsBackend backend;
    Settings settings(backend);
    PrintSettings print;
    // With nothing stored, reading gives a default font of size 10.
    print.ReadFontSettings(settings);
    EXPECT_EQ(print.font(), (FontSpec{"Arial", 10}));

    settings.writeText("Options", "PrintFontName", "Courier New");
    settings.writeText("Options", "PrintFontSize", "12");
    settings.writeText("Options", "PrintFontItalic", "1");
    print.ReadFontSettings(settings);
    // The stored italic value of 1 fills the fourth FontSpec field and leaves the third false.
    const FontSpec courier{"Courier New", 12, false, true};
    EXPECT_EQ(print.font(), courier);
    // Reading copies the font into the body, title and footer fonts of all three pages.
    for (const PageSettings* page : {&print.gridPrint, &print.gridNonday, &print.gridDay}) {
        EXPECT_EQ(page->bodyFont, courier);
        EXPECT_EQ(page->titleFont, courier);
        EXPECT_EQ(page->footerFont, courier);
    }

    // A font chosen later reaches the pages only when assigned, and the settings when saved.
    const FontSpec chosen{"Times", 8, true, false, true, true};
    print.setFont(chosen);
    EXPECT_EQ(print.gridDay.bodyFont, courier);
    print.AssignFontSettings();
    EXPECT_EQ(print.gridDay.bodyFont, chosen);
    EXPECT_EQ(print.gridNonday.titleFont, chosen);
    // Saving writes each flag as "1" or "0". Strike and underline are set and italic is cleared,
    // matching the fifth, sixth and fourth fields of chosen.
    ASSERT_TRUE(print.SaveFontSettings(settings));
    EXPECT_EQ(settings.readText("Options", "PrintFontName", ""), "Times");
    EXPECT_EQ(settings.readText("Options", "PrintFontSize", ""), "8");
    EXPECT_EQ(settings.readText("Options", "PrintFontStrike", ""), "1");
    EXPECT_EQ(settings.readText("Options", "PrintFontUnder", ""), "1");
    EXPECT_EQ(settings.readText("Options", "PrintFontItalic", ""), "0");
}

TEST(SaveDialogSetup, TitlesNamesAndFilters) {
    EXPECT_EQ(htmlSaveDialog().title, "Save as an HTML file");
    EXPECT_EQ(htmlSaveDialog().defaultName, "tasks.htm");
    EXPECT_EQ(htmlSaveDialog().filter, "HTM files (*.htm);;All files (*.*)");
    EXPECT_EQ(commaSaveDialog().title, "Save as comma-delimited");
    EXPECT_EQ(commaSaveDialog().defaultName, "tasks.txt");
    EXPECT_EQ(commaSaveDialog().filter, "Text files (*.txt);;Comma Separated (*.csv);;All files (*.*)");
    EXPECT_EQ(completedHtmlSaveDialog().defaultName, "output.htm");
    EXPECT_EQ(completedCommaSaveDialog().defaultName, "output.txt");
    struct Case {
        const char* path;
        const char* result;
    } cases[] = {
        {"/tmp/tasks", "/tmp/tasks.htm"},
        {"/tmp/tasks.html", "/tmp/tasks.html"},
        {"/tmp/my.dir/tasks", "/tmp/my.dir/tasks.htm"},
        {"C:\\out\\tasks", "C:\\out\\tasks.htm"},
    };
    // withDefaultExtension adds the extension only when the last path component has none. A dot in
    // a folder name does not count, a backslash separates components as a slash does, and an
    // existing ".html" is kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(withDefaultExtension(c.path, ".htm"), c.result);
    }
}

} // namespace
} // namespace orvella
