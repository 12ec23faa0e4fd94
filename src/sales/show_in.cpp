/*
 * Edits one sales line and keeps its amount, discount, unit price, tax and total in step. A
 * changed box reaches numberChanged() or wz_moneyEditChange(), which lead to cacu1(); that
 * computes the figure the current mode leaves open, then tax and total. Results are written into
 * the same boxes and set off the same signals, until a text no longer changes. resetting_ silences
 * these reactions while defaults are put in.
 */
#include "show_in.h"

#include "amounts.h"

#include "platform/db/number.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

using documents::LineBox;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The base builds the boxes from this table and the constructor finds them again by the first
// name, so a name changed here must change there too. 货位 has a null line field, unlike the other
// boxes.
const QList<LineBox>& boxes()
{
    static const QList<LineBox> list = {
        {S("wz_codeEdit"), S("商品代码"), S("wz_code"), LineBox::Code},
        {S("wz_nameEdit"), S("商品名称"), S("wz_name"), LineBox::Filled, S("name")},
        {S("wz_typeEdit"), S("规格/型号"), S("wz_type"), LineBox::Filled, S("shape")},
        {S("wz_unitEdit"), S("计量单位"), S("wz_unit"), LineBox::Filled, S("units")},
        {S("hw_codeEdit"), S("货位"), QString(), LineBox::Filled, S("hw_code")},
        {S("wz_numEdit"), S("数量"), S("wz_num"), LineBox::Number},
        {S("wz_priceEdit"), S("单价"), S("wz_price"), LineBox::Number, S("ck_show")},
        {S("rateEdit"), S("折扣(%)"), S("rate"), LineBox::Number, S("rate_show")},
        {S("wz_moneyEdit"), S("金额"), S("wz_money"), LineBox::Computed},
        {S("tax_rateEdit"), S("税率(%)"), S("tax_rate"), LineBox::Number, S("tax_rate_show")},
        {S("tax_moneyEdit"), S("税金"), S("tax_money"), LineBox::Number},
        {S("all_moneyEdit"), S("小计"), S("all_money"), LineBox::Number},
        {S("remarkEdit"), S("备注"), S("remark"), LineBox::Remark},
    };
    return list;
}

// Shared by the dialogs made through the public constructor, so the mode chosen in one showing is
// still set in the next.
Tshow_inForm::Mode g_mode = Tshow_inForm::RateGivesMoney;

// A box's number, 0 when it holds none.
double number(const QLineEdit* e) { return db::readNumber(e->text()).value_or(0.0); }

}  // namespace

// The window's current line is the target, its blank line included.
Tshow_inForm::Tshow_inForm(documents::LineHost& host, QWidget* parent)
    : Tshow_inForm(host, true, true, g_mode, documents::LineTarget::InPlace, parent)
{
}

