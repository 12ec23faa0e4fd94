#pragma once
// A document print as data: paper, title, the rows of the title band, the
// columns, the summary. Texts hold {key} marks that the window fills at print
// time (header row, own company, boxes, total and amount in words).
#include "platform/report/report.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

namespace db {
class Dataset;
}

namespace documents {

// One text of a band row; rows share the band's width equally. A row text
// is a caption with its value, often a number or an amount in words: it is
// set smaller rather than cut.
struct PrintCell {
    QString text;
    QString name = QString();  // label name, for the texts callers look up
};
using PrintRow = QList<PrintCell>;

// What a column prints, which decides what a value wider than the column
// does on paper: a figure or a code never loses a character.
enum class ColumnText {
    Figure,  // a number: right-aligned, set smaller until it fits
    Code,    // a code, date or number kept as text: set smaller until it fits
    Name,    // a name or remark: cut at the column's edge
};

// Every layout states each column's text; there is no default.
struct PrintColumn {
    PrintColumn(QString caption, QString column, double width, ColumnText text)
        : caption(std::move(caption)), column(std::move(column)), width(width), text(text)
    {
    }
    QString caption;
    QString column;    // work-table column; empty: a captioned blank column
    double width;      // mm
    ColumnText text;
};

// When a save tests the stock on hand (with the kind's own test).
enum class StockTest {
    None,
    OnHand,           // whatever the outbound limit says
    AsOutboundLimit,  // only while the outbound limit forbids issuing beyond the stock
};

// What a document's print entry stores before it prints, while 存盘 is
// enabled.
struct PrintSave {
    enum class Stores {
        Nothing,      // the document prints as it stands
        TheDocument,  // the save's checks, then the stock test below
        TheDocumentWithLines,  // the same while the work table has lines; an
                               // empty one prints as it stands
    } stores;
    StockTest stock;
    enum class AfterRefusal {
        Prints,         // the document as it stands
        PrintsNothing,  // the refusal ends the print
    } afterRefusal;
};

// An entry that stores the document first.
inline PrintSave storedFirst(StockTest stock, PrintSave::AfterRefusal afterRefusal)
{
    return {PrintSave::Stores::TheDocument, stock, afterRefusal};
}
// An entry that prints the document as it stands, stored or not.
inline constexpr PrintSave kStoresNothing{PrintSave::Stores::Nothing, StockTest::None, PrintSave::AfterRefusal::Prints};
// What a print entry does when there is nothing to print. Entries of one
// window spell their refusal differently, or make no such test at all.
struct EmptyPrint {
    // Shown instead of the print when the document or list has no line;
    // empty: no such test, the entry prints the empty list.
    QString noLines;
    // Tested first, shown instead of the print when the kind's stored line
    // table holds no row at all; empty: no such test.
    QString noneStored = QString();
};

// An entry that refuses an empty document or list with its own text.
inline EmptyPrint refusesEmpty(const QString& message) { return EmptyPrint{message}; }
// An entry that prints an empty list as it is.
inline EmptyPrint printsEmpty() { return EmptyPrint{QString()}; }

// The text before the page number in the page footer.
enum class PageCaption {
    Spaced,  // "页码 1"
    Colon,   // "页码：1"
    English, // "Page 1"
    None,    // no page number at all
};
QString pageCaptionText(PageCaption caption);

struct PrintLayout {
    QString menuText;      // item of the print menu
    QString formName;      // the report form's class name; empty: the item does nothing
    QString caption;       // preview caption
    double paperHeight = 297;  // mm, on a 210 mm wide sheet
    bool shortPaper = false;   // the paper height is set before printing
    QString title;             // page header
    QList<PrintRow> titleRows;   // once, on the first page
    QList<PrintRow> headerRows;  // above the column captions, every page
    QList<PrintColumn> columns;
    QList<PrintRow> summaryRows;
    int padTo = 0;             // lines numbered (n_code) and padded with empty
                               // ones to a multiple of this; {pages} = lines / padTo

    // A document kind's entry states its save; no default.
    std::optional<PrintSave> save;
    // No default: every entry that prints states it (requireStated).
    std::optional<EmptyPrint> empty;
    // Every list print of a query window states it; a document print left
    // unstated keeps the report's own "页码 ".
    std::optional<PageCaption> pageCaption;
};

// Stops the program when an entry that prints leaves `empty` unstated.
void requireStated(const QList<PrintLayout>& prints, const QString& owner);
// The same for a list print that leaves its page caption unstated.
void requirePageCaption(const QList<PrintLayout>& prints, const QString& owner);

// Keys every print may use besides the kind's own: {total} (the total text),
// {words} (the total in capital numerals).
QString expand(const QString& text, const QHash<QString, QString>& values);

// The report of the layout over the lines; the values fill the marks.
std::unique_ptr<report::Report> buildReport(const PrintLayout& layout, const QHash<QString, QString>& values,
                                            const db::Dataset* lines);

}  // namespace documents
