/*
 * Gathers free helpers built on the standard library and Table. Number parsing goes through
 * std::from_chars after blanks are trimmed and a leading plus is dropped. Text is split and joined
 * on CR LF and TAB, case changes touch ASCII letters only, and search is either by substring or by
 * whole word. The row helpers treat row 0 of a Table as its header, and the file helpers use
 * std::filesystem and C stdio. The functions share no state; the two search helpers use upperAZ
 * for case-blind matching.
 */
#include "data/Utility.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace orvella {

namespace {

constexpr std::string_view kCRLF = "\r\n";

// Strips only spaces and TABs from both ends. std::from_chars accepts no leading blanks, so the
// number parsers call this first.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool isWordDelimiter(char ch) {
    // These are the bytes that end a token in containsWord. Letters, digits, underscore and any
    // byte not listed here count as part of a word.
    static constexpr std::string_view delimiters = "\t'\r\n ,./?;:`\"<>[]{}-=\\+|()%@&^$#!~*";
    return delimiters.find(ch) != std::string_view::npos;
}

} // namespace

std::string yesNo(bool flag) {
    return flag ? "Yes" : "No";
}

std::string joinPath(std::string_view folder, std::string_view name) {
#ifdef _WIN32
    constexpr char sep = '\\';
#else
    constexpr char sep = '/';
#endif
    std::string path(folder);
    // A separator is added only when the folder does not already end in either kind, so "C:\data\"
    // and "C:\data" give the same path. An empty folder gives the separator followed by the name.
    if (path.empty() || (path.back() != '/' && path.back() != '\\'))
        path += sep;
    path += name;
    return path;
}

int textToInt(std::string_view text) {
    text = trimBlanks(text);
    // std::from_chars rejects a leading plus, so it is dropped here. A text such as "+ 5" then
    // still fails and gives 0.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12abc" gives 0, not 12. A value out of the int range
    // makes from_chars report an error and also gives 0.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}

double textToNumber(std::string_view text, const FormatSettings& fs) {
    if (text.empty())
        return 0;
    // The text is read in the locale's notation, in which the first "." stands for the
    // locale's decimal separator; then that separator is the decimal point.
    std::string s(trimBlanks(text));
    // With a comma separator, "1.5" becomes "1,5" and then "1.5" again, while "1,5" becomes "1.5";
    // both read 1.5. A second dot, as in "1.2.3", remains after the first swap and gives 0.
    if (fs.decimalSeparator != '.') {
        if (const auto dot = s.find('.'); dot != std::string::npos)
            s[dot] = fs.decimalSeparator;
        if (s.find('.') != std::string::npos)
            return 0;
        if (const auto sep = s.find(fs.decimalSeparator); sep != std::string::npos)
            s[sep] = '.';
    }
    std::string_view v(s);
    if (!v.empty() && v.front() == '+')
        v.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    return ec == std::errc() && end == v.data() + v.size() && !v.empty() ? value : 0;
}

int countDigits(std::string_view text) {
    int n = 0;
    for (const char ch : text)
        n += ch >= '0' && ch <= '9';
    return n;
}

bool isBlank(std::string_view text) {
    // TAB is not among the blank bytes, so a text holding a TAB is not blank. An empty text is
    // blank.
    for (const char ch : text)
        if (ch != '\b' && ch != '\n' && ch != '\r' && ch != ' ')
            return false;
    return true;
}

std::string firstLine(std::string_view text) {
    // A lone LF does not end the line. Without a CR LF, find gives npos and substr keeps the whole
    // text.
    return std::string(text.substr(0, text.find(kCRLF)));
}

std::string memoText(const std::vector<std::string>& lines) {
    // A single line gets no trailing CR LF, and an empty list gives an empty text. For ["a", "b"]
    // the result is "a\r\nb\r\n".
    if (lines.size() == 1)
        return lines.front();
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += kCRLF;
    }
    return text;
}

