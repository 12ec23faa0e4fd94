/*
 * Analyses the sales margin of a period by article, document, salesperson, customer or category.
 * fill() copies the period's lines with their average purchase price into a work table, group()
 * sums them by one key into the table of the chosen grouping, and writeRates() adds the rate text
 * computed in C++. What differs between the groupings, such as table, key, columns and headings,
 * sits in the groupings() list. shown_ holds the index of the grouping last tallied, or -1 when
 * none was chosen; print and export go by it, so a changed selection needs a new tally first.
 */
#include "margin_xf2.h"

#include "margin.h"

#include "platform/db/connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"
#include "shell/rounding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSqlQuery>

using documents::ColumnText;

namespace statistics {
namespace {

using documents::ReportWindow;

// One way to group the lines, with its table and its screen, print and export layouts. The Chinese
// texts are UTF-8 literals and must be decoded with fromUtf8(); names of tables and columns are
// ASCII.
struct Grouping {
    const char* choice;
    const char* templ;
    const char* key;       // the group key in the period's lines
    const char* keyColumn; // and its column in the result
    QList<db::FieldDef> columns;
    const char* printTitle;
    QList<documents::PrintColumn> printColumns;
    const char* exportHeader;
    // One field per heading of exportHeader, in the same order: the article grouping has nine of
    // each.
    QStringList exportFields;
};

db::FieldDef col(const char* name, const char* label)
{
    return {QString::fromLatin1(name), QString::fromUtf8(label)};
}

// The five figures shared by the groupings; only the heading of the quantity varies.
QList<db::FieldDef> tail(const char* num)
{
    return {col("Wz_num", num), col("Wz_show", "销售金额"), col("Wz_in", "销售成本"), col("Margin", "毛利"),
            col("Margin_rate", "毛利率")};
}

// The amounts that close each print layout. Quantity is not among them, so a grouping that prints
// it adds its own column.
QList<documents::PrintColumn> printTail()
{
    return {{QStringLiteral("销售金额"), QStringLiteral("Wz_show"), 24, ColumnText::Code},
            {QStringLiteral("销售成本"), QStringLiteral("Wz_in"), 24, ColumnText::Code},
            {QStringLiteral("毛利"), QStringLiteral("Margin"), 24, ColumnText::Code},
            {QStringLiteral("毛利率"), QStringLiteral("Margin_rate"), 18, ColumnText::Code}};
}

// Built once on first use and handed out by reference. Positions matter: fill(), writeRates() and
// printSpec() test for 0, 1 or 4 by number, and activate() shows the first entry, so inserting or
// reordering entries means changing those tests.
const QList<Grouping>& groupings()
{
    static const QList<Grouping> all = [] {
        const QStringList fiveTail{"wz_num", "wz_show", "wz_in", "margin", "margin_rate"};
        QList<db::FieldDef> article{col("Wz_code", "商品代码"), col("Wz_name", "商品名称"),
                                    col("Wz_type", "规格/型号"), col("Wz_unit", "计量单位")};
        article += tail("数量");
        // Carries the article's category, which the category grouping sums by; the print and
        // export lists leave it out.
        article << col("type", "");
        QList<db::FieldDef> category{col("type", "商品类别")};
        category += tail("数量");
        QList<db::FieldDef> document{col("Code", "销售单号"), col("Xfmc", "客户")};
        document += tail("销售数量");
        QList<db::FieldDef> person{col("Name1", "业务员")};
        person += tail("数量");
        QList<db::FieldDef> customer{col("Xfdm", "客户代码"), col("Xfmc", "客户")};
        customer += tail("数量");
        const documents::PrintColumn num{QStringLiteral("销售数量"), QStringLiteral("Wz_num"), 18, ColumnText::Code};
        return QList<Grouping>{
            {"按商品名称查询", "margin_xf", "wz_code", "wz_code", article, "商品销售毛利表",
             QList<documents::PrintColumn>{
                 {QStringLiteral("商品代码"), QStringLiteral("Wz_code"), 22, ColumnText::Code},
                 {QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 26, ColumnText::Name},
                 {QStringLiteral("商品规格"), QStringLiteral("wz_type"), 20, ColumnText::Name},
                 {QStringLiteral("单位"), QStringLiteral("Wz_unit"), 10, ColumnText::Name}} +
                 printTail(),
             "商品代码,商品名称,规格/型号,计量单位,数量,销售金额,销售成本,毛利,毛利表",
             QStringList{"wz_code", "wz_name", "wz_type", "wz_unit"} + fiveTail},
            {"按每笔销售单查询", "margin_xf1", "code", "code", document, "每笔销售单毛利表",
             QList<documents::PrintColumn>{{QStringLiteral("销售单号"), QStringLiteral("Code"), 26, ColumnText::Code},
                                           {QStringLiteral("客户名称"), QStringLiteral("Xfmc"), 40, ColumnText::Name}} +
                 printTail(),
             "单号,客户,数量,销售金额,销售成本,毛利,毛利率", QStringList{"code", "xfmc"} + fiveTail},
            {"按业务员查询", "margin_xf2", "name1", "name1", person, "业务员销售毛利表",
             QList<documents::PrintColumn>{{QStringLiteral("业务员"), QStringLiteral("Name1"), 26, ColumnText::Name},
                                           num} +
                 printTail(),
             "业务员,数量,销售金额,销售成本,毛利,毛利率", QStringList{"name1"} + fiveTail},
            {"按客户名称查询", "margin_xf3", "xfdm", "xfdm", customer, "客户销售毛利表",
             QList<documents::PrintColumn>{{QStringLiteral("客户名称"), QStringLiteral("Xfmc"), 50, ColumnText::Name}} +
                 printTail(),
             "客户代码,客户名称,数量,销售金额,销售成本,毛利,毛利率", QStringList{"xfdm", "xfmc"} + fiveTail},
            {"按商品类别查询", "margin_xf4", "type", "type", category, "商品类别毛利表",
             QList<documents::PrintColumn>{{QStringLiteral("商品类别"), QStringLiteral("type"), 30, ColumnText::Name},
                                           num} +
                 printTail(),
             "商品类别,数量,销售金额,销售成本,毛利,毛利率", QStringList{"type"} + fiveTail},
        };
    }();
    return all;
}

// Work table for the period's lines, written by fill() and summed by group().
const QString kLines = QStringLiteral("show_alltemp");

ReportWindow::Options makeOptions()
{
    ReportWindow::Options o;
    o.caption = QStringLiteral("毛利分析表");
    // Closing the print preview runs the opening again: the defaults and a
    // new, empty result.
    o.afterPreview = documents::AfterPreview::OpensAgain;
    o.captionSuffix = ui::CaptionSuffix::ProductName;
    o.tallyButton = documents::TallyButton::Query;
    o.emptyTally = documents::EmptyTally::ReportDecides;  // decided on the period's lines, not the result
    o.emptyPrint = documents::EmptyResultPrint::Refused;
    o.exportChoice = documents::Export::Quiet;
    o.quit = documents::Quit::Button;
    o.templateEmptying = documents::TemplateEmptying::ActivationAndClose;
    o.doneText = documents::DoneText::Finished;
    o.resultTemplate = QStringLiteral("margin_xf");
    // Together with the result template these are the tables that fill() and group() write to; a
    // new grouping has to add its own here.
    o.scratchTemplates = {QStringLiteral("margin_xf1"), QStringLiteral("margin_xf2"), QStringLiteral("margin_xf3"),
                          QStringLiteral("margin_xf4"), kLines};
    // The article layout fits the result template margin_xf and the shown_ of 0 that activate()
    // sets.
    o.columns = groupings().first().columns;
    return o;
}

}  // namespace

Tmargin_xf2Form::Tmargin_xf2Form(QWidget* parent) : ReportWindow(makeOptions(), parent)
{
    QGridLayout* grid = inputs();
    grid->addWidget(new QLabel(QStringLiteral("查询日期"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("从"), this), 0, 1);
    DateTimePicker1 = new ui::DateEdit(this);
    grid->addWidget(DateTimePicker1, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("至"), this), 0, 3);
    DateTimePicker2 = new ui::DateEdit(this);
    grid->addWidget(DateTimePicker2, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("查询方式"), this), 1, 0);
    queryComboBox = new ui::ComboBox(this);
    queryComboBox->setEditable(false);
    grid->addWidget(queryComboBox, 1, 1, 1, 2);
    // Each entered signal reloads the list, which also drops the previous choice.
    connect(queryComboBox, &ui::ComboBox::entered, this, &Tmargin_xf2Form::queryComboBoxEnter);
    grid->addWidget(new QLabel(QStringLiteral("查询商品"), this), 1, 3);
    findEdit = new QLineEdit(this);
    findEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    grid->addWidget(findEdit, 1, 4);
    inButton = new QRadioButton(QStringLiteral("按加权平均值计算成本"), this);
    wzdmButton = new QRadioButton(QStringLiteral("按商品资料计算成本"), this);
    inButton->setChecked(true);
    grid->addWidget(inButton, 2, 1, 1, 2);
    grid->addWidget(wzdmButton, 2, 3, 1, 2);
    all_moneyEdit = addTotal(QStringLiteral("合计销售金额"));
    all_inEdit = addTotal(QStringLiteral("合计成本"));
    all_marginEdit = addTotal(QStringLiteral("合计毛利"));
    signer = new QLabel(this);
    // The trailing underscore is needed, as operator is a C++ keyword.
    operator_ = new QLabel(this);
    now_date = new QLabel(this);
    for (QLabel* l : {signer, operator_, now_date})
        totalsRow()->addWidget(l);
    queryComboBoxEnter();
}

