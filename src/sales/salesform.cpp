/*
 * Gives the sales windows their common behaviour over the document base: added header boxes,
 * repricing of a changed line, totals, a discount worked back from an amount, and the texts of a
 * print. Prices live in the database work table, so a change is recomputed there first, then
 * copied to the article's other lines where the kind asks for it, and then All_money11 runs.
 * Whether the window is taxed is fixed at construction, and the two tax boxes exist only then, so
 * code that touches them tests the flag or the pointer. A database error inside these steps ends
 * the step without a message.
 */
#include "salesform.h"

#include "amounts.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/session.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sales {

namespace {
// Dereferenced unchecked, so the main connection must exist before a line is repriced or a print
// is prepared.
db::Connection& conn() { return *db::Connection::main(); }
constexpr int kFirstRow = 4;  // the base's header takes rows 0 to 3
}  // namespace

// The base constructor has built the partner box, its button and the total box by the time this
// body runs. The sales names are second pointers to those same widgets, so text set through either
// name shows in both.
SalesForm::SalesForm(const documents::Kind& kind, bool taxed, QWidget* parent)
    : documents::DocumentForm(kind, parent), taxed_(taxed)
{
    xfmcEdit = partnerEdit;
    // findChild goes by object name, so after this the box is found under the sales name and no
    // longer under the one the base gave it.
    xfmcEdit->setObjectName(QStringLiteral("xfmcEdit"));
    NewxfdmBitBtn = partnerButton;
    NewxfdmBitBtn->setObjectName(QStringLiteral("NewxfdmBitBtn"));
    all_moneyEdit = All_MoneyEdit;
    all_moneyEdit->setObjectName(QStringLiteral("all_moneyEdit"));
    // These boxes take the first two free header places, so the first box a taxed window adds
    // lands in the third. The empty column keeps them out of the stored header.
    if (taxed_) {
        wz_MoneyEdit = addEdit(QStringLiteral("商品金额"), QStringLiteral("wz_MoneyEdit"), QString());
        tax_moneyEdit = addEdit(QStringLiteral("合计税款"), QStringLiteral("tax_moneyEdit"), QString());
        wz_MoneyEdit->setReadOnly(true);
        tax_moneyEdit->setReadOnly(true);
    }
}

// Three label and box pairs fill a row. With free_ at 4 the row is 4 + 1 = 5 and the pair 1, so
// the label goes to grid column 2 and the box to column 3. Places are never given back: the order
// of the calls is the order on screen.
void SalesForm::addWidget(const QString& label, QWidget* w)
{
    const int row = kFirstRow + free_ / 3;
    const int col = free_ % 3;
    headerLayout()->addWidget(new QLabel(label, this), row, col * 2);
    headerLayout()->addWidget(w, row, col * 2 + 1);
    ++free_;
}

// The object name matters beyond styling: printValues finds boxes such as sfkBox or statusBox by
// it, and a different spelling prints as empty text.
ui::ComboBox* SalesForm::addCombo(const QString& label, const QString& name, const QString& column)
{
    auto* box = new ui::ComboBox(this);
    box->setObjectName(name);
    addWidget(label, box);
    if (!column.isEmpty())
        bindControl(column, box);
    return box;
}

QLineEdit* SalesForm::addEdit(const QString& label, const QString& name, const QString& column)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    addWidget(label, edit);
    if (!column.isEmpty())
        bindControl(column, edit);
    return edit;
}

// The list is asked for on each entered signal instead of once at construction. With the window as
// context, the connection ends when the window does.
void SalesForm::listsDepartments(ui::ComboBox* box)
{
    connect(box, &ui::ComboBox::entered, this,
            [box] { grobalsForm->select11(dm1->departmentADOTable, QStringLiteral("department"), box); });
}

void SalesForm::listsPayments(ui::ComboBox* box)
{
    connect(box, &ui::ComboBox::entered, this,
            [box] { grobalsForm->select11(dm1->sfkADOTable, QStringLiteral("sfk_name"), box); });
}

void SalesForm::listsEmployees(ui::ComboBox* box)
{
    connect(box, &ui::ComboBox::entered, this, [this, box] { listEmployees(box); });
}

