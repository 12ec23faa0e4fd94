/*
 * Sums one customer's sales of a period by article into the result table, then prices each article
 * at its average purchase cost and writes margin and rate beside it. The picker leaves only the
 * customer's name, and fill() turns that name back into a code for its queries. fill() also sets
 * found_, which afterTally() reads to decide on the no-result message, so it has to run first. The
 * printed totals, in figures and in words, are taken from the text of the total boxes, so they
 * show what was last put there.
 */
#include "margin_xf1.h"

#include "margin.h"

#include "documents/pickers.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"
#include "shell/rounding.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>

using documents::ColumnText;

namespace statistics {
namespace {

using documents::ReportWindow;

ReportWindow::Options makeOptions()
{
    ReportWindow::Options o;
    o.caption = QStringLiteral("客户销售明细汇总表");
    // Closing the print preview runs the opening again: the defaults and a
    // new, empty result.
    o.afterPreview = documents::AfterPreview::OpensAgain;
    o.captionSuffix = ui::CaptionSuffix::None;
    o.tallyButton = documents::TallyButton::Query;
    o.emptyTally = documents::EmptyTally::ReportDecides;  // decided on the period and the customer's documents
    o.emptyPrint = documents::EmptyResultPrint::Previewed;
    o.exportChoice = documents::Export::Quiet;
    o.quit = documents::Quit::Button;
    o.templateEmptying = documents::TemplateEmptying::ActivationAndClose;
    o.doneText = documents::DoneText::Finished;
    o.resultTemplate = QStringLiteral("margin_xf");
    // Wz_show carries the sales amount, Wz_in the cost and Wz_type the article's shape field.
    // fill(), showTotals() and printSpec() address the columns by name, so a renamed one must
    // change there too.
    o.columns = {{QStringLiteral("Wz_code"), QStringLiteral("商品代码")},
                 {QStringLiteral("Wz_name"), QStringLiteral("商品名称")},
                 {QStringLiteral("Wz_type"), QStringLiteral("规格/型号")},
                 {QStringLiteral("Wz_unit"), QStringLiteral("计量单位")},
                 {QStringLiteral("Wz_num"), QStringLiteral("数量")},
                 {QStringLiteral("Wz_show"), QStringLiteral("销售金额")},
                 {QStringLiteral("Wz_in"), QStringLiteral("进货成本")},
                 {QStringLiteral("Margin"), QStringLiteral("毛利")},
                 {QStringLiteral("Margin_rate"), QStringLiteral("毛利率")}};
    return o;
}

}  // namespace

Tmargin_xf1Form::Tmargin_xf1Form(QWidget* parent) : ReportWindow(makeOptions(), parent)
{
    QGridLayout* grid = inputs();
    grid->addWidget(new QLabel(QStringLiteral("查询日期 从"), this), 0, 0);
    DateTimePicker1 = new ui::DateEdit(this);
    grid->addWidget(DateTimePicker1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("至"), this), 0, 2);
    DateTimePicker2 = new ui::DateEdit(this);
    grid->addWidget(DateTimePicker2, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("客户名称"), this), 1, 0);
    xfmcEdit = new QLineEdit(this);
    // Typing is shut out: fill() looks the name up by exact match in xfdm, and the picker supplies
    // it from that same table.
    xfmcEdit->setReadOnly(true);
    grid->addWidget(xfmcEdit, 1, 1, 1, 3);
    NewxfdmBitBtn = new QPushButton(QStringLiteral("选择"), this);
    grid->addWidget(NewxfdmBitBtn, 1, 4);
    connect(NewxfdmBitBtn, &QPushButton::clicked, this, &Tmargin_xf1Form::pickCustomer);
    all_moneyEdit = addTotal(QStringLiteral("合计销售金额"));
    all_inEdit = addTotal(QStringLiteral("合计成本"));
    all_marginEdit = addTotal(QStringLiteral("合计毛利"));
    // No step of this report advances the bar.
    ProgressBar1->hide();
}

// Looks up the record of the picked code and keeps its unitname as the choice. A code that
// seek11() does not find leaves the earlier name standing.
void Tmargin_xf1Form::pickCustomer()
{
    // Nothing chosen (the picker cancelled) changes nothing.
    const QString code = documents::pickCustomer();
    if (code.isEmpty())
        return;
    // The record is read from ADOQuery1, which is shared through grobalsForm, so the name is taken
    // at once, before another lookup can replace it.
    if (grobalsForm->seek11(QStringLiteral("xfdm"), QStringLiteral("code"), code))
        xfmcEdit->setText(grobalsForm->ADOQuery1->field(QStringLiteral("unitname")).asString());
}

