#pragma once
// Paper of one print job, in millimetres. A short paper is a page size of
// the job only; the printer's own settings are never changed.
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

namespace report {

struct PageSetup {
    QSizeF paper{210.0, 297.0};              // width x height as the sheet is fed
    QMarginsF margins{10.0, 10.0, 10.0, 10.0};  // left, top, right, bottom

    static PageSetup a4Portrait();
    static PageSetup a4Landscape();
    // Any sheet, with 10 mm margins; e.g. custom(210, 140).
    static PageSetup custom(double width, double height);
    // The short papers of the document prints.
    static PageSetup paper210x140() { return custom(210.0, 140.0); }
    static PageSetup paper210x90() { return custom(210.0, 90.0); }
    static PageSetup paper240x93() { return custom(240.0, 93.3); }

    PageSetup& withMargins(double left, double top, double right, double bottom)
    {
        margins = QMarginsF(left, top, right, bottom);
        return *this;
    }
    // The area inside the margins, in page coordinates.
    QRectF body() const;
    // What a QPrinter needs: A4 as the standard size (so that printers match
    // their A4 tray), anything else as a custom size of that exact extent.
    QPageLayout pageLayout() const;
};

}  // namespace report
