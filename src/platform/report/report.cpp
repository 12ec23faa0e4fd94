/*
 * Lays out a banded report as pages of texts, lines and boxes in millimetres, then paints those
 * pages to a printer, a preview or a PDF. layout() walks the rows and has each band place its
 * items at the current height; the items turn themselves into Drawn entries, and text sizes are
 * fitted last. paint() only scales and draws what layout() decided, so the outputs share one set
 * of rules for breaks and sizes. Bands own their items, and the pointers returned by the add
 * methods serve to adjust them before layout.
 */
#include "report.h"

#include "pdftext.h"

#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/ui/busy.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

#include <QAction>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace report {

namespace {
// A hair of inner space on either side keeps text off ruled frames (mm).
constexpr double kInnerSpace = 0.6;
// Texts are measured at a large pixel size, where hinting no longer bends
// the widths, and scaled to the size they print at.
constexpr int kMeasurePixels = 1000;

QFont measuringFont(const QString& family, bool bold)
{
    // The same pdfFont as in paint(), so that the widths measured are those of the glyphs drawn.
    QFont font = pdfFont(family, QFont::SansSerif);
    font.setPixelSize(kMeasurePixels);
    font.setBold(bold);
    return font;
}

// Millimetres per measured pixel at a size in points.
double mmPerPixel(double size) { return size * 25.4 / 72.0 / kMeasurePixels; }
}  // namespace

QStringList Page::texts() const
{
    QStringList out;
    for (const Drawn& d : items)
        if (d.kind == Drawn::Text)
            out << d.text;
    return out;
}

// ---- items

void Item::placeText(QList<Drawn>& out, const QRectF& r, const QString& text, const TextStyle& style) const
{
    Drawn d;
    d.kind = Drawn::Text;
    d.rect = r;
    d.text = text;
    d.style = style;
    d.fit = fit;
    out << d;
    // The frame goes down as separate lines so that a painter needs no notion of it.
    auto rule = [&](int side, QPointF a, QPointF b) {
        if (!(style.frame & side))
            return;
        Drawn l;
        l.kind = Drawn::Line;
        l.line = QLineF(a, b);
        out << l;
    };
    rule(LeftSide, r.topLeft(), r.bottomLeft());
    rule(TopSide, r.topLeft(), r.topRight());
    rule(RightSide, r.topRight(), r.bottomRight());
    rule(BottomSide, r.bottomLeft(), r.bottomRight());
}

void Label::place(QList<Drawn>& out, const QPointF& origin, const Context&) const
{
    placeText(out, rect.translated(origin), text, style);
}

QString DataField::textAt(const db::Dataset* data, int row) const
{
    if (!data)
        return {};
    const db::FieldValue v = data->valueAt(row, column);
    if (v.isNull())
        return {};
    // A null has already become empty text, so `format` sees only real values; it also takes
    // precedence over `decimals`.
    if (format)
        return format(v);
    if (decimals >= 0)
        return QString::number(v.asDouble(), 'f', decimals);
    return v.asString();
}

void DataField::place(QList<Drawn>& out, const QPointF& origin, const Context& c) const
{
    // A field with its own source shows that dataset's current record, whatever row the band is
    // at; others follow the row being laid out.
    const QString text = source ? textAt(source, source->currentIndex()) : textAt(c.data, c.row);
    placeText(out, rect.translated(origin), text, style);
}

void PageNumber::place(QList<Drawn>& out, const QPointF& origin, const Context& c) const
{
    placeText(out, rect.translated(origin), prefix + QString::number(c.page), style);
}

void Shape::place(QList<Drawn>& out, const QPointF& origin, const Context&) const
{
    Drawn d;
    d.pen = pen;
    if (box) {
        d.kind = Drawn::Box;
        d.rect = rect.translated(origin);
    } else {
        d.kind = Drawn::Line;
        // The rectangle's corners serve as the end points, so a line slopes from top left to
        // bottom right as given to addLine.
        d.line = QLineF(rect.topLeft() + origin, rect.bottomRight() + origin);
    }
    out << d;
}

