#pragma once
// A small band report drawn with QPainter: page header, title (first page),
// column header (every page), one detail band per dataset row, summary after
// the last row and page footer. Positions and sizes are millimetres, relative
// to the band; fonts are points.
#include "page.h"

#include "platform/os/files.h"

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace db {
class Dataset;
class FieldValue;
}

namespace report {

// Sides of a text's box that are ruled.
enum Side { NoSides = 0, LeftSide = 1, TopSide = 2, RightSide = 4, BottomSide = 8, AllSides = 15 };

// What a box does with a text wider than itself. A figure or a code must
// reach the paper whole; a name or a remark may lose its end.
enum class Fit {
    Shrink,  // set smaller until it fits
    Cut,     // clipped at the box's edges
};

struct TextStyle {
    double size = 10.0;  // points
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    int frame = NoSides;  // Side flags
    bool wrap = false;    // break long text into lines inside the box
};

// One thing drawn on a page, in page millimetres.
struct Drawn {
    enum Kind { Text, Line, Box };
    Kind kind = Text;
    QRectF rect;    // Text and Box
    QLineF line;    // Line
    QString text;   // Text
    TextStyle style;   // Text: size is the one it is drawn at
    Fit fit = Fit::Cut;  // Text
    double pen = 0.2;  // line width, mm
};

struct Page {
    int number = 0;  // 1-based
    QList<Drawn> items;
    // The texts drawn on this page, in drawing order.
    QStringList texts() const;
};

class Band;

// Something placed on a band.
class Item {
public:
    virtual ~Item() = default;
    QString name;
    QRectF rect;
    Fit fit = Fit::Cut;

protected:
    friend class Band;
    struct Context {
        const db::Dataset* data;
        int row;  // -1 outside the detail band
        int page;
    };
    virtual void place(QList<Drawn>& out, const QPointF& origin, const Context& c) const = 0;
    void placeText(QList<Drawn>& out, const QRectF& r, const QString& text, const TextStyle& style) const;
};

// A text set by code.
class Label : public Item {
public:
    QString text;
    TextStyle style;
    void setText(const QString& t) { text = t; }

protected:
    void place(QList<Drawn>& out, const QPointF& origin, const Context& c) const override;
};

// A column of the report's dataset, read on the band's row.
class DataField : public Item {
public:
    QString column;
    TextStyle style;
    // Another dataset to read instead, on its current row (a header record
    // beside the report's lines).
    const db::Dataset* source = nullptr;
    // Numbers with this many decimals; -1 prints the value as stored.
    int decimals = -1;
    // Overrides both when set. A NULL value always prints empty.
    std::function<QString(const db::FieldValue&)> format;

    QString textAt(const db::Dataset* data, int row) const;

protected:
    void place(QList<Drawn>& out, const QPointF& origin, const Context& c) const override;
};

// "页码 " followed by the number of the page being printed.
class PageNumber : public Item {
public:
    QString prefix = QStringLiteral("页码 ");
    TextStyle style;

protected:
    void place(QList<Drawn>& out, const QPointF& origin, const Context& c) const override;
};

// A ruled line or box.
class Shape : public Item {
public:
    bool box = true;  // false: a line from rect's top-left to its bottom-right
    double pen = 0.2;

protected:
    void place(QList<Drawn>& out, const QPointF& origin, const Context& c) const override;
};

enum class BandType { PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter };

class Band {
public:
    explicit Band(BandType type) : type_(type) {}
    BandType type() const { return type_; }

    // A band of height 0 does not print.
    double height = 0.0;
    // Page header on page 1 and page footer on the last page; both print
    // there by default.
    bool onFirstPage = true;
    bool onLastPage = true;

    // Every text box states what happens to a text wider than itself.
    Label* addLabel(const QRectF& rect, const QString& text, Fit fit, const TextStyle& style = {},
                    const QString& name = QString());
    DataField* addField(const QRectF& rect, const QString& column, Fit fit, const TextStyle& style = {});
    // A page number is a figure: it shrinks.
    PageNumber* addPageNumber(const QRectF& rect, const TextStyle& style = {});
    Shape* addLine(const QPointF& from, const QPointF& to, double pen = 0.2);
    Shape* addBox(const QRectF& rect, double pen = 0.2);

    Item* find(const QString& name) const;
    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }

    void place(QList<Drawn>& out, double top, double left, const db::Dataset* data, int row, int page) const;

private:
    template <class T>
    T* add(const QRectF& rect);
    BandType type_;
    std::vector<std::unique_ptr<Item>> items_;
};

class Report {
public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Caption of the preview window.
    QString caption;
    PageSetup page;
    // Family for every text; it must have Chinese glyphs.
    QString fontFamily = QStringLiteral("Noto Sans CJK SC");

    Band& band(BandType type);
    Band& pageHeader() { return band(BandType::PageHeader); }
    Band& title() { return band(BandType::Title); }
    Band& columnHeader() { return band(BandType::ColumnHeader); }
    Band& detail() { return band(BandType::Detail); }
    Band& summary() { return band(BandType::Summary); }
    Band& pageFooter() { return band(BandType::PageFooter); }

    // The detail band prints once per row of the dataset, in its order; the
    // dataset is read, never moved. Without one no detail prints.
    void setDataset(const db::Dataset* data) { data_ = data; }
    const db::Dataset* dataset() const { return data_; }

    // The label of that name on any band; nullptr when there is none.
    Label* label(const QString& name) const;

    // Lays the bands out on pages: what would be drawn, page by page, each
    // text that shrinks at the size that fits its box.
    // Throws db::Error when a data field names a column the dataset lacks.
    QList<Page> layout() const;
    QList<QStringList> pageTexts() const;

    // Draws laid-out pages on a printer (or its preview); false when the
    // printer cannot be painted on.
    bool paint(const QList<Page>& pages, QPrinter& printer) const;
    // Renders to a PDF file without any dialog, whole or not at all.
    os::Written writePdf(const QString& path) const;
    // The modal preview, from which the user prints, sets up the printer or
    // saves a PDF. The ui::Window that `owner` belongs to is told when the
    // preview has closed. Returns the dialog's result.
    int preview(QWidget* owner = nullptr);

    // Width and height, in millimetres, that the text takes in this
    // report's font at the given size (points), ignoring the box.
    QSizeF textSize(const QString& text, double size, bool bold) const;
    // The size (points) at which a text fits its box: the style's own when
    // it fits or the box cuts it; smaller for a text that shrinks.
    double fittingSize(const Drawn& text) const;

private:
    void preparePrinter(QPrinter& printer) const;
    std::vector<std::unique_ptr<Band>> bands_;
    const db::Dataset* data_ = nullptr;
};

}  // namespace report
