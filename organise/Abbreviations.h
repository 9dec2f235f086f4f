#pragma once

#include "data/Table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvella {

// The abbreviation list: "abbrev.grd" in the data folder; row 0 the headings "Abbreviation"
// and "Text", each further row a code and the text that replaces it.
inline constexpr const char* kAbbreviationFile = "abbrev.grd";

namespace AbbrevCol {
inline constexpr int Code = 0;
inline constexpr int Text = 1;
inline constexpr int Count = 2;
} // namespace AbbrevCol

// An empty list: the header row and one empty row.
Table newAbbreviationTable();
// The list of "abbrev.grd" in `folder`: exactly the file's rows, or no abbreviations (the
// header row alone) when there is no file. Raises the grid file errors.
Table loadAbbreviationFile(const std::string& folder);
// Writes the list to "abbrev.grd" in `folder`. Raises the grid file errors.
void saveAbbreviationFile(const Table& abbreviations, const std::string& folder);

// Whether typing the character may expand the word before the caret: every character but the
// letters A to Z and a to z, the digits and backspace.
bool triggersExpansion(char32_t typed);

// A replacement: the word from `start` to the caret becomes `text`.
struct AbbreviationExpansion {
    std::size_t start = 0;
    std::string text;
    bool operator==(const AbbreviationExpansion&) const = default;
};

// The expansion of the word that ends at `caret` in `text` (a note whose line breaks are CR
// LF): the word reaches back to the first blank or line feed; the first row whose code equals
// it, letter case included, gives the replacement. Its first letter (a to z) becomes a capital
// when the word starts the text, or when the three characters before its separator (fewer near
// the start of the text) hold a carriage return or a full stop. Nothing for an empty word, no
// matching row or an empty replacement.
std::optional<AbbreviationExpansion> expandAbbreviation(std::string_view text, std::size_t caret,
                                                        const Table& abbreviations);

} // namespace orvella
