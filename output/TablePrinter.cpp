/*
 * Lays a table out on printer pages and paints it there. The constructor fixes the fonts, the
 * title and one print date and time. setUpPrinter puts orientation and margins on the printer.
 * print() then runs layOut, which measures the bands, column widths and row heights in device
 * units and cuts the rows into per-page slices; after that paintPage and paintRow draw each page
 * from those measurements. dotsPerMm_, the page size, bodyTop_, bodyBottom_, the column and row
 * vectors and pages_ are filled by layOut and only read while painting, so painting must follow
 * layOut on the same device. Progress runs from 0 to 500 while rows are measured and from 500 to
 * 1000 while pages are painted.
 */
#include "output/TablePrinter.h"

#include "data/DateFormat.h"
#include "output/PrintRules.h"
#include "platform/QtText.h"
#include "settings/OptionConversions.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QProgressDialog>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orvella {

namespace {

// Border width in millimetres: the pen width when printing, and half of it is kept free at the
// table's outer edges.
constexpr double kBorderMm = 0.2;

bool atTop(BandPlace place) {
    return place == BandPlace::TopLeft || place == BandPlace::TopCentre || place == BandPlace::TopRight;
}
bool atBottom(BandPlace place) {
    return place == BandPlace::BottomLeft || place == BandPlace::BottomCentre ||
           place == BandPlace::BottomRight;
}
// Left and right places align to their side. Every other place, centres included, is centred
// horizontally; all are centred vertically.
Qt::Alignment alignmentOf(BandPlace place) {
    switch (place) {
    case BandPlace::TopLeft:
    case BandPlace::BottomLeft:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case BandPlace::TopRight:
    case BandPlace::BottomRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    }
}

} // namespace

// The clock is read once here, so the date and time printed on every page agree even when printing
// takes a while.
TablePrinter::TablePrinter(const PrintJob& job, const FormatSettings& formats, const Clock& clock)
    : job_(job), formats_(formats), clock_(clock), body_(toQFont(job.page.bodyFont)),
      title_(toQFont(job.page.titleFont)), footer_(toQFont(job.page.footerFont)),
      titleText_(toQt(job.page.title)) {
    const double now = clock_.now();
    printDate_ = toQt(formatDateTime(job_.page.datePattern, now, formats_));
    // The time uses the fixed pattern "tt", while the date uses the page's own datePattern.
    printTime_ = toQt(formatDateTime("tt", now, formats_));
}

// Page settings are in tenths of a millimetre, so leftMargin 150 becomes 15 mm. The top and bottom
// margins take the header and footer band sizes. With setFullPage(false), printer.width()/height()
// and the painter's origin refer to the area inside these margins, which layOut and paintPage
// assume.
void TablePrinter::setUpPrinter(QPrinter& printer) const {
    const PageSettings& p = job_.page;
    printer.setPageOrientation(p.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
    printer.setFullPage(false);
    printer.setPageMargins(
        QMarginsF(p.leftMargin / 10.0, p.headerBand / 10.0, p.rightMargin / 10.0, p.footerBand / 10.0),
        QPageLayout::Millimeter);
}

// Row 0 is the heading and always gets the plain body font, as does every row when doneCol is
// outside the table. Otherwise bodyRowFont, given the row's done cell, decides: Own keeps the body
// font, while Plain and Struck clear bold, italic and underline, and only Struck sets strike-out.
QFont TablePrinter::rowFont(int row) const {
    if (row == 0 || job_.doneCol < 0 || job_.doneCol >= job_.table.colCount())
        return body_;
    QFont font = body_;
    switch (bodyRowFont(job_.table.cell(job_.doneCol, row), job_.strikeOut)) {
    case RowFont::Own:
        return font;
    case RowFont::Plain:
    case RowFont::Struck:
        font.setBold(false);
        font.setItalic(false);
        font.setUnderline(false);
        font.setStrikeOut(bodyRowFont(job_.table.cell(job_.doneCol, row), job_.strikeOut) == RowFont::Struck);
        return font;
    }
    return font;
}

// "\r\n" is replaced before a lone '\r', so "a\r\nb" becomes "a\nb" rather than "a\n\nb" with an
// extra blank line.
QString TablePrinter::cellText(int col, int row) const {
    QString text = toQt(job_.table.cell(col, row));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Each '\n'-separated paragraph gets its own QTextLayout, wrapped at word boundaries or anywhere
// when a word is too long. The returned count is the cell's total line count, which measureRow
// multiplies by the line pitch.
int TablePrinter::layOutCell(const QString& text, const QFont& font, double width, QPaintDevice* device,
                             const std::function<void(const QTextLine&, int)>& each) const {
    int count = 0;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // The index of this paragraph's first line within the whole cell, so `each` gets cell-wide
        // line numbers and not per-paragraph ones.
        int first = count;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width is set before the next createLine so that each line breaks at the column's
            // room.
            line.setLineWidth(width);
            ++count;
        }
        layout.endLayout();
        // An empty paragraph still takes one line of height: "a\n\nb" counts 3 lines.
        if (count == first)
            ++count; // an empty paragraph is an empty line
        if (each)
            for (int i = 0; i < layout.lineCount(); ++i)
                each(layout.lineAt(i), first + i);
    }
    return count;
}

