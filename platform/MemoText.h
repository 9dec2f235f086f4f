#pragma once

#include <QString>

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace orvella {

// A line of a notes box with a run of more characters than this without a space is wrapped
// anywhere: Qt's word wrap looks for a word boundary over the whole rest of such a run at every
// line it breaks, so a run of a megabyte takes minutes. Shorter runs keep the word wrap.
inline constexpr qsizetype kLongestWrappedWord = 4096;

// Whether `text` holds a run of more than kLongestWrappedWord characters without white space.
bool hasOverlongWord(QStringView text);

// Shows cell text `note` in `box` (lines split at CR LF), wrapped at word boundaries, or
// anywhere when a line holds an over-long word. From then on, text typed or pasted into `box`
// that makes such a word switches the box to wrapping anywhere. Only the wrapping changes: the
// box holds the text as it is.
void setMemoText(QPlainTextEdit& box, std::string_view note);

// The cell text of what `box` holds: its lines joined with CR LF as memoText joins them, so a
// note set by setMemoText comes back byte for byte.
std::string memoTextOf(const QPlainTextEdit& box);

} // namespace orvella