// Sets a one-day period of today and zero totals, so a print made before any tally has amounts to
// show. The chosen customer stays.
void Tmargin_xf1Form::setDefaults()
{
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    for (QLineEdit* box : {all_moneyEdit, all_inEdit, all_marginEdit})
        setBox(box, QStringLiteral("0"));
}

// Stops at the first input that fails. Equal dates pass and make a period of one day, since fill()
// counts both ends in.
bool Tmargin_xf1Form::checkInputs()
{
    if (xfmcEdit->text().isEmpty()) {
        ui::inform(QStringLiteral("客户名称不能为空，请选择客户名称"));
        return false;
    }
    if (DateTimePicker1->date() > DateTimePicker2->date()) {
        ui::inform(documents::kBadDates);
        return false;
    }
    return true;
}

// Works in two passes: SQL sums quantities and amounts per article into the result table, then
// cost, margin and rate are computed here and written back row by row.
void Tmargin_xf1Form::fill()
{
    const QDate from = DateTimePicker1->date();
    const QDate to = DateTimePicker2->date();
    // Of customers sharing the full name, the first entered.
    const QString customer =
        scalar(QStringLiteral("select code from xfdm where unitname=? order by %1 limit 1").arg(db::kRowId),
               {xfmcEdit->text()})
            .toString();
    // Both must hold: somebody sold something in the period, and this customer has a document in
    // it. The first test is not limited to the customer, so a document without usable lines can
    // pass and give an empty result without the message of afterTally().
    found_ = !scalar(QStringLiteral("select 1 from show_all where date1>=? and date1<=? and wz_num<>0 limit 1"),
                     {from, to})
                  .isNull() &&
             !scalar(QStringLiteral("select 1 from show_name where xfdm=? and date1>=? and date1<=? limit 1"),
                     {customer, from, to})
                  .isNull();
    if (!found_)
        return;
    // The customer's lines of the period, each at its discount percent.
    const QString lines =
        QStringLiteral("select l.wz_code,l.wz_num,l.wz_num*l.wz_price*%1/100 as m from show_all l "
                       "where l.date1>=? and l.date1<=? and l.wz_num<>0 and l.code in "
                       "(select h.code from show_name h where h.xfdm=? and h.date1>=? and h.date1<=?)")
            .arg(roundSql(QStringLiteral("l.rate"), 2));
    // Lines are summed before the article data is joined, so names and units play no part in the
    // grouping. A line of 10 pieces at 5.00 with rate 90 adds 10 * 5.00 * 90 / 100 = 45.00. The
    // values must follow the placeholders: period of the lines, customer, period of the documents.
    exec(QStringLiteral("insert into %1(wz_code,wz_name,wz_type,wz_unit,wz_num,wz_show) "
                        "select g.wz_code,%2,%3,%4,g.n,g.m from "
                        "(select u.wz_code,sum(u.wz_num) as n,sum(u.m) as m from (%5) u group by u.wz_code) g%6 "
                        "order by g.wz_code")
             .arg(resultName(), articleField(QStringLiteral("name")), articleField(QStringLiteral("shape")),
                  articleField(QStringLiteral("units")), lines, articleJoin(QStringLiteral("g.wz_code"))),
         {from, to, customer, from, to});

    // Cost at each article's average purchase price over all its stock-in.
    QSqlQuery q = db::Connection::main()->run(
        QStringLiteral("select r.wz_code,r.wz_num,r.wz_show,i.n,i.m,i.k from %1 r left join "
                       "(select wz_code,sum(wz_num) as n,sum(all_money) as m,count(*) as k from in_all "
                       "where wz_code in (select wz_code from %1) group by wz_code) i on i.wz_code=r.wz_code")
            .arg(resultName()));
    struct Row {
        QString code;
        double cost, margin;
        QString rate;
    };
    // Rows are collected first, because the updates below change the table this query is reading.
    QList<Row> rows;
    // Articles whose stock-in quantities add up to 0: each is told on its own.
    int noQuantity = 0;
    while (q.next()) {
        const double num = q.value(1).toDouble();
        const double sales = q.value(2).toDouble();
        const double bought = q.value(3).toDouble();
        double unit = 0;
        // The left join gives no count for an article never bought. Its cost stays 0, so the whole
        // amount becomes margin and the rate 100%.
        if (q.value(5).toLongLong() > 0) {
            if (bought == 0)
                ++noQuantity;
            else
                unit = q.value(4).toDouble() / bought;
        }
        // Only the product is rounded, not the unit price: 7 bought for 100.00 and 3 sold for
        // 60.00 cost 42.86. Margin and rate start from that rounded cost, giving 17.14 and 29%.
        const double cost = helpers::round2(num * unit);
        rows << Row{q.value(0).toString(), cost, helpers::round4(sales - cost), wholeRate(sales, cost)};
    }
    // wz_code identifies one row, because the insert grouped by it.
    for (const Row& r : rows)
        exec(QStringLiteral("update %1 set wz_in=?,margin=?,margin_rate=? where wz_code=?").arg(resultName()),
             {r.cost, r.margin, r.rate, r.code});
    for (int i = 0; i < noQuantity; ++i)
        ui::inform(QStringLiteral("删除数据库出错,恢复原来数据库"));
}

