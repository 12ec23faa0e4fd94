/*
 * Describes the loan query window as data and hands that description to QueryWindow, which does
 * the work. The description is built on the first call of description() and shared by reference
 * from then on.
 */
#include "loan_cx.h"

#include "storequery.h"

using namespace documents;

Tloan_cxForm* loan_cxForm = nullptr;

const QueryKind& Tloan_cxForm::description()
{
    static const QueryKind kind = [] {
        QueryKind k = warehouse::storeQuery(QStringLiteral("loan"), QStringLiteral("借出/归还单据查询"),
                                            QStringLiteral("loan1"));
        k.linesShown = LinesShown::OnListEnter;
        // Opened once; returning from the list print keeps the list.
        k.afterPreview = AfterPreview::Stays;
        // The lists differ in their second entry: the user sees 归还, the word the loan prints use,
        // while the loan window stores 借入 as the type.
        warehouse::addKindFilter(k, {QStringLiteral("借出"), QStringLiteral("归还")},
                                 {QStringLiteral("借出"), QStringLiteral("借入")});
        k.lineGrid = {{"Code", "单号"},         {"Wz_code", "商品代码"}, {"Wz_name", "商品名称"}, {"Wz_type", "规格/型号"},
                      {"Wz_unit", "计量单位"}, {"Wz_num", "数量"},      {"Remark", "备注"}};
        k.prints = {warehouse::kindQueryPrint(QStringLiteral("Tloan_cxprintForm"), QStringLiteral("借出/归还单查询列表"),
                                              QStringLiteral("借出/归还单据列表"))};
        // The print list must be assigned before its first entry is adjusted here.
        k.prints[0].empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        k.prints[0].pageCaption = documents::PageCaption::Spaced;
        return k;
    }();
    return kind;
}

Tloan_cxForm::Tloan_cxForm(QWidget* parent) : QueryWindow(description(), parent) {}