// ---- bands

template <class T>
T* Band::add(const QRectF& rect)
{
    auto item = std::make_unique<T>();
    item->rect = rect;
    // The band keeps ownership; the raw pointer stays good as more items are added, because each
    // item is allocated by itself.
    T* raw = item.get();
    items_.push_back(std::move(item));
    return raw;
}

Label* Band::addLabel(const QRectF& rect, const QString& text, Fit fit, const TextStyle& style, const QString& name)
{
    Label* l = add<Label>(rect);
    l->fit = fit;
    l->text = text;
    l->style = style;
    l->name = name;
    return l;
}

DataField* Band::addField(const QRectF& rect, const QString& column, Fit fit, const TextStyle& style)
{
    DataField* f = add<DataField>(rect);
    f->fit = fit;
    f->column = column;
    f->style = style;
    // Named after its column, so find() can reach the field by that name.
    f->name = column;
    return f;
}

PageNumber* Band::addPageNumber(const QRectF& rect, const TextStyle& style)
{
    PageNumber* p = add<PageNumber>(rect);
    p->fit = Fit::Shrink;
    p->style = style;
    return p;
}

Shape* Band::addLine(const QPointF& from, const QPointF& to, double pen)
{
    // The rectangle may have no width or height, or a negative one: it only carries the two
    // points.
    Shape* s = add<Shape>(QRectF(from, to));
    s->box = false;
    s->pen = pen;
    return s;
}

Shape* Band::addBox(const QRectF& rect, double pen)
{
    Shape* s = add<Shape>(rect);
    s->pen = pen;
    return s;
}

Item* Band::find(const QString& name) const
{
    // Unnamed items cannot be found, and of several with one name the first added is returned.
    for (const auto& i : items_)
        if (!name.isEmpty() && i->name == name)
            return i.get();
    return nullptr;
}

void Band::place(QList<Drawn>& out, double top, double left, const db::Dataset* data, int row, int page) const
{
    const Item::Context c{data, row, page};
    for (const auto& i : items_)
        i->place(out, QPointF(left, top), c);
}

// ---- report

Report::Report()
{
    // band() and layout() index this list by the enum's value, so the order here must be the order
    // of BandType.
    for (BandType t : {BandType::PageHeader, BandType::Title, BandType::ColumnHeader, BandType::Detail,
                       BandType::Summary, BandType::PageFooter})
        bands_.push_back(std::make_unique<Band>(t));
}

Report::~Report() = default;

Band& Report::band(BandType type) { return *bands_[size_t(type)]; }

Label* Report::label(const QString& name) const
{
    // A band whose first item of that name is no label is passed over, and the search goes on in
    // the next band.
    for (const auto& b : bands_)
        if (auto* l = dynamic_cast<Label*>(b->find(name)))
            return l;
    return nullptr;
}

