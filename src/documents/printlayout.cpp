/*
 * Turns a PrintLayout, which is plain data, into a report. buildReport works down the page band by
 * band, addRows spreads rows of text over a band, and expand puts the caller's values in place of
 * the marks in each text. The two require functions stop the program over a layout that leaves a
 * needed statement out.
 */
#include "printlayout.h"

#include <QRegularExpression>

namespace documents {

namespace {

constexpr double kRow = 6.0;      // mm per text row
constexpr double kLine = 5.0;     // mm per document line
constexpr double kTitle = 10.0;   // page header
constexpr double kFooter = 6.0;

// Cells share the width equally: four cells on 180 mm get 45 mm each. An empty row is skipped
// without moving down, so the rows after it close up.
void addRows(report::Band& band, const QList<PrintRow>& rows, double width, const QHash<QString, QString>& values,
             double top = 0)
{
    double y = top;
    for (const PrintRow& row : rows) {
        if (row.isEmpty())
            continue;
        const double w = width / row.size();
        double x = 0;
        for (const PrintCell& cell : row) {
            band.addLabel({x, y, w, kRow}, expand(cell.text, values), report::Fit::Shrink, report::TextStyle{10},
                          cell.name);
            x += w;
        }
        y += kRow;
    }
}

}  // namespace

// QueryWindow calls this while it is being built, so an incomplete entry shows on opening the
// window and not at the first print, where the value of `empty` is read without a test.
void requireStated(const QList<PrintLayout>& prints, const QString& owner)
{
    for (const PrintLayout& p : prints)
        if (!p.formName.isEmpty() && !p.empty)
            qFatal("print %s of %s states no empty-print rule", qPrintable(p.menuText), qPrintable(owner));
}

void requirePageCaption(const QList<PrintLayout>& prints, const QString& owner)
{
    for (const PrintLayout& p : prints)
        if (!p.formName.isEmpty() && !p.pageCaption)
            qFatal("print %s of %s states no page caption", qPrintable(p.menuText), qPrintable(owner));
}

QString pageCaptionText(PageCaption caption)
{
    switch (caption) {
    case PageCaption::Colon:
        return QStringLiteral("页码：");
    case PageCaption::English:
        return QStringLiteral("Page ");
    case PageCaption::None:
        return QString();
    case PageCaption::Spaced:
        break;
    }
    return QStringLiteral("页码 ");
}

// Copies the text between the marks and looks each key up. An unknown key leaves nothing in its
// place, and inserted values are not searched for marks again. With total = 12.5, "Sum {total}."
// becomes "Sum 12.5.".
QString expand(const QString& text, const QHash<QString, QString>& values)
{
    static const QRegularExpression mark(QStringLiteral("\\{([A-Za-z0-9_.]+)\\}"));
    QString out;
    qsizetype at = 0;
    auto it = mark.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        out += values.value(m.captured(1));
        at = m.capturedEnd();
    }
    out += text.mid(at);
    return out;
}

// The lines are handed on as a bare pointer and stay the caller's, so they must remain in place
// while the report is used.
std::unique_ptr<report::Report> buildReport(const PrintLayout& layout, const QHash<QString, QString>& values,
                                            const db::Dataset* lines)
{
    auto r = std::make_unique<report::Report>();
    r->caption = layout.caption;
    r->page = report::PageSetup::custom(210.0, layout.paperHeight);
    const double width = r->page.body().width();

    r->pageHeader().height = kTitle;
    r->pageHeader().addLabel({0, 0, width, kTitle}, expand(layout.title, values), report::Fit::Shrink,
                             report::TextStyle{16, true, Qt::AlignCenter}, QStringLiteral("titlename"));

    r->title().height = kRow * layout.titleRows.size();
    addRows(r->title(), layout.titleRows, width, values);

    report::Band& head = r->columnHeader();
    addRows(head, layout.headerRows, width, values);
    // The captions follow the header rows in the same band: two rows put them at 12 mm and make
    // the band 18 mm high.
    const double captionsTop = kRow * layout.headerRows.size();
    head.height = captionsTop + kRow;
    const report::TextStyle cell{9, false, Qt::AlignLeft | Qt::AlignVCenter, report::AllSides};
    const report::TextStyle number{9, false, Qt::AlignRight | Qt::AlignVCenter, report::AllSides};
    double x = 0;
    for (const PrintColumn& c : layout.columns) {
        head.addLabel({x, captionsTop, c.width, kRow}, c.caption, report::Fit::Shrink, cell);
        // A column without a work-table column gets its caption but no field; x still moves on, so
        // the columns after it keep their places.
        if (!c.column.isEmpty())
            r->detail().addField({x, 0, c.width, kLine}, c.column,
                                 c.text == ColumnText::Name ? report::Fit::Cut : report::Fit::Shrink,
                                 c.text == ColumnText::Figure ? number : cell);
        x += c.width;
    }
    r->detail().height = kLine;

    // The 2 mm added to the height are the gap that addRows leaves above the first summary row.
    r->summary().height = kRow * layout.summaryRows.size() + 2;
    addRows(r->summary(), layout.summaryRows, width, values, 2);

    r->pageFooter().height = kFooter;
    // An unstated caption is not equal to None, so it still gets a page number, with the report's
    // own prefix.
    if (layout.pageCaption != PageCaption::None) {
        report::PageNumber* page = r->pageFooter().addPageNumber({width - 40, 0, 40, kFooter},
                                                                 {9, false, Qt::AlignRight | Qt::AlignVCenter});
        if (layout.pageCaption)
            page->prefix = pageCaptionText(*layout.pageCaption);
    }
    r->setDataset(lines);
    return r;
}

}  // namespace documents
