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
    titlename = pageHeader().addLabel({0, 2, 190, 10}, QStringLiteral("删除单据列表"), title, QStringLiteral("titlename"));

    // The operator column is not printed.
    const struct {
        const char* caption;
        const char* column;
        double width;
    } columns[] = {{"日期", "Date1", 25}, {"时间", "Time1", 20}, {"单据名称", "Function1", 35},
                   {"单据号", "Code1", 40}, {"备注", "Remarks", 70}};
    report::TextStyle head;
    head.bold = true;
    head.frame = report::AllSides;
    head.align = Qt::AlignCenter;
    report::TextStyle cell;
    cell.frame = report::AllSides;
    columnHeader().height = 7;
    detail().height = 6;
    double x = 0;
    for (const auto& c : columns) {
        columnHeader().addLabel({x, 0, c.width, 7}, QString::fromUtf8(c.caption), head);
        detail().addField({x, 0, c.width, 6}, QString::fromLatin1(c.column), cell);
        x += c.width;
    }

    summary().height = 10;
    summary().addLabel({120, 2, 25, 6}, QStringLiteral("打印日期："));
    print_day = summary().addLabel({145, 2, 45, 6}, QString(), {}, QStringLiteral("print_day"));

    report::TextStyle footer;
    footer.align = Qt::AlignCenter;
    pageFooter().height = 8;
    pageFooter().addPageNumber({0, 1, 190, 6}, footer);
}
