#pragma once

#include "data/TextEncoding.h"
#include "data/Utility.h"

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace orvella {

// The one place where cell bytes and Qt text meet: bytes show as UTF-8 when valid and as
// Windows-1252 otherwise; text typed by the user is stored as UTF-8.
inline QString toQt(std::string_view bytes) {
    const std::string utf8 = cellTextAsUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string fromQt(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// A cell text as a multi-line box shows it: its lines joined by line feeds.
inline QString notesOfCellText(std::string_view cell) {
    QStringList lines;
    for (const std::string& line : memoLines(cell))
        lines << toQt(line);
    return lines.join(QLatin1Char('\n'));
}

// The cell text of what a multi-line box holds, its lines ending at `lineEnd` (a box's raw
// document text ends them at QChar::ParagraphSeparator); notesOfCellText gives the box text back.
inline std::string cellTextOfNotes(const QString& notes, QChar lineEnd = QLatin1Char('\n')) {
    std::vector<std::string> lines;
    for (const QString& line : notes.split(lineEnd))
        lines.push_back(fromQt(line));
    return memoText(lines);
}

} // namespace orvella
