/*
 * Lays out the printed deletion log as a title, a framed table with one detail row per record, a
 * print date and page numbers. One column list drives both the heading and the detail cells, so
 * they stay aligned. The constructor leaves the final title and the date to its caller, who sets
 * them through titlename and print_day.
 */
#include "delete_recordprint.h"

Tdelete_recordprintForm::Tdelete_recordprintForm(const db::Dataset* log)
{
    caption = QStringLiteral("删除单据列表");
    page = report::PageSetup::a4Portrait();
    setDataset(log);

    report::TextStyle title;
    title.size = 16;
    title.bold = true;
    title.align = Qt::AlignCenter;
    pageHeader().height = 14;
    titlename = pageHeader().addLabel({0, 2, 190, 10}, QStringLiteral("删除单据列表"), report::Fit::Shrink, title,
                                        QStringLiteral("titlename"));

    // The operator column is not printed.
    const struct {
        const char* caption;
        const char* column;
        double width;
        report::Fit fit;  // the remark may be cut, dates and numbers never
    } columns[] = {{"日期", "Date1", 25, report::Fit::Shrink},       {"时间", "Time1", 20, report::Fit::Shrink},
                   {"单据名称", "Function1", 35, report::Fit::Cut}, {"单据号", "Code1", 40, report::Fit::Shrink},
                   {"备注", "Remarks", 70, report::Fit::Cut}};
    report::TextStyle head;
    head.bold = true;
    head.frame = report::AllSides;
    head.align = Qt::AlignCenter;
    report::TextStyle cell;
    cell.frame = report::AllSides;
    columnHeader().height = 7;
    detail().height = 6;
    // Running left edge of the columns: 0, 25, 45, 80 and 120. The widths add up to 190, the width
    // of the title and the page number, so a wider column has to be paid for by another.
    double x = 0;
    for (const auto& c : columns) {
        columnHeader().addLabel({x, 0, c.width, 7}, QString::fromUtf8(c.caption), report::Fit::Shrink, head);
        detail().addField({x, 0, c.width, 6}, QString::fromLatin1(c.column), c.fit, cell);
        x += c.width;
    }

    summary().height = 10;
    summary().addLabel({120, 2, 25, 6}, QStringLiteral("打印日期："), report::Fit::Shrink);
    // Created empty and kept as a member for the caller to fill. It ends at 145 + 45 = 190, flush
    // with the table's right edge.
    print_day = summary().addLabel({145, 2, 45, 6}, QString(), report::Fit::Shrink, {}, QStringLiteral("print_day"));

    report::TextStyle footer;
    footer.align = Qt::AlignCenter;
    pageFooter().height = 8;
    pageFooter().addPageNumber({0, 1, 190, 6}, footer);
}
