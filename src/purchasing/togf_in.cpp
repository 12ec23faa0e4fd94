/*
 * Describes the boxes of a return line as a list for documents::LineDialog and works out the
 * line's amount from quantity, price and tax rate. The constructor hands the list to the base,
 * then fetches the boxes by object name into the public pointers. cacu1 reads and writes by the
 * same names, so a renamed box must be renamed in all three places.
 */
#include "togf_in.h"

#include "shell/rounding.h"

#include <QPushButton>

using documents::LineBox;

namespace {

const QList<LineBox>& boxes()
{
    // The article boxes come first, then those of this line. Being static, the list is built once,
    // at the first call.
    static const QList<LineBox> list = documents::articleBoxes() + QList<LineBox>{
        {QStringLiteral("hw_codeEdit"), QStringLiteral("货位"), QStringLiteral("hw_code"), LineBox::Filled,
         QStringLiteral("hw_code")},
        {QStringLiteral("wz_numEdit"), QStringLiteral("数量"), QStringLiteral("wz_num"), LineBox::Number},
        {QStringLiteral("wz_priceEdit"), QStringLiteral("单价"), QStringLiteral("wz_price"), LineBox::Number,
         QStringLiteral("ck_inprice")},
        {QStringLiteral("tax_rateEdit"), QStringLiteral("税率"), QStringLiteral("tax_rate"), LineBox::Number,
         QStringLiteral("rate_in")},
        {QStringLiteral("wz_moneyEdit"), QStringLiteral("金额"), QStringLiteral("wz_money"), LineBox::Computed},
        {QStringLiteral("remarkEdit"), QStringLiteral("备注"), QStringLiteral("remark"), LineBox::Remark},
    };
    return list;
}

}  // namespace

// A line with an article is replaced by one at the end; a blank line stays
// and the boxes become a new line.
Ttogf_inForm::Ttogf_inForm(documents::LineHost& host, QWidget* parent)
    : documents::LineDialog(host, QStringLiteral("编辑"), boxes(), documents::LineTarget::AtTheEndFollows,
                            documents::RefusedStore::LeavesTotals, parent)
{
    wz_codeEdit = box(QStringLiteral("wz_codeEdit"));
    wz_nameEdit = box(QStringLiteral("wz_nameEdit"));
    wz_typeEdit = box(QStringLiteral("wz_typeEdit"));
    wz_unitEdit = box(QStringLiteral("wz_unitEdit"));
    hw_codeEdit = box(QStringLiteral("hw_codeEdit"));
    wz_numEdit = box(QStringLiteral("wz_numEdit"));
    wz_priceEdit = box(QStringLiteral("wz_priceEdit"));
    tax_rateEdit = box(QStringLiteral("tax_rateEdit"));
    wz_moneyEdit = box(QStringLiteral("wz_moneyEdit"));
    remarkEdit = box(QStringLiteral("remarkEdit"));
    bindEscape(deleteBitBtn);  // Esc is 取消
}

void Ttogf_inForm::cacu1()
{
    // Adding 100 to the rate gives the price with tax in hundredths: 2 x 10 x (13 + 100) = 2260,
    // shown as 22.60. The cast on the first factor carries the whole product in long double, so
    // nothing is rounded to double before lineAmount.
    const long double cents = static_cast<long double>(value(QStringLiteral("wz_numEdit"))) *
                              value(QStringLiteral("wz_priceEdit")) * (value(QStringLiteral("tax_rateEdit")) + 100.0L);
    show(QStringLiteral("wz_moneyEdit"), helpers::lineAmount(cents));
}