// mode_ is a reference to modeStore and setMode() writes through it, so the store must outlive the
// dialog.
Tshow_inForm::Tshow_inForm(documents::LineHost& host, bool priceMode, bool testsMoney, Mode& modeStore,
                           documents::LineTarget target, QWidget* parent)
    : documents::LineDialog(host, S("编辑"), boxes(), target, documents::RefusedStore::Recomputes, parent),
      priceMode_(priceMode), testsMoney_(testsMoney),
      mode_(modeStore)
{
    wz_codeEdit = box(S("wz_codeEdit"));
    wz_nameEdit = box(S("wz_nameEdit"));
    wz_typeEdit = box(S("wz_typeEdit"));
    wz_unitEdit = box(S("wz_unitEdit"));
    hw_codeEdit = box(S("hw_codeEdit"));
    wz_numEdit = box(S("wz_numEdit"));
    wz_priceEdit = box(S("wz_priceEdit"));
    rateEdit = box(S("rateEdit"));
    wz_moneyEdit = box(S("wz_moneyEdit"));
    tax_rateEdit = box(S("tax_rateEdit"));
    tax_moneyEdit = box(S("tax_moneyEdit"));
    all_moneyEdit = box(S("all_moneyEdit"));
    remarkEdit = box(S("remarkEdit"));
    rate_wz_moneyRadioButton = new QRadioButton(S("折扣算金额"), this);
    rate_wz_moneyRadioButton->setObjectName(S("rate_wz_moneyRadioButton"));
    wz_money_rateRadioButton = new QRadioButton(S("金额算折扣"), this);
    wz_money_rateRadioButton->setObjectName(S("wz_money_rateRadioButton"));
    auto* radios = new QHBoxLayout;
    radios->addWidget(rate_wz_moneyRadioButton);
    radios->addWidget(wz_money_rateRadioButton);
    // Without the price mode this button is not made and its pointer stays null, which setMode()
    // tests.
    if (priceMode_) {
        wz_money_priceRadioButton = new QRadioButton(S("金额算单价"), this);
        wz_money_priceRadioButton->setObjectName(S("wz_money_priceRadioButton"));
        radios->addWidget(wz_money_priceRadioButton);
        connect(wz_money_priceRadioButton, &QRadioButton::clicked, this, [this] { setMode(MoneyGivesPrice); });
    }
    // Relies on the base having installed a grid layout, as the cast does not check. rowCount() is
    // the first row past those in use, so the radio buttons land below the boxes.
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addLayout(radios, grid->rowCount(), 0, 1, 4);
    connect(rate_wz_moneyRadioButton, &QRadioButton::clicked, this, [this] { setMode(RateGivesMoney); });
    connect(wz_money_rateRadioButton, &QRadioButton::clicked, this, [this] { setMode(MoneyGivesRate); });
    // Every write into a box runs its reaction, a computed one included; a
    // write that leaves the text as it was emits nothing, so a chain ends.
    for (QLineEdit* e : {wz_numEdit, wz_priceEdit, rateEdit, tax_rateEdit, tax_moneyEdit, all_moneyEdit})
        disconnect(e, &QLineEdit::textEdited, this, nullptr);
    // textEdited reports typing only, while textChanged also reports setText(); that is what lets
    // one computed figure start the next. This list must match the one above, or a box would react
    // twice.
    for (QLineEdit* e : {wz_numEdit, wz_priceEdit, rateEdit, tax_rateEdit, tax_moneyEdit, all_moneyEdit})
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (!resetting_)
                numberChanged(e, false);
        });
    connect(wz_moneyEdit, &QLineEdit::textChanged, this, [this] {
        if (!resetting_)
            wz_moneyEditChange();
    });
    // A chosen article is followed by its quantity.
    connect(seek_cxBitBtn, &QPushButton::clicked, this, [this] {
        // An empty code means no article was chosen, and the focus stays where it is.
        if (!wz_codeEdit->text().isEmpty())
            wz_numEdit->setFocus();
    });
    // After the base has reset the boxes.
    connect(addBitBtn, &QPushButton::clicked, this, &Tshow_inForm::reset);
    connect(deleteBitBtn, &QPushButton::clicked, this, &Tshow_inForm::reset);
    bindEscape(deleteBitBtn);  // Esc is 取消
}

void Tshow_inForm::reset()
{
    // Without this, writing 100 would run cacu1() on boxes that are only half reset. The old value
    // comes back when the method ends.
    const QScopedValueRollback quiet(resetting_, true);
    rateEdit->setText(S("100"));
    wz_moneyEdit->setEnabled(true);
    setMode(mode_);
}

void Tshow_inForm::activate()
{
    // Loading the line's boxes ran their reactions: the boxes hold the line
    // as the current mode recomputes it.
    documents::LineDialog::activate();
    if (!lineShown())
        reset();
    wz_moneyEdit->setEnabled(true);
    setMode(mode_);
}

// Stores the mode and adjusts the widgets but computes nothing; the next changed box does that.
// setChecked() does not emit clicked, so the radio buttons' handlers do not call back into this
// method.
void Tshow_inForm::setMode(Mode m)
{
    mode_ = m;
    rate_wz_moneyRadioButton->setChecked(m == RateGivesMoney);
    wz_money_rateRadioButton->setChecked(m == MoneyGivesRate);
    if (wz_money_priceRadioButton)
        wz_money_priceRadioButton->setChecked(m == MoneyGivesPrice);
    // Without the price mode every box stays writable.
    if (!priceMode_)
        return;
    // The box the mode computes is closed to typing. Read-only does not stop setText(), so cacu1()
    // can still write to it.
    wz_priceEdit->setReadOnly(m == MoneyGivesPrice);
    rateEdit->setReadOnly(m == MoneyGivesRate);
}