QList<Page> Report::layout() const
{
    const Band& header = *bands_[size_t(BandType::PageHeader)];
    const Band& titleBand = *bands_[size_t(BandType::Title)];
    const Band& columns = *bands_[size_t(BandType::ColumnHeader)];
    const Band& detailBand = *bands_[size_t(BandType::Detail)];
    const Band& summaryBand = *bands_[size_t(BandType::Summary)];
    const Band& footer = *bands_[size_t(BandType::PageFooter)];

    // Without data or a detail height there are no rows, but a page with its headers and summary
    // still comes out.
    const int rows = data_ && detailBand.height > 0 ? data_->recordCount() : 0;
    // Misspelt columns are reported before any page is made. Fields with their own source are not
    // looked up in the report's data.
    if (rows > 0)
        for (const auto& i : detailBand.items())
            if (auto* f = dynamic_cast<const DataField*>(i.get()); f && !f->source && !data_->hasField(f->column))
                throw db::Error(QStringLiteral("报表字段 %1 不存在").arg(f->column));

    const QRectF body = page.body();
    // The footer's height is kept free on every page, including a last page that shows no footer.
    const double footerTop = body.bottom() - footer.height;
    const double eps = 1e-6;

    QList<Page> pages;
    double y = 0;
    bool fresh = true;  // nothing but headers on the page yet

    // Places a band at `y` and moves `y` below it. Row -1 marks a band that belongs to no detail
    // row.
    auto put = [&](const Band& b, int row) {
        b.place(pages.last().items, y, body.left(), data_, row, pages.last().number);
        y += b.height;
    };
    auto startPage = [&] {
        Page p;
        p.number = int(pages.size()) + 1;
        // The page must be in the list before the headers are put, as put() draws on the last
        // page.
        pages << p;
        y = body.top();
        if (header.height > 0 && (p.number > 1 || header.onFirstPage))
            put(header, -1);
        if (p.number == 1 && titleBand.height > 0)
            put(titleBand, -1);
        if (columns.height > 0)
            put(columns, -1);
        fresh = true;
    };
    auto endPage = [&](bool last) {
        // Drawn at its fixed place at the foot, however far down the rows reached.
        if (footer.height > 0 && (!last || footer.onLastPage))
            footer.place(pages.last().items, footerTop, body.left(), data_, -1, pages.last().number);
    };
    // A band taller than a whole page still goes on a fresh page rather than
    // pushing pages forever.
    auto room = [&](const Band& b) {
        // With `footerTop` at 277 and a band of 6, one starting at 271 still fits, while one at
        // 271.5 opens a new page. `eps` keeps the rounding of added heights from breaking a page
        // that is exactly full.
        if (!fresh && y + b.height > footerTop + eps) {
            endPage(false);
            startPage();
        }
        // Cleared even after startPage() has just set it, since the caller puts its band next.
        fresh = false;
    };

    startPage();
    for (int row = 0; row < rows; ++row) {
        room(detailBand);
        put(detailBand, row);
    }
    if (summaryBand.height > 0) {
        room(summaryBand);
        put(summaryBand, -1);
    }
    // The page left open by the last band gets its footer here; the earlier ones got theirs in
    // room().
    endPage(true);
    // Sizes are settled here once, so painting and repainting need no measuring.
    for (Page& p : pages)
        for (Drawn& d : p.items)
            if (d.kind == Drawn::Text)
                d.style.size = fittingSize(d);
    return pages;
}

QSizeF Report::textSize(const QString& text, double size, bool bold) const
{
    const QFontMetricsF m(measuringFont(fontFamily, bold));
    // At 10 points a measured pixel is 10 * 25.4 / 72 / 1000, about 0.0035 mm, so 1000 pixels make
    // 3.53 mm.
    const double mm = mmPerPixel(size);
    return QSizeF(m.horizontalAdvance(text) * mm, m.height() * mm);
}

double Report::fittingSize(const Drawn& d) const
{
    const double size = d.style.size;
    // Must match the inner space that paint() takes off both sides.
    const double room = d.rect.width() - 2 * kInnerSpace;
    if (d.fit != Fit::Shrink || d.text.isEmpty() || room <= 0)
        return size;
    // A text 40 mm wide at 10 points in a field of 31.2 mm has room for 30, so it prints at 10 *
    // 30 / 40 * 0.98 = 7.35 points.
    if (!d.style.wrap) {
        const double width = textSize(d.text, size, d.style.bold).width();
        // Widths scale with the size; the hair below it absorbs the
        // printer's rounding.
        return width <= room ? size : size * room / width * 0.98;
    }
    const QFontMetricsF m(measuringFont(fontFamily, d.style.bold));
    // Wrapped height does not scale evenly with the size, since lines break elsewhere, so sizes
    // are tried in turn: 10, 9.5, 9.025 and so on. Below one point the search ends even if the
    // text does not fit.
    for (double s = size;; s *= 0.95) {
        const double mm = mmPerPixel(s);
        // The room is converted to measured pixels, and the height is left practically unlimited
        // so that the result shows how much the text needs. The width is checked as well, because
        // a long word without a break can stick out.
        const QRectF wrapped = m.boundingRect(QRectF(0, 0, room / mm, 1e9), int(d.style.align) | Qt::TextWordWrap, d.text);
        if ((wrapped.height() * mm <= d.rect.height() && wrapped.width() * mm <= room) || s < 1)
            return s;
    }
}

