/*
 * Describes a sheet in millimetres and translates it for Qt: body() gives the area to draw in,
 * pageLayout() the paper to feed.
 */
#include "page.h"

#include <QPageSize>
#include <QtMath>

namespace report {

PageSetup PageSetup::a4Portrait() { return custom(210.0, 297.0); }

PageSetup PageSetup::a4Landscape() { return custom(297.0, 210.0); }

PageSetup PageSetup::custom(double width, double height)
{
    PageSetup p;
    p.paper = QSizeF(width, height);
    return p;
}

QRectF PageSetup::body() const
{
    // A4 upright with the default margins gives a body at (10, 10), 190 wide and 277 high.
    return QRectF(QPointF(0, 0), paper).marginsRemoved(margins);
}

QPageLayout PageSetup::pageLayout() const
{
    // The layout carries no margins, since body() already takes them off.
    const QMarginsF none(0, 0, 0, 0);
    // Sizes are doubles, so they are compared with a tolerance of 0.05 mm.
    auto near = [](double a, double b) { return qAbs(a - b) < 0.05; };
    if (near(paper.width(), 210.0) && near(paper.height(), 297.0))
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, none, QPageLayout::Millimeter);
    if (near(paper.width(), 297.0) && near(paper.height(), 210.0))
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, none, QPageLayout::Millimeter);
    const QString name = QStringLiteral("%1x%2mm").arg(paper.width()).arg(paper.height());
    // A sheet wider than long is still fed as it is: portrait of its own size.
    return QPageLayout(QPageSize(paper, QPageSize::Millimeter, name, QPageSize::ExactMatch),
                       QPageLayout::Portrait, none, QPageLayout::Millimeter);
}

}  // namespace report
