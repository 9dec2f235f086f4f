/*
 * Converts RTF or plain text into a string of HTML paragraphs. rtfToHtml checks the start of the
 * input: RTF goes through Reader, and other text goes through plainTextToHtml. Reader walks the
 * bytes once with a stack of group states and builds paragraphs of runs, each run holding text in
 * one format. appendRun writes each run with its tags. Both routes pass text outside links through
 * htmlWithLinks, which escapes markup and wraps web addresses in anchors. Bytes and \'hh escapes
 * are read as Windows-1252 and written as UTF-8.
 */
#include "web/RtfReader.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace orvella {

namespace {

// The characters 0x80 to 0x9F of Windows-1252; the rest of the range is Latin-1.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Picks 1 to 4 bytes by range. For example, 0xE9 is below 0x800, so it becomes 0xC0|(0xE9>>6)=0xC3
// followed by 0x80|(0xE9&0x3F)=0xA9. Callers here keep c below 0x110000 and outside the
// surrogates.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Bytes 0x80 to 0x9F are looked up in the table. Any other byte becomes the code point with the
// same number.
void appendWindows1252(std::string& out, unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0)
        appendUtf8(out, kWindows1252High[byte - 0x80]);
    else
        appendUtf8(out, byte);
}

// Escapes the characters that matter in HTML text and in double-quoted attributes. A tab becomes
// four non-breaking spaces so its width is not collapsed. Other bytes, including UTF-8 sequences,
// pass unchanged.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
            out += "&nbsp;&nbsp;&nbsp;&nbsp;";
            break;
        default:
            out += c;
        }
    }
}

bool startsWithAt(std::string_view text, std::size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size())
        return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(text[at + k])) != prefix[k])
            return false;
    return true;
}

// The length of a web address starting at `at`, 0 when none starts there.
std::size_t webAddressLength(std::string_view text, std::size_t at) {
    if (at > 0) {
        const unsigned char before = static_cast<unsigned char>(text[at - 1]);
        if (std::isalnum(before) || before == '/' || before == '.' || before == '@')
            return 0;
    }
    // The prefix length is kept so the final check can require something after the bare prefix.
    std::size_t prefix = 0;
    for (const std::string_view p :
         {std::string_view("http://"), std::string_view("https://"), std::string_view("www.")})
        if (startsWithAt(text, at, p))
            prefix = p.size();
    if (prefix == 0)
        return 0;
    // The address runs to the first blank, angle bracket or double quote, or to the end of the
    // text.
    std::size_t end = at;
    while (end < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[end]);
        if (std::isspace(c) || c == '<' || c == '>' || c == '"')
            break;
        ++end;
    }
    // Punctuation that ends a sentence is not part of the address.
    while (end > at && std::string_view(".,;:!?)'").find(text[end - 1]) != std::string_view::npos)
        --end;
    return end - at > prefix ? end - at : 0;
}

// Formats compare every field, href included, so a change in any of them starts a new run.
struct Format {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string href;
    bool operator==(const Format&) const = default;
};

// Text written in one Format; a Paragraph lists its runs in reading order.
struct Run {
    Format format;
    std::string text;
};

using Paragraph = std::vector<Run>;

// What a group has in force: its character format, whether its text is skipped, whether it
// collects a field's instruction, and how many characters follow a "\u" character.
struct GroupState {
    Format format;
    bool skip = false;
    bool instruction = false;
    int field = -1;
    int unicodeSkip = 1;
};

// The group that names one of these destinations is skipped from that word to its closing brace,
// and its inner groups inherit the skip.
bool isSkippedDestination(std::string_view word) {
    static constexpr std::string_view kSkipped[] = {"fonttbl",
                                                    "colortbl",
                                                    "stylesheet",
                                                    "info",
                                                    "pict",
                                                    "header",
                                                    "footer",
                                                    "headerl",
                                                    "headerr",
                                                    "headerf",
                                                    "footerl",
                                                    "footerr",
                                                    "footerf",
                                                    "footnote",
                                                    "object",
                                                    "listtable",
                                                    "listoverridetable",
                                                    "rsidtbl",
                                                    "generator",
                                                    "themedata",
                                                    "colorschememapping",
                                                    "latentstyles",
                                                    "datastore",
                                                    "xmlnstbl",
                                                    "mmathPr",
                                                    "bkmkstart",
                                                    "bkmkend",
                                                    "filetbl",
                                                    "revtbl",
                                                    "author",
                                                    "operator",
                                                    "title",
                                                    "subject",
                                                    "keywords",
                                                    "comment",
                                                    "doccomm",
                                                    "nonshppict",
                                                    "shppict",
                                                    "private",
                                                    "pntext",
                                                    "pntxta",
                                                    "pntxtb",
                                                    "listtext"};
    for (const std::string_view s : kSkipped)
        if (word == s)
            return true;
    return false;
}