// Optional for a window, so cacu_rateBitBtn stays null until this is called. writeBitBtn must
// already sit in its layout, since the new button is placed relative to it.
void SalesForm::addCalcButton()
{
    cacu_rateBitBtn = new QPushButton(QStringLiteral("算折扣"), this);
    cacu_rateBitBtn->setObjectName(QStringLiteral("cacu_rateBitBtn"));
    cacu_rateBitBtn->setAutoDefault(false);
    // Beside 编辑商品 in the bottom row.
    if (QWidget* parentOf = writeBitBtn->parentWidget(); parentOf && writeBitBtn->parentWidget()->layout()) {
        // The button row may be nested inside the parent's layout, and indexOf sees only a
        // layout's direct items, so each layout is asked until one holds the button itself.
        for (QLayout* l : writeBitBtn->parentWidget()->findChildren<QLayout*>())
            if (auto* box = qobject_cast<QBoxLayout*>(l); box && box->indexOf(writeBitBtn) >= 0) {
                box->insertWidget(box->indexOf(writeBitBtn) + 1, cacu_rateBitBtn);
                break;
            }
    }
    connect(cacu_rateBitBtn, &QPushButton::clicked, this, &SalesForm::cacu_rateBitBtnClick);
}

// The grand total is left to the base; an untaxed window skips both null pointers.
void SalesForm::editfirst()
{
    documents::DocumentForm::editfirst();
    for (QLineEdit* e : {wz_MoneyEdit, tax_moneyEdit})
        if (e)
            e->setText(QStringLiteral("0"));
}

void SalesForm::keepLineButtonsWhenSaved(State s) { keepLineButtons(s == State::Saved); }

// Call it after the base has set the buttons. With keep false the state of addBitBtn is remembered
// for both buttons. If that was enabled and the next state disables them with keep true, both are
// enabled again.
void SalesForm::keepLineButtons(bool keep)
{
    if (!keep) {
        lineButtons_ = addBitBtn->isEnabled();
        lineButtonsKnown_ = true;
        return;
    }
    // Before a first state has been remembered there is nothing to go back to, so the right to
    // edit decides.
    const bool enabled = lineButtonsKnown_ ? lineButtons_ : mayEdit();
    addBitBtn->setEnabled(enabled);
    writeBitBtn->setEnabled(enabled);
}

// Zeroes the grand total too, unlike editfirst, and does so after the base so that these zeros are
// what stays.
void SalesForm::afterSave()
{
    documents::DocumentForm::afterSave();
    for (QLineEdit* e : {wz_MoneyEdit, tax_moneyEdit, all_moneyEdit})
        if (e)
            e->setText(QStringLiteral("0"));
}

void SalesForm::fillArticle(const QString& code)
{
    // Some kinds take the article's tax rate from the picker only; a scanned
    // or typed code leaves the line's rate as it is.
    if (taxed_ && (fillingFromPicker() || !kind().taxRateFromPickerOnly))
        grobalsForm->seekwzdm2_show_rate(workTable(), QStringLiteral("wz_code"), code);
    else
        grobalsForm->seekwzdm2(workTable(), QStringLiteral("wz_code"), code);
}

// The field name is ignored, since a change of quantity, price or discount reprices the whole
// line. Recomputing must come before spreadLine, which would otherwise copy old amounts, and both
// before the total.
void SalesForm::lineChanged(const QString&)
{
    // Kept by row id because refreshing the total can move the current line; the loop at the end
    // finds the row again. A negative id means no line, and then only the total is refreshed.
    const qint64 row = currentLineId();
    if (row >= 0) {
        try {
            recomputeLine(conn(), workTable(), row, taxed_ ? Pricing::Taxed : Pricing::Untaxed);
        } catch (const db::Error&) {
        }
        // Every line of the article takes the line's values, amounts included.
        if (kind().articleUpdate == documents::ArticleUpdate::LineValues)
            spreadLine(row);
    }
    All_money11();
    for (int i = 0; row >= 0 && i < lines->recordCount(); ++i)
        if (lines->rowIdAt(i) == row) {
            lines->moveTo(i);
            break;
        }
}

// The two parts are summed afresh from the work table, not derived from the total passed in.
void SalesForm::showTotal(double total)
{
    documents::DocumentForm::showTotal(total);
    if (!taxed_)
        return;
    try {
        wz_MoneyEdit->setText(db::floatText(columnTotal(conn(), workTable(), QStringLiteral("wz_money"))));
        tax_moneyEdit->setText(db::floatText(columnTotal(conn(), workTable(), QStringLiteral("tax_money"))));
    } catch (const db::Error&) {
    }
}