// Rebuilds the list from groupings() and leaves nothing selected, so grouping() returns -1 until
// an entry is picked.
void Tmargin_xf2Form::queryComboBoxEnter()
{
    QStringList items;
    for (const Grouping& g : groupings())
        items << QString::fromUtf8(g.choice);
    queryComboBox->clear();
    queryComboBox->addItems(items);
    queryComboBox->setCurrentIndex(-1);
}

// Compares the box's text with the choices, so the index always refers to groupings(). Empty text
// matches nothing and gives -1.
int Tmargin_xf2Form::grouping() const
{
    const QString text = queryComboBox->currentText();
    for (int i = 0; i < groupings().size(); ++i)
        if (text == QString::fromUtf8(groupings()[i].choice))
            return i;
    return -1;
}

// Returns to the article layout once the base class has done its part. shown_ and the displayed
// table have to change together, because print and export take their layout from shown_.
void Tmargin_xf2Form::activate()
{
    ReportWindow::activate();
    shown_ = 0;
    showResult(groupings().first().templ, groupings().first().columns);
    for (QLineEdit* box : {all_moneyEdit, all_inEdit, all_marginEdit})
        setBox(box, QString());
}

// Resets the period to today and refreshes the three labels in the totals row; the chosen grouping
// is left alone.
void Tmargin_xf2Form::setDefaults()
{
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    signer->setText(grobalsForm->get_print_label1());
    operator_->setText(grobalsForm->get_Operator());
    now_date->setText(today());
}

