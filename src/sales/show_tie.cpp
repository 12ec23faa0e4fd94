/*
 * Extends the sales form for goods sold by weight, adding transport and inspection fields, two
 * extra charges and three weight sums. Edits of a weight or charge lead to showTotal, which
 * remembers the plain total of the lines, applies the charges and refreshes the weight sums from
 * the work table. The remembered total lets a charge be edited without adding up the lines again.
 * Header fields bound to a column name are handled by the base form, while printValues adds this
 * form's own values to the print.
 */
#include "show_tie.h"

#include "amounts.h"
#include "saleskinds.h"

#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/openers.h"
#include "shell/rounding.h"

#include <QLineEdit>
#include <QPushButton>

Tshow_tieForm* show_tieForm = nullptr;

namespace {
// The pointer is dereferenced directly, so the main connection must exist before the form runs a
// query.
db::Connection& conn() { return *db::Connection::main(); }
QString S(const char* s) { return QString::fromUtf8(s); }
}  // namespace

Tshow_tieForm::Tshow_tieForm(QWidget* parent) : sales::SalesForm(sales::showTieKind(), false, parent)
{
    // The order box is the one the base class created, not a new one; it only gets a second member
    // name here and another object name below.
    reshow_codeBox = orderBox;
    NewxfdmBitBtn->setObjectName(S("selexfdmBitBtn"));
    reshow_codeBox->setObjectName(S("reshow_codeBox"));
    bgDateTimePicker = new ui::DateEdit(this);
    bgDateTimePicker->setObjectName(S("bgDateTimePicker"));
    addWidget(S("报港日期"), bgDateTimePicker);
    bindControl(S("bg_date"), bgDateTimePicker);
    bj_codeEdit = addEdit(S("报检单号"), S("bj_codeEdit"), S("bj_code"));
    cc_codeEdit = addEdit(S("车(船)号"), S("cc_codeEdit"), S("cc_code"));
    fh_nameBox = addCombo(S("复核员"), S("fh_nameBox"), S("fh_name"));
    zxmtBox = addCombo(S("装卸码头"), S("zxmtBox"), S("zxmt"));
    fh_addressBox = addCombo(S("发货地点"), S("fh_addressBox"), S("fh_address"));
    qt_add_moneyEdit = addEdit(S("其它加价"), S("qt_add_moneyEdit"), S("qt_add_money"));
    qt_moneyEdit = addEdit(S("其它用款"), S("qt_moneyEdit"), S("qt_money"));
    sfk_typeBox = addCombo(S("收款方式"), S("sfk_typeBox"), S("sfk_type"));
    all_jz_numEdit = addEdit(S("合计净重"), S("all_jz_numEdit"), QString());
    all_kz_numEdit = addEdit(S("合计扣杂"), S("all_kz_numEdit"), QString());
    all_wz_numEdit = addEdit(S("合计结算重量"), S("all_wz_numEdit"), QString());
    bindControl(S("all_money"), all_moneyEdit);
    // showTotal writes these three sums from the work table, so anything typed into them would be
    // lost at the next recalculation.
    for (QLineEdit* e : {all_jz_numEdit, all_kz_numEdit, all_wz_numEdit})
        e->setReadOnly(true);
    listsPayments(sfk_typeBox);
    connect(fh_nameBox, &ui::ComboBox::entered, this, [this] { grobalsForm->select11(dm1->nameADOTable, S("name"), fh_nameBox); });
    connect(zxmtBox, &ui::ComboBox::entered, this, [this] { grobalsForm->select11(dm1->base1ADOTable, S("zxmt"), zxmtBox); });
    connect(fh_addressBox, &ui::ComboBox::entered, this,
            [this] { grobalsForm->select11(dm1->base1ADOTable, S("fh_address"), fh_addressBox); });
    // textEdited comes only from typing, not from setText, so filling the boxes in code does not
    // start a recalculation. The remembered lines total is passed on, since a charge does not
    // alter the lines.
    for (QLineEdit* e : {qt_moneyEdit, qt_add_moneyEdit})
        connect(e, &QLineEdit::textEdited, this, [this] { showTotal(linesTotal_); });
    // Enter in 其它用款 chooses the customer too, as Enter in the customer box does.
    ui::Window::keepEnter(qt_moneyEdit);
    connect(qt_moneyEdit, &QLineEdit::returnPressed, this, &Tshow_tieForm::selectPartner);
    // The settlement weight is net weight less deduction.
    DBGrid1->setNumberCheck(S("请输入数字"), {{{S("wz_num"), S("wz_price")}, {S("tax_rate"), S("rate")}},
                                              {{S("jz_num"), S("wz_price")}, {S("tax_rate")}},
                                              {{S("kz_num"), S("wz_price")}, {S("tax_rate")}}});
    // Capturing f by value is enough, because it points to a string literal that outlives the loop
    // and the constructor.
    for (const char* f : {"jz_num", "kz_num"})
        lines->onFieldChange(QString::fromLatin1(f), [this, f](db::Table&) { lineEdited(QString::fromLatin1(f)); });
    // No bill of materials and no line dialog.
    in_bomBitBtn->hide();
    writeBitBtn->hide();
    show_skBitBtn = sideButton(S("销售收款"), S("show_skBitBtn"));
    connect(show_skBitBtn, &QPushButton::clicked, this, [] { openers::show(S("show_sk")); });
}

