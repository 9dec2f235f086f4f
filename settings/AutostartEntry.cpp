/*
 * Reads and writes a desktop-entry autostart file. desktopExecValue quotes a program path when it
 * holds reserved characters, and unquoted reverses one level of that quoting when the Exec line is
 * read back. exists() counts the entry as present only when a non-empty Exec value is found in the
 * "[Desktop Entry]" group.
 */
#include "settings/AutostartEntry.h"

#include "data/ProgramInfo.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace orvella {

namespace {

constexpr std::string_view kExec = "Exec=";

// The Exec value with one level of desktop-entry quoting removed.
std::string unquoted(const std::string& value) {
    // Values not wrapped in double quotes are returned as they stand.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return value;
    std::string out;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        // A backslash drops out and the next character is kept. For example, the quoted text a\"b
        // gives a"b. A backslash just before the closing quote is kept.
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        out += value[i];
    }
    return out;
}

} // namespace

std::string desktopExecValue(const std::string& programPath) {
    static constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    // A path with none of these characters is written bare. "/home/u/My Apps/prog" holds a space,
    // so it is wrapped in quotes.
    if (programPath.find_first_of(reserved) == std::string::npos)
        return programPath;
    std::string out = "\"";
    for (const char c : programPath) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

std::string AutostartEntry::program() const {
    std::ifstream in(path_, std::ios::binary);
    std::string line;
    bool inEntry = false;
    // A missing file reads no lines and gives an empty result. Keys in other groups are skipped,
    // and the first Exec line in the entry group wins.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[')
            inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.starts_with(kExec))
            return unquoted(line.substr(kExec.size()));
    }
    return {};
}

bool AutostartEntry::exists() const {
    return !program().empty();
}

bool AutostartEntry::write(bool enabled, const std::string& programPath) const {
    std::error_code ec;
    if (!enabled) {
        // Removing an entry that does not exist counts as success.
        std::filesystem::remove(path_, ec);
        return !ec;
    }
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    std::ostringstream text;
    text << "[Desktop Entry]\n"
         << "Type=Application\n"
         << "Name=" << kProgramName << '\n'
         << kExec << desktopExecValue(programPath) << '\n'
         << "X-GNOME-Autostart-enabled=true\n";
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << text.str();
    out.flush();
    // The result reflects only the stream's state after writing and flushing.
    return static_cast<bool>(out);
}

} // namespace orvella
