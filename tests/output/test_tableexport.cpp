/*
 * Checks how a Table is turned into an HTML table and into comma-delimited text, and how
 * exportTable writes either form to a file. Row 0 of each table holds the headings: HTML prints
 * them bold on the given colour, and the comma form writes them as they are. Each case pairs a
 * table with its expected HTML body rows and its expected comma text. One test compares both
 * strings; another writes the file and reads it back through Python's csv module to check every
 * cell. The last test checks that an old file is replaced and that an uncreatable path raises an
 * error.
 */
#include "data/Utility.h"
#include "output/TableExport.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace orvella {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The column count comes from the first row, so rows must not be empty, and each later row should
// be no wider than the first.
Table tableOf(const Rows& rows) {
    Table t(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            t.setCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    return t;
}

const std::vector<std::string> kDateHeadings = {"Date", "Time", "Category", "What", "Done", "Alarm"};
const std::vector<std::string> kDayHeadings = {"Time", "Category", "What", "Done?", "Alarm?"};

struct ExportCase {
    const char* name;
    Rows rows;
    const char* html; // the body rows, between the header row and the closing line
    const char* csv;  // every line
};

// Builds the expected heading row: each heading bold on the given colour, with every line ended by
// a carriage return and line feed.
std::string htmlHeader(const std::vector<std::string>& headings, const std::string& colour) {
    std::string out = "<tr>\r\n";
    for (const std::string& h : headings)
        out += "<td BGCOLOR=\"" + colour + "\"><B>" + h + "</B></td>\r\n";
    return out + "</tr>\r\n";
}

// The cases fix the conversion rules. An empty cell becomes "<br>" in HTML and "" in comma text. A
// carriage-return-and-line-feed pair becomes "<br>" plus a line feed in HTML, and a line feed
// inside quotes in comma text. A lone line feed is left as it is in HTML. HTML text is not
// escaped. A non-empty cell is quoted only when it holds a comma or a line feed, and any quotes
// inside are then doubled.
const ExportCase kCases[] = {
    {"no task selected: the header alone", {kDateHeadings}, "", "Date,Time,Category,What,Done,Alarm\r\n"},
    {"an empty day: one row of empty cells",
     {kDayHeadings, {"", "", "", "", ""}},
     "<tr>\r\n<td><br></td>\r\n<td><br></td>\r\n<td><br></td>\r\n<td><br></td>\r\n<td><br></td>\r\n</tr>\r\n",
     "Time,Category,What,Done?,Alarm?\r\n\"\",\"\",\"\",\"\",\"\"\r\n"},
    {"a multi-line What",
     {kDayHeadings, {"9:00 AM", "Work", "First line\r\nSecond line\r\nThird", "No", "Yes"}},
     "<tr>\r\n<td>9:00 AM</td>\r\n<td>Work</td>\r\n<td>First line<br>\nSecond line<br>\nThird</td>\r\n"
     "<td>No</td>\r\n<td>Yes</td>\r\n</tr>\r\n",
     "Time,Category,What,Done?,Alarm?\r\n9:00 AM,Work,\"First line\nSecond line\nThird\",No,Yes\r\n"},
    {"a bold tag passes through",
     {kDayHeadings, {"9:00 AM", "Work", "<b>Call</b> & \"fax\"", "No", "No"}},
     "<tr>\r\n<td>9:00 AM</td>\r\n<td>Work</td>\r\n<td><b>Call</b> & \"fax\"</td>\r\n<td>No</td>\r\n"
     "<td>No</td>\r\n</tr>\r\n",
     "Time,Category,What,Done?,Alarm?\r\n9:00 AM,Work,<b>Call</b> & \"fax\",No,No\r\n"},
    {"a double quote without a comma stays unquoted",
     {{"Category", "What", "Done?"}, {"Home", "Buy a 12\" ruler", "No"}},
     "<tr>\r\n<td>Home</td>\r\n<td>Buy a 12\" ruler</td>\r\n<td>No</td>\r\n</tr>\r\n",
     "Category,What,Done?\r\nHome,Buy a 12\" ruler,No\r\n"},
    {"a double quote with a comma is doubled inside the quotes",
     {{"Category", "What", "Done?"}, {"Home", "Say \"hi\", then go", "No"}},
     "<tr>\r\n<td>Home</td>\r\n<td>Say \"hi\", then go</td>\r\n<td>No</td>\r\n</tr>\r\n",
     "Category,What,Done?\r\nHome,\"Say \"\"hi\"\", then go\",No\r\n"},
    {"a line feed without a carriage return is quoted",
     {{"Category", "What", "Done?"}, {"Home", "one\ntwo", "No"}},
     "<tr>\r\n<td>Home</td>\r\n<td>one\ntwo</td>\r\n<td>No</td>\r\n</tr>\r\n",
     "Category,What,Done?\r\nHome,\"one\ntwo\",No\r\n"},
};

TEST(TableExport, HtmlAndCommaDelimitedByCase) {
    const Colour grey = 0x00C8D0D4; // R D4, G D0, B C8
    for (const ExportCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Table table = tableOf(c.rows);
        // The expected page is the fixed table opening, the heading row on #D4D0C8, the case's
        // body rows and the closing line. grey's low byte D4 comes first in the colour text.
        EXPECT_EQ(htmlTableText(table, grey),
                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\" Width=\"100%\">\r\n" +
                      htmlHeader(c.rows.front(), "#D4D0C8") + c.html + "</table><p>\r\n");
        EXPECT_EQ(commaDelimitedText(table), c.csv);
    }
}

TEST(TableExport, HtmlColourIsRedGreenBlueInUpperCase) {
    // The lowest byte prints first, as red, and the third byte last, as blue: for example
    // 0x00563412 gives #123456.
    EXPECT_EQ(htmlColour(0x00000000), "#000000");
    EXPECT_EQ(htmlColour(0x00FFFFFF), "#FFFFFF");
    EXPECT_EQ(htmlColour(0x00563412), "#123456");
    EXPECT_EQ(htmlColour(0x000000AB), "#AB0000");
}

// Every cell as Python's csv module reads the file back: one line per row, each cell as "x"
// and its bytes in hexadecimal.
std::vector<std::vector<std::string>> readBackWithPython(const std::string& path) {
    // latin-1 maps each byte to one character and back, so the hex shows the exact bytes written,
    // including bytes above 127. newline='' leaves line breaks inside quoted cells to the csv
    // reader.
    const std::string command = "python3 -c \"import csv,sys\n"
                                "with open(sys.argv[1], newline='', encoding='latin-1') as f:\n"
                                "    for row in csv.reader(f):\n"
                                "        print(' '.join('x' + c.encode('latin-1').hex() for c in row))\" '" +
                                path + "'";
    // pclose is the deleter, so the pipe is closed on every return. If popen fails, no rows are
    // returned.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::vector<std::string>> rows;
    if (!pipe)
        return rows;
    std::string out;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    std::size_t start = 0;
    while (start < out.size()) {
        // Splits the output at line feeds. After the final line feed, start reaches the end of the
        // output, so no empty row is added after it.
        const std::size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end - start);
        start = end == std::string::npos ? out.size() : end + 1;
        std::vector<std::string> cells;
        std::size_t at = 0;
        while (at < line.size()) {
            std::size_t next = line.find(' ', at);
            if (next == std::string::npos)
                next = line.size();
            std::string cell;
            // Skips the leading x and turns each pair of hex digits into one byte. For example,
            // x6162 gives "ab", and a lone x gives an empty cell.
            for (std::size_t i = at + 1; i + 1 < next; i += 2)
                cell += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
            cells.push_back(cell);
            at = next + 1;
        }
        // A row without cells prints as an empty line and becomes an empty row here.
        rows.push_back(cells);
    }
    return rows;
}

