/*
 * Lists stock quantities without valuing them. fill obtains the store and sort from chosen and the
 * filtered select with its bound values from stockRows, then inserts either the stock rows
 * themselves or, for the all-stores summary, one summed row per article. printSpec lays the
 * finished result table out for paper and adds the quantity total.
 */
#include "kc_name.h"

#include "kc_selection.h"

#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"

#include <QLineEdit>

using documents::ColumnText;

namespace warehouse {

Tkc_nameForm* kc_nameForm = nullptr;

namespace {

documents::ReportWindow::Options reportOptions()
{
    documents::ReportWindow::Options o;
    o.caption = QStringLiteral("库存数量表");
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
    o.resultTemplate = QStringLiteral("kc_name");
    o.columns = {{QStringLiteral("Code1"), QStringLiteral("商品代码"), 20},
                 {QStringLiteral("Wz_name"), QStringLiteral("商品名称"), 24},
                 {QStringLiteral("Wz_type"), QStringLiteral("规格/型号")},
                 {QStringLiteral("Wz_unit"), QStringLiteral("计量单位")},
                 {QStringLiteral("Num"), QStringLiteral("数量")},
                 {QStringLiteral("Store"), QStringLiteral("仓库")}};
    return o;
}

}  // namespace

Tkc_nameForm::Tkc_nameForm(QWidget* parent) : StockReportWindow(reportOptions(), Order::NameFirst, parent)
{
    addNamesNote();
}

void Tkc_nameForm::fill()
{
    QString store, sort;
    // When chosen returns false the result gets no rows; otherwise it has set both store and sort.
    if (!chosen(store, sort))
        return;
    // The search text is matched against code, name and type of the stock row, even for the
    // summary, which shows the master's names afterwards.
    const Statement rows = stockRows(store, nameEdit->text(),
                                     {QStringLiteral("k.code1"), QStringLiteral("k.wz_name"), QStringLiteral("k.wz_type")});
    // A single warehouse and the detail choice keep the stock rows apart: an article with 5 in one
    // warehouse and 7 in another gives two rows, while the summary gives one of 12. No condition
    // follows the summing, so an article whose quantities add up to 0 stays in the summary.
    if (store != kAllSummary) {
        // Wrapped: a key that is no selected column cannot sort a distinct select.
        exec(QStringLiteral("insert into %1(code1,wz_name,wz_type,wz_unit,num,store) "
                            "select k.code1,k.wz_name,k.wz_type,k.wz_unit,k.num,k.store from (%2) k order by %3")
                 .arg(resultName(), rows.sql, sortKey(QStringLiteral("k"), sort)),
             rows.values);
        return;
    }
    // One row per article in code order, whatever the sort, with the
    // article master's names.
    exec(QStringLiteral("insert into %1(code1,num,wz_name,wz_type,wz_unit) select g.code1,g.n,%2,%3,%4 "
                        "from (select s.code1,sum(s.num) as n from (%5) s group by s.code1) g%6 order by %7")
             .arg(resultName(), articleField(QStringLiteral("name")), articleField(QStringLiteral("shape")),
                  articleField(QStringLiteral("units")), rows.sql, articleJoin(QStringLiteral("g.code1")),
                  textOrder(QStringLiteral("g.code1"))),
         rows.values);
    // The summed rows were inserted without a store, so they all receive the all-stores text here.
    exec(QStringLiteral("update %1 set store=?").arg(resultName()), {documents::kAllStores});
}

// The message is the same whatever the flag says, so the argument has no name.
void Tkc_nameForm::afterTally(bool) { ui::inform(kTallied); }

documents::ReportPrint Tkc_nameForm::printSpec()
{
    documents::ReportPrint s;
    s.pageCaption = documents::PageCaption::Spaced;
    s.caption = QStringLiteral("库存数量表");
    s.title = companyName() + s.caption;
    s.titleLines << QStringLiteral("仓库名称:") + storeBox->text() << QStringLiteral("打印日期：") + today();
    // The store is a column of the result but not of the printed table; the heading line above
    // carries the store choice instead.
    s.columns = {{QStringLiteral("商品代码"), QStringLiteral("Code1"), 46.6, ColumnText::Code},
                 {QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 36, ColumnText::Name},
                 {QStringLiteral("商品规格"), QStringLiteral("Wz_type"), 44.4, ColumnText::Name},
                 {QStringLiteral("计量单位"), QStringLiteral("Wz_unit"), 33.9, ColumnText::Name},
                 {QStringLiteral("数量"), QStringLiteral("Num"), 28.8, ColumnText::Code}};
    // The total is summed from the result table when printing, so it covers the rows of the last
    // fill.
    s.summaryLines << QStringLiteral("数量合计：") + number(resultSum(QStringLiteral("num")))
                   << QStringLiteral("打印：            仓管：            会计：") << grobalsForm->get_print_label();
    return s;
}

}  // namespace warehouse
