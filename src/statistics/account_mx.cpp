/*
 * Lists what one partner owes or is owed, document by document, with the settlements made in a
 * period. One window class serves customers and suppliers; a SideInfo record supplies the tables,
 * columns and texts of each side. fill turns the partner's name into a code, copies the
 * settlements into the result table, then works out status, net amounts and documents without
 * settlements in a fixed order of statements. showTotals reads the code that fill kept, and
 * printSpec takes its sums from the boxes that showTotals filled.
 */
#include "account_mx.h"

#include "documents/pickers.h"
#include "platform/db/dialect.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"
#include "shell/rounding.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace statistics {
namespace {

using documents::ReportWindow;

// These texts are stored in the result's status column, offered in the status box and compared
// when fill filters, so all three places must use the same constants.
const QString kSettled = QStringLiteral("已结帐");
const QString kOpen = QStringLiteral("未结帐");

// What differs between the two sides. The records are filled by position, so a new field must be
// put at the same place in both. In the paired names the sales side comes first.
struct SideInfo {
    const char* caption;
    const char* result;
    const char* partners;     // xfdm / gfdm
    const char* partnerLabel;
    const char* noPartner;
    const char* settlements;  // show_sk / in_fk
    const char* date;         // sk_date / fk_date
    const char* money;        // sk_money / fk_money
    const char* docColumn;    // show_code / in_code
    const char* documents;    // show_name / in_name
    const char* docAmount;    // wz_money / all_money
    const char* returns;      // toxf_name / togf_name
    QStringList titles;
    QStringList totals;
    const char* printName;
    const char* partnerPrint;
    const char* datePrint;
    bool statusShown;
};

const SideInfo& infoOf(Side s)
{
    static const SideInfo receivable{"应收帐明细表", "show_sk_mx", "xfdm", "客户", "客户不能为空，请选择客户",
                                     "show_sk", "sk_date", "sk_money", "show_code", "show_name", "wz_money",
                                     "toxf_name",
                                     {"销售单号", "应收金额", "收款金额", "收款日期", "收款单号"},
                                     {"应收金额合计", "已收金额合计", "未收金额合计"},
                                     "应收款明细帐", "客户名称：", "收款日期：从", true};
    static const SideInfo payable{"应付帐明细表", "in_fk_mx", "gfdm", "供应商", "供应商不能为空，请选择供应商",
                                  "in_fk", "fk_date", "fk_money", "in_code", "in_name", "all_money", "togf_name",
                                  {"进仓单号", "应付金额", "付款金额", "付款日期", "付款单号"},
                                  {"应付金额合计", "已付金额合计", "未付金额合计"},
                                  "应付款明细帐", "供应商：", "付款日期：从", false};
    return s == Side::Purchase ? payable : receivable;
}

QString str(const char* s) { return QString::fromUtf8(s); }

// Result columns: document, amount, settled, date, settlement number.
QStringList columnsOf(const SideInfo& info)
{
    // The positions matter more than the names: fill, showTotals and printSpec pick columns by
    // index, for instance 0 for the document and 2 for the settled money.
    const bool sales = str(info.partners) == QLatin1String("xfdm");
    return sales ? QStringList{"Show_code", "All_money", "Sk_money", "Sk_date", "Sk_Code"}
                 : QStringList{"In_code", "All_money", "Fk_money", "Fk_date", "Fk_Code"};
}

ReportWindow::Options optionsOf(Side s)
{
    const SideInfo& info = infoOf(s);
    ReportWindow::Options o;
    o.caption = str(info.caption);
    // Closing the print preview runs the opening again: the defaults and a
    // new, empty result.
    o.afterPreview = documents::AfterPreview::OpensAgain;
    o.captionSuffix = ui::CaptionSuffix::None;
    o.tallyButton = documents::TallyButton::Query;
    o.emptyTally = documents::EmptyTally::ReportDecides;
    o.emptyPrint = documents::EmptyResultPrint::Refused;
    o.exportChoice = documents::Export::None;
    o.quit = documents::Quit::Button;
    o.templateEmptying = documents::TemplateEmptying::ActivationAndClose;
    o.doneText = documents::DoneText::Finished;
    o.resultTemplate = str(info.result);
    const QStringList cols = columnsOf(info);
    // Headings are paired with columns by index, so titles needs an entry for each name that
    // columnsOf returns.
    for (int i = 0; i < cols.size(); ++i)
        o.columns << db::FieldDef{cols[i], info.titles[i]};
    // The column exists on both sides even where it is hidden, because fill marks and filters the
    // rows by it.
    db::FieldDef status{QStringLiteral("status"), QStringLiteral("单据状态")};
    status.visible = info.statusShown;
    o.columns << status;
    return o;
}

}  // namespace

