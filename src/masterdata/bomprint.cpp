/*
 * Builds the whole report in the constructor: page setup, dataset, then the bands from page header
 * to page footer. The component rows come from the given dataset through the field names in the
 * column table, while code, name and remark are fixed texts. Headings and cells are laid out from
 * the same table, so they stay aligned.
 */
#include "bomprint.h"

#include "platform/db/connection.h"

TbomprintForm::TbomprintForm(const db::Dataset* components, const QString& code, const QString& name,
                             const QString& remark)
{
    caption = QStringLiteral("产品BOM表打印");
    page = report::PageSetup::a4Portrait();
    setDataset(components);
    QString company;
    // A failed query leaves company empty, so the heading is then just 产品BOM表 and the bill can
    // still be printed.
    try {
        company = db::Connection::main()->scalar(QStringLiteral("select userunit from userunit")).toString();
    } catch (const db::Error&) {
    }
    pageHeader().height = 12;
    pageHeader().addLabel({0, 0, 190, 10}, company + QStringLiteral("产品BOM表"), report::Fit::Shrink,
                          {.size = 16, .bold = true, .align = Qt::AlignCenter}, QStringLiteral("titleLabel"));
    title().height = 8;
    title().addLabel({0, 1, 95, 6}, QStringLiteral("商品代码：") + code, report::Fit::Shrink, {.size = 10}, QStringLiteral("codeLabel"));
    title().addLabel({95, 1, 95, 6}, QStringLiteral("商品名称：") + name, report::Fit::Cut, {.size = 10}, QStringLiteral("nameLabel"));

    // The purchase side: the reference purchase price and its amount.
    struct Column {
        const char* caption;
        const char* field;
        double width;
        bool number;
        report::Fit fit;  // names may be cut, codes and figures never
    };
    using report::Fit;
    // The widths add up to 190 (30+42+34+16+20+22+26), the width of the title and remark labels;
    // widening one column means narrowing another.
    const Column columns[] = {{"部件代码", "wz_code", 30, false, Fit::Shrink}, {"部件名称", "wz_name", 42, false, Fit::Cut},
                              {"部件规格", "wz_type", 34, false, Fit::Cut},    {"单位", "wz_unit", 16, false, Fit::Cut},
                              {"数量", "wz_num", 20, true, Fit::Shrink},       {"单价", "in_price", 22, true, Fit::Shrink},
                              {"金额", "in_money", 26, true, Fit::Shrink}};
    columnHeader().height = 7;
    detail().height = 6;
    // x is the left edge of the current column and grows by each width: 0, 30, 72, 106, 122, 142,
    // 164. Heading and cell share it, so their frames meet.
    double x = 0;
    for (const Column& c : columns) {
        columnHeader().addLabel({x, 0, c.width, 7}, QString::fromUtf8(c.caption), Fit::Shrink,
                                {.size = 9, .align = Qt::AlignCenter, .frame = report::AllSides});
        report::TextStyle cell{.size = 9, .frame = report::AllSides};
        if (c.number)
            cell.align = Qt::AlignRight | Qt::AlignVCenter;
        detail().addField({x, 0, c.width, 6}, QString::fromLatin1(c.field), c.fit, cell);
        x += c.width;
    }
    summary().height = 8;
    summary().addLabel({0, 1, 190, 6}, QStringLiteral("备注:") + remark, Fit::Cut, {.size = 10}, QStringLiteral("remarkLabel"));
    pageFooter().height = 8;
    pageFooter().addPageNumber({140, 1, 50, 6}, {.size = 9, .align = Qt::AlignRight | Qt::AlignVCenter});
}
