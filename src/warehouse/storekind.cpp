#include "storekind.h"

#include "documents/save.h"
#include "platform/db/connection.h"

namespace warehouse {

using documents::Source;

documents::Kind storeKind(const QString& key, const QString& caption)
{
    documents::Kind k;
    k.key = key;
    k.caption = caption;
    k.headerTable = key + QStringLiteral("_name");
    k.lineTable = key + QStringLiteral("_all");
    k.templateTable = key + QStringLiteral("1");
    k.header = {{QStringLiteral("code"), Source::Number},       {QStringLiteral("date1"), Source::Date},
                {QStringLiteral("input_date"), Source::InputDate}, {QStringLiteral("name1")},
                {QStringLiteral("input_name"), Source::Operator}, {QStringLiteral("store")},
                {QStringLiteral("explain")},                     {QStringLiteral("department")}};
    k.lines = {{QStringLiteral("code"), QString()},
               {QStringLiteral("date1"), QString()},
               {QStringLiteral("wz_code"), QStringLiteral("wz_code")},
               {QStringLiteral("wz_num"), QStringLiteral("wz_num")},
               {QStringLiteral("remark"), QStringLiteral("remark")},
               {QStringLiteral("store"), QString()}};
    k.stockSign = -1;
    k.lineButtonsNeedRights = true;
    k.blankZeros.clear();  // no tax rate on warehouse documents
    k.purchaseDefaults = false;
    k.recompute = sumQuantity;
    k.loadColumns = {QStringLiteral("code"), QStringLiteral("wz_code"), QStringLiteral("wz_num"),
                     QStringLiteral("remark")};
    k.explainLabel = QStringLiteral("说明");
    k.totalLabel = QStringLiteral("合计数量");
    k.gridColumns = {{QStringLiteral("Wz_code"), QStringLiteral("商品代码")},
                     {QStringLiteral("Wz_name"), QStringLiteral("商品名称")},
                     {QStringLiteral("Wz_type"), QStringLiteral("规格/型号")},
                     {QStringLiteral("Wz_unit"), QStringLiteral("计量单位")},
                     {QStringLiteral("Wz_num"), QStringLiteral("数量")},
                     {QStringLiteral("Remark"), QStringLiteral("备注")}};
    return k;
}

documents::Check stockOnHand()
{
    return documents::ownCheck(documents::Run::WhenClean, [](db::Connection& c, const documents::Document& doc) {
        return documents::stockShortage(c, doc.workTable, doc.controls.value(QStringLiteral("store")));
    });
}

double sumQuantity(db::Connection& c, const QString& workTable)
{
    return c.scalar(QStringLiteral("select sum(wz_num) from %1").arg(workTable)).toDouble();
}

documents::PrintLayout quantityPrint(const QString& formName, const QString& title, const QList<documents::PrintRow>& top,
                                     const QList<documents::PrintColumn>& columns,
                                     const QList<documents::PrintRow>& summary)
{
    documents::PrintLayout p;
    p.menuText = QStringLiteral("打印");
    p.formName = formName;
    p.caption = title + QStringLiteral("打印");
    p.title = QStringLiteral("{userunit.userunit}") + title;
    p.titleRows = top;
    p.columns = columns;
    p.summaryRows = summary;
    return p;
}

}  // namespace warehouse