// Rounds each amount before adding, so the totals match rows read to the cent, and rounds the sum
// again, since adding doubles can leave a trace beyond the second decimal.
void Tmargin_xf1Form::showTotals()
{
    double sales = 0, cost = 0, margin = 0;
    for (int r = 0; r < rows(); ++r) {
        sales += helpers::round2(resultTable->valueAt(r, QStringLiteral("wz_show")).asDouble());
        cost += helpers::round2(resultTable->valueAt(r, QStringLiteral("wz_in")).asDouble());
        margin += helpers::round2(resultTable->valueAt(r, QStringLiteral("margin")).asDouble());
    }
    setBox(all_moneyEdit, number(helpers::round2(sales)));
    setBox(all_inEdit, number(helpers::round2(cost)));
    setBox(all_marginEdit, number(helpers::round2(margin)));
}

// After a failed tally found_ may still hold the value of an earlier one, so nothing is said then.
void Tmargin_xf1Form::afterTally(bool ok)
{
    if (ok && !found_)
        ui::inform(documents::kNoResult);
}

documents::ReportPrint Tmargin_xf1Form::printSpec()
{
    documents::ReportPrint s;
    s.pageCaption = documents::PageCaption::Spaced;
    s.caption = QStringLiteral("客户销售明细汇总表");
    s.title = companyName() + QStringLiteral("各客户销售明细表");
    s.titleLines = companyLines();
    s.titleLines << QStringLiteral("客户名称:") + xfmcEdit->text()
                 << QStringLiteral("统计日期：从") + day(DateTimePicker1->date()) + QStringLiteral("到") +
                        day(DateTimePicker2->date());
    // The cost has another heading here than on screen but still reads Wz_in.
    s.columns = {{QStringLiteral("商品代码"), QStringLiteral("Wz_code"), 22, ColumnText::Code},
                 {QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 26, ColumnText::Name},
                 {QStringLiteral("商品规格"), QStringLiteral("wz_type"), 22, ColumnText::Name},
                 {QStringLiteral("单位"), QStringLiteral("Wz_unit"), 12, ColumnText::Name},
                 {QStringLiteral("数量"), QStringLiteral("Wz_num"), 16, ColumnText::Code},
                 {QStringLiteral("销售金额"), QStringLiteral("Wz_show"), 22, ColumnText::Code},
                 {QStringLiteral("销售成本"), QStringLiteral("Wz_in"), 22, ColumnText::Code},
                 {QStringLiteral("毛利"), QStringLiteral("Margin"), 22, ColumnText::Code},
                 {QStringLiteral("毛利率"), QStringLiteral("Margin_rate"), 16, ColumnText::Code}};
    s.summaryLines << QStringLiteral("小计：￥") + all_moneyEdit->text() + QStringLiteral("元    ") +
                          all_inEdit->text() + QStringLiteral("元    ￥") + all_marginEdit->text() +
                          QStringLiteral("元")
                   << QStringLiteral("销售金额合计(大写)：") + grobalsForm->SmallTOBig(all_moneyEdit->text().toDouble())
                   << QStringLiteral("成本合计(大写)：") + grobalsForm->SmallTOBig(all_inEdit->text().toDouble())
                   << QStringLiteral("毛利合计(大写)：") + grobalsForm->SmallTOBig(all_marginEdit->text().toDouble())
                   << QStringLiteral("打印：") << grobalsForm->get_print_label();
    return s;
}

// Ten headings, for the customer and the nine result columns; their order must match
// exportFields().
QStringList Tmargin_xf1Form::exportHeader() const
{
    return QStringLiteral("客户,商品代码,商品名称,规格/型号,计量单位,数量,销售金额,销售成本,毛利,毛利表").split(',');
}

// Puts the customer's name before the fields of the base class, so that each exported line carries
// it.
QStringList Tmargin_xf1Form::exportFields(int row) const
{
    return QStringList{xfmcEdit->text()} + ReportWindow::exportFields(row);
}

}  // namespace statistics
