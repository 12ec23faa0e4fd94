/*
 * Edits one requisition line through a table of boxes handed to LineDialog, which creates the
 * fields and reads and writes the line. This class keeps pointers to the single boxes and adds the
 * amount, quantity times price.
 */
#include "out_in.h"

#include "shell/rounding.h"

using documents::LineBox;

namespace {

const QList<LineBox>& boxes()
{
    static const QList<LineBox> list = documents::articleBoxes() + QList<LineBox>{
        {QStringLiteral("hw_codeEdit"), QStringLiteral("货位"), QString(), LineBox::Filled, QStringLiteral("hw_code")},
        {QStringLiteral("wz_numEdit"), QStringLiteral("数量"), QStringLiteral("wz_num"), LineBox::Number},
        {QStringLiteral("wz_priceEdit"), QStringLiteral("单价"), QStringLiteral("wz_price"), LineBox::Number,
         QStringLiteral("ck_inprice")},
        {QStringLiteral("wz_moneyEdit"), QStringLiteral("金额"), QStringLiteral("wz_money"), LineBox::Computed},
        {QStringLiteral("remarkEdit"), QStringLiteral("备注"), QStringLiteral("remark"), LineBox::Remark},
    };
    return list;
}

}  // namespace

// The line that was current when the dialog opened (blank or not), or the
// line 增加 began.
Tout_inForm::Tout_inForm(documents::LineHost& host, QWidget* parent)
    : Tout_inForm(host, documents::LineTarget::InPlace, parent)
{
}

// For derived dialogs that write to another target; the public constructor comes through here with
// InPlace.
Tout_inForm::Tout_inForm(documents::LineHost& host, documents::LineTarget target, QWidget* parent)
    : documents::LineDialog(host, QStringLiteral("编辑"), boxes(), target, documents::RefusedStore::Recomputes,
                            parent)
{
    // Fetched by name after the base has built the boxes, so a renamed entry in boxes() has to be
    // renamed here and in cacu1 as well.
    wz_codeEdit = box(QStringLiteral("wz_codeEdit"));
    wz_nameEdit = box(QStringLiteral("wz_nameEdit"));
    wz_typeEdit = box(QStringLiteral("wz_typeEdit"));
    wz_unitEdit = box(QStringLiteral("wz_unitEdit"));
    hw_codeEdit = box(QStringLiteral("hw_codeEdit"));
    wz_numEdit = box(QStringLiteral("wz_numEdit"));
    wz_priceEdit = box(QStringLiteral("wz_priceEdit"));
    wz_moneyEdit = box(QStringLiteral("wz_moneyEdit"));
    remarkEdit = box(QStringLiteral("remarkEdit"));
}

void Tout_inForm::cacu1()
{
    // The cast stands on the first factor so that the whole product is worked out in long double.
    // lineAmount receives it in hundredths: 3 pieces at 2.50 arrive as 750.
    show(QStringLiteral("wz_moneyEdit"),
         helpers::lineAmount(static_cast<long double>(value(QStringLiteral("wz_numEdit"))) *
                             value(QStringLiteral("wz_priceEdit")) * 100));
}
