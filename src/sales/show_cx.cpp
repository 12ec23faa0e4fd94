/*
 * Describes the sales document query as data and hands it to the generic query window, which does
 * the searching, listing and printing. The description starts from the shared customer query and
 * then sets its own columns, totals and list print. The constructor only picks up pointers to the
 * total boxes the base has made.
 */
#include "show_cx.h"

#include "customer.h"

using namespace documents;

Tshow_cxForm* show_cxForm = nullptr;

const QueryKind& Tshow_cxForm::description()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later windows share it.
    static const QueryKind kind = [] {
        QueryKind k = sales::customerQuery();
        k.key = QStringLiteral("show_cx");
        k.caption = QStringLiteral("销售单据查询");
        // Closing the list print's preview runs the opening again: today's
        // dates and a new, empty list.
        k.afterPreview = AfterPreview::OpensAgain;
        k.searchTable = QStringLiteral("show_name");
        k.listTemplate = QStringLiteral("show_cx");
        k.listColumns = {{"Code", "单号"}, {"Date1", "日期"}, {"Store", "仓库"}, {"Xfmc", "客户"},
                         {"Money1", "金额"}, {"Name1", "经手人"}, {"department", "", false}};
        // Pairs a list column with its source, so the names must match listColumns: Money1 is
        // filled from the header's wz_money.
        k.fill = {{"Code", "h.code"}, {"Date1", "h.date1"}, {"Store", "h.store"}, {"Xfmc", "{partner}"},
                  {"Name1", "h.name1"}, {"Money1", "h.wz_money"}};
        k.personRule = PersonRule::DepartmentWhenNoPerson;
        k.linesTemplate = QStringLiteral("show1");
        k.linesShown = LinesShown::OnListEnter;
        k.lineTable = QStringLiteral("show_all");
        k.lineColumns = QStringList{"code", "wz_code", "wz_num", "wz_price", "wz_money", "rate", "remark"};
        k.lineGrid = {{"Wz_code", "商品代码"}, {"Wz_name", "商品名称"}, {"Wz_type", "规格/型号"},
                      {"Wz_unit", "计量单位"}, {"Wz_price", "价格"},    {"Wz_num", "数量"},
                      {"Rate", "折扣(%)"},     {"wz_money", "金额"},    {"Remark", "备注"}};
        // The constructor looks these boxes up by their first name. The entries marked true total
        // line columns, the first one a list column.
        k.totals = {{"All_MoneyEdit", "合计金额", "Money1"},
                    {"all_money1Edit", "小计金额", "wz_money", true},
                    {"all_numEdit", "小计数量", "wz_num", true}};
        PrintLayout p;
        p.formName = QStringLiteral("Tshow_cxprintForm");
        // Copies the caption, so k.caption must be set before this point.
        p.caption = k.caption;
        p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        p.pageCaption = documents::PageCaption::Spaced;
        p.title = QStringLiteral("{company}销售单据查询列表");
        p.titleRows = {{{"查询日期： 从{date1}到{date2}"}, {"储存仓库:{store}"}},
                       {{"客户：{partner}"}, {"业务员：{person}"}, {"部门：{department}"}}};
        // The widths add up to 190 (30+50+28+30+26+26); a wider column needs a narrower one
        // elsewhere to keep the row that wide.
        p.columns = {{"单据号", "Code", 30, documents::ColumnText::Code},
                     {"客户名称", "Xfmc", 50, documents::ColumnText::Name},
                     {"日期", "Date1", 28, documents::ColumnText::Code},
                     {"销售金额", "Money1", 30, documents::ColumnText::Figure},
                     {"仓库", "Store", 26, documents::ColumnText::Name},
                     {"业务员", "Name1", 26, documents::ColumnText::Name}};
        p.summaryRows = {{{"销售金额合计 :￥{total}元"}}, {{"销售金额合计(大写) :{words}"}},
                         {{"打印日期：{today}"}, {"{label}"}}};
        // The list takes a copy, so a change to p after this line would be lost.
        k.prints = {p};
        return k;
    }();
    return kind;
}

Tshow_cxForm::Tshow_cxForm(QWidget* parent) : QueryWindow(description(), parent)
{
    All_MoneyEdit = total(QStringLiteral("All_MoneyEdit"));
    all_money1Edit = total(QStringLiteral("all_money1Edit"));
    all_numEdit = total(QStringLiteral("all_numEdit"));
}
