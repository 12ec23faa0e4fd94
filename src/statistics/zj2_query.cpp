/*
 * Lists stored other income or other expense entries for a range of days, with a total and a
 * printout. makeKind describes each kind as data, and the general QueryWindow works from that
 * description. The form routes the find button and both date boxes through tj, which runs the base
 * search and then tidies the two total boxes. Opening the window sets both dates to today and
 * searches at once.
 */
#include "zj2_query.h"

#include "zj2_entry.h"

#include "platform/db/dialect.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using documents::ColumnText;

namespace statistics {
namespace {

using documents::QueryKind;

// Builds the description for one kind. The amount column's name is the key that ties list, fill,
// totals and print together, so it is kept in one variable.
QueryKind makeKind(Money m)
{
    const bool in = m == Money::In;
    const QString money = in ? QStringLiteral("In_money") : QStringLiteral("Out_money");
    const QString label = in ? QStringLiteral("收入金额") : QStringLiteral("支出金额");
    QueryKind k;
    k.key = in ? QStringLiteral("zj2_in_cx") : QStringLiteral("zj2_out_cx");
    k.caption = in ? QStringLiteral("其它收入情况查询") : QStringLiteral("其它支出情况查询");
    // After a print: today's dates, a new list of today's entries.
    k.afterPreview = documents::AfterPreview::OpensAgain;
    k.searchTable = in ? QStringLiteral("zj2_in_all") : QStringLiteral("zj2_out_all");
    k.listTemplate = in ? QStringLiteral("zj2_in") : QStringLiteral("zj2_out");
    k.listColumns = {{QStringLiteral("Date1"), QStringLiteral("日期")},
                     {QStringLiteral("Department"), QStringLiteral("部门")},
                     {QStringLiteral("Brief"), QStringLiteral("摘要")},
                     {QStringLiteral("Code1"), QStringLiteral("单号")},
                     {money, in ? QStringLiteral("金额") : QStringLiteral("支出金额")},
                     {QStringLiteral("Name1"), QStringLiteral("经手人")},
                     {QStringLiteral("Remarks"), QStringLiteral("备注")}};
    // The shared columns are copied under their own names from the searched table, aliased h; the
    // amount follows separately because its name depends on the kind.
    for (const char* column : {"Date1", "Department", "Brief", "Code1", "Name1", "Remarks"})
        k.fill << documents::FillColumn{QString::fromLatin1(column), QStringLiteral("h.") + QString::fromLatin1(column)};
    k.fill << documents::FillColumn{money, QStringLiteral("h.") + money};
    // In the order the entries were stored.
    k.order = QStringLiteral("h.") + QString::fromLatin1(db::kRowId);
    k.partnerFilter = false;
    k.partyFilters = false;
    k.storeFilter = false;
    k.keywordColumns = {QStringLiteral("code1"), QStringLiteral("brief")};
    k.keywordLabel = QStringLiteral("查询关键字");
    // Both totals add up the same amount column, since the form has a box for each kind; tj blanks
    // the one that does not belong. For income entries of 100 and 50, only the income box keeps
    // 150.
    k.totals = {{QStringLiteral("all_inEdit"), QStringLiteral("合计收入"), money, false, documents::QueryTotal::Plain},
                {QStringLiteral("all_outEdit"), QStringLiteral("合计支出"), money, false,
                 documents::QueryTotal::Plain}};
    documents::PrintLayout p;
    p.caption = in ? QStringLiteral("其它收入表") : QStringLiteral("其它支出表");
    p.empty = documents::refusesEmpty(QStringLiteral("没有数据，不能打印"));
    p.pageCaption = documents::PageCaption::Spaced;
    p.title = QStringLiteral("{company}") + (in ? QStringLiteral("其他收入单") : QStringLiteral("其他支出单"));
    p.titleRows << documents::PrintRow{documents::PrintCell{QStringLiteral("打印日期：{today}")}};
    p.columns = {{QStringLiteral("日期"), QStringLiteral("Date1"), 26, ColumnText::Code},
                 {QStringLiteral("摘要"), QStringLiteral("Brief"), 50, ColumnText::Name},
                 {QStringLiteral("单号"), QStringLiteral("Code1"), 30, ColumnText::Code},
                 {label, money, 28, ColumnText::Figure},
                 {QStringLiteral("部门"), QStringLiteral("Department"), 28, ColumnText::Name},
                 {QStringLiteral("经手人"), QStringLiteral("Name1"), 28, ColumnText::Name}};
    // The name in braces has to match a key in k.totals, or the sum would not be found for the
    // print.
    p.summaryRows << documents::PrintRow{documents::PrintCell{
        (in ? QStringLiteral("收入合计：￥{all_inEdit}") : QStringLiteral("支出合计：￥{all_outEdit}")) +
        QStringLiteral("元")}};
    k.prints = {p};
    return k;
}

// Each description is built once, on first use, and lives until the program ends, so the window
// can safely be given a reference.
const QueryKind& kindOf(Money m)
{
    static const QueryKind in = makeKind(Money::In);
    static const QueryKind out = makeKind(Money::Out);
    return m == Money::In ? in : out;
}

}  // namespace

Tzj2QueryForm::Tzj2QueryForm(Money kind, QWidget* parent) : QueryWindow(kindOf(kind), parent), kind_(kind)
{
    setCaption(kindOf(kind).caption);
    // Looked up by the keys set in makeKind; a renamed key has to change in both places.
    all_inEdit = total(QStringLiteral("all_inEdit"));
    all_outEdit = total(QStringLiteral("all_outEdit"));
    findBitBtn->setText(QStringLiteral("查找 "));
    printBitBtn->setText(QString());
    printBitBtn->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    printBitBtn->setToolTip(QStringLiteral("打印"));
    quitBitBtn->hide();
    // Drops every connection from the find button to this window before tj is attached. Since tj
    // calls findBitBtnClick itself, a connection kept from the base would search a second time.
    disconnect(findBitBtn, nullptr, this, nullptr);
    connect(findBitBtn, &QPushButton::clicked, this, &Tzj2QueryForm::tj);
    connect(DateTimePicker1, &ui::DateEdit::changed, this, &Tzj2QueryForm::tj);
    connect(DateTimePicker2, &ui::DateEdit::changed, this, &Tzj2QueryForm::tj);
}

void Tzj2QueryForm::activate()
{
    QueryWindow::activate();
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    // Runs the search even when neither date box reports a change, and after both dates are set,
    // so the final list covers today alone.
    tj();
}

// The search comes first because it fills the totals that are cleared afterwards.
void Tzj2QueryForm::tj()
{
    findBitBtnClick();
    // Only the window's own kind has a total, and none over no entries.
    QLineEdit* other = kind_ == Money::In ? all_outEdit : all_inEdit;
    other->clear();
    // With no entries the own total is left blank rather than showing a zero.
    if (list->isEmpty())
        (kind_ == Money::In ? all_inEdit : all_outEdit)->clear();
}

Tzj2_in_cxForm::Tzj2_in_cxForm(QWidget* parent) : Tzj2QueryForm(Money::In, parent) {}

Tzj2_out_cxForm::Tzj2_out_cxForm(QWidget* parent) : Tzj2QueryForm(Money::Out, parent) {}

}  // namespace statistics