TaccountMxForm::TaccountMxForm(Side side, QWidget* parent) : ReportWindow(optionsOf(side), parent), side_(side)
{
    const SideInfo& info = infoOf(side);
    QGridLayout* grid = inputs();
    grid->addWidget(new QLabel(str(info.partnerLabel), this), 0, 0);
    partnerEdit = new QLineEdit(this);
    grid->addWidget(partnerEdit, 0, 1);
    pickBitBtn = new QPushButton(QStringLiteral("选择"), this);
    grid->addWidget(pickBitBtn, 0, 2);
    connect(pickBitBtn, &QPushButton::clicked, this, &TaccountMxForm::pickPartner);
    grid->addWidget(new QLabel(QStringLiteral("从"), this), 0, 3);
    DateTimePicker1 = new ui::DateEdit(this);
    grid->addWidget(DateTimePicker1, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("至"), this), 0, 5);
    DateTimePicker2 = new ui::DateEdit(this);
    grid->addWidget(DateTimePicker2, 0, 6);
    grid->addWidget(new QLabel(side == Side::Sales ? QStringLiteral("单据状态") : QStringLiteral("单据状况"), this), 1,
                    0);
    statusBox = new ui::ComboBox(this);
    const QStringList statuses{QStringLiteral("全部"), kSettled, kOpen};
    statusBox->setItems(statuses);
    // Starts with nothing chosen, which checkInputs refuses, so the operator has to pick a status,
    // if only the one for all documents.
    statusBox->setCurrentIndex(-1);
    connect(statusBox, &ui::ComboBox::entered, this, [this, statuses] { statusBox->setItems(statuses); });
    grid->addWidget(statusBox, 1, 1);
    all_moneyEdit = addTotal(info.totals[0]);
    settledEdit = addTotal(info.totals[1]);
    un_moneyEdit = addTotal(info.totals[2]);
}

void TaccountMxForm::pickPartner()
{
    // Nothing chosen (the picker cancelled) changes nothing.
    const QString code = side_ == Side::Purchase ? documents::pickSupplier() : documents::pickCustomer();
    if (code.isEmpty())
        return;
    // The picker returns a code but the box shows the partner's name, which fill later turns back
    // into a code. When no row is found the box keeps its text.
    if (grobalsForm->seek11(str(infoOf(side_).partners), QStringLiteral("code"), code))
        partnerEdit->setText(grobalsForm->ADOQuery1->field(QStringLiteral("unitname")).asString());
}

void TaccountMxForm::setDefaults()
{
    // The period runs from 1000 days ago to today; the partner and the status are left as they
    // are.
    DateTimePicker1->setDate(QDate::currentDate().addDays(-1000));
    DateTimePicker2->setDate(QDate::currentDate());
}

// Stops at the first input that fails, so one message appears at a time. A period of a single day
// passes, since only a start later than the end is refused.
bool TaccountMxForm::checkInputs()
{
    if (partnerEdit->text().isEmpty()) {
        ui::inform(str(infoOf(side_).noPartner));
        return false;
    }
    if (statusBox->text().isEmpty()) {
        ui::inform(QStringLiteral("单据状态不能为空,，请选择单据状态"));
        return false;
    }
    if (DateTimePicker1->date() > DateTimePicker2->date()) {
        ui::inform(documents::kBadDates);
        return false;
    }
    return true;
}