void Tshow_tieForm::editfirst()
{
    // The base reset runs first, then both charges start at 0. Since setText sends no textEdited,
    // the total is not recalculated here.
    sales::SalesForm::editfirst();
    qt_moneyEdit->setText(S("0"));
    qt_add_moneyEdit->setText(S("0"));
}

void Tshow_tieForm::Forminit()
{
    sales::SalesForm::Forminit();
    bgDateTimePicker->setDate(QDate::currentDate());
}

void Tshow_tieForm::headerShown(const db::Query* header)
{
    // A document stored without charges (another kind's) shows them as 0.
    if (header)
        for (QLineEdit* e : {qt_moneyEdit, qt_add_moneyEdit})
            if (e->text().isEmpty())
                e->setText(S("0"));
}

void Tshow_tieForm::afterSave()
{
    clearWork();
    // The next number depends on the department and the document date. Without a department none
    // is requested and the number box keeps its text.
    if (!departmentBox->text().isEmpty()) {
        QString next;
        grobalsForm->codenext_table(kind().headerTable, departmentBox->text(), DateTimePicker1->date(), next);
        CodeEdit->setText(next);
    }
    all_moneyEdit->clear();
}


void Tshow_tieForm::fillArticle(const QString& code) { grobalsForm->seekwzdm1(workTable(), S("wz_code"), code); }

// The weights and amounts are recomputed for every line; the grid then
// stands on its first line.
void Tshow_tieForm::lineChanged(const QString&)
{
    All_money11();
    // The list may be closed or have no lines left after a deletion, and then there is no first
    // line to move to.
    if (lines->active() && !lines->isEmpty())
        lines->first();
}

// Lines of 1000 with other charges of 50 and a surcharge of 20 show 970. An empty charge counts as
// 0, while text that is not a number stops the method with a message and leaves the amount and
// weight sums as they were.
void Tshow_tieForm::showTotal(double total)
{
    // Stored before the charges are checked, so that once a wrong entry is corrected the
    // calculation starts from the current lines total.
    linesTotal_ = total;
    // Other charges come off the lines' total, the surcharge goes on.
    const bool otherOk = grobalsForm->isfloat(qt_moneyEdit->text());
    const bool addOk = grobalsForm->isfloat(qt_add_moneyEdit->text());
    if (!otherOk && !qt_moneyEdit->text().isEmpty()) {
        ui::inform(S("请重新输入其它用款"));
        return;
    }
    if (!addOk && !qt_add_moneyEdit->text().isEmpty()) {
        ui::inform(S("请重新输入其它加款"));
        return;
    }
    const double other = otherOk ? qt_moneyEdit->text().toDouble() : 0.0;
    const double add = addOk ? qt_add_moneyEdit->text().toDouble() : 0.0;
    // Calls the document form directly and so passes over the sales form's level; the amount
    // handed on already includes the charges.
    documents::DocumentForm::showTotal(total - other + add);
    // The sums are only for display, so a database error does not interrupt the user. The box
    // being filled and those after it then keep their earlier values.
    try {
        for (auto [edit, column] : {std::pair{all_jz_numEdit, "jz_num"}, {all_kz_numEdit, "kz_num"}, {all_wz_numEdit, "wz_num"}})
            edit->setText(db::floatText(sales::columnTotal(conn(), workTable(), QString::fromLatin1(column))));
    } catch (const db::Error&) {
    }
}

void Tshow_tieForm::printValues(QHash<QString, QString>& values) const
{
    // The base values go in first, because inserting an existing key replaces its value and the
    // entries below must win.
    sales::SalesForm::printValues(values);
    values.insert(S("soft_title"), grobalsForm->get_software_name());
    for (auto [key, edit] : {std::pair{"bj_code", bj_codeEdit}, {"cc_code", cc_codeEdit}, {"all_jz_num", all_jz_numEdit},
                             {"all_kz_num", all_kz_numEdit}, {"all_wz_num", all_wz_numEdit}})
        values.insert(QString::fromLatin1(key), edit->text());
    // An empty charge prints as 0, in line with how showTotal counts it.
    for (auto [key, edit] : {std::pair{"qt_money", qt_moneyEdit}, {"qt_add_money", qt_add_moneyEdit}})
        values.insert(QString::fromLatin1(key), edit->text().isEmpty() ? S("0") : edit->text());
    for (auto [key, box] : {std::pair{"zxmt", zxmtBox}, {"fh_address", fh_addressBox}, {"sfk_type", sfk_typeBox}})
        values.insert(QString::fromLatin1(key), box->text());
    values.insert(S("bg_date"), bgDateTimePicker->date().toString(S("yyyy-MM-dd")));
    // This is the total before charges. In the example of 1000, 50 and 20 it prints 1000, while
    // the document's amount is 970.
    values.insert(S("lines_total"), db::floatText(linesTotal_));
}
