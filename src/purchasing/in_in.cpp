/*
 * Builds the line dialog for lines with tax. A list of box descriptions goes to the base dialog,
 * which makes the boxes; the constructor then fetches them by name into the members. cacu1 reads
 * quantity, price and rate and fills the three computed amounts. The box names are the only tie
 * between the list, the constructor and cacu1, so a name changed in one place has to change in the
 * others.
 */
#include "in_in.h"

#include "shell/rounding.h"

#include <cmath>

using documents::LineBox;

QList<LineBox> Tin_inForm::taxBoxes(bool locationColumn)
{
    // The location box follows the article boxes directly and is addressed further down as
    // list[4]. That holds only while articleBoxes() gives exactly four boxes: one more there, or a
    // box put in front of hw_codeEdit, and the clearing would hit another box's column.
    QList<LineBox> list = documents::articleBoxes() + QList<LineBox>{
        {QStringLiteral("hw_codeEdit"), QStringLiteral("货位"), QStringLiteral("hw_code"), LineBox::Filled,
         QStringLiteral("hw_code")},
        {QStringLiteral("wz_numEdit"), QStringLiteral("数量"), QStringLiteral("wz_num"), LineBox::Number},
        {QStringLiteral("wz_priceEdit"), QStringLiteral("单价"), QStringLiteral("wz_price"), LineBox::Number,
         QStringLiteral("ck_inprice")},
        {QStringLiteral("tax_rateEdit"), QStringLiteral("税率"), QStringLiteral("tax_rate"), LineBox::Number,
         QStringLiteral("rate_in")},
        {QStringLiteral("wz_moneyEdit"), QStringLiteral("金额"), QStringLiteral("wz_money"), LineBox::Computed},
        {QStringLiteral("tax_moneyEdit"), QStringLiteral("税款"), QStringLiteral("tax_money"), LineBox::Computed},
        {QStringLiteral("all_moneyEdit"), QStringLiteral("小计"), QStringLiteral("all_money"), LineBox::Computed},
        {QStringLiteral("remarkEdit"), QStringLiteral("备注"), QStringLiteral("remark"), LineBox::Remark},
    };
    // Orders keep no location: the box only shows the article's.
    if (!locationColumn)
        list[4].column.clear();
    return list;
}

// An edited line moves to the end; in add mode a new line is inserted.
Tin_inForm::Tin_inForm(documents::LineHost& host, QWidget* parent)
    : Tin_inForm(host, taxBoxes(true), documents::LineTarget::AtTheEnd, documents::RefusedStore::LeavesTotals, parent)
{
}

Tin_inForm::Tin_inForm(documents::LineHost& host, const QList<LineBox>& boxes, documents::LineTarget target,
                       documents::RefusedStore refused, QWidget* parent)
    : documents::LineDialog(host, QStringLiteral("编辑"), boxes, target, refused, parent)
{
    // A subclass that passes its own box list has to keep all these names in it, since each member
    // is looked up here.
    wz_codeEdit = box(QStringLiteral("wz_codeEdit"));
    wz_nameEdit = box(QStringLiteral("wz_nameEdit"));
    wz_typeEdit = box(QStringLiteral("wz_typeEdit"));
    wz_unitEdit = box(QStringLiteral("wz_unitEdit"));
    hw_codeEdit = box(QStringLiteral("hw_codeEdit"));
    wz_numEdit = box(QStringLiteral("wz_numEdit"));
    wz_priceEdit = box(QStringLiteral("wz_priceEdit"));
    tax_rateEdit = box(QStringLiteral("tax_rateEdit"));
    wz_moneyEdit = box(QStringLiteral("wz_moneyEdit"));
    tax_moneyEdit = box(QStringLiteral("tax_moneyEdit"));
    all_moneyEdit = box(QStringLiteral("all_moneyEdit"));
    remarkEdit = box(QStringLiteral("remarkEdit"));
}

void Tin_inForm::cacu1()
{
    // The boxes show a and t to the cent, 小计 their unrounded sum.
    const long double a = static_cast<long double>(value(QStringLiteral("wz_numEdit"))) * value(QStringLiteral("wz_priceEdit"));
    // The rate is a percentage. With 3 at 19.99 and a rate of 17, a is 59.97 and t is 10.1949: the
    // tax box shows 10.19, while 小计 is given 70.1649.
    const long double t = a * value(QStringLiteral("tax_rateEdit")) / 100.0L;
    // lineAmount takes the amount in hundredths, hence the factor 100.
    show(QStringLiteral("wz_moneyEdit"), helpers::lineAmount(a * 100));
    show(QStringLiteral("tax_moneyEdit"), helpers::lineAmount(t * 100));
    show(QStringLiteral("all_moneyEdit"), double(a + t));
}