void Tshow_inForm::wz_moneyEditChange()
{
    const QString text = wz_moneyEdit->text();
    // With the test on, a text that is no number ends here and the other figures keep their last
    // values.
    if (testsMoney_ && !grobalsForm->isfloat(text)) {
        if (!text.isEmpty())
            ui::inform(S("请输入数字"));
        return;
    }
    // When the discount gives the amount, this change is cacu1()'s own result, so there is nothing
    // to compute from it.
    if (mode_ != RateGivesMoney)
        cacu1();
}

void Tshow_inForm::numberChanged(QLineEdit* box, bool enter)
{
    // Quantity, price and whatever else the base watches keep the base's reaction.
    if (box != rateEdit && box != tax_rateEdit && box != tax_moneyEdit && box != all_moneyEdit)
        return documents::LineDialog::numberChanged(box, enter);
    if (grobalsForm->isfloat(rateEdit->text()))
        cacu1();
    // Enter in 税率 complains about the 税率 box; every other way about 折扣.
    else if (!(enter && box == tax_rateEdit ? tax_rateEdit : rateEdit)->text().isEmpty())
        ui::inform(S("请输入数字"));
}

// Returning true consumes the key, so the base does not move the focus a second time.
bool Tshow_inForm::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool onward = key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == wz_codeEdit && onward && wz_codeEdit->text().isEmpty()) {
            seek_cxBitBtn->click();
            return true;
        }
        if (watched == remarkEdit && key == Qt::Key_Up) {
            rateEdit->setFocus();
            return true;
        }
        // 税金 and 小计 lead to 税率 and back to 单价; 税率 leads on to 备注.
        if ((watched == tax_moneyEdit || watched == all_moneyEdit) && (onward || key == Qt::Key_Up)) {
            (onward ? tax_rateEdit : wz_priceEdit)->setFocus();
            return true;
        }
        if (watched == tax_rateEdit && onward) {
            // Down just moves on; Enter checks and recomputes before the focus leaves.
            if (key != Qt::Key_Down)
                numberChanged(tax_rateEdit, true);
            remarkEdit->setFocus();
            return true;
        }
    }
    return documents::LineDialog::eventFilter(watched, e);
}

// The percentage goes into lineAmount() undivided: 3 pieces at 20 with a discount of 90 pass 5400,
// which stands for 54.
void Tshow_inForm::cacu1()
{
    using sales::roundWhole;
    // Products and quotients in extended precision, as the window's amounts.
    const long double q = number(wz_numEdit);
    const long double p = number(wz_priceEdit);
    const long double r = number(rateEdit);
    const long double m = number(wz_moneyEdit);
    switch (mode_) {
    case RateGivesMoney:
        wz_moneyEdit->setText(db::floatText(helpers::lineAmount(q * p * r)));
        break;
    // Keeps two decimals of the percentage: an amount of 50 for 3 at 20 gives 50 / 60 * 10000 =
    // 8333.3, rounded to 8333, so 83.33.
    case MoneyGivesRate:
        // A division by zero leaves the discount as it was.
        if (wz_priceEdit->text() == QLatin1String("0"))
            rateEdit->setText(S("0"));
        else if (p * q != 0)
            rateEdit->setText(db::floatText(roundWhole(m / (p * q) * 10000.0) / 100.0));
        break;
    // Keeps four decimals of the price: 50 for 3 pieces at 90 percent gives 5000 / 270 =
    // 18.51851..., stored as 18.5185. A discount that reads exactly 0 sets the price to 0, while
    // any other zero product leaves it alone.
    case MoneyGivesPrice:
        if (rateEdit->text() == QLatin1String("0"))
            wz_priceEdit->setText(S("0"));
        else if (r * q != 0)
            wz_priceEdit->setText(db::floatText(roundWhole(m * 100.0 / (r * q) * 10000.0) / 10000.0));
        break;
    }
    // Read back from the box, so that tax is taken on the amount as shown: 54 at 13 percent gives
    // 7.02 and a total of 61.02. A tax rate that is no number counts as no tax.
    const double money = number(wz_moneyEdit);
    const double tax = grobalsForm->isfloat(tax_rateEdit->text())
                           ? helpers::lineAmount(static_cast<long double>(money) * number(tax_rateEdit))
                           : 0.0;
    tax_moneyEdit->setText(db::floatText(tax));
    all_moneyEdit->setText(db::floatText(money + tax));
}