// Clears the totals before testing the dates, so figures of an earlier tally do not remain beside
// refused inputs. Equal dates are a valid period of one day.
bool Tmargin_xf2Form::checkInputs()
{
    for (QLineEdit* box : {all_moneyEdit, all_inEdit, all_marginEdit})
        setBox(box, QString());
    if (DateTimePicker1->date() > DateTimePicker2->date()) {
        ui::inform(QStringLiteral("开始日期>截至日期,请重新选择日期"));
        return false;
    }
    return true;
}

// Collects the lines, notes whether there were any, then groups them. The lines are collected even
// when no grouping is chosen, so that afterTally() can still report an empty period.
void Tmargin_xf2Form::fill()
{
    const QString lines = workName(kLines);
    // The period's sales lines with an amount and a header, each with its
    // customer, salesperson and its article's average purchase price (none
    // when never bought, 0 when the bought quantities cancel out).
    // The prices are one grouping of the stock-in of the period's articles
    // (not of every article: a short period stays cheap), joined by article.
    const QString period = QStringLiteral("date1>=? and date1<=? and wz_money<>0");
    // The unit price itself is rounded to two decimals: 7 bought for 100.00 give 14.29, so 3 sold
    // cost 42.87. The test for a zero quantity keeps the division from running on it.
    const QString unit = QStringLiteral("select wz_code,case when sum(wz_num)=0 then 0 else %1 end as p from in_all "
                                        "where wz_code in (select wz_code from show_all where %2) group by wz_code")
                             .arg(roundSql(QStringLiteral("sum(all_money)/sum(wz_num)"), 2), period);
    // The period is bound twice, first for the price subquery, then for the lines. coalesce()
    // turns a missing customer or salesperson into an empty text, which writeRates() can match
    // with =, as it could not match NULL. The join relies on code being unique in show_name; a
    // second header would count its lines twice.
    exec(QStringLiteral("insert into %1(code,wz_code,wz_num,wz_price,rate,wz_money,xfdm,name1,in_price) "
                        "select l.code,l.wz_code,l.wz_num,l.wz_price,l.rate,l.wz_money,coalesce(h.xfdm,''),"
                        "coalesce(h.name1,''),i.p from show_all l join show_name h on h.code=l.code "
                        "left join (%2) i on i.wz_code=l.wz_code "
                        "where l.date1>=? and l.date1<=? and l.wz_money<>0")
             .arg(lines, unit),
         {DateTimePicker1->date(), DateTimePicker2->date(), DateTimePicker1->date(), DateTimePicker2->date()});
    // Counted on the lines, because a filter text can leave the result empty although the period
    // has sales.
    noLines_ = scalar(QStringLiteral("select count(*) from %1").arg(lines)).toLongLong() == 0;

    // Set before the early return, so that -1 records a tally without a grouping.
    shown_ = grouping();
    if (shown_ < 0)
        return;
    const Grouping& g = groupings()[shown_];
    // The collected lines carry no category. They are grouped by article first, which brings in
    // type, and the articles are then summed by category. The filter text acts in the article step
    // and so narrows the categories too.
    if (shown_ == 4) {
        group(QStringLiteral("wz_code"), QStringLiteral("margin_xf"));
        const QString articles = workName(QStringLiteral("margin_xf"));
        // The margin is the difference of the two rounded sums, so the three amounts of a category
        // agree: 100.00 less 62.50 is 37.50.
        const QString sales = roundSql(QStringLiteral("sum(wz_show)"), 2);
        const QString cost = roundSql(QStringLiteral("sum(wz_in)"), 2);
        // Articles with no category and those with an empty one fall into one group, whose key is
        // an empty text and not NULL.
        exec(QStringLiteral("insert into %1(type,wz_num,wz_in,wz_show,margin) select coalesce(type,''),"
                            "sum(wz_num),%2,%3,%3-%2 from %4 group by coalesce(type,'')")
                 .arg(workName(QString::fromLatin1(g.templ)), cost, sales, articles));
        // The article rows were only a step on the way. They may go only after the insert above
        // has summed them, and the rates group() wrote for them go too.
        exec(QStringLiteral("delete from %1").arg(articles));
        writeRates(QStringLiteral("type"));
    } else {
        group(QString::fromLatin1(g.key), QString::fromLatin1(g.templ));
    }
    showResult(QString::fromLatin1(g.templ), g.columns);
}

