/*
 * Reads and writes the abbreviation list as a grid file in a data folder, and expands a typed code
 * into its text. A caller checks triggersExpansion on each typed character, then passes the text
 * and caret to expandAbbreviation. That function looks the word before the caret up in the table's
 * data rows. It returns where the replacement starts and the replacement text, with its first
 * letter capitalised at the start of the text, after a line break or after a full stop.
 */
#include "organise/Abbreviations.h"

#include "data/GridFile.h"
#include "data/Utility.h"

#include <filesystem>

namespace orvella {

Table newAbbreviationTable() {
    Table t(AbbrevCol::Count, 2);
    t.setCell(AbbrevCol::Code, 0, "Abbreviation");
    t.setCell(AbbrevCol::Text, 0, "Text");
    return t;
}

Table loadAbbreviationFile(const std::string& folder) {
    Table t = newAbbreviationTable();
    // With no file, the list is the header row alone, without the empty row that
    // newAbbreviationTable adds.
    t.setRowCount(1);
    const std::string path = joinPath(folder, kAbbreviationFile);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return t;
    Table loaded(AbbrevCol::Count, 1);
    loadGrid(loaded, path);
    // A file with fewer columns is widened so that reads of the Text column stay in range.
    if (loaded.colCount() < AbbrevCol::Count)
        loaded.setColCount(AbbrevCol::Count);
    return loaded;
}

void saveAbbreviationFile(const Table& abbreviations, const std::string& folder) {
    saveGrid(abbreviations, joinPath(folder, kAbbreviationFile));
}

bool triggersExpansion(char32_t typed) {
    const bool letter = (typed >= U'A' && typed <= U'Z') || (typed >= U'a' && typed <= U'z');
    const bool digit = typed >= U'0' && typed <= U'9';
    return !letter && !digit && typed != U'\b';
}

std::optional<AbbreviationExpansion> expandAbbreviation(std::string_view text, std::size_t caret,
                                                        const Table& abbreviations) {
    if (caret > text.size())
        return std::nullopt;
    std::size_t start = caret;
    // Only a blank or LF ends the word, so for "x.btw" before the caret the whole of "x.btw" is
    // looked up.
    while (start > 0 && text[start - 1] != '\n' && text[start - 1] != ' ')
        --start;
    const std::string_view word = text.substr(start, caret - start);
    // An empty code would otherwise put its text after every blank typed.
    if (word.empty() || abbreviations.colCount() < AbbrevCol::Count)
        return std::nullopt;
    for (int row = 1; row < abbreviations.rowCount(); ++row) {
        if (abbreviations.cell(AbbrevCol::Code, row) != word)
            continue;
        std::string replacement = abbreviations.cell(AbbrevCol::Text, row);
        if (replacement.empty())
            return std::nullopt;
        // Up to three characters before the separator; near the start of the text fewer, so
        // that a code on the line after a short first line still starts a line.
        bool capital = start == 0;
        // For "Hi.\r\nbtw" with the caret at 8, start is 5 and the text checked is "i.\r", which
        // holds a CR, so the replacement is capitalised. The separator itself at start - 1 is left
        // out of the check.
        if (start >= 2) {
            const std::size_t from = start >= 4 ? start - 4 : 0;
            const std::string_view before = text.substr(from, start - 1 - from);
            capital =
                before.find('\r') != std::string_view::npos || before.find('.') != std::string_view::npos;
        }
        if (capital && replacement[0] >= 'a' && replacement[0] <= 'z')
            replacement[0] = static_cast<char>(replacement[0] - 'a' + 'A');
        return AbbreviationExpansion{start, std::move(replacement)};
    }
    return std::nullopt;
}

} // namespace orvella
