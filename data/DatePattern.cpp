/*
 * Walks a date-time pattern once, left to right, and hands each element to a PatternSink in order.
 * Runs of the same letter are grouped regardless of case, and the run length selects the element's
 * form. Nested formats (ddddd, dddddd, t, tt, c) recurse into the FormatSettings formats, up to
 * kMaxNesting levels deep. `last` lets an m run that directly follows an hour be read as minutes.
 */
#include "data/DatePattern.h"

namespace orvella::datepattern {

void scanPattern(std::string_view pattern, const FormatSettings& fs, PatternSink& sink, int depth) {
    // Beyond the nesting limit nothing is emitted, so a format that names itself stops quietly
    // instead of recursing.
    if (depth > kMaxNesting)
        return;
    // Each nesting level checks its own pattern, so a t inside "h am/pm" still follows its own
    // format's clock.
    const bool twelveHour = hasAmPm(pattern);
    char last = 0; // the last element seen, for m after h
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        const char k = lowerAscii(c);
        const bool letter = k >= 'a' && k <= 'z';
        std::size_t count = 1;
        if (letter)
            while (i + count < pattern.size() && lowerAscii(pattern[i + count]) == k)
                ++count;
        switch (k) {
        case '\'':
        case '"': {
            // An unclosed quote takes the rest of the pattern; end is then size(), so i passes the
            // end and the loop stops.
            const std::size_t end = quoteEnd(pattern, i);
            sink.literal(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        case '/':
            sink.character(fs.dateSeparator);
            break;
        case ':':
            sink.character(fs.timeSeparator);
            break;
        case 'd':
            if (count <= 4)
                sink.day(count);
            else
                scanPattern(count == 5 ? fs.shortDateFormat : fs.longDateFormat, fs, sink, depth + 1);
            break;
        case 'm':
            // In "hh:mm" the ':' leaves last at 'h', so mm becomes minutes; "hmmm" still gives a
            // month name.
            if (count <= 2 && last == 'h') {
                sink.minute(count);
                last = 'n';
                i += count;
                continue;
            }
            sink.month(count);
            break;
        case 'y':
            sink.year(count);
            break;
        case 'h':
            sink.hour(count < 2 ? 1 : 2, twelveHour);
            break;
        case 'n':
            sink.minute(count < 2 ? 1 : 2);
            break;
        case 's':
            sink.second(count < 2 ? 1 : 2);
            break;
        case 'z':
            sink.millisecond(count < 2 ? 1 : 3);
            break;
        case 't':
            scanPattern(count == 1 ? fs.shortTimeFormat : fs.longTimeFormat, fs, sink, depth + 1);
            break;
        case 'c':
            scanPattern(fs.shortDateFormat, fs, sink, depth + 1);
            if (sink.showsTimeOfC()) {
                sink.character(' ');
                scanPattern(fs.longTimeFormat, fs, sink, depth + 1);
            }
            break;
        case 'a': {
            const std::size_t length = amPmLength(pattern, i);
            // A lone a that starts no marker is copied one byte at a time, so "aa" gives two
            // literals.
            if (length == 0) {
                sink.literal(pattern.substr(i, 1));
                ++i;
                continue;
            }
            sink.amPm(pattern.substr(i, length));
            last = 'a';
            i += length;
            continue;
        }
        default:
            // Other letters are shown as they are, a run at a time; so is any other character.
            if (letter)
                sink.literal(pattern.substr(i, count));
            else
                sink.character(c);
            i += count;
            continue;
        }
        if (letter) // separators do not break an hour from its minutes
            last = k;
        i += count;
    }
}

} // namespace orvella::datepattern
