/*
 * Describes the customer return query as data for QueryWindow, which receives the description from
 * the constructor. The description begins as the shared sales customer query and is then
 * overwritten field by field with the tables of returns. List columns, their fill sources and the
 * line columns refer to one another by name, so a renamed column has to change in each of them.
 */
#include "toxf_cx.h"

#include "customer.h"

using namespace documents;

Ttoxf_cxForm* toxf_cxForm = nullptr;

const QueryKind& Ttoxf_cxForm::description()
{
    static const QueryKind kind = [] {
        // Comes first because the assignments below overwrite parts of it; whatever they leave
        // alone keeps the value of the shared query.
        QueryKind k = sales::customerQuery();
        k.key = QStringLiteral("toxf_cx");
        k.caption = QStringLiteral("销售退款单据查询");
        // Closing the list print's preview runs the opening again: today's
        // dates and a new, empty list.
        k.afterPreview = AfterPreview::OpensAgain;
        k.searchTable = QStringLiteral("toxf_name");
        k.listTemplate = QStringLiteral("toxf_cx");
        k.listColumns = {{"Code", "单号"}, {"Date1", "日期"}, {"Xfmc", "客户"}, {"Store", "仓库"},
                         {"Name1", "经手人"}, {"department", "部门"}};
        // Has an entry for each of the six list columns; the customer comes from a placeholder in
        // braces, the others from a column of h.
        k.fill = {{"Code", "h.code"}, {"Date1", "h.date1"}, {"Store", "h.store"}, {"Xfmc", "{partner}"},
                  {"Name1", "h.name1"}, {"department", "h.department"}};
        k.partnerStaysEditable = true;
        k.personRule = PersonRule::PersonOnly;
        k.linesTemplate = QStringLiteral("toxf1");
        k.linesShown = LinesShown::OnListEnter;
        k.lineTable = QStringLiteral("toxf_all");
        k.lineColumns = QStringList{"code", "wz_code", "wz_num", "wz_price", "wz_money", "rate", "remark"};
        k.lineGrid = {{"Wz_code", "商品代码"}, {"Wz_name", "商品名称"}, {"Wz_type", "规格/型号"},
                      {"Wz_unit", "计量单位"}, {"Wz_price", "价格"},    {"Wz_num", "数量"},
                      {"Rate", "折扣(%)"},     {"wz_money", "金额"},    {"Remark", "备注"}};
        k.noMatch = QStringLiteral("没有符合条件的数据");
        PrintLayout p;
        p.formName = QStringLiteral("Ttoxf_cxprintForm");
        p.caption = k.caption;
        p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
        p.pageCaption = documents::PageCaption::Spaced;
        p.title = QStringLiteral("{company}销售退货退款单据查询列表");
        p.titleRows = {{{"查询日期： 从{date1}到{date2}"}},
                       {{"储存仓库:{store}"}, {"客户：{partner}"}, {"业务员：{person}"}}};
        p.columns = {{"日期", "Date1", 30, documents::ColumnText::Code},
                     {"单据号", "Code", 35, documents::ColumnText::Code},
                     {"仓库", "Store", 35, documents::ColumnText::Name},
                     {"进货单位", "Xfmc", 55, documents::ColumnText::Name},
                     {"经手人", "Name1", 35, documents::ColumnText::Name}};
        p.summaryRows = {{{"{label}"}, {"打印日期：{today}"}}};
        // Copies p as it stands, so the layout has to be complete before this line.
        k.prints = {p};
        return k;
    }();
    return kind;
}

Ttoxf_cxForm::Ttoxf_cxForm(QWidget* parent) : QueryWindow(description(), parent) {}
