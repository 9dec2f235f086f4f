#pragma once

#include <string>

namespace orvella {

// Turns the news text of the version check, rich text (RTF), into the HTML the news viewer
// shows: text and paragraphs, bold, italic and underline; "\'hh" characters (Windows-1252)
// and "\uN" characters become UTF-8; a HYPERLINK field becomes a link. Font, colour and style
// tables, pictures, headers and every other group marked "\*" are skipped. Web addresses in
// the text ("http://", "https://", "www.") become links. Text that is not RTF at all is shown
// as plain text. The reader never fails: a broken file gives what could be read.
std::string rtfToHtml(const std::string& rtf);

// Text made safe for HTML, with web addresses made into links.
std::string htmlWithLinks(const std::string& text);

} // namespace orvella