// Sums the collected lines by key into the work table of templ, one row per key value, then has
// the rates written. shown_ must be set beforehand, since writeRates() derives its table from it.
// The branches differ in the descriptive fields they add beside the key.
void Tmargin_xf2Form::group(const QString& key, const QString& templ)
{
    const QString lines = workName(kLines);
    const QString result = workName(templ);
    // Sales and margin are fixed-point amounts of four decimals.
    const QString cost = roundSql(QStringLiteral("sum(coalesce(s.in_price,0)*s.wz_num)"), 2);
    // In the cost above a missing in_price counts as 0, so an article never bought shows its whole
    // sales amount as margin.
    const QString sales = roundSql(QStringLiteral("sum(s.wz_money)"), 4);
    // Uses the rounded sums g.m and g.c of the inner select, so the margin fits the stored
    // amounts: 60.00 less 42.87 is 17.13.
    const QString margin = roundSql(QStringLiteral("g.m-g.c"), 4);
    const QString sums = QStringLiteral("select s.%1 as k,sum(s.wz_num) as n,%2 as c,%3 as m "
                                        "from %4 s group by s.%1")
                             .arg(key, cost, sales, lines);
    // Serves the article grouping and the first step of the category grouping; the filter text is
    // read in no other branch.
    if (key == QLatin1String("wz_code")) {
        // Each article named from the master; a filter text keeps the
        // articles whose code, name or model contains it, listed by name.
        QString where;
        QVariantList values;
        QString order;
        if (!findEdit->text().isEmpty()) {
            where = QStringLiteral(" where %1 or %2 or %3")
                        .arg(containsSql(QStringLiteral("g.k")), containsSql(QStringLiteral("m.name")),
                             containsSql(QStringLiteral("m.shape")));
            // The same pattern is bound once for each of the three conditions.
            const QString p = containsPattern(findEdit->text());
            values = {p, p, p};
            order = QStringLiteral(" order by %1").arg(articleField(QStringLiteral("name")));
        }
        // The filter refers to the alias m, which the text from articleJoin() has to provide.
        // Without a filter, where and order are empty and no values are bound.
        exec(QStringLiteral("insert into %1(wz_code,wz_name,wz_type,wz_unit,type,wz_num,wz_in,wz_show,margin) "
                            "select g.k,%2,%3,%4,%5,g.n,g.c,g.m,%6 from (%7) g%8%9%10")
                 .arg(result, articleField(QStringLiteral("name")), articleField(QStringLiteral("shape")),
                      articleField(QStringLiteral("units")), articleField(QStringLiteral("type")), margin, sums,
                      articleJoin(QStringLiteral("g.k")), where, order),
             values);
    } else if (key == QLatin1String("code") || key == QLatin1String("xfdm")) {
        // The document's or customer's full name, as the customer list has it.
        const QString customer = key == QLatin1String("code") ? QStringLiteral("g.x") : QStringLiteral("g.k");
        // The customer list is first reduced to one name per code, so a code entered twice cannot
        // double a row. min(s.xfdm) yields the single customer of a document; when grouping by
        // customer the key itself is looked up. A code missing from the list gets an empty name.
        exec(QStringLiteral("insert into %1(%2,xfmc,wz_num,wz_in,wz_show,margin) "
                            "select g.k,coalesce(x.unitname,''),g.n,g.c,g.m,%6 from (select s.%2 as k,"
                            "min(s.xfdm) as x,sum(s.wz_num) as n,%4 as c,%7 as m from %5 s group by s.%2) g "
                            "left join (select code,min(unitname) as unitname from xfdm group by code) x on x.code=%3")
                 .arg(result, key, customer, cost, lines, margin, sales));
    } else {
        // Reached for salespersons, whose key is already the name to show, so nothing is joined.
        exec(QStringLiteral("insert into %1(%2,wz_num,wz_in,wz_show,margin) select g.k,g.n,g.c,g.m,%3 "
                            "from (%4) g")
                 .arg(result, key, margin, sums));
    }
    writeRates(key);
}