QList<QStringList> Report::pageTexts() const
{
    QList<QStringList> out;
    for (const Page& p : layout())
        out << p.texts();
    return out;
}

void Report::preparePrinter(QPrinter& printer) const
{
    printer.setFullPage(true);  // we place everything from the sheet's corner, margins included
    printer.setPageLayout(page.pageLayout());
    printer.setDocName(caption);
}

bool Report::paint(const QList<Page>& pages, QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Page coordinates are millimetres and a device counts dots per inch: at 1200 dpi, 25.4 mm
    // become 1200 dots. Each direction has its own scale.
    const double sx = printer.logicalDpiX() / 25.4;
    const double sy = printer.logicalDpiY() / 25.4;
    auto px = [&](const QRectF& r) { return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy); };
    auto pxLine = [&](const QLineF& l) { return QLineF(l.x1() * sx, l.y1() * sy, l.x2() * sx, l.y2() * sy); };

    bool first = true;
    for (const Page& p : pages) {
        // Beginning the painter already opened the first sheet, so a break comes only between
        // pages.
        if (!first)
            printer.newPage();
        first = false;
        for (const Drawn& d : p.items) {
            switch (d.kind) {
            case Drawn::Text: {
                QFont font = pdfFont(fontFamily, QFont::SansSerif);
                font.setPointSizeF(d.style.size);
                font.setBold(d.style.bold);
                painter.setFont(font);
                painter.setPen(Qt::black);
                const QRectF r = px(d.rect).adjusted(kInnerSpace * sx, 0, -kInnerSpace * sx, 0);
                int flags = int(d.style.align);
                if (d.style.wrap)
                    flags |= Qt::TextWordWrap;
                // Laid out to fit; a printer's rounding must not cost a digit.
                if (d.fit == Fit::Shrink)
                    flags |= Qt::TextDontClip;
                painter.drawText(r, flags, d.text);
                break;
            }
            case Drawn::Line:
                // Pen widths are in millimetres too and follow the horizontal scale.
                painter.setPen(QPen(Qt::black, d.pen * sx));
                painter.drawLine(pxLine(d.line));
                break;
            case Drawn::Box:
                painter.setPen(QPen(Qt::black, d.pen * sx));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(px(d.rect));
                break;
            }
        }
    }
    return painter.end();
}

os::Written Report::writePdf(const QString& path) const
{
    const QList<Page> pages = layout();
    // The printer lives inside this function, so it is closed before writeDrawnPdf reads the
    // drawing back.
    return writeDrawnPdf(path, fontFamily, [&](const QString& drawn) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(drawn);
        preparePrinter(printer);
        return paint(pages, printer);
    });
}

int Report::preview(QWidget* owner)
{
    // The paint handler refers to this list each time the preview asks for a repaint, so it is
    // declared before the dialog and outlives it.
    QList<Page> pages;
    {
        // Thousands of lines take a while to lay out and to draw.
        const ui::BusyCursor busy;
        pages = layout();  // errors surface here, before any dialog
    }
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setWindowTitle(caption);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* p) {
                         const ui::BusyCursor busy(false);  // no repaint from inside a paint
                         paint(pages, *p);
                     });
    // The button joins the dialog's own toolbar; where none is found, the preview simply lacks it.
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("另存为PDF"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&] {
            const QString file = QFileDialog::getSaveFileName(&dialog, QStringLiteral("另存为PDF"),
                                                              caption + QStringLiteral(".pdf"),
                                                              QStringLiteral("PDF (*.pdf)"));
            if (!file.isEmpty())
                ui::written(file, writePdf(file));
        });
    }
    const int result = ui::showModal(dialog);
    // The owner's window is told after the dialog has closed; without an owner there is nobody to
    // tell.
    if (ui::Window* w = owner ? ui::Window::of(owner) : nullptr)
        w->previewClosed();
    return result;
}

}  // namespace report
