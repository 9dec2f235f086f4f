#pragma once

#include "data/Clock.h"
#include "data/FormatSettings.h"
#include "output/PrintJob.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPaintDevice;
class QPainter;
class QPrinter;
class QTextLine;
class QWidget;

namespace orvella {

// Our table printer: lays a table out page by page as its page settings ask (title, date,
// time and page number in their bands, cell borders, columns scaled to the page width,
// the header row repeated) and paints it on a printer. A row moves whole to the next page
// unless it is taller than a page, which then runs on over as many pages as it needs.
class TablePrinter {
public:
    TablePrinter(const PrintJob& job, const FormatSettings& formats, const Clock& clock);

    // Orientation and margins of the page settings onto the printer.
    void setUpPrinter(QPrinter& printer) const;

    // How far printing has come, in thousandths (the first half measures the rows, the
    // second paints the pages); answering false stops printing.
    using Progress = std::function<bool(int permille)>;

    // Lays out and paints every page; false when it was stopped or could not start.
    bool print(QPrinter& printer, const Progress& progress = {});

    // Prints with a progress dialog that can cancel, shown when printing takes a moment.
    bool printWithProgress(QPrinter& printer, QWidget* parent);

    // After print(): how many pages it made.
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    // A piece of one row on one page: `offset` device units into the row, `height` of it.
    struct Slice {
        int row = 0;
        double offset = 0;
        double height = 0;
    };
    struct Page {
        bool header = false;
        std::vector<Slice> slices;
    };

    bool layOut(QPrinter& printer, const Progress& progress);
    QFont rowFont(int row) const;
    QString cellText(int col, int row) const;
    // Lays a cell's text out in lines of `width`, its own lines kept; `each` gets every
    // line with its number. Returns the number of lines.
    int layOutCell(const QString& text, const QFont& font, double width, QPaintDevice* device,
                   const std::function<void(const QTextLine&, int)>& each) const;
    double measureRow(int row, QPrinter& printer) const;
    void newPage(Page& page, double& y);
    void paintPage(QPainter& painter, int index);
    void paintBand(QPainter& painter, const QRectF& area, const QString& text, Qt::Alignment align,
                   const QFont& font) const;
    void paintRow(QPainter& painter, int row, double top, double offset, double height);

    PrintJob job_;
    const FormatSettings& formats_;
    const Clock& clock_;
    QFont body_;
    QFont title_;
    QFont footer_;
    QString titleText_;
    QString printDate_;
    QString printTime_;
    double dotsPerMm_ = 1;
    double pageWidth_ = 0;
    double pageHeight_ = 0;
    double tableLeft_ = 0;
    double bodyTop_ = 0;
    double bodyBottom_ = 0;
    std::vector<double> colLeft_;
    std::vector<double> colWidth_;
    std::vector<double> rowHeight_;
    std::vector<Page> pages_;
};

} // namespace orvella
