/*
 * Sums quantity and money per partner over a span of days, with returns taken off, for purchases
 * or sales depending on the Side given at construction. fill() does this in one statement: lines
 * and negated returns are each joined to their document to find the partner, stacked, and summed
 * by partner code. showTotals() then adds up the result table, and printing reuses the texts of
 * those boxes. The sales side also has a waiting panel and an operator label, which are created
 * only for it, so code that touches them must check side_ first.
 */
#include "partner_total.h"

#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"
#include "shell/rounding.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using documents::ColumnText;

namespace statistics {
namespace {

using documents::ReportWindow;

// Names and captions of one side, filled by position in infoOf(): a change of order here has to be
// made in both lists there.
struct SideInfo {
    const char* caption;
    const char* result;
    // Serves twice: as the column with the partner's code in both header tables, and as the column
    // of the result table that receives the partner's name.
    const char* partnerColumn;
    const char* partnerTitle;
    const char* partners;
    // Lines and their headers, then the side's returns and theirs.
    const char* lines;
    const char* header;
    const char* amount;
    const char* returns;
    const char* returnHeader;
    const char* returnAmount;
    // A line whose number no header bears: counted under no partner (the
    // purchase side) or left out (the sales side).
    bool keepHeaderless;
    const char* printCaption;
    const char* printName;
    const char* printPartner;
    const char* printNum;
    const char* printMoney;
};

// The returns have their own line and header tables but use the same money column name as the
// side's ordinary lines.
const SideInfo& infoOf(Side s)
{
    static const SideInfo purchase{"进仓汇总表", "gfdm_total", "gfdm", "供应商名称", "gfdm", "in_all", "in_name",
                                   "all_money", "togf_all", "togf_name", "all_money", true, "进仓汇总打印",
                                   "进仓汇总表", "供应商名称", "进仓数量", "进仓金额"};
    static const SideInfo sales{"销售汇总表", "xfdm_total", "xfdm", "客户", "xfdm", "show_all", "show_name",
                                "wz_money", "toxf_all", "toxf_name", "wz_money", false, "销售汇总打印",
                                "销售汇总表", "客户名称", "销售数量", "销售金额"};
    return s == Side::Purchase ? purchase : sales;
}

// Called while the base class is being constructed, when side_ is not yet set, hence the argument.
ReportWindow::Options optionsOf(Side s)
{
    const SideInfo& info = infoOf(s);
    ReportWindow::Options o;
    o.caption = QString::fromUtf8(info.caption);
    // Closing the print preview runs the opening again: the defaults and a
    // new, empty result.
    o.afterPreview = documents::AfterPreview::OpensAgain;
    o.captionSuffix = ui::CaptionSuffix::None;
    o.tallyButton = documents::TallyButton::Query;
    o.emptyTally = documents::EmptyTally::NoResultMessage;
    o.emptyPrint = documents::EmptyResultPrint::Refused;
    o.exportChoice = documents::Export::Announced;
    o.quit = documents::Quit::Button;
    o.templateEmptying = documents::TemplateEmptying::ActivationAndClose;
    o.doneText = documents::DoneText::Completed;
    o.resultTemplate = QString::fromUtf8(info.result);
    // These three columns are the ones fill() inserts. The first one's name depends on the side,
    // so the result tables of the two sides are not interchangeable.
    o.columns = {{QString::fromUtf8(info.partnerColumn), QString::fromUtf8(info.partnerTitle)},
                 {QStringLiteral("wz_num"), QStringLiteral("数量")},
                 {QStringLiteral("wz_money"), QStringLiteral("金额")}};
    return o;
}

}  // namespace

TpartnerTotalForm::TpartnerTotalForm(Side side, QWidget* parent) : ReportWindow(optionsOf(side), parent), side_(side)
{
    // A second name for the base window's print button, not another button.
    BitBtn1 = printBitBtn;
    QGridLayout* grid = inputs();
    grid->addWidget(new QLabel(QStringLiteral("查询日期 从"), this), 0, 0);
    DateTimePicker1 = new ui::DateEdit(this);
    grid->addWidget(DateTimePicker1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("至"), this), 0, 2);
    DateTimePicker2 = new ui::DateEdit(this);
    grid->addWidget(DateTimePicker2, 0, 3);
    all_moneyEdit = addTotal(QStringLiteral("合计金额"));
    all_numEdit = addTotal(QStringLiteral("合计数量"));
    if (side == Side::Sales) {
        tjLabel->setText(documents::kTallying);
        // Spans the four columns of the date row above it. afterTally() hides it.
        WaitPanel = new QLabel(QStringLiteral("正在统计，清稍候．．"), this);
        WaitPanel->setAlignment(Qt::AlignCenter);
        grid->addWidget(WaitPanel, 1, 0, 1, 4);
        grid->addWidget(new QLabel(QStringLiteral("操作员："), this), 2, 0);
        operatorLabel = new QLabel(this);
        grid->addWidget(operatorLabel, 2, 1);
    } else {
        // The supplier side has no status caption and no progress bar.
        tjLabel->hide();
        ProgressBar1->hide();
    }
}

void TpartnerTotalForm::setDefaults()
{
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
}

// The same day at both ends is allowed and covers that one day.
bool TpartnerTotalForm::checkInputs()
{
    if (DateTimePicker1->date() > DateTimePicker2->date()) {
        ui::inform(documents::kBadDates);
        return false;
    }
    return true;
}

