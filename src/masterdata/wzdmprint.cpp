/*
 * Builds the article list as bands of one report: a title with company and date, a framed column
 * header, one detail row per article and a footer with the page number. Header and detail come
 * from a single column table, so they cannot drift apart. Fields are bound by name, so the query
 * passed in must deliver each column listed there.
 */
#include "wzdmprint.h"

#include "platform/db/connection.h"

#include <QDate>

TwzdmprintForm::TwzdmprintForm(const db::Dataset* articles)
{
    caption = QStringLiteral("商品资料");
    page = report::PageSetup::a4Landscape();
    setDataset(articles);

    QString company;
    // A failed read leaves the company empty: the list still prints, headed 商品资料 alone.
    try {
        company = db::Connection::main()->scalar(QStringLiteral("select userunit from userunit")).toString();
    } catch (const db::Error&) {
    }
    const report::TextStyle heading{.size = 16, .bold = true, .align = Qt::AlignCenter};
    // Room for the heading, 10 high, and the date line of 6 below it.
    title().height = 16;
    title().addLabel({0, 0, 277, 10}, company + QStringLiteral("商品资料"), report::Fit::Shrink, heading, QStringLiteral("titleLabel"));
    title().addLabel({217, 10, 60, 6}, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
                     report::Fit::Shrink, {.size = 9, .align = Qt::AlignRight | Qt::AlignVCenter});

    struct Column {
        const char* caption;
        const char* field;
        double width;
        bool number;
        report::Fit fit;  // names may be cut, codes and figures never
    };
    using report::Fit;
    // The widths add up to 254 of the 277 the title spans, so 23 are left for wider or further
    // columns.
    const Column columns[] = {
        {"商品代码", "code", 28, false, Fit::Shrink},       {"商品名称", "name", 40, false, Fit::Cut},
        {"商品类别", "type", 26, false, Fit::Cut},          {"商品简称", "short", 22, false, Fit::Cut},
        {"商品规格", "shape", 30, false, Fit::Cut},         {"单位", "units", 14, false, Fit::Cut},
        {"产地", "area", 25, false, Fit::Cut},              {"进仓价格 ", "ck_inprice", 23, true, Fit::Shrink},
        {"进仓均价", "jj_inprice", 23, true, Fit::Shrink},  {"建议售价", "ck_show", 23, true, Fit::Shrink},
    };
    columnHeader().height = 7;
    detail().height = 6;
    double x = 0;
    // x is the left edge of header and cell alike; the third column starts at 28 + 40 = 68.
    for (const Column& c : columns) {
        const report::TextStyle framed{.size = 9, .align = Qt::AlignCenter, .frame = report::AllSides};
        columnHeader().addLabel({x, 0, c.width, 7}, QString::fromUtf8(c.caption), Fit::Shrink, framed);
        report::TextStyle cell{.size = 9, .frame = report::AllSides};
        if (c.number)
            cell.align = Qt::AlignRight | Qt::AlignVCenter;
        detail().addField({x, 0, c.width, 6}, QString::fromLatin1(c.field), c.fit, cell);
        x += c.width;
    }
    pageFooter().height = 8;
    // Ends at 230 + 47 = 277, flush with the date in the title.
    pageFooter().addPageNumber({230, 1, 47, 6}, {.size = 9, .align = Qt::AlignRight | Qt::AlignVCenter})->prefix =
        QStringLiteral("页码：");
}
