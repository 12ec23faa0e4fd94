#include "chg_in.h"

using documents::LineBox;

namespace {

const QList<LineBox>& boxes()
{
    static const QList<LineBox> list = {
        {QStringLiteral("wz_codeEdit"), QStringLiteral("商品代码"), QStringLiteral("wz_code"), LineBox::Code},
        {QStringLiteral("wz_nameEdit"), QStringLiteral("商品名称"), QStringLiteral("wz_name"), LineBox::Filled,
         QStringLiteral("name")},
        {QStringLiteral("wz_typeEdit"), QStringLiteral("规格/型号"), QStringLiteral("wz_type"), LineBox::Filled,
         QStringLiteral("shape")},
        {QStringLiteral("wz_unitEdit"), QStringLiteral("计量单位"), QStringLiteral("wz_unit"), LineBox::Filled,
         QStringLiteral("units")},
        {QStringLiteral("hw_codeEdit"), QStringLiteral("货位"), QString(), LineBox::Filled, QStringLiteral("hw_code")},
        {QStringLiteral("wz_numEdit"), QStringLiteral("数量"), QStringLiteral("wz_num"), LineBox::Number},
        {QStringLiteral("remarkEdit"), QStringLiteral("备注"), QStringLiteral("remark"), LineBox::Remark},
    };
    return list;
}

}  // namespace

Tchg_inForm::Tchg_inForm(documents::LineHost& host, QWidget* parent)
    : documents::LineDialog(host, QStringLiteral("编辑"), boxes(), parent)
{
    inPlace = true;
    wz_codeEdit = box(QStringLiteral("wz_codeEdit"));
    wz_nameEdit = box(QStringLiteral("wz_nameEdit"));
    wz_typeEdit = box(QStringLiteral("wz_typeEdit"));
    wz_unitEdit = box(QStringLiteral("wz_unitEdit"));
    hw_codeEdit = box(QStringLiteral("hw_codeEdit"));
    wz_numEdit = box(QStringLiteral("wz_numEdit"));
    remarkEdit = box(QStringLiteral("remarkEdit"));
}
