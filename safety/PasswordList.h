#pragma once

#include "data/FormatSettings.h"
#include "data/Table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// The password table: six columns found by their headings (the user may move them), a header
// row and at least one data row.
namespace pwheading {
inline constexpr std::string_view Description = "Description";
inline constexpr std::string_view Website = "Website";
inline constexpr std::string_view Password = "Password";
inline constexpr std::string_view Notes = "Notes";
inline constexpr std::string_view DateAdded = "Date added";
inline constexpr std::string_view UserID = "User ID";
} // namespace pwheading

// The empty table as designed: the headings in their first order, their widths, one empty row.
Table newPasswordTable();

// The column headed `heading`; -1 when no column has that heading.
int findHeading(const Table& table, std::string_view heading);

// Inserts an empty row before `before` (a data row, or the row count to append) and, when a
// column is headed "Date added", sets its cell to `now` as the short date, a blank and the long
// time. The new row's index.
int insertPasswordRow(Table& table, int before, double now, const FormatSettings& formats);

// Removes a data row; the only data row is emptied instead.
void deletePasswordRow(Table& table, int row);

// What a click on a link of `row` puts on the clipboard: the row's user ID, or its password
// when the user ID is blank; nothing when both are blank.
std::optional<std::string> linkClipboardText(const Table& table, int row);

// A cell text that shows as a link: one word starting with "http://", "https://", "ftp://"
// or "www." (any letter case).
bool looksLikeWebAddress(std::string_view text);
// The address a link opens: "www." gains "http://".
std::string webAddressTarget(std::string_view text);

// The table with its columns in the order shown: column i of the result is column
// `logicalAtPosition[i]` of `table`, widths included.
Table withColumnOrder(const Table& table, const std::vector<int>& logicalAtPosition);

} // namespace orvella
