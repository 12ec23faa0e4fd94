/*
 * Tallies goods by article over a day, a month or a year, for one warehouse or all, and shapes the
 * result for grid, print and export. The pair counted_ and period_ fixes the tables read, the
 * inputs built and the titles used. checkInputs() vets the boxes, fill() turns them into dates and
 * writes one row per article to the result table, and showTotals() sums that table into the total
 * boxes. printSpec() takes its totals from those boxes and its dates from the rows, so it relies
 * on a finished tally. Inputs a window lacks stay null, and later code tests those pointers.
 */
#include "tj_period.h"

#include "platform/db/connection.h"
#include "platform/db/number.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"
#include "shell/rounding.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

using documents::ColumnText;

namespace statistics {
namespace {

using documents::ReportWindow;

// These texts are compared as well as shown: fill() matches returnsOption() against kWithReturns
// and the department box against kAllDepartments, so the constants must serve both uses.
const QString kWithReturns = QStringLiteral("包括退货退款");
const QString kWithoutReturns = QStringLiteral("不包括退货退款");
const QString kAllDepartments = QStringLiteral("所有部门");

// What a kind counts: its lines, their amount, its result template and the
// words of its prints and exports.
struct Kind {
    // Table of goods lines. fill() reads wz_code, wz_num, date1 and store from it, so a new kind's
    // table needs those columns too.
    const char* lines;
    // Amount column of that table; stock-in has a different one from the other two.
    const char* amount;
    const char* result;
    const char* verb;        // 进仓 / 销售 / 领料
    const char* numTitle;    // export quantity title
    const char* moneyTitle;  // export amount title
};

const Kind& kindOf(Counted c)
{
    // The values follow the order of Kind's fields. Being static, they outlive the call, so the
    // returned reference stays good.
    static const Kind in{"in_all", "all_money", "tj_in1", "进仓", "进仓数量", "进仓金额"};
    static const Kind show{"show_all", "wz_money", "tj_show1", "销售", "销售数量", "销售金额"};
    static const Kind out{"out_all", "wz_money", "tj_out1", "领料", "领料数量", "金额"};
    return c == Counted::StockIn ? in : c == Counted::Sales ? show : out;
}

QString periodWord(Period p)
{
    return p == Period::Day ? QStringLiteral("日") : p == Period::Month ? QStringLiteral("月") : QStringLiteral("年");
}

// Stock-in by day gives 进仓按日统计.
QString captionOf(Counted c, Period p)
{
    return QString::fromUtf8(kindOf(c).verb) + QStringLiteral("按") + periodWord(p) + QStringLiteral("统计");
}

QList<db::FieldDef> columnsOf(Counted c, Period p)
{
    const bool out = c == Counted::Requisitions;
    QString priceTitle = QStringLiteral("均价");
    // Requisitions, and sales by month or year, title the price 单价; stock-in and daily sales keep
    // 均价. The value is amount divided by quantity in all of them.
    if (out || (c == Counted::Sales && p != Period::Day))
        priceTitle = QStringLiteral("单价");
    QList<db::FieldDef> cols{{QStringLiteral("Wz_code"), QStringLiteral("商品代码")},
                             {QStringLiteral("Wz_name"), QStringLiteral("商品名称")},
                             {QStringLiteral("Wz_type"), QStringLiteral("规格/型号")},
                             {QStringLiteral("Wz_unit"), QStringLiteral("计量单位")}};
    const db::FieldDef price{QStringLiteral("Wz_price"), priceTitle};
    const db::FieldDef num{QStringLiteral("Wz_num"), QStringLiteral("数量")};
    // Requisitions by month or year show the quantity before the price, the other windows the
    // price first.
    if (out && p != Period::Day)
        cols << num << price;
    else
        cols << price << num;
    cols << db::FieldDef{QStringLiteral("Wz_money"), QStringLiteral("金额")}
         << db::FieldDef{QStringLiteral("Year1"), QStringLiteral("年")}
         << db::FieldDef{QStringLiteral("Month1"), QStringLiteral("月")}
         << db::FieldDef{QStringLiteral("Day1"), QStringLiteral("日")};
    if (out && p != Period::Day)
        cols << db::FieldDef{QStringLiteral("txm_code"), QStringLiteral("txm_code")};
    return cols;
}

ReportWindow::Options optionsOf(Counted c, Period p)
{
    ReportWindow::Options o;
    o.caption = captionOf(c, p);
    // Closing the print preview runs the opening again: the defaults and a
    // new, empty result.
    o.afterPreview = documents::AfterPreview::OpensAgain;
    o.captionSuffix = ui::CaptionSuffix::None;
    o.tallyButton = documents::TallyButton::Tally;
    o.emptyTally = documents::EmptyTally::NoResultMessage;
    o.emptyPrint = documents::EmptyResultPrint::Refused;
    o.exportChoice = c == Counted::Sales ? documents::Export::Announced : documents::Export::Quiet;
    o.quit = documents::Quit::TitleBarOnly;
    o.templateEmptying = documents::TemplateEmptying::ActivationAndClose;
    o.doneText = documents::DoneText::Completed;
    o.resultTemplate = QString::fromUtf8(kindOf(c).result);
    o.columns = columnsOf(c, p);
    return o;
}

}  // namespace

TtjForm::TtjForm(Counted counted, Period period, QWidget* parent)
    : ReportWindow(optionsOf(counted, period), parent), counted_(counted), period_(period)
{
    // A second name for the base window's button, not a button of its own.
    tjBitBtn = findBitBtn;
    QGridLayout* grid = inputs();
    int col = 0;
    // Each call takes two grid columns, label then widget, so the order of calls is the order on
    // screen. Monthly sales get the year in columns 0 and 1, the month in 2 and 3, the warehouse
    // in 4 and 5 and the department in 6 and 7.
    auto place = [&](const QString& label, QWidget* w) {
        grid->addWidget(new QLabel(label, this), 0, col++);
        grid->addWidget(w, 0, col++);
    };
    if (period == Period::Day) {
        DateTimePicker1 = new ui::DateEdit(this);
        place(QStringLiteral("日期"), DateTimePicker1);
    } else {
        yearEdit = new QLineEdit(this);
        place(QStringLiteral("年"), yearEdit);
        if (period == Period::Month) {
            monthBox = new ui::ComboBox(this);
            QStringList months;
            for (int m = 1; m <= 12; ++m)
                months << QString::number(m);
            monthBox->setItems(months);
            place(QStringLiteral("月"), monthBox);
        }
    }
    storeBox = new ui::ComboBox(this);
    storeBox->setEditable(false);
    // The list is filled when the box signals entry, not while the window is built.
    connect(storeBox, &ui::ComboBox::entered, this, &TtjForm::storeBoxEnter);
    place(QStringLiteral("仓库"), storeBox);
    if (counted == Counted::Sales) {
        if (period == Period::Month) {
            departmentBox = new ui::ComboBox(this);
            departmentBox->setEditable(false);
            connect(departmentBox, &ui::ComboBox::entered, this, &TtjForm::departmentBoxEnter);
            place(QStringLiteral("部门"), departmentBox);
        }
        toxf_yesButton = new QRadioButton(kWithReturns, this);
        toxf_noButton = new QRadioButton(kWithoutReturns, this);
        auto* group = new QButtonGroup(this);
        group->addButton(toxf_yesButton);
        group->addButton(toxf_noButton);
        toxf_yesButton->setChecked(true);
        grid->addWidget(toxf_yesButton, 1, 0, 1, 2);
        grid->addWidget(toxf_noButton, 1, 2, 1, 2);
    }
    all_moneyEdit = addTotal(QStringLiteral("合计金额"));
    all_numEdit = addTotal(QStringLiteral("合计数量"));
}

void TtjForm::storeBoxEnter() { fillStores(storeBox, {documents::kAllStores}); }

// Reloads the list on each entry and clears the choice, so an earlier choice has to be made again.
// A box left blank counts as all departments in fill().
void TtjForm::departmentBoxEnter()
{
    QStringList items{kAllDepartments};
    // A database error shows no message; the box then offers 所有部门 and any rows read before the
    // error.
    try {
        QSqlQuery q = db::Connection::main()->run(QStringLiteral("select department from department"));
        while (q.next())
            items << q.value(0).toString();
    } catch (const db::Error&) {
    }
    departmentBox->setItems(items);
    departmentBox->setCurrentIndex(-1);
}

QString TtjForm::returnsOption() const
{
    // Windows without the buttons answer kWithReturns. That has no effect there, because fill()
    // also asks for Counted::Sales before it adds returns.
    return toxf_noButton && toxf_noButton->isChecked() ? kWithoutReturns : kWithReturns;
}

void TtjForm::setDefaults()
{
    // Read once, so that year and month come from the same day even around midnight. The warehouse
    // and department choices are not touched here.
    const QDate today = QDate::currentDate();
    if (DateTimePicker1)
        DateTimePicker1->setDate(today);
    if (yearEdit)
        yearEdit->setText(QString::number(today.year()));
    if (monthBox)
        monthBox->setText(QString::number(today.month()));
    // The option returns to its default with the button that shows it.
    if (toxf_yesButton)
        toxf_yesButton->setChecked(true);
}

// False means that the inputs name no real dates, and fill() then writes nothing. toInt() gives 0
// for text that is no number, and QDate knows no year 0, so such text ends here as well.
bool TtjForm::bounds(QDate& first, QDate& last) const
{
    if (period_ == Period::Day) {
        first = last = DateTimePicker1->date();
        return first.isValid();
    }
    const int year = yearEdit->text().trimmed().toInt();
    // The yearly window works with month 1, so 2024 runs from 1 January to 31 December.
    const int month = period_ == Period::Month ? monthBox->text().trimmed().toInt() : 1;
    first = QDate(year, month, 1);
    // monthday() supplies the month's last day: for February 2024 to be counted whole it has to
    // give 29.
    last = period_ == Period::Month ? QDate(year, month, grobalsForm->monthday(year, month)) : QDate(year, 12, 31);
    return first.isValid() && last.isValid();
}

// Stops at the first failure, so one message is shown at a time: the year first, then the month,
// then the warehouse.
bool TtjForm::checkInputs()
{
    const bool noStore = storeBox->currentIndex() < 0 || storeBox->text().isEmpty();
    // The picker's date is not looked at here; bounds() is where an invalid one is turned down.
    if (period_ == Period::Day) {
        if (noStore) {
            ui::inform(QStringLiteral("请选择仓库"));
            return false;
        }
        return true;
    }
    const QString year = yearEdit->text();
    // Only the yearly window has its own message for an empty year. In the monthly window an empty
    // year converts to 0 and gets the wrong-year message below.
    if (period_ == Period::Year && year.isEmpty()) {
        ui::inform(QStringLiteral("年不能为空"));
        return false;
    }
    // A number that names no date is refused like one that is no number.
    const int y = year.trimmed().toInt();
    // The range test works beside isint(): 9999 is accepted, while 0 and 10000 are refused even
    // though they are whole numbers.
    if (!grobalsForm->isint(year) || y < 1 || y > 9999) {
        ui::inform(QStringLiteral("请输入正确的年份"));
        return false;
    }
    if (period_ == Period::Month) {
        const int m = monthBox->text().trimmed().toInt();
        if (!grobalsForm->isint(monthBox->text()) || m < 1 || m > 12) {
            ui::inform(QStringLiteral("请输入正确的月份"));
            return false;
        }
    }
    if (noStore) {
        ui::inform(period_ == Period::Month ? QStringLiteral("请选择仓库名") : QStringLiteral("请选择仓库"));
        return false;
    }
    return true;
}

// Does the whole tally in one statement: lines are gathered with returns negative, summed per
// article, priced and inserted. For example, 10 pieces sold for 100 and 2 returned for 20 give
// quantity 8, amount 80 and price 10.
void TtjForm::fill()
{
    const Kind& k = kindOf(counted_);
    QDate first, last;
    if (!bounds(first, last))
        return;
    const QString store = storeBox->text();
    const bool oneStore = store != documents::kAllStores;

    // The lines of one table in the period (and warehouse), with their
    // quantity and amount times the sign; through the header when the
    // department limits them.
    QVariantList values;
    // Besides returning a select, each call appends that select's values to the shared list. The
    // calls must therefore run in the order in which the selects stand in the final statement, and
    // within a call each value must be added in step with its placeholder: dates, warehouse,
    // department.
    auto lines = [&](const QString& table, const QString& amount, const QString& header, int sign) {
        const QString neg = sign < 0 ? QStringLiteral("-") : QString();
        QString sql = QStringLiteral("select l.wz_code, %1l.wz_num as n, %1l.%2 as m from %3 l").arg(neg, amount, table);
        if (!header.isEmpty())
            sql += QStringLiteral(" join %1 h on h.code=l.code").arg(header);
        if (period_ == Period::Day) {
            sql += QStringLiteral(" where l.date1=?");
            values << first;
        } else {
            // Both bounds are exclusive, so they lie one day outside the period: March 2024 is
            // everything after 29 February and before 1 April.
            sql += QStringLiteral(" where l.date1>? and l.date1<?");
            values << first.addDays(-1) << last.addDays(1);
        }
        if (oneStore) {
            sql += QStringLiteral(" and l.store=?");
            values << store;
        }
        if (!header.isEmpty()) {
            sql += QStringLiteral(" and h.department=?");
            values << departmentBox->text();
        }
        return sql;
    };

    // The box exists in monthly sales only. Blank and 所有部门 both mean no limit, and then the header
    // is not joined at all, so a line without a matching header still counts; with a department
    // chosen the inner join leaves it out.
    const bool byDepartment = departmentBox && !departmentBox->text().isEmpty() &&
                              departmentBox->text() != kAllDepartments;
    QString source = lines(QString::fromUtf8(k.lines), QString::fromUtf8(k.amount),
                           byDepartment ? QStringLiteral("show_name") : QString(), 1);
    // Returns sit in a table of their own and go in with sign -1. It has to be union all: a plain
    // union would merge lines with the same article, quantity and amount and count them once.
    if (counted_ == Counted::Sales && returnsOption() == kWithReturns)
        source += QStringLiteral(" union all ") +
                  lines(QStringLiteral("toxf_all"), QStringLiteral("wz_money"),
                        byDepartment ? QStringLiteral("toxf_name") : QString(), -1);

    // When sales and returns cancel out in quantity, g.n is zero and the price becomes 0 instead
    // of a division by zero. The article still gets its row, with whatever amount is left.
    QString price = QStringLiteral("case when %1 then g.m/g.n else 0 end").arg(db::nonZeroSql(QStringLiteral("g.n")));
    // Only requisitions store a rounded price: an amount of 10 for 3 pieces is kept as 3.333.
    if (counted_ == Counted::Requisitions)
        price = roundSql(price, 3);

    // The period columns hold the same text in every row.
    QString year, month, day;
    if (period_ == Period::Day) {
        year = QString::number(first.year());
        month = QString::number(first.month());
        day = QString::number(first.day());
    } else {
        // The text goes in as it stands in the boxes. Parts the period does not use stay unset:
        // the day in the monthly window, month and day in the yearly one.
        year = yearEdit->text();
        if (monthBox)
            month = monthBox->text();
    }
    // The three period values belong to the first placeholders, so they go ahead of the values
    // that lines() collected. The text of articleJoin() follows the alias g directly and must
    // bring its own leading space.
    exec(QStringLiteral("insert into %1(year1,month1,day1,wz_code,wz_name,wz_type,wz_unit,wz_price,wz_num,wz_money) "
                        "select cast(? as text),cast(? as text),cast(? as text),g.wz_code,%2,%3,%4,%5,g.n,g.m from "
                        "(select u.wz_code,sum(u.n) as n,sum(u.m) as m from (%6) u group by u.wz_code) g%7 "
                        "order by %8")
             .arg(resultName(), articleField(QStringLiteral("name")), articleField(QStringLiteral("shape")),
                  articleField(QStringLiteral("units")), price, source, articleJoin(QStringLiteral("g.wz_code")),
                  textOrder(QStringLiteral("g.wz_code"))),
         QVariantList{year, month, day} + values);
}

void TtjForm::showTotals()
{
    // The amount is rounded to cents after summing; the quantity is passed on without rounding.
    setBox(all_moneyEdit, number(helpers::round2(resultSum(QStringLiteral("wz_money")))));
    setBox(all_numEdit, number(resultSum(QStringLiteral("wz_num"))));
}

// Gives 2024-03-05 for a day, 2024年3月 for a month and 2024年 for a year. It reads the inputs,
// whereas printSpec() takes the period from the rows.
QString TtjForm::periodField() const
{
    if (period_ == Period::Day)
        return DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (period_ == Period::Month)
        return yearEdit->text() + QStringLiteral("年") + monthBox->text() + QStringLiteral("月");
    return yearEdit->text() + QStringLiteral("年");
}

// Titles and the values of exportFields() pair up by position, so both functions must add the
// price and the department under the same conditions. Stock-in has eight columns; requisitions and
// monthly sales have nine.
QStringList TtjForm::exportHeader() const
{
    const Kind& k = kindOf(counted_);
    QStringList h{period_ == Period::Day     ? QStringLiteral("统计日期")
                  : period_ == Period::Month ? QStringLiteral("统计月份")
                                             : QStringLiteral("统计年份"),
                  QStringLiteral("商品代码"), QStringLiteral("商品名称"), QStringLiteral("商品规格"),
                  QStringLiteral("计量单位"), QString::fromUtf8(k.numTitle)};
    if (counted_ == Counted::Requisitions)
        h << QStringLiteral("均价");
    h << QString::fromUtf8(k.moneyTitle) << QStringLiteral("仓库");
    if (departmentBox)
        h << QStringLiteral("部门");
    return h;
}

QStringList TtjForm::exportFields(int row) const
{
    auto v = [&](const char* f) { return fieldText(resultTable->valueAt(row, QString::fromLatin1(f))); };
    QStringList fields{periodField(), v("wz_code"), v("wz_name"), v("wz_type"), v("wz_unit"), v("wz_num")};
    if (counted_ == Counted::Requisitions)
        fields << v("wz_price");
    // Warehouse and department are not columns of the result, so every exported line repeats the
    // text of the boxes.
    fields << v("wz_money") << storeBox->text();
    if (departmentBox)
        fields << departmentBox->text();
    return fields;
}

documents::ReportPrint TtjForm::printSpec()
{
    const Kind& k = kindOf(counted_);
    const bool out = counted_ == Counted::Requisitions;
    documents::ReportPrint s;
    s.pageCaption = documents::PageCaption::Spaced;
    // Monthly sales give 月销售统计单.
    const QString name = periodWord(period_) + QString::fromUtf8(k.verb) + QStringLiteral("统计单");
    s.caption = name;
    s.title = companyName() + name;

    // The period as the rows hold it: every row the same.
    auto first = [&](const char* f) {
        // Without rows the answer is an empty string, so row 0 is read only when it exists.
        return rows() > 0 ? resultTable->valueAt(0, QString::fromLatin1(f)).asString() : QString();
    };
    // Built up part by part: a day reads 2024年3月5日, a month stops at 2024年3月 and a year at 2024年.
    QString date1 = first("year1") + QStringLiteral("年");
    if (period_ != Period::Year)
        date1 += first("month1") + QStringLiteral("月");
    if (period_ == Period::Day)
        date1 += first("day1") + QStringLiteral("日");
    QString dateCaption = QStringLiteral("日期：");
    // Requisitions keep 日期 for every period; the other two kinds name the month or the year.
    if (!out && period_ == Period::Month)
        dateCaption = QStringLiteral("统计月份：");
    if (!out && period_ == Period::Year)
        dateCaption = QStringLiteral("统计年份：");

    s.titleLines = companyLines();
    s.titleLines << dateCaption + date1;
    // Daily stock-in and daily sales print no warehouse line; the other seven windows do.
    if (out || period_ != Period::Day)
        s.titleLines << QStringLiteral("仓库：") + storeBox->text();
    if (departmentBox)
        s.titleLines << QStringLiteral("部门：") + departmentBox->text();

    // Requisitions keep both of these titles. Sales by day or month keep this quantity title and
    // change only the amount's.
    QString numTitle = QStringLiteral("数量");
    QString moneyTitle = QStringLiteral("金额");
    if (counted_ == Counted::StockIn) {
        numTitle = QStringLiteral("进仓数量");
        moneyTitle = QStringLiteral("进仓金额");
    } else if (counted_ == Counted::Sales) {
        if (period_ == Period::Year)
            numTitle = QStringLiteral("销售数量");
        moneyTitle = QStringLiteral("销售金额");
    }
    s.columns = {{QStringLiteral("商品代码"), QStringLiteral("Wz_code"), 28, ColumnText::Code},
                 {QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 36, ColumnText::Name},
                 {QStringLiteral("商品规格"), QStringLiteral("Wz_type"), 30, ColumnText::Name},
                 {QStringLiteral("单位"), QStringLiteral("Wz_unit"), 16, ColumnText::Name},
                 {numTitle, QStringLiteral("Wz_num"), 25, ColumnText::Code}};
    if (out)
        s.columns << documents::PrintColumn{QStringLiteral("均价"), QStringLiteral("Wz_price"), 25, ColumnText::Code};
    s.columns << documents::PrintColumn{moneyTitle, QStringLiteral("Wz_money"), 30, ColumnText::Code};

    const QString qty = all_numEdit->text();
    const QString money = all_moneyEdit->text();
    // The words are made from the text of the total box, so they agree with the figure printed
    // beside them. A blank box converts to 0.
    const QString words = grobalsForm->SmallTOBig(money.toDouble());
    if (out) {
        s.summaryLines << QStringLiteral("小计 ") + words + QStringLiteral("    ") + qty + QStringLiteral("    ") + money;
    } else {
        // Yearly stock-in alone puts a label before the quantity. These kinds print the words on a
        // line of their own, while requisitions put words, quantity and amount on one line.
        const QString num1 =
            counted_ == Counted::StockIn && period_ == Period::Year ? QStringLiteral("数量合计：") + qty : qty;
        s.summaryLines << QStringLiteral("小计：") + num1 + QStringLiteral("    ￥") + money + QStringLiteral("元")
                       << QStringLiteral("金额合计(大写)：") + words;
    }
    s.summaryLines << QStringLiteral("打印：") << grobalsForm->get_print_label();
    return s;
}

}  // namespace statistics
