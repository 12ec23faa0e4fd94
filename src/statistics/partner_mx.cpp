/*
 * Builds, for one partner and a span of days, a table with one row per article holding quantity,
 * money and average price. One class serves both purchase and sales: the Side given at
 * construction picks a set of table names, column names and captions, and the queries are put
 * together from these. fill() resolves the typed name to a partner code, looks for that partner's
 * documents and sums their lines. It also sets noBusiness_, which showTotals() and afterTally()
 * read, so both depend on fill() having run first. Printing and export take the partner, and
 * printing the totals too, from the edits on the window.
 */
#include "partner_mx.h"

#include "documents/pickers.h"
#include "platform/db/number.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using documents::ColumnText;

namespace statistics {
namespace {

using documents::ReportWindow;

// All that differs between the two sides as text. infoOf() fills it by position, so a field added
// or moved here must be added or moved in both lists there. The texts are UTF-8 and go through
// QString::fromUtf8 before use.
struct SideInfo {
    const char* caption;
    const char* result;
    const char* partnerLabel;
    const char* partners;  // master table
    // Documents of the side, one partner each. Their code is what the lines' code refers to.
    const char* header;
    // Column of the header table that holds the partner's code.
    const char* headerPartner;
    const char* lines;
    // Money column of the lines table. Its name differs per side, but the sum lands in wz_money of
    // the result on both.
    const char* amount;
    const char* emptyName;
    const char* printName;
    const char* printPartner;
    const char* exportPartner;
};

// Both sets are static, so the reference returned stays valid for the life of the program.
const SideInfo& infoOf(Side s)
{
    static const SideInfo purchase{"购货明细汇总表", "gfdm_mx", "供应商名称", "gfdm", "in_name",
                                   "gfdm", "in_all", "all_money", "供应商不能为空，请选择供应商", "购货明细表",
                                   "供应商:", "供应商"};
    static const SideInfo sales{"客户销售明细表", "xfdm_mx", "客户", "xfdm", "show_name",
                                "xfdm", "show_all", "wz_money", "客户不能为空，请选择客户", "销售明细表",
                                "客户:", "客户"};
    return s == Side::Purchase ? purchase : sales;
}

// Takes the side as an argument because it runs while the base class is being constructed, before
// side_ has a value.
ReportWindow::Options optionsOf(Side s)
{
    ReportWindow::Options o;
    o.caption = QString::fromUtf8(infoOf(s).caption);
    // Closing the print preview runs the opening again: the defaults and a
    // new, empty result.
    o.afterPreview = documents::AfterPreview::OpensAgain;
    o.captionSuffix = ui::CaptionSuffix::None;
    o.tallyButton = documents::TallyButton::Query;
    // afterTally() gives the message itself, since fill() tells a partner without documents from
    // an empty table.
    o.emptyTally = documents::EmptyTally::ReportDecides;
    o.emptyPrint = documents::EmptyResultPrint::Refused;
    o.exportChoice = documents::Export::Quiet;
    o.quit = documents::Quit::Button;
    o.templateEmptying = documents::TemplateEmptying::ActivationAndClose;
    o.doneText = documents::DoneText::Finished;
    o.resultTemplate = QString::fromUtf8(infoOf(s).result);
    // The first text of each pair is a column of the result table and has to match the names in
    // fill()'s insert. exportHeader() lists its titles in this same order.
    o.columns = {{QStringLiteral("Wz_code"), QStringLiteral("商品代码")},
                 {QStringLiteral("Wz_name"), QStringLiteral("商品名称")},
                 {QStringLiteral("Wz_type"), QStringLiteral("规格/型号")},
                 {QStringLiteral("Wz_unit"), QStringLiteral("计量单位")},
                 {QStringLiteral("Wz_num"), QStringLiteral("数量")},
                 {QStringLiteral("Wz_price"), QStringLiteral("价格")},
                 {QStringLiteral("Wz_money"), QStringLiteral("金额")}};
    return o;
}

}  // namespace

TpartnerMxForm::TpartnerMxForm(Side side, QWidget* parent) : ReportWindow(optionsOf(side), parent), side_(side)
{
    QGridLayout* grid = inputs();
    grid->addWidget(new QLabel(QString::fromUtf8(infoOf(side).partnerLabel), this), 0, 0);
    partnerEdit = new QLineEdit(this);
    grid->addWidget(partnerEdit, 0, 1);
    pickBitBtn = new QPushButton(QStringLiteral("选择"), this);
    grid->addWidget(pickBitBtn, 0, 2);
    connect(pickBitBtn, &QPushButton::clicked, this, &TpartnerMxForm::pickPartner);
    grid->addWidget(new QLabel(QStringLiteral("查询日期 从"), this), 0, 3);
    DateTimePicker1 = new ui::DateEdit(this);
    grid->addWidget(DateTimePicker1, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("至"), this), 0, 5);
    DateTimePicker2 = new ui::DateEdit(this);
    grid->addWidget(DateTimePicker2, 0, 6);
    all_moneyEdit = addTotal(side == Side::Purchase ? QStringLiteral("合计金额") : QStringLiteral("合计销售金额"));
    all_numEdit = addTotal(QStringLiteral("合计数量"));
}