// The address of a field instruction such as `HYPERLINK "https://example.com"`; empty for
// other fields.
std::string hyperlinkTarget(const std::string& instruction) {
    // Matches the word case-insensitively after leading spaces, then takes the text between the
    // next two double quotes. With no closing quote it returns the rest of the instruction; with
    // no opening quote it returns an empty string.
    std::size_t at = instruction.find_first_not_of(' ');
    if (at == std::string::npos || !startsWithAt(instruction, at, "hyperlink"))
        return {};
    at = instruction.find('"', at);
    if (at == std::string::npos)
        return {};
    const std::size_t end = instruction.find('"', at + 1);
    return instruction.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

// Reads one RTF string in a single pass. groups_ starts with an outer state that no brace removes,
// so state() always has a group to return, even after stray closing braces. fields_ holds each
// \field's instruction by index, and GroupState::field carries that index into inner groups.
class Reader {
public:
    explicit Reader(std::string_view rtf) : in_(rtf) {}

    // paragraphs_ is moved out at the end, so each Reader gives its result from one call.
    std::vector<Paragraph> read() {
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            switch (c) {
            case '{': {
                const GroupState inner = state();
                groups_.push_back(inner);
                break;
            }
            // The outer state is never popped, so unmatched closing braces are ignored; "a}}}b"
            // gives "ab".
            case '}':
                if (groups_.size() > 1)
                    groups_.pop_back();
                pendingSkip_ = 0;
                break;
            case '\\':
                controlSequence();
                break;
            // Raw line ends are not text. Paragraphs break on \par, \sect, \page, or a backslash
            // before a line end.
            case '\r':
            case '\n':
                break;
            default:
                character(static_cast<unsigned char>(c));
            }
        }
        // Flushes the last paragraph if it holds text, so input without a final \par or closing
        // brace still yields what was read.
        endParagraph(false);
        return std::move(paragraphs_);
    }

private:
    GroupState& state() { return groups_.back(); }

    // Drops text in a skipped group, appends it to the field's instruction inside \fldinst, and
    // otherwise adds it to the current paragraph.
    void text(std::string_view utf8) {
        GroupState& s = state();
        if (s.skip)
            return;
        if (s.instruction) {
            if (s.field >= 0)
                fields_[static_cast<std::size_t>(s.field)] += utf8;
            return;
        }
        // Joins text onto the last run while the format is unchanged; "x{\b y}z" gives the runs x,
        // y (bold) and z.
        if (current_.empty() || !(current_.back().format == s.format))
            current_.push_back(Run{s.format, {}});
        current_.back().text += utf8;
    }

    // A character of the text: one byte, "\'hh" or a control symbol.
    void character(unsigned char byte) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        std::string utf8;
        appendWindows1252(utf8, byte);
        text(utf8);
    }

    // With always set, an empty paragraph is pushed too, so \par\par leaves a blank line. The
    // final flush passes false so that no empty paragraph trails.
    void endParagraph(bool always) {
        if (always || !current_.empty())
            paragraphs_.push_back(std::move(current_));
        current_.clear();
    }

    // Reads a control word, an optional signed number of at most ten characters, and one space
    // delimiter. A backslash that ends the input is ignored.
    void controlSequence() {
        if (pos_ >= in_.size())
            return;
        const char c = in_[pos_];
        // Anything but a letter after the backslash is a one-character control symbol.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            controlSymbol(c);
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])))
            ++pos_;
        const std::string_view word = in_.substr(start, pos_ - start);
        bool hasParam = false;
        long param = 0;
        const std::size_t numberStart = pos_;
        if (pos_ < in_.size() && (in_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(in_[pos_])))) {
            ++pos_;
            while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_])) &&
                   pos_ - numberStart < 10)
                ++pos_;
            const std::string number(in_.substr(numberStart, pos_ - numberStart));
            hasParam = number != "-";
            param = hasParam ? std::strtol(number.c_str(), nullptr, 10) : 0;
        }
        // The single space after a control word belongs to the word, so "\b bold" yields "bold". A
        // second space stays as text.
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        controlWord(word, hasParam, param);
    }

    void controlSymbol(char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            character(static_cast<unsigned char>(c));
            break;
        // \'hh needs exactly two hex digits. A truncated escape such as "\'e" at the end is
        // consumed and yields nothing, and pos_ never moves past the input.
        case '\'': {
            const std::string hex(in_.substr(pos_, 2));
            pos_ = std::min(in_.size(), pos_ + 2);
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            if (hex.size() == 2 && end == hex.c_str() + 2)
                character(static_cast<unsigned char>(value));
            break;
        }
        // \* makes the next control word skip its group. Returning here keeps the flag set, while
        // any other symbol clears it below.
        case '*':
            starred_ = true;
            return;
        case '~':
            character(0xA0);
            break;
        case '_':
            character('-');
            break;
        // A backslash before a raw line end acts like \par.
        case '\r':
        case '\n':
            paragraphBreak();
            break;
        default: // "\-" (optional hyphen), "\|", "\:" and the like show nothing
            break;
        }
        starred_ = false;
    }

    void paragraphBreak() {
        if (!state().skip && !state().instruction)
            endParagraph(true);
    }

    void controlWord(std::string_view word, bool hasParam, long param) {
        GroupState& s = state();
        const bool starred = starred_;
        starred_ = false;
        // A word with no number, or with a nonzero one, switches on; "\b0" switches off.
        const bool on = !hasParam || param != 0;
        // fldinst and fldrslt are tested before the starred check, so "\*\fldinst" collects the
        // instruction instead of skipping it.
        if (word == "fldinst") {
            s.instruction = true;
            return;
        }
        // The result group turns the collected instruction into href, which later text in the
        // group and its inner groups carries. For a field that is not HYPERLINK the href is empty,
        // so the result shows as plain text.
        if (word == "fldrslt") {
            s.instruction = false;
            if (s.field >= 0)
                s.format.href = hyperlinkTarget(fields_[static_cast<std::size_t>(s.field)]);
            return;
        }
        if (starred || isSkippedDestination(word)) {
            s.skip = true;
            return;
        }
        // The new field's index is stored in this group, so the instruction and result groups
        // inside it inherit it.
        if (word == "field") {
            fields_.emplace_back();
            s.field = static_cast<int>(fields_.size()) - 1;
        } else if (word == "b") {
            s.format.bold = on;
        } else if (word == "i") {
            s.format.italic = on;
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
                   word == "ulth") {
            s.format.underline = on;
        } else if (word == "ulnone") {
            s.format.underline = false;
        } else if (word == "plain") {
            // \plain clears bold, italic and underline but leaves a field's href in place.
            s.format.bold = s.format.italic = s.format.underline = false;
        } else if (word == "par" || word == "sect" || word == "page") {
            paragraphBreak();
        } else if (word == "line") {
            text("\n");
        } else if (word == "tab") {
            text("\t");
        } else if (word == "uc") {
            s.unicodeSkip = hasParam && param >= 0 && param < 10 ? static_cast<int>(param) : 1;
        } else if (word == "u" && hasParam) {
            std::string utf8;
            const long code = param < 0 ? param + 65536 : param;
            appendUtf8(utf8, code >= 0 && code < 0x110000 && (code < 0xD800 || code > 0xDFFF)
                                 ? static_cast<char32_t>(code)
                                 : U'\uFFFD');
            text(utf8);
            pendingSkip_ = s.unicodeSkip;
        } else if (word == "emdash") {
            text("\u2014");
        } else if (word == "endash") {
            text("\u2013");
        } else if (word == "bullet") {
            text("\u2022");
        } else if (word == "lquote") {
            text("\u2018");
        } else if (word == "rquote") {
            text("\u2019");
        } else if (word == "ldblquote") {
            text("\u201C");
        } else if (word == "rdblquote") {
            text("\u201D");
        }
    }

    // A view of the caller's string, which must outlive read().
    std::string_view in_;
    std::size_t pos_ = 0;
    std::vector<GroupState> groups_{GroupState{}};
    std::vector<std::string> fields_;
    std::vector<Paragraph> paragraphs_;
    // Runs of the paragraph being read, moved into paragraphs_ by endParagraph.
    Paragraph current_;
    // Set by \* and consumed by the next control word.
    bool starred_ = false;
    int pendingSkip_ = 0;
};