// Reads key, sales and cost back from the result and stores the text from centRate(). shown_ must
// not be -1 here, as it indexes the list. A category tally calls this twice: with wz_code it works
// on the article table of entry 0, with type on the category table of entry 4.
void Tmargin_xf2Form::writeRates(const QString& key)
{
    // The rate text is the program's own rounding, written per group.
    const QString result = workName(QString::fromLatin1(groupings()[shown_ == 4 && key != QLatin1String("type")
                                                                         ? 0
                                                                         : shown_]
                                                            .templ));
    QSqlQuery q = db::Connection::main()->run(
        QStringLiteral("select %1,wz_show,wz_in from %2").arg(key, result));
    // Collected before updating, because the query reads the same table that the updates change.
    QList<QPair<QString, QString>> rates;
    while (q.next())
        rates << qMakePair(q.value(0).toString(), centRate(q.value(1).toDouble(), q.value(2).toDouble()));
    // Each key value has one row, so an update touches just its own group: sales of 60.00 at cost
    // 42.87 store 28.55%.
    for (const auto& r : rates)
        exec(QStringLiteral("update %1 set margin_rate=? where %2=?").arg(result, key), {r.second, r.first});
}

void Tmargin_xf2Form::showTotals()
{
    double sales = 0, cost = 0, margin = 0;
    for (int r = 0; r < rows(); ++r) {
        sales += helpers::round2(resultTable->valueAt(r, QStringLiteral("wz_show")).asDouble());
        cost += helpers::round2(resultTable->valueAt(r, QStringLiteral("wz_in")).asDouble());
        margin += helpers::round2(resultTable->valueAt(r, QStringLiteral("margin")).asDouble());
    }
    // Without a grouping the boxes stay blank, as checkInputs() left them.
    if (grouping() < 0)
        return;
    setBox(all_moneyEdit, number(helpers::round2(sales)));
    setBox(all_inEdit, number(helpers::round2(cost)));
    setBox(all_marginEdit, number(helpers::round2(margin)));
}

