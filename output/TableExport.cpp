/*
 * Turns a table view into HTML or comma-delimited text and writes it to a file. Both writers walk
 * the rows in order, header first, and append each cell through a helper, appendHtmlCell or
 * appendCsvCell; every line ends in CR LF. exportTable picks the writer by format, passes the
 * whole text to writeFileSafely and tells the user when the write fails.
 */
#include "output/TableExport.h"

#include "data/GridFile.h"
#include "data/Prompter.h"

#include <string_view>

namespace orvella {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void appendHtmlCell(std::string& out, std::string_view text) {
    // An empty cell becomes a line break, so the cell is never written empty.
    if (text.empty()) {
        out += "<br>";
        return;
    }
    for (const char ch : text) {
        // A CR becomes "<br>"; a LF is copied as it is.
        if (ch == '\r')
            out += "<br>";
        else
            out += ch;
    }
}

void appendCsvCell(std::string& out, std::string_view text) {
    if (text.empty()) {
        out += "\"\"";
        return;
    }
    // A cell without a comma, CR or LF is written as held, quotes included; only quoted cells have
    // their quotes doubled.
    if (text.find_first_of(",\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // E.g. a CR LF b is written as "a LF b" in quotes; a CR with no LF after it is kept.
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the pair becomes its line feed alone
        if (ch == '"')
            out += '"';
        out += ch;
    }
    out += '"';
}

} // namespace

std::string htmlColour(Colour colour) {
    constexpr char digits[] = "0123456789ABCDEF";
    // Red is the lowest byte, so 0x00336699 gives the parts 0x99, 0x66 and 0x33, and "#996633".
    const unsigned parts[3] = {colour & 0xFFu, (colour >> 8) & 0xFFu, (colour >> 16) & 0xFFu};
    std::string out = "#";
    for (const unsigned part : parts) {
        out += digits[part >> 4];
        out += digits[part & 0xFu];
    }
    return out;
}

std::string htmlTableText(const TableView& table, Colour header) {
    std::string out;
    out += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\" Width=\"100%\">";
    out += kLineEnd;
    const std::string colour = htmlColour(header);
    for (int r = 0; r < table.rowCount(); ++r) {
        out += "<tr>";
        out += kLineEnd;
        for (int c = 0; c < table.colCount(); ++c) {
            // Only row 0 gets the header colour and bold.
            if (r == 0) {
                out += "<td BGCOLOR=\"" + colour + "\"><B>";
                appendHtmlCell(out, table.cell(c, r));
                out += "</B></td>";
            } else {
                out += "<td>";
                appendHtmlCell(out, table.cell(c, r));
                out += "</td>";
            }
            out += kLineEnd;
        }
        out += "</tr>";
        out += kLineEnd;
    }
    out += "</table><p>";
    out += kLineEnd;
    return out;
}

std::string commaDelimitedText(const TableView& table) {
    std::string out;
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.colCount(); ++c) {
            if (c > 0)
                out += ',';
            appendCsvCell(out, table.cell(c, r));
        }
        out += kLineEnd;
    }
    return out;
}

bool exportTable(ExportFormat format, const TableView& table, const std::string& path, Colour header) {
    const std::string bytes =
        format == ExportFormat::Html ? htmlTableText(table, header) : commaDelimitedText(table);
    // The error box appears only when writeFileSafely reports failure; success returns at once.
    if (writeFileSafely(path, bytes))
        return true;
    errorBox("Cannot Create file " + path);
    return false;
}

} // namespace orvella