// Opens a, b, i and u in that order and closes them in reverse, so the tags nest. Link runs escape
// their text directly, because detecting addresses inside an anchor would nest anchors. Other runs
// go through htmlWithLinks, so a bold address becomes <b><a>…</a></b>.
void appendRun(std::string& out, const Run& run) {
    std::string_view text = run.text;
    const bool link = !run.format.href.empty();
    if (link) {
        out += "<a href=\"";
        appendEscaped(out, run.format.href);
        out += "\">";
    }
    if (run.format.bold)
        out += "<b>";
    if (run.format.italic)
        out += "<i>";
    if (run.format.underline)
        out += "<u>";
    // Splits the text at the line breaks from \line and joins the pieces with <br>. When no break
    // is left, lineEnd is npos and substr takes the rest.
    std::size_t lineStart = 0;
    while (true) {
        const std::size_t lineEnd = text.find('\n', lineStart);
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        if (link)
            appendEscaped(out, line);
        else
            out += htmlWithLinks(std::string(line));
        if (lineEnd == std::string_view::npos)
            break;
        out += "<br>";
        lineStart = lineEnd + 1;
    }
    if (run.format.underline)
        out += "</u>";
    if (run.format.italic)
        out += "</i>";
    if (run.format.bold)
        out += "</b>";
    if (link)
        out += "</a>";
}