// The row height is the cell with the most wrapped lines times the font's line spacing, plus the
// row spacing. For example, with a pitch of 50, cells of 1 and 3 lines and rowSpacing 20 at 600
// dpi (23.62 dots/mm), the height is 3*50 + 47.2 = 197.2. Empty cells are skipped and the count
// never drops below one line.
double TablePrinter::measureRow(int row, QPrinter& printer) const {
    const QFont font = rowFont(row);
    const double pitch = QFontMetricsF(font, &printer).lineSpacing();
    const double padding = job_.page.columnSpacing / 10.0 * dotsPerMm_;
    int lines = 1;
    for (int c = 0; c < job_.table.colCount(); ++c) {
        const QString text = cellText(c, row);
        if (text.isEmpty())
            continue;
        // The wrap width is the column minus columnSpacing, which is padX on each side as in
        // paintRow, so measured and painted wrapping agree. The floor of 1 keeps very narrow
        // columns from getting a zero or negative width.
        const double room = std::max(colWidth_[static_cast<std::size_t>(c)] - padding, 1.0);
        lines = std::max(lines, layOutCell(text, font, room, &printer, {}));
    }
    // rowSpacing is split in two: half above the first line (padY) and half below the last.
    return lines * pitch + job_.page.rowSpacing / 10.0 * dotsPerMm_;
}

// Stores the finished page and starts an empty one at bodyTop_. The heading row is repeated only
// when the body is more than twice its height, so a page always has room for more than the
// heading. The repeated heading is not a slice; paintPage draws it from page.header.
void TablePrinter::newPage(Page& page, double& y) {
    pages_.push_back(std::move(page));
    page = Page{};
    y = bodyTop_;
    if (job_.page.repeatHeader && bodyTop_ + rowHeight_[0] < bodyBottom_ - rowHeight_[0]) {
        page.header = true;
        y += rowHeight_[0];
    }
}

