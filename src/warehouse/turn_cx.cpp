/*
 * Builds one description of the query over stored returns and gives it to QueryWindow through the
 * constructor. The settings common to the warehouse queries come from storeQuery; the code here
 * adds the price and money columns of the lines and the list print. The windows of this class
 * share that description and do not change it.
 */
#include "turn_cx.h"

#include "storequery.h"

using namespace documents;

Tturn_cxForm* turn_cxForm = nullptr;

const QueryKind& Tturn_cxForm::description()
{
    // Built at the first call and kept until the program ends, so the reference handed to
    // QueryWindow stays valid.
    static const QueryKind kind = [] {
        QueryKind k = warehouse::storeQuery(QStringLiteral("turn"), QStringLiteral("退料单据查询"), QStringLiteral("turn1"));
        k.linesShown = LinesShown::OnListEnter;
        // Unlike the other three stock-out queries, a closing preview does not
        // run the opening again: the list and lines stay.
        k.afterPreview = AfterPreview::Stays;
        k.lineColumns << QStringLiteral("wz_price") << QStringLiteral("wz_money");
        k.lineDecimals = {{QStringLiteral("wz_price"), 3}, {QStringLiteral("wz_money"), 2}};
        k.lineGrid = {{"Code", "单号"},     {"Wz_code", "商品代码"}, {"Wz_name", "商品名称"}, {"Wz_type", "规格/型号"},
                      {"Wz_unit", "计量单位"}, {"Wz_num", "数量"},     {"Wz_price", "均价"},     {"Wz_money", "金额"},
                      {"Remark", "备注"}};
        k.prints = {warehouse::storeQueryPrint(QStringLiteral("Tturn_cxprintForm"), QStringLiteral("退料单查询列表"),
                                               QStringLiteral("退料单据查询"),
                                               {{"经手人：{person}"}, {"仓库:{store}"}, {"部门：{department}"}})};
        // Entry 0 exists because the list was assigned just above; these two lines must stay after
        // it.
        k.prints[0].empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        k.prints[0].pageCaption = documents::PageCaption::Spaced;
        return k;
    }();
    return kind;
}

Tturn_cxForm::Tturn_cxForm(QWidget* parent) : QueryWindow(description(), parent) {}