// Both messages can come one after the other, since an empty period and a missing choice are told
// separately. After a failed tally noLines_ may stem from an earlier one, hence the early return.
void Tmargin_xf2Form::afterTally(bool ok)
{
    if (!ok)
        return;
    if (noLines_)
        ui::inform(documents::kNoResult);
    if (grouping() < 0)
        ui::inform(QStringLiteral("请选择查询方式"));
}

// Prints only when the box still names the tallied grouping. With customers chosen (3) while
// articles are shown (0), the rows would not fit the choice, so a message appears instead. With no
// choice it ends silently.
void Tmargin_xf2Form::print()
{
    const int chosen = grouping();
    if (chosen < 0)
        return;
    if (chosen != shown_) {
        ui::inform(documents::kCannotPrint);
        return;
    }
    ReportWindow::print();
}

// Follows the same rule as print(), but passes over a mismatch without a message.
void Tmargin_xf2Form::exportData()
{
    const int chosen = grouping();
    if (chosen >= 0 && chosen == shown_)
        ReportWindow::exportData();
}

// Lays the page out by shown_ and not by the box, so headings and columns fit the rows in the
// table.
documents::ReportPrint Tmargin_xf2Form::printSpec()
{
    // An index of -1 falls back to the article layout, since the list cannot be read there.
    const Grouping& g = groupings()[shown_ < 0 ? 0 : shown_];
    documents::ReportPrint s;
    s.pageCaption = documents::PageCaption::Spaced;
    s.caption = QStringLiteral("毛利分析表");
    s.title = companyName() + QString::fromUtf8(g.printTitle);
    s.titleLines = companyLines();
    s.titleLines << (shown_ <= 0 ? QStringLiteral("统计日期从") : QStringLiteral("统计日期：从")) +
                        day(DateTimePicker1->date()) + QStringLiteral("到") + day(DateTimePicker2->date());
    if (shown_ == 1)
        s.titleLines << QStringLiteral("客户名称:");
    s.columns = g.printColumns;
    // Figures and words both come from the boxes; a blank box converts to 0 for the words.
    s.summaryLines << QStringLiteral("小计：￥") + all_moneyEdit->text() + QStringLiteral("元    ￥") +
                          all_inEdit->text() + QStringLiteral("元    ￥") + all_marginEdit->text() +
                          QStringLiteral("元")
                   << QStringLiteral("销售金额合计(大写)：") + grobalsForm->SmallTOBig(all_moneyEdit->text().toDouble())
                   << QStringLiteral("成本合计(大写)：") + grobalsForm->SmallTOBig(all_inEdit->text().toDouble())
                   << QStringLiteral("毛利合计(大写)：") + grobalsForm->SmallTOBig(all_marginEdit->text().toDouble())
                   << QStringLiteral("打印：") << grobalsForm->get_print_label();
    return s;
}

// Uses the same fallback as printSpec(). The text is split at commas, so no heading may contain
// one.
QStringList Tmargin_xf2Form::exportHeader() const
{
    return QString::fromUtf8(groupings()[shown_ < 0 ? 0 : shown_].exportHeader).split(QLatin1Char(','));
}

// Picks the row's values by field name in the order of the headings, whatever the order of the
// columns on screen.
QStringList Tmargin_xf2Form::exportFields(int row) const
{
    QStringList fields;
    for (const QString& f : groupings()[shown_ < 0 ? 0 : shown_].exportFields)
        fields << fieldText(resultTable->valueAt(row, f));
    return fields;
}

}  // namespace statistics