bool TablePrinter::layOut(QPrinter& printer, const Progress& progress) {
    const PageSettings& p = job_.page;
    const TableView& table = job_.table;
    // printer.resolution() is in dots per inch; dividing by 25.4 gives device units per
    // millimetre.
    dotsPerMm_ = printer.resolution() / 25.4;
    pageWidth_ = printer.width();
    pageHeight_ = printer.height();

    // Bands: the lines at the top and the bottom of the printable area.
    const QFontMetricsF titleMetrics(title_, &printer);
    const QFontMetricsF footerMetrics(footer_, &printer);
    const double spacing = p.titleSpacing / 10.0 * dotsPerMm_;
    // The top band is as tall as its tallest item: the title uses the title font, and date, time
    // and page number use the footer font. Places set to None add nothing.
    double top = 0;
    if (p.titlePlace != BandPlace::None)
        top = std::max(top, titleMetrics.height());
    for (const BandPlace place : {p.datePlace, p.timePlace, p.pageNumberPlace})
        if (atTop(place))
            top = std::max(top, footerMetrics.height());
    double bottom = 0;
    for (const BandPlace place : {p.titlePlace, p.datePlace, p.timePlace, p.pageNumberPlace})
        if (atBottom(place))
            bottom = std::max(bottom, place == p.titlePlace ? titleMetrics.height() : footerMetrics.height());
    // With no band items the body starts at 0. Otherwise the band is followed by titleSpacing; for
    // example, a band of 100 plus 3 mm at 23.62 dots/mm gives bodyTop_ 170.9.
    bodyTop_ = top > 0 ? top + spacing : 0;
    bodyBottom_ = pageHeight_ - (bottom > 0 ? bottom + spacing : 0);

    // Columns: the screen widths scaled to the page width, the table centred.
    std::vector<int> widths = job_.columnWidths;
    // Missing widths take kDefaultColWidth. Zero or negative ones fall back to the table's own
    // column width, or to 1 if that is not positive either.
    widths.resize(static_cast<std::size_t>(table.colCount()), kDefaultColWidth);
    for (std::size_t c = 0; c < widths.size(); ++c)
        if (widths[c] <= 0)
            widths[c] = table.colWidth(static_cast<int>(c)) > 0 ? table.colWidth(static_cast<int>(c)) : 1;
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    // Widths are treated as screen pixels at 96 per inch: a total of 960 becomes 10 inches, 254
    // mm, or about 6000 dots at 600 dpi.
    double tableWidth = total / 96.0 * 25.4 * dotsPerMm_;
    // Borders are drawn centred on the cell edges: half a border's width stays free on either
    // side, so the outer lines print whole instead of half off the page.
    const double inset = p.borders ? kBorderMm * dotsPerMm_ / 2 : 0;
    const double room = pageWidth_ - 2 * inset;
    // The table is widened only when scaleToPageWidth is set; otherwise it is shrunk only when it
    // would not fit between the insets.
    if (p.scaleToPageWidth || tableWidth > room)
        tableWidth = room;
    tableLeft_ = p.centred ? (pageWidth_ - tableWidth) / 2 : inset;
    colLeft_.assign(widths.size(), 0);
    colWidth_.assign(widths.size(), 0);
    for (std::size_t c = 0; c < widths.size(); ++c)
        colWidth_[c] = total > 0 ? widths[c] * tableWidth / total : 0;
    // A column is never narrower than its heading: the widest column gives up the room.
    if (table.rowCount() > 0 && !colWidth_.empty()) {
        const QFontMetricsF headerMetrics(rowFont(0), &printer);
        const double padding = p.columnSpacing / 10.0 * dotsPerMm_;
        double deficit = 0;
        for (std::size_t c = 0; c < colWidth_.size(); ++c) {
            const double need =
                headerMetrics.horizontalAdvance(cellText(static_cast<int>(c), 0)) + padding * 1.5;
            if (colWidth_[c] < need) {
                deficit += need - colWidth_[c];
                colWidth_[c] = need;
            }
        }
        auto widest = std::max_element(colWidth_.begin(), colWidth_.end());
        if (deficit > 0 && *widest - deficit > *widest / 3)
            *widest -= deficit;
    }
    double x = tableLeft_;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        colLeft_[c] = x;
        x += colWidth_[c];
    }

    // Rows, then pages.
    const double padY = p.rowSpacing / 20.0 * dotsPerMm_;
    const int rows = table.rowCount();
    rowHeight_.assign(static_cast<std::size_t>(rows), 0);
    for (int r = 0; r < rows; ++r) {
        // The check runs every 200 rows and reports 0..499 permille. The 500LL product avoids int
        // overflow for large row counts, and max(rows, 1) avoids dividing by zero.
        if (progress && r % 200 == 0 && !progress(static_cast<int>(500LL * r / std::max(rows, 1))))
            return false;
        rowHeight_[static_cast<std::size_t>(r)] = measureRow(r, printer);
    }
    pages_.clear();
    Page page;
    double y = bodyTop_;
    for (int r = 0; r < rows; ++r) {
        const double h = rowHeight_[static_cast<std::size_t>(r)];
        // A row that does not fit moves to a fresh page, unless the current page has no slices
        // yet. That exception keeps a row taller than the body from producing endless empty pages.
        if (y + h > bodyBottom_ && !page.slices.empty())
            newPage(page, y);
        if (y + h <= bodyBottom_) {
            page.slices.push_back({r, 0, h});
            y += h;
            continue;
        }
        // Taller than the room of a whole page: it runs on over the next pages, cut between
        // two lines of text so that no line is halved.
        const double pitch = QFontMetricsF(rowFont(r), &printer).lineSpacing();
        double offset = 0;
        while (offset < h) {
            double take = std::min(bodyBottom_ - y, h - offset);
            if (offset + take < h && pitch > 0) {
                // Text lines start at padY + k*pitch, so the cut is pulled back to the last line
                // start inside the room. For example, with padY 24, pitch 50 and 300 free,
                // (300-24)/50 rounds down to 5, so the cut falls at 274. When the room is under
                // one line, cut is not past offset and take stays as it is, so the loop still
                // moves forward.
                const double cut = padY + std::floor((offset + take - padY) / pitch) * pitch;
                if (cut > offset)
                    take = cut - offset;
            }
            page.slices.push_back({r, offset, take});
            offset += take;
            y += take;
            // A new page is opened only while the row continues; after its last piece, y stays put
            // for the next row.
            if (offset < h)
                newPage(page, y);
        }
    }
    pages_.push_back(std::move(page));
    return true;
}

