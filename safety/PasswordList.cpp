/*
 * Keeps the rules of the password table as a plain Table: row 0 holds the headings and later rows
 * hold the entries. Columns are found by heading because the user may reorder them. The helpers
 * build the empty table, insert and delete rows, choose the text a link copies, recognise web
 * addresses and rebuild a table in the column order shown.
 */
#include "safety/PasswordList.h"

#include "data/DateFormat.h"
#include "data/Utility.h"

#include <algorithm>
#include <array>

namespace orvella {

namespace {

struct Column {
    std::string_view heading;
    int width;
};

// The designed order and default widths; newPasswordTable copies both.
constexpr std::array<Column, 6> kColumns{{
    {pwheading::Description, 112},
    {pwheading::Website, 134},
    {pwheading::Password, 92},
    {pwheading::Notes, 129},
    {pwheading::DateAdded, 83},
    {pwheading::UserID, 60},
}};

// Only the text is lowered, so every prefix passed in must already be lowercase.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// Only spaces and tabs are trimmed; line breaks count as content, which makes looksLikeWebAddress
// reject them.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

Table newPasswordTable() {
    // Six columns by two rows: the heading row and one empty data row.
    Table table(static_cast<int>(kColumns.size()), 2);
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        table.setCell(static_cast<int>(c), 0, kColumns[c].heading);
        table.setColWidth(static_cast<int>(c), kColumns[c].width);
    }
    return table;
}

int findHeading(const Table& table, std::string_view heading) {
    // Headings live in row 0, so a table without rows has no headings.
    if (table.rowCount() < 1)
        return -1;
    for (int c = 0; c < table.colCount(); ++c)
        if (table.cell(c, 0) == heading)
            return c;
    return -1;
}

int insertPasswordRow(Table& table, int before, double now, const FormatSettings& formats) {
    // Row 0 is never a target: with 5 rows, before 0 gives 1 and before 9 gives 5, an append; an
    // empty table gives 1.
    const int at = std::clamp(before, 1, std::max(table.rowCount(), 1));
    // A table with no rows first gets an empty row 0, so the new row lands at index 1.
    if (table.rowCount() < 1)
        table.setRowCount(1);
    table.insertRows(at, 1);
    if (const int c = findHeading(table, pwheading::DateAdded); c >= 0)
        table.setCell(c, at, formatDateTime("ddddd tt", now, formats));
    return at;
}

void deletePasswordRow(Table& table, int row) {
    if (row < 1 || row >= table.rowCount())
        return;
    // Two rows means a single data row, which is emptied so that at least one data row remains.
    if (table.rowCount() <= 2)
        clearRows(table);
    else
        table.removeRow(row);
}

std::optional<std::string> linkClipboardText(const Table& table, int row) {
    if (row < 1 || row >= table.rowCount())
        return std::nullopt;
    const int user = findHeading(table, pwheading::UserID);
    const int password = findHeading(table, pwheading::Password);
    // The User ID is preferred; a blank User ID, or no User ID column, falls back to the password.
    if (user >= 0 && !isBlank(table.cell(user, row)))
        return table.cell(user, row);
    if (password >= 0 && !isBlank(table.cell(password, row)))
        return table.cell(password, row);
    return std::nullopt;
}

bool looksLikeWebAddress(std::string_view text) {
    text = trimmed(text);
    // Any whitespace left inside, line breaks included, means more than one word.
    if (text.find_first_of(" \t\r\n") != std::string_view::npos)
        return false;
    for (const std::string_view prefix : {"http://", "https://", "ftp://", "www."})
        if (startsWithNoCase(text, prefix) && text.size() > prefix.size())
            return true;
    return false;
}

std::string webAddressTarget(std::string_view text) {
    text = trimmed(text);
    if (startsWithNoCase(text, "www."))
        return "http://" + std::string(text);
    return std::string(text);
}

Table withColumnOrder(const Table& table, const std::vector<int>& logicalAtPosition) {
    Table out(table.colCount(), table.rowCount());
    for (int pos = 0; pos < table.colCount(); ++pos) {
        // Positions past the end of the order keep their own column; with {2, 0, 1}, column 0 of
        // the result is column 2 of the table.
        const int from = pos < static_cast<int>(logicalAtPosition.size())
                             ? logicalAtPosition[static_cast<std::size_t>(pos)]
                             : pos;
        out.setColWidth(pos, table.colWidth(from));
        for (int r = 0; r < table.rowCount(); ++r)
            out.setCell(pos, r, table.cell(from, r));
    }
    return out;
}

} // namespace orvella
