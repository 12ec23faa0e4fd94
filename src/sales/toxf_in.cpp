/*
 * Builds the dialog for one return line from a table of boxes handed to LineDialog, and computes
 * the amount from quantity, price and discount. The constructor fetches pointers to those boxes,
 * so the other methods can work on them directly. A key in the empty code box clicks the search
 * button, whose handler moves the focus on once a code is there.
 */
#include "toxf_in.h"

#include "amounts.h"

#include "platform/db/value.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using documents::LineBox;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QList<LineBox>& boxes()
{
    static const QList<LineBox> list = {
        {S("wz_codeEdit"), S("商品代码"), S("wz_code"), LineBox::Code},
        {S("wz_nameEdit"), S("商品名称"), S("wz_name"), LineBox::Filled, S("name")},
        {S("wz_typeEdit"), S("规格/型号"), S("wz_type"), LineBox::Filled, S("shape")},
        {S("wz_unitEdit"), S("计量单位"), S("wz_unit"), LineBox::Filled, S("units")},
        {S("hw_codeEdit"), S("货位"), S("hw_code"), LineBox::Filled, S("hw_code")},
        {S("wz_numEdit"), S("数量"), S("wz_num"), LineBox::Number},
        {S("wz_priceEdit"), S("单价"), S("wz_price"), LineBox::Number, S("ck_show")},
        {S("rateEdit"), S("折扣(%)"), S("rate"), LineBox::Number, S("rate_show")},
        {S("wz_moneyEdit"), S("金额"), S("wz_money"), LineBox::Computed},
        {S("remarkEdit"), S("备注"), S("remark"), LineBox::Remark},
    };
    return list;
}

}  // namespace

// A line with an article is replaced by one at the end; a blank line stays
// and the boxes become a new line.
Ttoxf_inForm::Ttoxf_inForm(documents::LineHost& host, QWidget* parent)
    : documents::LineDialog(host, S("编辑"), boxes(), documents::LineTarget::AtTheEnd,
                            documents::RefusedStore::LeavesTotals, parent)
{
    // The strings repeat the names in boxes(); a box renamed there has to be renamed here as well.
    wz_codeEdit = box(S("wz_codeEdit"));
    wz_nameEdit = box(S("wz_nameEdit"));
    wz_typeEdit = box(S("wz_typeEdit"));
    wz_unitEdit = box(S("wz_unitEdit"));
    hw_codeEdit = box(S("hw_codeEdit"));
    wz_numEdit = box(S("wz_numEdit"));
    wz_priceEdit = box(S("wz_priceEdit"));
    rateEdit = box(S("rateEdit"));
    wz_moneyEdit = box(S("wz_moneyEdit"));
    remarkEdit = box(S("remarkEdit"));
    // A chosen article is followed by its quantity.
    connect(seek_cxBitBtn, &QPushButton::clicked, this, [this] {
        if (!wz_codeEdit->text().isEmpty())
            wz_numEdit->setFocus();
    });
}

bool Ttoxf_inForm::eventFilter(QObject* watched, QEvent* e)
{
    // Applies only while the code box is empty, so Enter and Down in a filled box go on to
    // LineDialog.
    if (watched == wz_codeEdit && e->type() == QEvent::KeyPress && wz_codeEdit->text().isEmpty()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            seek_cxBitBtn->click();
            // Reports the key as handled, so the base class does not act on it too.
            return true;
        }
    }
    return documents::LineDialog::eventFilter(watched, e);
}

void Ttoxf_inForm::cacu1()
{
    const double q = value(S("wz_numEdit")), p = value(S("wz_priceEdit")), r = value(S("rateEdit"));
    // Multiplies in long double before lineAmount sees the product: quantity 3, price 20 and
    // discount 90 hand over 5400, with the percentage not yet divided out.
    wz_moneyEdit->setText(db::floatText(helpers::lineAmount(static_cast<long double>(q) * p * r)));
}