TEST(TableExport, CommaDelimitedReadsBackCellForCell) {
    test::TempFolder folder;
    std::vector<ExportCase> cases(std::begin(kCases), std::end(kCases));
    // The extra table packs the hardest cells together: commas, a leading quote, a line break with
    // a comma, a tab, a cell holding only a line break, and a byte above 127. Its HTML and comma
    // strings are not used in this test.
    cases.push_back({"every awkward cell in one table",
                     {{"A", "B", "C", "D"},
                      {"x, y", "\"starts quoted\", with comma", "a\r\nb, c", "tab\there"},
                      {"", "\r\n", "end\"", "caf\xe9"}},
                     "",
                     ""});
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.name);
        [&] { // an ASSERT ends only this case
            const Table table = tableOf(c.rows);
            // Every case writes the same file name, so each export must replace what the previous
            // case left.
            const std::string path = folder.file("out.csv");
            ASSERT_TRUE(exportTable(ExportFormat::CommaDelimited, table, path, 0));
            // A carriage-return-and-line-feed pair inside a cell comes back as its line feed.
            Rows expected = c.rows;
            for (auto& row : expected)
                for (auto& cell : row)
                    cell = replaceAll(cell, "\r\n", "\n");
            EXPECT_EQ(readBackWithPython(path), expected);
        }();
    }
}

TEST(TableExport, WritingReplacesTheFileAndAFailureIsReported) {
    test::TempFolder folder;
    test::ScriptedPrompter prompter;
    const Table table = tableOf({{"Category", "What", "Done?"}, {"Home", "Milk", "No"}});
    // The old content is longer than the new text. An exact match afterwards shows the file was
    // cut to the new length, not overwritten in place.
    folder.write("tasks.htm", "old content that is longer than the new one ...........................");
    ASSERT_TRUE(exportTable(ExportFormat::Html, table, folder.file("tasks.htm"), 0x00FFFFFF));
    EXPECT_EQ(folder.read("tasks.htm"), htmlTableText(table, 0x00FFFFFF));
    // Success shows no message box.
    EXPECT_TRUE(prompter.log().empty());

    const std::string missing = folder.file("no such folder/tasks.txt");
    // A file inside a folder that does not exist cannot be created. exportTable then returns false
    // and shows exactly one error box naming the path.
    EXPECT_FALSE(exportTable(ExportFormat::CommaDelimited, table, missing, 0));
    EXPECT_EQ(prompter.texts(BoxKind::Error), std::vector<std::string>{"Cannot Create file " + missing});
}

} // namespace
} // namespace orvella