void TpartnerTotalForm::fill()
{
    const SideInfo& info = infoOf(side_);
    // The bounds are moved out by a day because the query compares with > and <. For days 5 to 7
    // it asks for dates after day 4 and before day 8, so both chosen days are included.
    const QDate before = DateTimePicker1->date().addDays(-1);
    const QDate after = DateTimePicker2->date().addDays(1);
    // Each line with its document's partner (the first header of its
    // number, joined), the side's returns negated.
    auto lines = [&](const char* table, const char* header, const char* amount, const QString& sign) {
        // Joining only the first header of a number keeps a line from being counted twice when two
        // headers share it. The sign is written directly before both columns, so "-" turns a
        // returned quantity of 3 into -3 and its money likewise. A missing partner becomes the
        // empty text, which groups such lines together.
        QString sql = QStringLiteral("select coalesce(h.%1,'') as pc,%2l.wz_num as n,%2l.%3 as m from %4 l%5 "
                                     "where l.date1>? and l.date1<?")
                          .arg(QString::fromUtf8(info.partnerColumn), sign, QString::fromUtf8(amount),
                               QString::fromUtf8(table),
                               firstRowJoin(QString::fromUtf8(header), QStringLiteral("code"), QStringLiteral("l.code"),
                                            QStringLiteral("h")));
        // The test is on the joined header row, not on its partner. A sales line without a header
        // drops out, while one whose header names no partner stays and is summed under the empty
        // code.
        if (!info.keepHeaderless)
            sql += QStringLiteral(" and h_.mrid is not null");
        return sql;
    };
    // "union all" matters: a plain union would merge lines with equal partner, quantity and money,
    // and the sums would come out too small.
    const QString source = lines(info.lines, info.header, info.amount, QString()) + QStringLiteral(" union all ") +
                           lines(info.returns, info.returnHeader, info.returnAmount, QStringLiteral("-"));
    // Grouping is by code, so two partners with the same name keep separate rows, and the rows are
    // ordered by code, not by name. A code that no partner bears is shown itself in place of the
    // name. With 10 sold and 3 returned the row shows 7; with 5 and 5 it stays, showing 0. The two
    // dates are bound twice, once for each half of the union.
    exec(QStringLiteral("insert into %1(%2,wz_num,wz_money) "
                        "select coalesce(p.unitname,g.pc),g.n,g.m from "
                        "(select u.pc,sum(u.n) as n,sum(u.m) as m from (%3) u group by u.pc) g%4 order by g.pc")
             .arg(resultName(), QString::fromUtf8(info.partnerColumn), source,
                  firstRowJoin(QString::fromUtf8(info.partners), QStringLiteral("code"), QStringLiteral("g.pc"),
                               QStringLiteral("p"))),
         {before, after, before, after});
}

void TpartnerTotalForm::showTotals()
{
    // Only the money is rounded to cents; the quantity is shown as summed.
    setBox(all_moneyEdit, number(helpers::round2(resultSum(QStringLiteral("wz_money")))));
    setBox(all_numEdit, number(resultSum(QStringLiteral("wz_num"))));
}

// The result of the tally is ignored, so the waiting panel goes away after a failed one too. The
// purchase side leaves at once because it has no panel.
void TpartnerTotalForm::afterTally(bool)
{
    if (side_ != Side::Sales)
        return;
    // An empty result puts back the caption the constructor gave the label.
    if (rows() == 0)
        tjLabel->setText(documents::kTallying);
    WaitPanel->setEnabled(false);
    WaitPanel->hide();
}

documents::ReportPrint TpartnerTotalForm::printSpec()
{
    const SideInfo& info = infoOf(side_);
    documents::ReportPrint s;
    s.pageCaption = documents::PageCaption::Spaced;
    s.caption = QString::fromUtf8(info.printCaption);
    s.title = companyName() + QString::fromUtf8(info.printName);
    s.titleLines << QStringLiteral("日期：") + day(DateTimePicker1->date()) + QStringLiteral("至") +
                        day(DateTimePicker2->date());
    s.columns = {{QString::fromUtf8(info.printPartner), QString::fromUtf8(info.partnerColumn), 90, ColumnText::Name},
                 {QString::fromUtf8(info.printNum), QStringLiteral("wz_num"), 45, ColumnText::Code},
                 {QString::fromUtf8(info.printMoney), QStringLiteral("wz_money"), 50, ColumnText::Code}};
    const QString money = all_moneyEdit->text();
    s.summaryLines << QStringLiteral("小计：") + all_numEdit->text() + QStringLiteral("    ") + money
                   << QStringLiteral("金额合计(大写)：") + grobalsForm->SmallTOBig(money.toDouble())
                   << QStringLiteral("打印：") << grobalsForm->get_print_label();
    return s;
}

// Three titles for the result columns, worded as on the print, and two for the dates that
// exportFields() appends.
QStringList TpartnerTotalForm::exportHeader() const
{
    const SideInfo& info = infoOf(side_);
    return {QString::fromUtf8(info.printPartner), QString::fromUtf8(info.printNum), QString::fromUtf8(info.printMoney),
            QStringLiteral("日期1"), QStringLiteral("日期2")};
}

// Each row carries the first and last day of the period, so an exported row still tells its period
// when taken out of the list. Both are read from the date boxes at export.
QStringList TpartnerTotalForm::exportFields(int row) const
{
    return ReportWindow::exportFields(row) + QStringList{day(DateTimePicker1->date()), day(DateTimePicker2->date())};
}

}  // namespace statistics