void TaccountMxForm::fill()
{
    const SideInfo& info = infoOf(side_);
    const QString r = resultName();
    const QStringList cols = columnsOf(info);
    const QString partner = str(info.partners);
    // Kept in a member because showTotals needs the same code after the result is filled.
    code_ = scalar(QStringLiteral("select code from %1 where unitname=? limit 1").arg(partner),
                   {partnerEdit->text()})
                .toString();
    // A name no partner bears lists nothing (not the rows without a partner).
    if (code_.isEmpty())
        return;
    const QString settlements = str(info.settlements);
    const QString money = str(info.money);
    const QString docColumn = str(info.docColumn);
    // Both bounds are moved out by a day and compared strictly, so the first and last day count: 5
    // May to 9 May is asked as after 4 May and before 10 May. Rows go in by the settlement table's
    // row order, which the next step relies on to find a document's last row.
    exec(QStringLiteral("insert into %1(%2,%3,%4,all_money,%5,%6) select %7,code,%8,all_money,%9,%6 from %10 "
                        "where %6=? and %7>? and %7<? order by %11")
             .arg(r, cols[3], cols[4], cols[0], cols[2], partner, str(info.date), docColumn, money, settlements,
                  QString(db::kRowId)),
         {code_, DateTimePicker1->date().addDays(-1), DateTimePicker2->date().addDays(1)});
    // One status for every row of a document: settled when its settlements,
    // of any date, add up to the amount recorded with its last row.
    exec(QStringLiteral("update %1 set status=?").arg(r), {kOpen});
    // Has to run while all_money still holds the amount recorded with the settlement, since a
    // later statement overwrites it. With 100 recorded, settlements of 60 and 40 mark each row of
    // the document settled; 60 alone leaves them open. The row with the highest row id stands for
    // the last one.
    exec(QStringLiteral("update %1 set status=? from (select %2 as c,sum(%3) as m from %4 where %2 in "
                        "(select %5 from %1) group by %2) g, (select l.%5 as c,l.all_money as a from %1 l where "
                        "l.%6=(select max(o.%6) from %1 o where o.%5=l.%5)) last "
                        "where g.c=%1.%5 and last.c=%1.%5 and last.a=g.m")
             .arg(r, docColumn, money, settlements, cols[0], QString(db::kRowId)),
         {kSettled});
    // Each document's amount net of its returns; those without a settlement
    // in the period are listed unsettled.
    const QString net = QStringLiteral("select code as c,%1 as m from %2 where %3=? union all "
                                       "select coalesce(nullif(%4,''),code) as c,-all_money as m from %5 where %3=?")
                            .arg(str(info.docAmount), str(info.documents), partner, docColumn, str(info.returns));
    const QString grouped = QStringLiteral("select n.c,sum(n.m) as m from (%1) n group by n.c").arg(net);
    exec(QStringLiteral("update %1 set all_money=g.m from (%2) g where g.c=%1.%3").arg(r, grouped, cols[0]),
         {code_, code_});
    // The status placeholder comes before those inside the grouped query, hence the order of the
    // values. NULL documents are kept out of the inner list because NOT IN against a list with a
    // NULL is never true, and nothing would be inserted.
    exec(QStringLiteral("insert into %1(%2,all_money,%3,status) select g.c,g.m,0,? from (%4) g "
                        "where g.c not in (select %2 from %1 where %2 is not null) order by g.c")
             .arg(r, cols[0], cols[2], grouped),
         {kOpen, code_, code_});
    // The filter comes last on purpose of order: settled rows removed earlier would be missing
    // from the NOT IN list above and come back as unsettled. Choosing one status deletes the
    // other, and the choice for all deletes nothing.
    const QString status = statusBox->text();
    if (status == kOpen || status == kSettled)
        exec(QStringLiteral("delete from %1 where status=?").arg(r), {status == kOpen ? kSettled : kOpen});
}

void TaccountMxForm::showTotals()
{
    // An empty result blanks the boxes instead of showing zeros, and printSpec then prints no
    // amount in words.
    if (rows() == 0) {
        for (QLineEdit* box : {all_moneyEdit, settledEdit, un_moneyEdit})
            setBox(box, QString());
        return;
    }
    const SideInfo& info = infoOf(side_);
    const double settled = resultSum(columnsOf(info)[2]);
    // Summed from the documents, not from the result, where a document with two settlements
    // carries its amount on both rows and would count twice.
    const QVariant billed = scalar(QStringLiteral("select sum(%1) from %2 where %3=?")
                                       .arg(str(info.docAmount), str(info.documents), str(info.partners)),
                                   {code_});
    setBox(settledEdit, number(settled));
    // With no document lines the sum is NULL: this box stays blank, and the difference below takes
    // the billed amount as 0.
    setBox(all_moneyEdit, billed.isNull() ? QString() : number(billed.toDouble()));
    // Cents apart, not a binary remainder.
    setBox(un_moneyEdit, number(helpers::round2(billed.toDouble() - settled)));
}

documents::ReportPrint TaccountMxForm::printSpec()
{
    const SideInfo& info = infoOf(side_);
    documents::ReportPrint s;
    s.pageCaption = documents::PageCaption::Spaced;
    s.caption = str(info.caption);
    s.title = companyName() + str(info.printName);
    s.titleLines << str(info.partnerPrint) + partnerEdit->text()
                 << str(info.datePrint) + day(DateTimePicker1->date()) + QStringLiteral("至") +
                        day(DateTimePicker2->date())
                 << QStringLiteral("单据状态:") + statusBox->text();
    const QStringList cols = columnsOf(info);
    // One width for each column of columnsOf, in the same order. The status is not printed as a
    // column; the chosen one stands in the title lines.
    const QList<double> widths{40, 32, 32, 32, 40};
    for (int i = 0; i < cols.size(); ++i)
        // Numbers, codes and dates only; the amounts stand right by their type.
        s.columns << documents::PrintColumn{info.titles[i], cols[i], double(widths[i]), documents::ColumnText::Code};
    // An empty total reads as no amount in words.
    auto words = [](const QString& text) {
        return text.isEmpty() ? QString() : grobalsForm->SmallTOBig(text.toDouble());
    };
    // The sums are read back from the boxes, so the print agrees with the window and showTotals
    // must have run before.
    s.summaryLines << info.totals[0] + QStringLiteral("：￥") + all_moneyEdit->text() + QStringLiteral("元")
                   << QStringLiteral("大写金额：") + words(all_moneyEdit->text())
                   << info.totals[1] + QStringLiteral("：￥") + settledEdit->text() + QStringLiteral("元")
                   << QStringLiteral("大写金额：") + words(settledEdit->text())
                   << QStringLiteral("打印日期：") + today() << grobalsForm->get_print_label();
    return s;
}

}  // namespace statistics
