/*
 * Adapts the sales form to customer returns, which can be entered by hand or filled from an
 * earlier sale. The customer may be found by code, and the customer name then limits which sale
 * numbers are offered. Choosing a number replaces the lines in the work table with that sale's
 * lines, after which the view, article data and totals are brought up to date in that order.
 */
#include "toxf.h"

#include "amounts.h"
#include "saleskinds.h"
#include "toxf_in.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "shell/grobals.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

TtoxfForm* toxfForm = nullptr;

namespace {
db::Connection& conn() { return *db::Connection::main(); }
}  // namespace

TtoxfForm::TtoxfForm(QWidget* parent) : sales::SalesForm(sales::toxfKind(), false, parent)
{
    NewxfdmBitBtn->setObjectName(QStringLiteral("selxfdmBitBtn"));
    // Without this registration eventFilter would not see the double-click on the customer box.
    xfmcEdit->installEventFilter(this);
    xfdmEdit = addEdit(QStringLiteral("客户代码"), QStringLiteral("xfdmEdit"), QString());
    show_codeBox = addCombo(QStringLiteral("由销售单号导入"), QStringLiteral("show_codeBox"), QStringLiteral("show_code"));
    // A return has no exchange files, no bill of materials and no usage notes.
    for (QPushButton* b : {out_dataBitBtn, in_dataBitBtn, in_bomBitBtn, helpBitBtn})
        b->hide();
    connect(xfdmEdit, &QLineEdit::textEdited, this, &TtoxfForm::xfdmEditChange);
    connect(show_codeBox, &ui::ComboBox::entered, this, &TtoxfForm::show_codeBoxEnter);
    connect(show_codeBox, &ui::ComboBox::changed, this, &TtoxfForm::show_codeBoxChange);
}

// A double-click on the read-only customer box chooses the customer, as 选择 does.
bool TtoxfForm::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true ends the handling here, so the box does not also select a word; other events
    // go on to the base class.
    if (watched == xfmcEdit && e->type() == QEvent::MouseButtonDblClick) {
        selectPartner();
        return true;
    }
    return sales::SalesForm::eventFilter(watched, e);
}

std::unique_ptr<QDialog> TtoxfForm::createLineDialog() { return std::make_unique<Ttoxf_inForm>(*this); }

// Recalculates each line's amount from price, quantity and rate when a document is shown: 10 x 3
// at rate 90 becomes 27, whatever amount was stored.
void TtoxfForm::headerShown(const db::Query*)
{
    try {
        conn().exec(QStringLiteral("update %1 set wz_money=wz_price*wz_num*rate/100").arg(workTable()));
    } catch (const db::Error&) {
        refreshLines();
    }
}

void TtoxfForm::stateApplied(State s)
{
    // For a number that was not found, these buttons follow the user's right to edit instead of
    // being switched on for everyone.
    if (s == State::NotFound)
        for (QPushButton* b : {okBitBtn, addBitBtn, writeBitBtn, deleteBitBtn, deleteBitBtn1})
            b->setEnabled(mayEdit());
    // A stored return leaves 增加商品 and 编辑商品 as they were.
    keepLineButtonsWhenSaved(s);
}

// Runs on each typed character. A code that matches nothing leaves the name as it is, so a
// half-typed code does not clear the customer; if a code occurs twice, the first row by row id
// counts.
void TtoxfForm::xfdmEditChange()
{
    try {
        const QString name =
            conn().scalar(QStringLiteral("select unitname from xfdm where code=? order by %1").arg(db::kRowId), {xfdmEdit->text()})
                .toString();
        if (!name.isEmpty())
            xfmcEdit->setText(name);
    } catch (const db::Error&) {
    }
}

// Translates the customer name into its code, then offers that customer's sales. Text already in
// the box narrows the list regardless of case and position: typing 12 keeps XS0012. On a database
// error the previous list stays.
void TtoxfForm::show_codeBoxEnter()
{
    try {
        const QString customer =
            conn().scalar(QStringLiteral("select code from xfdm where unitname=? order by %1").arg(db::kRowId), {xfmcEdit->text()})
                .toString();
        db::Query q(QStringLiteral("select code from show_name where xfdm=? order by %1").arg(db::kRowId), {customer}, &conn());
        q.open();
        QStringList codes;
        const QString typed = show_codeBox->text();
        for (int r = 0; r < q.recordCount(); ++r) {
            const QString code = q.valueAt(r, 0).asString();
            if (typed.isEmpty() || code.contains(typed, Qt::CaseInsensitive))
                codes << code;
        }
        show_codeBox->setItems(codes);
    } catch (const db::Error&) {
    }
}

void TtoxfForm::show_codeBoxChange()
{
    const QString number = show_codeBox->text();
    // Clearing the box must not empty the return, so this check comes before the delete.
    if (number.isEmpty())
        return;
    try {
        // The old lines go first, so an import replaces them instead of adding to them. A number
        // that matches no sale therefore leaves the return without lines.
        conn().exec(QStringLiteral("delete from %1").arg(workTable()));
        // The sale's lines with the sale's amounts.
        conn().exec(QStringLiteral("insert into %1(code, wz_code, wz_num, wz_price, rate, wz_money, remark) "
                                   "select code, wz_code, wz_num, wz_price, rate, wz_money, remark from show_all "
                                   "where code=? order by %2")
                        .arg(workTable(), db::kRowId),
                    {number});
    } catch (const db::Error&) {
        grobalsForm->error_db(QStringLiteral("show_all"));
    }
    // The SQL above went past the open line list, so it is read again before article data is
    // filled in and the totals are worked out from it.
    refreshLines();
    grobalsForm->towzdm(grobalsForm->ADOQuery1, lines, workTable(), QStringLiteral("wz_code"));
    All_money11();
    importedTotal();
}
