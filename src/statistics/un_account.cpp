/*
 * Lists per customer or supplier what was billed, what was settled and what is still open, over
 * all dates. side_ selects the tables and texts through infoOf(). fill() works in stages: signed
 * billing sums go to the first work table, settlement sums to the second, and a last statement
 * joins both with the party's name into the result. Midway it sets billed_, which showTotals() and
 * afterTally() read to tell "nothing billed" from "every row dropped", so both depend on fill()
 * having run.
 */
#include "un_account.h"

#include "platform/ui/messages.h"
#include "shell/grobals.h"
#include "shell/rounding.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using documents::ColumnText;

namespace statistics {
namespace {

using documents::ReportWindow;

struct SideInfo {
    const char* caption;
    const char* result;
    // Column with the party's code in documents, returns and settlements. The result column of the
    // same name receives the party's name instead.
    const char* partnerColumn;  // Xfdm / Gfdm
    const char* partners;
    const char* documents;
    const char* documentAmount;
    // Returns are summed over all_money on both sides, so their amount column needs no field here.
    const char* returns;
    const char* settlements;
    const char* settledAmount;
    // Payables round each signed partial and the paid sum to cents first.
    bool roundPartials;
    // In the order of the grid: party, billed, settled, open.
    QStringList titles;
    // A different order from titles: billed, open, settled, matching the three addTotal() calls.
    QStringList totals;
    const char* printName;
    QStringList printTitles;
    // A third order: open, billed, settled, as printSpec() pairs them with its sums.
    QStringList summary;
};

const SideInfo& infoOf(Side s)
{
    static const SideInfo payables{"应付帐汇总", "un_fk", "Gfdm", "gfdm", "in_name", "all_money", "togf_name",
                                   "in_fk", "fk_money", true,
                                   {"供货单位", "应付金额", "已付金额", "未付款金额"},
                                   {"应付金额合计", "未付金额合计", "已付金额合计"},
                                   "未付款金额汇总表",
                                   {"供应商", "应付金额", "已付金额", "未付金额"},
                                   {"未付金额合计：", "应付金额合计：", "已付金额合计："}};
    static const SideInfo receivables{"应收帐汇总", "un_sk", "Xfdm", "xfdm", "show_name", "wz_money", "toxf_name",
                                      "show_sk", "sk_money", false,
                                      {"客户", "应收金额", "已收金额", "未收款金额"},
                                      {"应收金额合计", "未收金额合计", "已收金额合计"},
                                      "未收款金额汇总表",
                                      {"客户名称", "应收金额", "已收金额", "未收金额"},
                                      {"未收金额合计：", "应收金额合计：", "已收金额合计："}};
    return s == Side::Purchase ? payables : receivables;
}

ReportWindow::Options optionsOf(Side s)
{
    const SideInfo& info = infoOf(s);
    ReportWindow::Options o;
    o.caption = QString::fromUtf8(info.caption);
    // The print closes the window once its preview is closed.
    o.afterPreview = documents::AfterPreview::Stays;
    o.captionSuffix = ui::CaptionSuffix::None;
    o.tallyButton = documents::TallyButton::Query;
    o.emptyTally = documents::EmptyTally::ReportDecides;  // decided on the billed parties, before drops
    o.emptyPrint = documents::EmptyResultPrint::Refused;
    o.exportChoice = documents::Export::None;
    o.quit = documents::Quit::Button;
    o.templateEmptying = documents::TemplateEmptying::ActivationAndClose;
    o.doneText = documents::DoneText::Completed;
    o.resultTemplate = QString::fromUtf8(info.result);
    const QString p = QString::fromUtf8(info.partnerColumn);
    // fill() picks these by position: entry 0 takes the billing partials, entry 1 the settled
    // sums.
    o.scratchTemplates = {p.toLower() == "xfdm" ? QStringLiteral("un_sk1") : QStringLiteral("un_fk1"),
                          p.toLower() == "xfdm" ? QStringLiteral("un_sk2") : QStringLiteral("un_fk2")};
    o.columns = {{p, info.titles[0]},
                 {QStringLiteral("All_money"), info.titles[1]},
                 {QStringLiteral("Moneyed"), info.titles[2]},
                 {QStringLiteral("Unmoney"), info.titles[3]}};
    return o;
}

}  // namespace

TunAccountForm::TunAccountForm(Side side, QWidget* parent) : ReportWindow(optionsOf(side), parent), side_(side)
{
    const SideInfo& info = infoOf(side);
    QGridLayout* grid = inputs();
    allButton = new QRadioButton(QStringLiteral("包括未收款金额为0"), this);
    not_allButton = new QRadioButton(QStringLiteral("不包括未收款金额为0"), this);
    allButton->setChecked(true);
    grid->addWidget(allButton, 0, 0);
    grid->addWidget(not_allButton, 0, 1);
    // The navigator walks the grid's rows.
    firstBitBtn = new QPushButton(QStringLiteral("|<"), this);
    priorBitBtn = new QPushButton(QStringLiteral("<"), this);
    nextBitBtn = new QPushButton(QStringLiteral(">"), this);
    lastBitBtn = new QPushButton(QStringLiteral(">|"), this);
    grid->addWidget(firstBitBtn, 0, 2);
    grid->addWidget(priorBitBtn, 0, 3);
    grid->addWidget(nextBitBtn, 0, 4);
    grid->addWidget(lastBitBtn, 0, 5);
    connect(firstBitBtn, &QPushButton::clicked, this, [this] { resultTable->first(); });
    connect(priorBitBtn, &QPushButton::clicked, this, [this] { resultTable->prior(); });
    connect(nextBitBtn, &QPushButton::clicked, this, [this] { resultTable->next(); });
    connect(lastBitBtn, &QPushButton::clicked, this, [this] { resultTable->last(); });
    all_moneyEdit = addTotal(info.totals[0]);
    all_unmoneyEdit = addTotal(info.totals[1]);
    all_moneyedEdit = addTotal(info.totals[2]);
    // Must equal the value fill() sets at its end, or the bar would not finish full.
    ProgressBar1->setMaximum(7);
    // Removes the connections from the button to this window before the new one is made. An
    // earlier print slot left in place would run on the same click as printAndClose().
    disconnect(printBitBtn, nullptr, this, nullptr);
    connect(printBitBtn, &QPushButton::clicked, this, &TunAccountForm::printAndClose);
}

void TunAccountForm::printAndClose()
{
    // Taken before print(), so closing depends on what there was to print. With an empty result
    // the window stays open.
    const bool shown = rows() > 0;
    print();
    if (shown)
        close();
}

void TunAccountForm::fill()
{
    const SideInfo& info = infoOf(side_);
    const QString party = QString::fromUtf8(info.partnerColumn).toLower();
    const QString docs = QString::fromUtf8(info.documents);
    const QString rets = QString::fromUtf8(info.returns);
    const QString docAmount = QString::fromUtf8(info.documentAmount);
    // One grouped select per table. The sign is applied before rounding, so returns of 120 come
    // out as -120.
    auto partial = [&](const QString& table, const QString& amount, const QString& sign) {
        QString sum = QStringLiteral("%1sum(%2)").arg(sign, amount);
        if (info.roundPartials)
            sum = roundSql(sum, 2);
        return QStringLiteral("select %1 as pc,%2 as m from %3 group by %1").arg(party, sum, table);
    };
    // Billed per party, signed partials first (sales or stock-in, then returns).
    const QString partials = workName(options().scratchTemplates[0]);
    // A party with both bills and returns gets two rows here, for example 500 and -120, which the
    // last statement adds up to 380. A party with returns only is present too, with its negative
    // sum.
    exec(QStringLiteral("insert into %1(%2,all_money1) select u.pc,u.m from (%3 union all %4) u")
             .arg(partials, party, partial(docs, docAmount, QString()),
                  partial(rets, QStringLiteral("all_money"), QStringLiteral("-"))));
    // Counted before any balance is dropped, so a list that ends up empty is not mistaken for one
    // with nothing billed.
    billed_ = scalar(QStringLiteral("select count(*) from %1").arg(partials)).toLongLong() > 0;
    const QString settled = workName(options().scratchTemplates[1]);
    const QString amount = QString::fromUtf8(info.settledAmount);
    exec(QStringLiteral("insert into %1(%2,%3) select %2,sum(%3) from %4 group by %2")
             .arg(settled, party, amount, QString::fromUtf8(info.settlements)));

    // One row per billed party, by the party's name; a party with
    // settlements only is never listed, nor one whose billing cancels out.
    // The settled sums and the party's name (its first row) are joins.
    const QString billed = roundSql(QStringLiteral("b.m"), 2);
    // A party without settlements has no row in s. coalesce turns that into 0; a null would make
    // the open amount null too, and the filter on open amounts would drop the party. The rounding
    // here applies to both sides.
    const QString paid = roundSql(QStringLiteral("coalesce(s.m,0)"), 2);
    // Both work tables are grouped by code before the join, so several partials still give one
    // row, and two parties with the same name stay apart. A code without a partner record gets an
    // empty name, and a name is cut at 40 characters.
    QString rows = QStringLiteral("select substr(coalesce(p.unitname,''),1,40) as nm,%1 as a,%2 as d from "
                                  "(select %4 as pc,sum(all_money1) as m from %3 group by %4) b "
                                  "left join (select %4 as pc,sum(%5) as m from %6 group by %4) s on s.pc=b.pc%7")
                       .arg(billed, paid, partials, party, amount, settled,
                            firstRowJoin(QString::fromUtf8(info.partners), QStringLiteral("code"),
                                         QStringLiteral("b.pc"), QStringLiteral("p")));
    QString where = QStringLiteral(" where r.a<>0");
    // Drops the parties that are fully settled. An overpaid one stays: 380 billed and 400 paid
    // leave -20, which is not zero.
    if (not_allButton->isChecked())
        where += QStringLiteral(" and ") + roundSql(QStringLiteral("r.a-r.d"), 2) + QStringLiteral("<>0");
    // The open amount is worked out from the two rounded figures, so each row adds up as shown:
    // 380 billed less 80 paid leaves 300. The filter uses the same expression, so it judges the
    // figure that is stored.
    exec(QStringLiteral("insert into %1(%2,all_money,moneyed,unmoney) select r.nm,r.a,r.d,%3 from (%4) r%5 "
                        "order by r.nm")
             .arg(resultName(), party, roundSql(QStringLiteral("r.a-r.d"), 2), rows, where));
    ProgressBar1->setValue(7);
}

void TunAccountForm::showTotals()
{
    // With parties billed the totals are sums, "0" when every row dropped.
    if (!billed_) {
        // Blank boxes, not zeros, stand for nothing billed.
        for (QLineEdit* box : {all_moneyEdit, all_unmoneyEdit, all_moneyedEdit})
            setBox(box, QString());
        return;
    }
    setBox(all_moneyEdit, number(helpers::round2(resultSum(QStringLiteral("all_money")))));
    setBox(all_unmoneyEdit, number(helpers::round2(resultSum(QStringLiteral("unmoney")))));
    setBox(all_moneyedEdit, number(helpers::round2(resultSum(QStringLiteral("moneyed")))));
}

void TunAccountForm::afterTally(bool ok)
{
    // Stays silent after a failed tally, and also when bills existed but each row was dropped.
    if (ok && !billed_)
        ui::inform(documents::kNoResult);
}

documents::ReportPrint TunAccountForm::printSpec()
{
    const SideInfo& info = infoOf(side_);
    documents::ReportPrint s;
    s.pageCaption = documents::PageCaption::Spaced;
    s.caption = QString::fromUtf8(info.caption);
    s.title = companyName() + QString::fromUtf8(info.printName);
    s.titleLines = companyLines();
    s.titleLines << QStringLiteral("打印日期：") + today();
    const QString p = QString::fromUtf8(info.partnerColumn);
    // printTitles follows the column order of the grid, so each title must keep its index.
    s.columns = {{info.printTitles[0], p, 70, ColumnText::Name},
                 {info.printTitles[1], QStringLiteral("All_money"), 38, ColumnText::Code},
                 {info.printTitles[2], QStringLiteral("Moneyed"), 38, ColumnText::Code},
                 {info.printTitles[3], QStringLiteral("Unmoney"), 38, ColumnText::Code}};
    // Sums the result table again instead of reading the total boxes, so the print does not depend
    // on showTotals().
    auto money = [this](const char* column) {
        return QStringLiteral("￥") + number(helpers::round2(resultSum(QString::fromLatin1(column)))) +
               QStringLiteral("元");
    };
    // The open amount comes first here, unlike in the columns above. Each summary text is tied to
    // its sum by index, so the two must be moved together.
    s.summaryLines << info.summary[0] + money("unmoney") << info.summary[1] + money("all_money")
                   << info.summary[2] + money("moneyed") << QStringLiteral("打印：")
                   << grobalsForm->get_print_label();
    return s;
}

}  // namespace statistics