// Puts the partner's full name into the edit, not the code. The code is not kept: fill() looks it
// up again from the name, so a name typed by hand works just as well as a picked one. If seek11
// finds no partner of that code, the edit keeps its text.
void TpartnerMxForm::pickPartner()
{
    // Nothing chosen (the picker cancelled) changes nothing.
    const QString code = side_ == Side::Purchase ? documents::pickSupplier() : documents::pickCustomer();
    if (code.isEmpty())
        return;
    if (grobalsForm->seek11(QString::fromUtf8(infoOf(side_).partners), QStringLiteral("code"), code))
        partnerEdit->setText(grobalsForm->ADOQuery1->field(QStringLiteral("unitname")).asString());
}

// Both ends are today, so an unchanged query covers a single day. The partner edit is not touched
// here.
void TpartnerMxForm::setDefaults()
{
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
}

// The partner is checked before the dates, so only one message appears at a time. Equal dates pass
// and mean one day. The name is only tested for being empty; whether a partner bears it is found
// out in fill().
bool TpartnerMxForm::checkInputs()
{
    if (partnerEdit->text().isEmpty()) {
        ui::inform(QString::fromUtf8(infoOf(side_).emptyName));
        return false;
    }
    if (DateTimePicker1->date() > DateTimePicker2->date()) {
        ui::inform(documents::kBadDates);
        return false;
    }
    return true;
}

void TpartnerMxForm::fill()
{
    const SideInfo& info = infoOf(side_);
    const QDate from = DateTimePicker1->date();
    const QDate to = DateTimePicker2->date();
    const QString lines = QString::fromUtf8(info.lines);
    const QString header = QString::fromUtf8(info.header);
    // Assumed until a document of the partner turns up, so that each early return below leaves it
    // set.
    noBusiness_ = true;

    // Selecting the constant 1 makes a null result mean that no row matched. Without a line in the
    // period there is nothing to sum for anyone.
    if (scalar(QStringLiteral("select 1 from %1 where date1>=? and date1<=? limit 1").arg(lines), {from, to}).isNull())
        return;
    // The first partner of that full name; a name no partner bears finds
    // nothing rather than the documents without a partner.
    const QVariant code = scalar(QStringLiteral("select code from %1 where unitname=?").arg(info.partners),
                                 {partnerEdit->text()});
    if (code.isNull())
        return;
    const QString partner = QString::fromUtf8(info.headerPartner);
    if (scalar(QStringLiteral("select 1 from %1 where %2=? and date1>=? and date1<=? limit 1").arg(header, partner),
               {code, from, to})
            .isNull())
        return;
    // From here on the partner has a document in the period. Its lines may still all fall outside
    // the dates, which gives an empty table but does not count as no business.
    noBusiness_ = false;

    // A line counts when both its own date and its document's date lie in the period. Sums are
    // taken per article first, then price is money divided by quantity, rounded to 3 places: 3
    // pieces for 10.00 give 3.333. A quantity of zero gives price 0 instead of a division by zero.
    // The first arg call fills %1 to %9 and the second fills %10 and %11, so no text put in by the
    // first may contain a marker of its own. The bound values follow the order of the question
    // marks.
    exec(QStringLiteral("insert into %1(wz_code,wz_name,wz_type,wz_unit,wz_num,wz_money,wz_price) "
                        "select g.wz_code,%2,%3,%4,g.n,g.m,%5 from "
                        "(select l.wz_code,sum(l.wz_num) as n,sum(l.%6) as m from %7 l "
                        "where l.date1>=? and l.date1<=? and l.code in "
                        "(select h.code from %8 h where h.%9=? and h.date1>=? and h.date1<=?) "
                        "group by l.wz_code) g%10 order by %11")
             .arg(resultName(), articleField(QStringLiteral("name")), articleField(QStringLiteral("shape")),
                  articleField(QStringLiteral("units")),
                  roundSql(QStringLiteral("case when %1 then g.m/g.n else 0 end").arg(db::nonZeroSql(QStringLiteral("g.n"))), 3), QString::fromUtf8(info.amount),
                  lines, header, partner)
             .arg(articleJoin(QStringLiteral("g.wz_code")), textOrder(QStringLiteral("g.wz_code"))),
         {from, to, code, from, to});
}

