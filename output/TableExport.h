#pragma once

#include "data/OptionTypes.h"
#include "data/TableView.h"

#include <string>

namespace orvella {

enum class ExportFormat { Html, CommaDelimited };

// A colour (0x00BBGGRR) as HTML writes it: "#" and six upper-case hex digits, RRGGBB.
std::string htmlColour(Colour colour);

// The whole table, header row first, as an HTML table fragment: the header cells on the
// colour `header`, each CR as "<br>", an empty cell as "<br>", nothing escaped.
std::string htmlTableText(const TableView& table, Colour header);

// The whole table, header row first, as comma-delimited lines. An empty cell is two double
// quotes; a cell with a comma, a CR or a LF is quoted, its CR LF pairs reduced to LF and
// its double quotes doubled; every other cell is written as held.
std::string commaDelimitedText(const TableView& table);

// Replaces the file with the table in the format, through a temporary file beside it that
// is renamed over it, so a failed write leaves the old file whole. On failure the user
// sees "Cannot Create file " and the path, and the result is false.
bool exportTable(ExportFormat format, const TableView& table, const std::string& path, Colour header);

} // namespace orvella
