/*
 * Values the stock at average purchase prices: fill joins the stock rows to purchase totals from
 * in_all and writes quantity, price and money into the result table, per stock row or summed per
 * article. It then records in namesMissing_ whether a row ended up without an article name.
 * showTotals and afterTally depend on that flag, so they need fill to have run first: with a name
 * missing, the total stays blank and the user is sent to another window. Printing and export read
 * the finished table.
 */
#include "kc_money.h"

#include "kc_selection.h"

#include "platform/db/number.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"
#include "shell/openers.h"
#include "shell/rounding.h"

#include <QLineEdit>

using documents::ColumnText;

namespace warehouse {

Tkc_moneyForm* kc_moneyForm = nullptr;

namespace {

documents::ReportWindow::Options reportOptions()
{
    documents::ReportWindow::Options o;
    o.caption = QStringLiteral("库存金额表");
    // Closing the print preview runs the opening again: the defaults and a
    // new, empty result.
    o.afterPreview = documents::AfterPreview::OpensAgain;
    o.captionSuffix = ui::CaptionSuffix::None;
    o.tallyButton = documents::TallyButton::Query;
    o.emptyTally = documents::EmptyTally::ReportDecides;
    o.emptyPrint = documents::EmptyResultPrint::Previewed;
    o.exportChoice = documents::Export::Quiet;
    o.quit = documents::Quit::Button;
    o.templateEmptying = documents::TemplateEmptying::ActivationAndClose;
    o.doneText = documents::DoneText::None;
    o.resultTemplate = QStringLiteral("kc_money");
    o.columns = {{QStringLiteral("Code1"), QStringLiteral("商品代码")},  {QStringLiteral("Wz_name"), QStringLiteral("商品名称")},
                 {QStringLiteral("Wz_type"), QStringLiteral("规格/型号")}, {QStringLiteral("Wz_unit"), QStringLiteral("计量单位")},
                 {QStringLiteral("Store"), QStringLiteral("仓库")},        {QStringLiteral("Price1"), QStringLiteral("均价")},
                 {QStringLiteral("Num"), QStringLiteral("数量")},          {QStringLiteral("Money1"), QStringLiteral("金额")}};
    return o;
}

// The average purchase price of the article: its stock-in money to cents
// over the quantity of its priced lines, to thousandths; 0 without priced
// quantity.
QString averagePriceSql(const QString& p)
{
    // The argument is the alias of a subquery with the columns m (money) and q (quantity). Money
    // of 25.00 over a quantity of 3 gives 8.333. The case avoids dividing by zero, and coalesce
    // turns a price that comes out null into 0.
    return QStringLiteral("coalesce(%1,0)")
        .arg(documents::ReportWindow::roundSql(
            QStringLiteral("case when %1 then %2/%3.q else 0 end")
                .arg(db::nonZeroSql(p + QStringLiteral(".q")), documents::ReportWindow::roundSql(p + ".m", 2), p),
            3));
}

}  // namespace

Tkc_moneyForm::Tkc_moneyForm(QWidget* parent) : StockReportWindow(reportOptions(), Order::StoreFirst, parent)
{
    all_moneyEdit = addTotal(QStringLiteral("合计金额"));
    addNamesNote();
}

void Tkc_moneyForm::fill()
{
    // The total and the flag are reset before chosen can refuse, so a refused run does not leave
    // the figures of an earlier one standing.
    setBox(all_moneyEdit, QString());
    namesMissing_ = false;
    QString store, sort;
    // chosen fills both store and sort; when it returns false, nothing is inserted.
    if (!chosen(store, sort))
        return;
    // The barcode is the article master's.
    const Statement rows =
        stockRows(store, nameEdit->text(),
                  {QStringLiteral("k.code1"), QStringLiteral("k.wz_name"), QStringLiteral("k.wz_type"),
                   // The matching articles are found once, not looked up per row.
                   QStringLiteral("k.code1 in (select b.code from wzdm b where ") +
                       containsSql(QStringLiteral("b.txm_code")) + QLatin1Char(')')});
    // Each stock row with its article's average purchase price; names the
    // running stock lacks come from the article master.
    auto named = [](const QString& stored, const QString& master) {
        // The stored name decides for all three fields. If it is blank, name, type and unit all
        // come from the master; if it is present, a blank type or unit stays blank.
        return QStringLiteral("case when coalesce(s.wz_name,'')='' then %1 else %2 end")
            .arg(articleField(master), stored);
    };
    // The left join keeps articles that were never purchased, at price 0. The divisor q leaves out
    // lines without a price above 0: 10 pieces for 50.00 and 2 free ones give 50 / 10 = 5, where
    // counting the free ones would give 4.167.
    const QString priced =
        QStringLiteral("select s.code1,%1 as wz_name,%2 as wz_type,%3 as wz_unit,s.num,s.store,%4 as price1 from (%5) s "
                       "left join (select wz_code,sum(all_money) as m,sum(case when wz_price>0 then wz_num else 0 end) as q "
                       "from in_all group by wz_code) p on p.wz_code=s.code1%6")
            .arg(named(QStringLiteral("s.wz_name"), QStringLiteral("name")),
                 named(QStringLiteral("s.wz_type"), QStringLiteral("shape")),
                 named(QStringLiteral("s.wz_unit"), QStringLiteral("units")), averagePriceSql(QStringLiteral("p")), rows.sql,
                 articleJoin(QStringLiteral("s.code1")));
    // Both branches round money per stock row: 3 pieces at 8.333 give 25.00. The summary adds
    // these rounded amounts and derives the price from the sum, so 3 and 4 pieces at 8.333 give
    // 25.00 + 33.33 = 58.33, and 58.33 / 7 gives 8.333 again. Its condition on the summed quantity
    // also keeps that division from meeting a zero.
    if (store != kAllSummary) {
        exec(QStringLiteral("insert into %1(code1,wz_name,wz_type,wz_unit,num,store,price1,money1) "
                            "select v.code1,v.wz_name,v.wz_type,v.wz_unit,v.num,v.store,v.price1,%2 from (%3) v order by %4")
                 .arg(resultName(), roundSql(QStringLiteral("v.num*v.price1"), 2), priced, sortKey(QStringLiteral("v"), sort)),
             rows.values);
    } else {
        // Per article over all warehouses, in code order; an article whose
        // quantities sum to 0 is left out.
        exec(QStringLiteral("insert into %1(code1,num,money1,price1,wz_name,wz_type,wz_unit) "
                            "select g.code1,g.n,g.m,%2,%3,%4,%5 from "
                            "(select v.code1,sum(v.num) as n,%6 as m from (%7) v group by v.code1) g%8 "
                            "where %10 order by %9")
                 .arg(resultName(), roundSql(QStringLiteral("g.m/g.n"), 3), articleField(QStringLiteral("name")),
                      articleField(QStringLiteral("shape")), articleField(QStringLiteral("units")),
                      roundSql(QStringLiteral("sum(") + roundSql(QStringLiteral("v.num*v.price1"), 2) + QLatin1Char(')'), 2),
                      priced, articleJoin(QStringLiteral("g.code1")))
                 .arg(textOrder(QStringLiteral("g.code1")), db::nonZeroSql(QStringLiteral("g.n"))),
             rows.values);
        // The summary insert leaves the store column out, so it is filled here for all rows at
        // once.
        exec(QStringLiteral("update %1 set store=?").arg(resultName()), {documents::kAllStores});
    }
    // The query yields 1 if at least one row has a null or empty name and no value otherwise, so a
    // value that is not null means a name is missing. It has to run after the insert, and it also
    // finds articles whose name is blank in the master.
    namesMissing_ = !scalar(QStringLiteral("select 1 from %1 where coalesce(wz_name,'')='' limit 1").arg(resultName()))
                         .isNull();
}

// With a name missing the box keeps the blank that fill put there, so no total is shown for a
// result the user is asked to run again.
void Tkc_moneyForm::showTotals()
{
    if (!namesMissing_)
        setBox(all_moneyEdit, number(helpers::round4(resultSum(QStringLiteral("money1")))));
}

void Tkc_moneyForm::afterTally(bool ok)
{
    // Missing names alone are not enough: ok must be true as well. In every other case the plain
    // message below is shown.
    if (ok && namesMissing_) {
        // Rows without a name: the stock verification refreshes them.
        ui::inform(QStringLiteral("请在以下程序中按运行,之后重新运行本程序"));
        openers::open(QStringLiteral("kc_name_all"));
        ui::inform(QStringLiteral("请重新运行本程序"));
        return;
    }
    ui::inform(kTallied);
}

documents::ReportPrint Tkc_moneyForm::printSpec()
{
    documents::ReportPrint s;
    s.pageCaption = documents::PageCaption::Spaced;
    s.caption = QStringLiteral("库存数量金额表");
    s.title = companyName() + s.caption;
    s.titleLines << QStringLiteral("仓库名称:") + storeBox->text() << QStringLiteral("打印日期：") + today();
    s.columns = {{QStringLiteral("商品代码"), QStringLiteral("Code1"), 28, ColumnText::Code},
                 {QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 36, ColumnText::Name},
                 {QStringLiteral("商品规格"), QStringLiteral("Wz_type"), 28, ColumnText::Name},
                 {QStringLiteral("单位"), QStringLiteral("Wz_unit"), 16, ColumnText::Name},
                 {QStringLiteral("商品均价"), QStringLiteral("Price1"), 26, ColumnText::Code},
                 {QStringLiteral("库存数量"), QStringLiteral("Num"), 26, ColumnText::Code},
                 {QStringLiteral("库存金额"), QStringLiteral("Money1"), 30, ColumnText::Code}};
    // Before any tally the total reads 0.
    const QString total = all_moneyEdit->text().isEmpty() ? QStringLiteral("0") : all_moneyEdit->text();
    // The amount in words is made from the same text as the amount in digits, so the two lines
    // agree. The quantity total is summed from the result table at this point, as it has no box of
    // its own.
    s.summaryLines << QStringLiteral("金额合计：￥") + total + QStringLiteral("元")
                   << QStringLiteral("金额合计(大写)：") + grobalsForm->SmallTOBig(total.toDouble())
                   << QStringLiteral("数量合计：") + number(resultSum(QStringLiteral("num")))
                   << QStringLiteral("仓管：            会计：") << grobalsForm->get_print_label();
    return s;
}

QStringList Tkc_moneyForm::exportHeader() const
{
    return QStringLiteral("商品代码,商品名称,规格/型号,计量单位,数量,单价,金额,仓库").split(',');
}

// The order is that of exportHeader and not that of the result columns: quantity comes before
// price, and the store comes last. Both lists must change together.
QStringList Tkc_moneyForm::exportFields(int row) const
{
    QStringList fields;
    for (const char* f : {"code1", "wz_name", "wz_type", "wz_unit", "num", "price1", "money1", "store"})
        fields << fieldText(resultTable->valueAt(row, QString::fromLatin1(f)));
    return fields;
}

}  // namespace warehouse