void TablePrinter::paintBand(QPainter& painter, const QRectF& area, const QString& text, Qt::Alignment align,
                             const QFont& font) const {
    painter.setFont(font);
    painter.drawText(area, static_cast<int>(align), text);
}

// Draws the part [offset, offset+height) of a row at page height `top`. rowTop is where the whole
// row would start, so line positions and borders are computed in whole-row coordinates and the
// clip rectangle cuts them to this piece.
void TablePrinter::paintRow(QPainter& painter, int row, double top, double offset, double height) {
    const TableView& table = job_.table;
    const double full = rowHeight_[static_cast<std::size_t>(row)];
    const double padX = job_.page.columnSpacing / 20.0 * dotsPerMm_;
    const double padY = job_.page.rowSpacing / 20.0 * dotsPerMm_;
    const QFont font = rowFont(row);
    const double pitch = QFontMetricsF(font, painter.device()).lineSpacing();
    const double rowTop = top - offset;
    // Only the lines that lie wholly in this piece of the row are drawn.
    const double eps = 0.01 * pitch;
    const double from = offset - eps;
    const double to = offset + height + eps;
    painter.save();
    painter.setClipRect(QRectF(0, top, pageWidth_, height));
    for (int c = 0; c < table.colCount(); ++c) {
        const double left = colLeft_[static_cast<std::size_t>(c)];
        const double width = colWidth_[static_cast<std::size_t>(c)];
        // The border is the whole row's rectangle; the clip keeps only this piece of it.
        if (job_.page.borders)
            painter.drawRect(QRectF(left, rowTop, width, full));
        const QString text = cellText(c, row);
        if (text.isEmpty())
            continue;
        // The same wrap width as measureRow (2*padX equals columnSpacing/10), so the line numbers
        // match the height measured there.
        layOutCell(text, font, std::max(width - 2 * padX, 1.0), painter.device(),
                   [&](const QTextLine& line, int index) {
                       // A line is drawn only if it lies wholly within this piece; since layOut
                       // cuts on line starts, each line falls in exactly one slice. position().y()
                       // is relative to the line's own paragraph layout and is subtracted, because
                       // the cell-wide index already places it.
                       const double lineTop = padY + index * pitch;
                       if (lineTop >= from && lineTop + pitch <= to)
                           line.draw(&painter, QPointF(left + padX, rowTop + lineTop - line.position().y()));
                   });
    }
    painter.restore();
}

