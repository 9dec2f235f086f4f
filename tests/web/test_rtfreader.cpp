#include "web/RtfReader.h"

#include <gtest/gtest.h>

#include <string>

namespace orvella {
namespace {

// A named case: the input and the whole HTML it must produce, tags and escapes included.
struct RtfCase {
    const char* name;
    std::string rtf;
    std::string html;
};

TEST(RtfReader, TurnsTextAndFormatsIntoHtml) {
    const RtfCase cases[] = {
        {"plain paragraphs", "{\\rtf1\\ansi One\\par Two\\par}", "<p>One</p><p>Two</p>"},
        {"bold, italic and underline switch on and off",
         "{\\rtf1 a \\b bold\\b0  \\i it\\i0  \\ul u\\ulnone  z}",
         "<p>a <b>bold</b> <i>it</i> <u>u</u> z</p>"},
        {"a group's format ends with the group", "{\\rtf1 x{\\b y}z}", "<p>x<b>y</b>z</p>"},
        {"plain resets every format", "{\\rtf1\\b\\i\\ul a\\plain b}", "<p><b><i><u>a</u></i></b>b</p>"},
        {"tables of fonts and colours, pictures and starred groups are skipped",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator Wordy;}"
         "{\\pict\\pngblip 89504e47}{\\*\\unknown hidden}shown}",
         "<p>shown</p>"},
        {"escaped braces and backslash", "{\\rtf1 \\{a\\}\\\\b}", "<p>{a}\\b</p>"},
        {"Windows-1252 hex characters", "{\\rtf1 caf\\'e9 \\'80}", "<p>caf\xC3\xA9 \xE2\x82\xAC</p>"},
        {"unicode characters skip their stand-in", "{\\rtf1 \\u8364?x \\uc2\\u-3913\\'3f\\'3fy}",
         "<p>\xE2\x82\xACx \xEF\x82\xB7y</p>"},
        {"markup in the text is escaped", "{\\rtf1 <b>&amp;\"}", "<p>&lt;b&gt;&amp;amp;&quot;</p>"},
        {"an empty paragraph stays a blank line", "{\\rtf1 a\\par\\par b}", "<p>a</p><p>&nbsp;</p><p>b</p>"},
        {"a line break inside a paragraph", "{\\rtf1 a\\line b}", "<p>a<br>b</p>"},
        {"web addresses become links without the full stop after them",
         "{\\rtf1 See http://example.com/new. Or www.example.org}",
         "<p>See <a href=\"http://example.com/new\">http://example.com/new</a>. Or "
         "<a href=\"http://www.example.org\">www.example.org</a></p>"},
        {"a bold address stays bold and a link", "{\\rtf1 {\\b https://x.example/a?b=1&c=2}}",
         "<p><b><a href=\"https://x.example/a?b=1&amp;c=2\">https://x.example/a?b=1&amp;c=2</a></b></p>"},
        {"a hyperlink field shows its result as a link",
         "{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"https://x.example/u\"}}{\\fldrslt{\\ul Update}}}!}",
         "<p><a href=\"https://x.example/u\"><u>Update</u></a>!</p>"},
        {"other fields show their result as text", "{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}}",
         "<p>7</p>"},
        {"an unclosed file gives what was read", "{\\rtf1 {\\b open", "<p><b>open</b></p>"},
        {"stray closing braces are ignored", "{\\rtf1 a}}}b", "<p>ab</p>"},
        {"a backslash at the very end", "{\\rtf1 a\\", "<p>a</p>"},
        {"a truncated hex character", "{\\rtf1 a\\'e", "<p>a</p>"},
        {"text that is not rich text is shown as plain lines", "Line <1>\r\nsee www.example.org",
         "<p>Line &lt;1&gt;</p><p>see <a href=\"http://www.example.org\">www.example.org</a></p>"},
        {"an empty body", "", "<p>&nbsp;</p>"},
    };
    for (const RtfCase& c : cases) {
        // SCOPED_TRACE attaches the case name to any failure inside this pass, so the failing row
        // can be told apart from the others.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rtfToHtml(c.rtf), c.html);
    }
}

TEST(RtfReader, AddressesNeedAWordStartAndABody) {
    const RtfCase cases[] = {
        {"an address inside a word is no address", "xhttp://a.example", "xhttp://a.example"},
        {"a bare prefix is no address", "see http:// now", "see http:// now"},
        {"an address in brackets", "(https://a.example)",
         "(<a href=\"https://a.example\">https://a.example</a>)"},
        {"upper-case prefix", "WWW.A.EXAMPLE", "<a href=\"http://WWW.A.EXAMPLE\">WWW.A.EXAMPLE</a>"},
    };
    for (const RtfCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(htmlWithLinks(c.rtf), c.html);
    }
}

} // namespace
} // namespace orvella
