#pragma once

#include "data/Table.h"

#include <string>
#include <string_view>

namespace orvella {

// The password list's file in the data folder: the table's grid text enciphered with RC6 in
// blocks of 16 bytes, the last one completed with zero bytes; no header, no length.
inline constexpr const char* kPasswordFile = "gridPass.grd";

// The program's own key text, kept enciphered and deciphered on each use.
std::string passwordKeyText();

enum class PasswordFileStatus {
    Missing,    // no file, or an empty one: nothing to load
    Loaded,     // the table now holds the file's table
    ReadError,  // the file could not be read in full (its length is no multiple of 16)
    Unreadable, // the deciphered text is no table: another key text wrote it
};

struct PasswordFileResult {
    PasswordFileStatus status = PasswordFileStatus::Missing;
    std::string message; // the error text of a read error
};

// Loads the file deciphered with `keyText`. Only a load that succeeds changes the table.
PasswordFileResult loadPasswordFile(Table& table, const std::string& path, const std::string& keyText);

// Writes the table enciphered with `keyText` to a new file beside `path`, readable by the user
// alone, which then replaces `path`; a failure leaves `path` as it was. Raises a StreamError
// "Cannot Create <path>".
void savePasswordFile(const Table& table, const std::string& path, const std::string& keyText);

// The bytes enciphered with `keyText` as the file holds them, and back (padding included).
std::string encipherBytes(std::string_view plain, const std::string& keyText);
std::string decipherBytes(std::string_view cipherText, const std::string& keyText);

} // namespace orvella
