/*
 * Creates the connection, the scratch query and the table components, and withdraws the global
 * pointers at the end. The constructor registers the connection as the main one, expands the
 * header's list into tables, then gives some of them field definitions and six of them a delete
 * confirmation. Lookup by name depends on the object names set during that expansion.
 */
#include "dm1.h"

#include "platform/ui/messages.h"

Tdm1* dm1 = nullptr;

namespace {

using db::FieldDef;

// Asks before a row of a code list goes; Cancel keeps it silently.
bool confirmDelete(db::Table&) { return ui::confirm(QStringLiteral("确定要删除吗?")); }

}  // namespace

Tdm1::Tdm1(QObject* parent) : QObject(parent)
{
    ADOConnection1 = new db::Connection(QStringLiteral("vexra"), this);
    db::Connection::setMain(ADOConnection1);
    ADOQuery1 = new db::Query(ADOConnection1, this);
#define STOREMAN_DM1_CREATE(component, table)                                       \
    component = new db::Table(ADOConnection1, QStringLiteral(table), this); \
    component->setObjectName(QStringLiteral(#component));
    // Has to precede the setup below, which uses the pointers assigned here. The object name is
    // the component's, not the table's, so ADOTable2 and inADOTable stay apart although both are
    // bound to IN1.
    STOREMAN_DM1_TABLES(STOREMAN_DM1_CREATE)
#undef STOREMAN_DM1_CREATE

    WzdmlADOTable->setFieldDefs({{"Code", "代码", 18}, {"Name", "名称", 26}, {"Short", "简称", 12},
                                 {"Unit", "计量单位", 10}, {"Remark", "备注", 40}});
    departmentADOTable->setFieldDefs({{"Department", "Department", 32}, {"short", "short", 20}});
    delete_mxADOTable->setFieldDefs({{"Date1", "日期", 18}, {"Time1", "时间", 10}, {"Function1", "单据名称", 20},
                                     {"Code1", "单据号", 20}, {"Remarks", "删除原因", 40}, {"Name1", "操作人", 8}});
    kc_name_allADOTable->setFieldDefs({{"Code1", "商品代码", 18}, {"Wz_name", "商品名称", 16},
                                       {"Wz_type", "规格/型号", 18}, {"Wz_unit", "计量单位", 8},
                                       {"Num", "数量", 18}, {"Store", "仓库", 18}});
    bomADOTable->setFieldDefs({{"wzdm", "商品名称", 18, false}, {"Wz_code", "部件代码", 18},
                               {"Wz_name", "部件名称", 16}, {"Wz_type", "规格/型号", 18},
                               {"Wz_unit", "单位", 10}, {"Wz_price", "单价", 0}, {"Wz_num", "数量", 0},
                               {"wz_money", "金额", 0}, {"Remark", "备注", 20, false}});

    for (db::Table* t : {rmbADOTable, baseADOTable, sfkADOTable, base1ADOTable, ckADOTable, unitsADOTable})
        t->setBeforeDelete(confirmDelete);
}

Tdm1::~Tdm1()
{
    if (dm1 == this)
        dm1 = nullptr;
    // Another module may have registered its own connection since, so main is cleared only while
    // it still points to this one.
    if (db::Connection::main() == ADOConnection1)
        db::Connection::setMain(nullptr);
}

db::Table* Tdm1::component(const QString& name) const
{
    // Matches the whole name with its case: "wzdmADOTable" finds the component, "WZDM" does not.
    return findChild<db::Table*>(name, Qt::FindDirectChildrenOnly);
}

QList<db::Table*> Tdm1::components() const { return findChildren<db::Table*>(QString(), Qt::FindDirectChildrenOnly); }