void TpartnerMxForm::showTotals()
{
    if (noBusiness_) {
        setBox(all_moneyEdit, QString());
        setBox(all_numEdit, QString());
        return;
    }
    // With documents but no rows the money box is emptied, while the quantity box still gets its
    // sum.
    setBox(all_moneyEdit, rows() > 0 ? number(resultSum(QStringLiteral("wz_money"))) : QString());
    setBox(all_numEdit, number(resultSum(QStringLiteral("wz_num"))));
}

void TpartnerMxForm::afterTally(bool ok)
{
    if (ok && noBusiness_)
        ui::inform(documents::kNoResult);
}

documents::ReportPrint TpartnerMxForm::printSpec()
{
    const SideInfo& info = infoOf(side_);
    documents::ReportPrint s;
    s.pageCaption = side_ == Side::Purchase ? documents::PageCaption::English : documents::PageCaption::Spaced;
    s.caption = QString::fromUtf8(info.printName);
    s.title = companyName() + s.caption;
    s.titleLines << QString::fromUtf8(info.printPartner) + partnerEdit->text()
                 << QStringLiteral("统计日期：从") + day(DateTimePicker1->date()) + QStringLiteral("到") +
                        day(DateTimePicker2->date());
    s.titleLines += companyLines();
    // The sales print repeats its heading lines on every page.
    s.titleLinesRepeat = side_ == Side::Sales;
    s.columns = {{QStringLiteral("商品代码"), QStringLiteral("Wz_code"), 28, ColumnText::Code},
                 {QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 40, ColumnText::Name},
                 {QStringLiteral("商品规格"), QStringLiteral("Wz_type"), 28, ColumnText::Name},
                 {QStringLiteral("单位"), QStringLiteral("Wz_unit"), 16, ColumnText::Name},
                 {QStringLiteral("数量"), QStringLiteral("Wz_num"), 25, ColumnText::Code},
                 {QStringLiteral("单价"), QStringLiteral("Wz_price"), 22, ColumnText::Code},
                 {QStringLiteral("金额"), QStringLiteral("Wz_money"), 30, ColumnText::Code}};
    const QString money = all_moneyEdit->text();
    s.summaryLines << QStringLiteral("小计：") + all_numEdit->text() + QStringLiteral("    ￥") + money +
                          QStringLiteral("元")
                   << QStringLiteral("金额合计(大写)：") + grobalsForm->SmallTOBig(money.toDouble())
                   << QStringLiteral("打印：") + today() << grobalsForm->get_print_label();
    return s;
}

QStringList TpartnerMxForm::exportHeader() const
{
    return {QString::fromUtf8(infoOf(side_).exportPartner), QStringLiteral("商品代码"), QStringLiteral("商品名称"),
            QStringLiteral("规格/型号"), QStringLiteral("计量单位"), QStringLiteral("数量"), QStringLiteral("单价"),
            QStringLiteral("金额")};
}

// The partner is not a column of the result table, so its name is put before each row, matching
// the first title of exportHeader(). It is the edit's text at the time of export.
QStringList TpartnerMxForm::exportFields(int row) const
{
    return QStringList{partnerEdit->text()} + ReportWindow::exportFields(row);
}

}  // namespace statistics