std::string plainTextToHtml(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    // Splits on LF and drops a trailing CR. The loop runs while start <= size, so empty text
    // yields one blank paragraph, and a trailing line end yields one more blank paragraph at the
    // end.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string utf8;
        // Each byte is read as Windows-1252, like the bytes of RTF text.
        for (const char c : line)
            appendWindows1252(utf8, static_cast<unsigned char>(c));
        // An empty line becomes &nbsp; so that its paragraph is not empty.
        out += "<p>" + (utf8.empty() ? std::string("&nbsp;") : htmlWithLinks(utf8)) + "</p>";
        start = end + 1;
    }
    return out;
}

} // namespace

std::string htmlWithLinks(const std::string& text) {
    std::string out;
    std::size_t plainStart = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = webAddressLength(text, at);
        if (length == 0) {
            ++at;
            continue;
        }
        appendEscaped(out, std::string_view(text).substr(plainStart, at - plainStart));
        const std::string address = text.substr(at, length);
        const std::string href = startsWithAt(address, 0, "www.") ? "http://" + address : address;
        out += "<a href=\"";
        appendEscaped(out, href);
        out += "\">";
        appendEscaped(out, address);
        out += "</a>";
        at += length;
        plainStart = at;
    }
    appendEscaped(out, std::string_view(text).substr(plainStart));
    return out;
}

std::string rtfToHtml(const std::string& rtf) {
    const std::size_t first = rtf.find_first_not_of(" \t\r\n");
    // Input counts as RTF only when its first non-blank characters are "{\rtf". Anything else,
    // including empty or all-blank input, is shown as plain text, so "" gives "<p>&nbsp;</p>".
    if (first == std::string::npos || rtf.compare(first, 5, "{\\rtf") != 0)
        return plainTextToHtml(rtf);
    std::string out;
    for (const Paragraph& paragraph : Reader(rtf).read()) {
        out += "<p>";
        // An empty paragraph, such as the one between \par\par, is written as &nbsp;.
        if (paragraph.empty())
            out += "&nbsp;";
        for (const Run& run : paragraph)
            appendRun(out, run);
        out += "</p>";
    }
    return out;
}

} // namespace orvella