std::vector<std::string> memoLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    // Each CR LF ends one line, and a trailing one opens no empty line, so "a\r\nb\r\n" and
    // "a\r\nb" both give ["a", "b"]. "\r\n\r\n" gives two empty lines.
    for (std::size_t at; (at = text.find(kCRLF, start)) != std::string_view::npos; start = at + kCRLF.size())
        lines.emplace_back(text.substr(start, at - start));
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string tabField(std::string_view text, int n) {
    if (n < 1)
        return {};
    std::size_t start = 0;
    for (int field = 1; field < n; ++field) {
        const std::size_t tab = text.find('\t', start);
        if (tab == std::string_view::npos)
            return {};
        start = tab + 1;
    }
    // For "a\tb\tc" and n 2, start moves past the first TAB to 2 and the field runs to the next
    // TAB, giving "b". For the last field, find gives npos and substr keeps the rest.
    return std::string(text.substr(start, text.find('\t', start) - start));
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would match at every position without advancing, so the text is returned
    // unchanged.
    if (from.empty())
        return std::string(text);
    std::string out;
    std::size_t start = 0;
    // Searching resumes after each match, so replacing "aa" with "b" in "aaa" gives "ba".
    for (std::size_t at; (at = text.find(from, start)) != std::string_view::npos; start = at + from.size()) {
        out.append(text.substr(start, at - start));
        out.append(to);
    }
    out.append(text.substr(start));
    return out;
}

std::string upperAZ(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

std::string lowerAZ(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return out;
}

bool containsWord(std::string_view text, std::string_view word, bool matchCase) {
    if (isBlank(text) || isBlank(word))
        return false;
    // Without matchCase, both sides are upper-cased with upperAZ, so only ASCII letters fold.
    const std::string t = matchCase ? std::string(text) : upperAZ(text);
    const std::string w = matchCase ? std::string(word) : upperAZ(word);
    // The plain substring test rejects most texts before the slower token scan.
    if (t.find(w) == std::string::npos)
        return false;
    std::size_t start = 0;
    // The scan cuts the text at every delimiter byte and compares each non-empty token whole.
    // "cat" is found in "a cat." but not in "concat".
    while (start <= t.size()) {
        std::size_t end = start;
        while (end < t.size() && !isWordDelimiter(t[end]))
            ++end;
        if (end > start && std::string_view(t).substr(start, end - start) == w)
            return true;
        start = end + 1;
    }
    return false;
}

bool textMatches(std::string_view text, bool wholeWord, bool matchCase, std::string_view pattern) {
    if (wholeWord)
        return containsWord(text, pattern, matchCase);
    if (matchCase)
        return text.find(pattern) != std::string_view::npos;
    return upperAZ(text).find(upperAZ(pattern)) != std::string::npos;
}

int firstFreeRow(Table& table) {
    // Row 0 is the header and is never returned. The first empty data row is reused before any row
    // is added.
    for (int r = 1; r < table.rowCount(); ++r)
        if (table.isRowEmpty(r))
            return r;
    // A table without rows first gets its header row, so the row appended next is a data row.
    if (table.rowCount() == 0)
        table.setRowCount(1);
    return table.appendRow();
}

void clearRows(Table& table) {
    for (int r = 1; r < table.rowCount(); ++r)
        table.clearRow(r);
}

bool fileIsEmpty(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A missing or unreadable file reports its error through ec instead of throwing, and counts as
    // empty.
    return ec || size == 0;
}

bool copyFileTo(const std::string& source, const std::string& destination) {
    std::FILE* in = std::fopen(source.c_str(), "rb");
    if (!in)
        return false;
    std::FILE* out = std::fopen(destination.c_str(), "wb");
    // Once the source is open, failing to create the destination throws. A missing source, by
    // contrast, only returns false.
    if (!out) {
        std::fclose(in);
        throw std::runtime_error("Cannot create file " + destination);
    }
    char block[2048];
    bool ok = true;
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;)
        if (std::fwrite(block, 1, n, out) != n) {
            ok = false;
            break;
        }
    std::fclose(in);
    // The close of the destination is checked as well, since buffered data is written at close and
    // a failure there must also throw.
    ok = std::fclose(out) == 0 && ok;
    if (!ok)
        throw std::runtime_error("Cannot write file " + destination);
    return true;
}

} // namespace orvella