// The reverse of pricing: quantity 4 at 25 gives a base of 100, so an amount of 90 yields a
// discount of 90. Only rate is written by the update; the amount stays.
void SalesForm::cacu_rateBitBtnClick()
{
    const qint64 row = currentLineId();
    if (row < 0)
        return;
    try {
        // The query reads the table, so a value still being edited in the grid has to be posted
        // first.
        if (lines->editing())
            lines->post();
        db::Query q(QStringLiteral("select wz_num, wz_price, wz_money from %1 where %2=?").arg(workTable(), db::kRowId),
                    {row}, &conn());
        q.open();
        const double base = q.field(0).asDouble() * q.field(1).asDouble();
        // No quantity or no price: the discount stays as it was.
        if (!q.isEmpty() && base != 0) {
            conn().exec(QStringLiteral("update %1 set rate=? where %2=?").arg(workTable(), db::kRowId),
                        {roundWhole(q.field(2).asDouble() * 100.0 / base), row});
            if (kind().articleUpdate == documents::ArticleUpdate::LineValues)
                spreadLine(row);
        }
    } catch (const db::Error&) {
    }
    All_money11();
    lines->first();
}

void SalesForm::printValues(QHash<QString, QString>& values) const
{
    // Line edits are tried before combo boxes; a name the window does not have gives an empty
    // text, so one list serves every window.
    auto text = [this](const char* name) {
        if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(name)))
            return e->text();
        if (auto* b = findChild<QComboBox*>(QString::fromLatin1(name)))
            return b->currentText();
        return QString();
    };
    const QDate date = DateTimePicker1->date();
    values.insert(QStringLiteral("code"), CodeEdit->text());
    values.insert(QStringLiteral("date1"), date.toString(QStringLiteral("yyyy-MM-dd")));
    // Month and day carry no leading zeros here, unlike date1.
    values.insert(QStringLiteral("date_cn"), QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day()));
    values.insert(QStringLiteral("store"), storeBox->text());
    values.insert(QStringLiteral("name1"), name1Box->text());
    values.insert(QStringLiteral("explain"), ExplainEdit->text());
    values.insert(QStringLiteral("input_name"), session::operatorName());
    values.insert(QStringLiteral("soft_label"), grobalsForm->get_print_label());
    const std::pair<const char*, const char*> boxes[] = {
        {"sk_name", "sk_nameBox"}, {"sfk", "sfkBox"}, {"fpdm", "fpdmEdit"}, {"fphm", "fphmEdit"}, {"status", "statusBox"}};
    for (const auto& [key, box] : boxes)
        values.insert(QString::fromLatin1(key), text(box));
    // An untaxed window has no separate goods amount, so the grand total stands in for it and the
    // tax text is empty.
    values.insert(QStringLiteral("wz_money"), wz_MoneyEdit ? wz_MoneyEdit->text() : all_moneyEdit->text());
    values.insert(QStringLiteral("tax_money"), tax_moneyEdit ? tax_moneyEdit->text() : QString());
    if (auto* jh = findChild<QDateEdit*>(QStringLiteral("jhDateTimePicker")))
        values.insert(QStringLiteral("jh_date"), jh->date().toString(QStringLiteral("yyyy-MM-dd")));
    // The customer of the stored document, else the one in the box.
    try {
        // Unit names can repeat, so the name is only the fallback, and ordering by row id makes
        // the choice among equal names repeatable.
        QString code = values.value(QStringLiteral("header.xfdm"));
        if (code.isEmpty())
            code = conn().scalar(QStringLiteral("select code from xfdm where unitname=? order by %1").arg(db::kRowId),
                                 {xfmcEdit->text()})
                       .toString();
        db::Query q(QStringLiteral("select * from xfdm where code=? order by %1").arg(db::kRowId), {code}, &conn());
        q.open();
        if (!q.isEmpty()) {
            const QString fax = q.field(QStringLiteral("fax")).asString();
            const QString tel = q.field(QStringLiteral("tel")).asString();
            values.insert(QStringLiteral("unitname"), q.field(QStringLiteral("unitname")).asString());
            values.insert(QStringLiteral("address1"), q.field(QStringLiteral("address")).asString());
            // With tel 123 and fax 456 this prints 123/456; without a fax the slash is dropped.
            values.insert(QStringLiteral("tel1"), fax.isEmpty() ? tel : tel + QLatin1Char('/') + fax);
            values.insert(QStringLiteral("name2"), q.field(QStringLiteral("name")).asString());
            values.insert(QStringLiteral("hc_tel1"), q.field(QStringLiteral("hc_tel")).asString());
            values.insert(QStringLiteral("hc_address1"), q.field(QStringLiteral("hc_address")).asString());
            values.insert(QStringLiteral("post1"), q.field(QStringLiteral("post")).asString());
        }
    } catch (const db::Error&) {
    }
}

}  // namespace sales