void TablePrinter::paintPage(QPainter& painter, int index) {
    const PageSettings& p = job_.page;
    const Page& page = pages_[static_cast<std::size_t>(index)];
    const QFontMetricsF titleMetrics(title_, painter.device());
    const QFontMetricsF footerMetrics(footer_, painter.device());
    // The page number text is built from the prefix, the 1-based page number and the total page
    // count.
    const QString number = toQt(pageNumberText(p.pageNumberPrefix, index + 1, pageCount()));
    struct Item {
        BandPlace place;
        QString text;
        const QFont* font;
        double height;
    };
    // The title uses the title font and the other three items use the footer font. Top items are
    // drawn in a strip from y 0 and bottom items in a strip ending at pageHeight_.
    const Item items[] = {{p.titlePlace, titleText_, &title_, titleMetrics.height()},
                          {p.datePlace, printDate_, &footer_, footerMetrics.height()},
                          {p.timePlace, printTime_, &footer_, footerMetrics.height()},
                          {p.pageNumberPlace, number, &footer_, footerMetrics.height()}};
    for (const Item& item : items) {
        if (atTop(item.place))
            paintBand(painter, QRectF(0, 0, pageWidth_, item.height), item.text, alignmentOf(item.place),
                      *item.font);
        else if (atBottom(item.place))
            paintBand(painter, QRectF(0, pageHeight_ - item.height, pageWidth_, item.height), item.text,
                      alignmentOf(item.place), *item.font);
    }
    // Rows are stacked from bodyTop_ in the same order and heights as layOut placed them: the
    // repeated heading first, then each slice.
    double y = bodyTop_;
    if (page.header) {
        paintRow(painter, 0, y, 0, rowHeight_[0]);
        y += rowHeight_[0];
    }
    for (const Slice& slice : page.slices) {
        paintRow(painter, slice.row, y, slice.offset, slice.height);
        y += slice.height;
    }
}

// An empty table returns false before the printer is touched. layOut must run first because
// painting reads the vectors it fills.
bool TablePrinter::print(QPrinter& printer, const Progress& progress) {
    if (job_.table.colCount() == 0 || job_.table.rowCount() == 0)
        return false;
    if (!layOut(printer, progress))
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The border pen is kBorderMm wide in device units and takes the palette's window text colour.
    QPen pen(QGuiApplication::palette().color(QPalette::WindowText));
    pen.setWidthF(kBorderMm * dotsPerMm_);
    painter.setPen(pen);
    const int pages = pageCount();
    for (int i = 0; i < pages; ++i) {
        // The second half of the progress runs 500..999. A refusal aborts the printer job, so
        // nothing partial is printed.
        if (progress && !progress(500 + static_cast<int>(500LL * i / pages))) {
            printer.abort();
            return false;
        }
        if (i > 0)
            printer.newPage();
        paintPage(painter, i);
    }
    // The result is the painter's own result on ending, so a failing device still reports false.
    return painter.end();
}

// The dialog's range of 0..1000 matches the permille values. It is window-modal and appears only
// after 500 ms. processEvents lets a Cancel click arrive between steps, and the callback then
// answers false, which stops print().
bool TablePrinter::printWithProgress(QPrinter& printer, QWidget* parent) {
    QProgressDialog dialog(QCoreApplication::translate("TablePrinter", "Printing..."),
                           QCoreApplication::translate("TablePrinter", "Cancel"), 0, 1000, parent);
    dialog.setObjectName(QStringLiteral("PrintProgress"));
    dialog.setWindowTitle(QStringLiteral("Print"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(500);
    return print(printer, [&dialog](int permille) {
        dialog.setValue(permille);
        QCoreApplication::processEvents();
        return !dialog.wasCanceled();
    });
}

} // namespace orvella
