/*
 * Defines the stocktake query as data for the shared QueryWindow. The first call of description()
 * builds one static QueryKind, and the constructor hands that same object to the base class,
 * adding nothing itself. It starts from the common store query and adds the filter by kind, the
 * price and money of the lines, and the list print.
 */
#include "check_cx.h"

#include "storequery.h"

using namespace documents;

Tcheck_cxForm* check_cxForm = nullptr;

const QueryKind& Tcheck_cxForm::description()
{
    static const QueryKind kind = [] {
        QueryKind k = warehouse::storeQuery(QStringLiteral("check"), QStringLiteral("盘点单据查询"),
                                            QStringLiteral("check1"));
        k.linesShown = LinesShown::OnListEnter;
        // Opened once; returning from the list print keeps the list.
        k.afterPreview = AfterPreview::Stays;
        // These texts equal kGain and kLoss, which the stocktake window stores in type1; a new
        // spelling has to change in both places.
        warehouse::addKindFilter(k, {QStringLiteral("盘赢"), QStringLiteral("盘亏")},
                                 {QStringLiteral("盘赢"), QStringLiteral("盘亏")});
        k.lineColumns << QStringLiteral("wz_price") << QStringLiteral("wz_money");
        k.lineDecimals = {{QStringLiteral("wz_price"), 3}, {QStringLiteral("wz_money"), 2}};
        k.lineGrid = {{"Code", "单号"},     {"Wz_code", "商品代码"}, {"Wz_name", "商品名称"}, {"Wz_type", "规格/型号"},
                      {"Wz_unit", "计量单位"}, {"Wz_num", "数量"},     {"Wz_price", "均价"},     {"Wz_money", "金额"},
                      {"Remark", "备注"}};
        PrintLayout p = warehouse::kindQueryPrint(QStringLiteral("Tcheck_cxprintForm"), QStringLiteral("盘点单据查询列表"),
                                                  QStringLiteral("盘点单据查询列表"));
        // k.prints takes a copy of p, so every change to the layout has to come before that
        // assignment.
        p.summaryRows << PrintRow{{"{label}", "soft_label"}};
        p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        p.pageCaption = documents::PageCaption::Spaced;
        k.prints = {p};
        return k;
    }();
    return kind;
}

Tcheck_cxForm::Tcheck_cxForm(QWidget* parent) : QueryWindow(description(), parent) {}
