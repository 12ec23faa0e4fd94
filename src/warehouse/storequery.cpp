/*
 * Supplies the descriptions behind the warehouse query windows. storeQuery and storeQueryPrint
 * cover a list filtered by period, warehouse, department and handler. addKindFilter and
 * kindQueryPrint extend these two for documents that also have a type, and belong together: the
 * print has a column for the type that the filter adds to the list.
 */
#include "storequery.h"

using namespace documents;

namespace warehouse {

// The kind "out" gives the key and list template out_cx, the headers out_name and the lines
// out_all. The lines template is passed in because it is not derived from the kind.
QueryKind storeQuery(const QString& kind, const QString& caption, const QString& linesTemplate)
{
    QueryKind k;
    k.key = kind + QStringLiteral("_cx");
    k.caption = caption;
    k.searchTable = kind + QStringLiteral("_name");
    k.listTemplate = kind + QStringLiteral("_cx");
    k.listColumns = {{"Date1", "日期"}, {"Code", "单号"}, {"Store", "仓库"}, {"Department", "部门"}, {"Name1", "经手人"}};
    // Says where each list column gets its value, h being the header table. A column added to the
    // list needs an entry here as well, as addKindFilter shows.
    k.fill = {{"Code", "h.code"}, {"Date1", "h.date1"}, {"Store", "h.store"}, {"Name1", "h.name1"},
              {"Department", "h.department"}};
    k.partnerFilter = false;
    k.personRule = PersonRule::Separate;
    k.personCheckLabel = QStringLiteral("经手人");
    k.personEnterClears = true;
    k.quietErrors = true;
    k.linesTemplate = linesTemplate;
    k.lineTable = kind + QStringLiteral("_all");
    k.lineColumns = QStringList{"code", "wz_code", "wz_num", "remark"};
    return k;
}

QList<PrintColumn> storeQueryPrintColumns()
{
    return {{"日期", "Date1", 30, ColumnText::Code},
            {"单据号", "Code", 40, ColumnText::Code},
            {"仓库", "Store", 40, ColumnText::Name},
            {"部          门", "Department", 40, ColumnText::Name},
            {"经手人", "Name1", 30, ColumnText::Name}};
}

// The filters become the second title row, below the period.
PrintLayout storeQueryPrint(const QString& formName, const QString& caption, const QString& title,
                            const PrintRow& filters)
{
    PrintLayout p;
    p.formName = formName;
    p.caption = caption;
    p.title = QStringLiteral("{company}") + title;
    p.titleRows = {{{"查询日期： 从{date1}到{date2}"}}, filters};
    p.columns = storeQueryPrintColumns();
    p.summaryRows = {{{"打印日期：{today}"}}};
    return p;
}

}  // namespace warehouse

namespace warehouse {

// Call it on a finished storeQuery result, since it appends to the columns and clears a label set
// there. Captions and values belong together by position, so both lists need the same length.
void addKindFilter(QueryKind& k, const QStringList& captions, const QStringList& values)
{
    k.typeColumn = QStringLiteral("type1");
    k.typeCaptions = captions;
    k.typeValues = values;
    // The handler has no check box: a chosen one always filters.
    k.personCheckLabel.clear();
    k.listColumns << GridColumn{"Type1", "方式"};
    k.fill << FillColumn{"Type1", "h.type1"};
}

PrintLayout kindQueryPrint(const QString& formName, const QString& caption, const QString& title)
{
    PrintLayout p = storeQueryPrint(formName, caption, title,
                                    {{"经手人：{person}"}, {"仓库:{store}"}, {"部门：{department}"}, {"方式：{type}"}});
    // Replaces the five columns instead of appending, because the others are made narrower for the
    // sixth: the widths add up to 186, against 180 before.
    p.columns = {{"日期", "Date1", 28, ColumnText::Code},   {"单据号", "Code", 36, ColumnText::Code},
                 {"仓库", "Store", 34, ColumnText::Name},   {"部          门", "Department", 34, ColumnText::Name},
                 {"经手人", "Name1", 28, ColumnText::Name}, {"方式", "Type1", 26, ColumnText::Name}};
    return p;
}

}  // namespace warehouse
