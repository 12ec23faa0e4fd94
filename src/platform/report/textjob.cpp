/*
 * Prints plain text lines top to bottom, one drawing routine serving both real printers and PDF
 * output. A job goes first to the hook if one is set, then to the default printer, and otherwise
 * to a PDF at the caller's path. The result of painting becomes the result of the job.
 */
#include "textjob.h"

#include "pdftext.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

TextJobHook g_hook;

// One font for both scripts: a Chinese character is exactly two Latin cells.
const QString kFamily = QStringLiteral("Noto Sans Mono CJK SC");

bool draw(const QStringList& lines, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Columns are aligned with spaces: every character one or two cells wide.
    QFont font = pdfFont(kFamily, QFont::Monospace);
    font.setPointSizeF(10);
    painter.setFont(font);
    // Measured against the printer, so the ascent and line step are in the same device pixels as
    // the page height below.
    const QFontMetricsF metrics(font, &printer);
    const double step = metrics.lineSpacing();
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // drawText takes a baseline, so starting one ascent down keeps the first line's glyphs inside
    // the paint area.
    double y = metrics.ascent();
    for (const QString& line : lines) {
        if (y > page.height()) {
            printer.newPage();
            y = metrics.ascent();
        }
        painter.drawText(QPointF(0, y), line);
        y += step;
    }
    return painter.end();
}

}  // namespace

void setTextJobHook(TextJobHook hook) { g_hook = std::move(hook); }

os::Written writeTextPdf(const QStringList& lines, const QString& path)
{
    return writeDrawnPdf(path, kFamily, [&](const QString& drawn) {
        // The printer writes to the name the callback receives, not to path itself.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(drawn);
        return draw(lines, printer);
    });
}

bool printText(const QStringList& lines, const QString& pdfWhenNoPrinter)
{
    if (g_hook)
        return g_hook(lines);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return bool(writeTextPdf(lines, pdfWhenNoPrinter));
    QPrinter printer(info, QPrinter::HighResolution);
    return draw(lines, printer);
}

}  // namespace report
