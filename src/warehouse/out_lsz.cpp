/*
 * Gathers the requisition lines and the material-return lines of a period into one result table,
 * then totals, prints and exports that table. The constructor lays out the inputs, and most
 * drop-downs read their choices anew when entered. checkInputs has to pass before fill, which
 * takes a chosen sort order and a valid period for granted. fill writes the result table, and
 * showTotals, printSpec and exportFields read from it, so none of them repeats the query.
 */
#include "out_lsz.h"

#include "platform/db/connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"
#include "shell/rounding.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

using documents::ColumnText;

namespace warehouse {

Tout_lszForm* out_lszForm = nullptr;

namespace {

// fill compares the chosen text with entry 1, the remark; any other choice sorts by article code.
const QStringList kSortChoices{QStringLiteral("商品代码"), QStringLiteral("备注")};
const QStringList kSeleChoices{QStringLiteral("商品代码"), QStringLiteral("商品名称"), QStringLiteral("规格/型号"),
                               QStringLiteral("条形码")};
// Runs parallel to kSeleChoices: the position of the chosen caption picks the article column, so
// both lists must keep the same length and order.
const QStringList kSeleColumns{QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("shape"),
                               QStringLiteral("txm_code")};

documents::ReportWindow::Options reportOptions()
{
    documents::ReportWindow::Options o;
    o.caption = QStringLiteral("领料流水账");
    // Closing the print preview runs the opening again: the defaults and a
    // new, empty result.
    o.afterPreview = documents::AfterPreview::OpensAgain;
    o.captionSuffix = ui::CaptionSuffix::ProductName;
    o.tallyButton = documents::TallyButton::Query;
    o.emptyTally = documents::EmptyTally::ReportDecides;
    o.emptyPrint = documents::EmptyResultPrint::Refused;
    o.exportChoice = documents::Export::Announced;
    o.quit = documents::Quit::Button;
    o.templateEmptying = documents::TemplateEmptying::ActivationOnly;
    o.doneText = documents::DoneText::Finished;
    o.resultTemplate = QStringLiteral("out_lsz");
    // Pairs of column name and caption. The captions are decoded as UTF-8 because they hold
    // Chinese text; for the plain ASCII names Latin-1 is enough.
    const char* const fields[][2] = {{"Date1", "日期"},     {"Wz_code", "商品代码"}, {"Wz_name", "商品名称"},
                                     {"Wz_type", "规格/型号"}, {"Wz_Unit", "计量单位"}, {"Wz_num", "数量"},
                                     {"Wz_price", "单价"},   {"Wz_money", "金额"},    {"txm_code", "条形码"},
                                     {"Store", "仓库"},      {"Code", "单号"},        {"department", "部门"},
                                     {"name1", "经手人"},    {"explain", "说明"},     {"Remark", "备注"}};
    for (const auto& f : fields)
        o.columns << db::FieldDef{QString::fromLatin1(f[0]), QString::fromUtf8(f[1])};
    return o;
}

// Not editable, so the text can be compared with fixed choices in fill without allowing for free
// typing.
ui::ComboBox* dropDown(QWidget* parent)
{
    auto* box = new ui::ComboBox(parent);
    box->setEditable(false);
    return box;
}

// Collects the first column of each row, leaving out null and empty values. A database error is
// swallowed: the caller gets what was read up to then, so the box shows a short or empty list and
// no message appears.
QStringList columnValues(const QString& sql, const QVariantList& values = {})
{
    QStringList out;
    try {
        QSqlQuery q = db::Connection::main()->run(sql, values);
        while (q.next())
            if (!q.value(0).toString().isEmpty())
                out << q.value(0).toString();
    } catch (const db::Error&) {
    }
    return out;
}

// Replaces the choices and leaves none selected. Entering a box therefore drops its earlier
// choice, and fill then applies no filter for it until something is picked again.
void setList(ui::ComboBox* box, const QStringList& items)
{
    box->setItems(items);
    box->setCurrentIndex(-1);
}

}  // namespace

Tout_lszForm::Tout_lszForm(QWidget* parent) : ReportWindow(reportOptions(), parent)
{
    QGridLayout* grid = inputs();
    DateTimePicker1 = new ui::DateEdit(this);
    DateTimePicker2 = new ui::DateEdit(this);
    ckCheckBox = new QCheckBox(QStringLiteral("仓库"), this);
    storeBox = dropDown(this);
    departmentCheckBox = new QCheckBox(QStringLiteral("部门"), this);
    departmentBox = dropDown(this);
    name1Box = dropDown(this);
    sortBox = dropDown(this);
    // Filled once here and not on entry, so unlike the other boxes it keeps its choice when the
    // user comes back to it.
    sortBox->setItems(kSortChoices);
    sortBox->setCurrentIndex(-1);
    seleBox = dropDown(this);
    nameEdit = new QLineEdit(this);
    grid->addWidget(new QLabel(QStringLiteral("查询日期  从"), this), 0, 0);
    grid->addWidget(DateTimePicker1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("到"), this), 0, 2);
    grid->addWidget(DateTimePicker2, 0, 3);
    grid->addWidget(ckCheckBox, 0, 4);
    grid->addWidget(storeBox, 0, 5);
    grid->addWidget(departmentCheckBox, 1, 0);
    grid->addWidget(departmentBox, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("经手人"), this), 1, 2);
    grid->addWidget(name1Box, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("排序方式"), this), 1, 4);
    grid->addWidget(sortBox, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("查询项目"), this), 2, 0);
    grid->addWidget(seleBox, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("查询商品"), this), 2, 2);
    grid->addWidget(nameEdit, 2, 3);
    connect(storeBox, &ui::ComboBox::entered, this, &Tout_lszForm::storeBoxEnter);
    connect(departmentBox, &ui::ComboBox::entered, this, &Tout_lszForm::departmentBoxEnter);
    connect(name1Box, &ui::ComboBox::entered, this, &Tout_lszForm::name1BoxEnter);
    connect(seleBox, &ui::ComboBox::entered, this, &Tout_lszForm::seleBoxEnter);
    All_MoneyEdit = addTotal(QStringLiteral("合计金额"));
    all_numEdit = addTotal(QStringLiteral("合计数量"));
    totalsRow()->addWidget(new QLabel(QStringLiteral("注:数量或金额为负数表示退料"), this));
    operatorLabel = new QLabel(this);
    now_date = new QLabel(this);
    signer = new QLabel(this);
    for (QLabel* l : {signer, operatorLabel, now_date})
        totalsRow()->addWidget(l);
}

void Tout_lszForm::storeBoxEnter() { setList(storeBox, columnValues(QStringLiteral("select storename from ck"))); }

void Tout_lszForm::departmentBoxEnter()
{
    setList(departmentBox, columnValues(QStringLiteral("select department from department")));
}

// Offers the handlers of the chosen department. Without a department the list stays as it was,
// which does no harm to the query because fill ignores the handler then.
void Tout_lszForm::name1BoxEnter()
{
    if (departmentBox->text().isEmpty())
        return;
    setList(name1Box, columnValues(QStringLiteral("select name from name where department=?"), {departmentBox->text()}));
}

void Tout_lszForm::seleBoxEnter() { setList(seleBox, kSeleChoices); }

// Sets both ends of the period to today, so an untouched window asks for one day. The sort order
// is not set here, which is why checkInputs tests for an empty one.
void Tout_lszForm::setDefaults()
{
    signer->setText(grobalsForm->get_print_label1());
    operatorLabel->setText(grobalsForm->get_Operator());
    now_date->setText(today());
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
}

// Stops at the first problem, so the user gets one message at a time. A period of a single day
// passes, since the first date is refused only when later than the second.
bool Tout_lszForm::checkInputs()
{
    if (sortBox->text().isEmpty()) {
        ui::inform(QStringLiteral("请选择排序方式"));
        return false;
    }
    if (DateTimePicker1->date() > DateTimePicker2->date()) {
        ui::inform(documents::kBadDates);
        return false;
    }
    return true;
}

// Builds one select for each source and inserts both with a single statement. The source lambda
// also appends its bound values to the shared list, so the order in which it is called matters.
void Tout_lszForm::fill()
{
    QVariantList values;
    // One source: a line table with its headers, the lines whose article
    // the master holds, in the period and the chosen filters.
    auto source = [&](const QString& header, const QString& lines, bool negate) {
        // Goes before quantity and amount but not before the price: 2 pieces returned at 3.50
        // enter as -2 and -7.00 with the price still 3.50.
        const QString sign = negate ? QStringLiteral("-") : QString();
        // The fourteen fields must keep the order of the insert list further down, and the sort
        // numbers there count them as well.
        QString sql = QStringLiteral("select l.date1,l.wz_code,%1,%2,%3,l.wz_price,%4l.wz_num,%4l.wz_money,l.store,l.code,"
                                     "h.department,h.name1,h.explain,l.remark from %5 l join %6 h on h.code=l.code%7 "
                                     "where l.date1>? and l.date1<? and m_.mrid is not null")
                          .arg(articleField(QStringLiteral("name")), articleField(QStringLiteral("shape")),
                               articleField(QStringLiteral("units")), sign, lines, header,
                               articleJoin(QStringLiteral("l.wz_code")));
        // The comparisons are strict, so the bounds move out by one day to take in both chosen
        // days: from the 5th to the 7th binds the 4th and the 8th.
        values << DateTimePicker1->date().addDays(-1) << DateTimePicker2->date().addDays(1);
        // Gives -1 while no search item is chosen; the typed text is then ignored, just as a
        // chosen item without text is.
        const int sele = kSeleChoices.indexOf(seleBox->text());
        if (sele >= 0 && !nameEdit->text().isEmpty()) {
            // The column name comes from the fixed list, the fourth choice giving txm_code, while
            // the typed text is bound as a value and never becomes part of the statement.
            sql += QStringLiteral(" and ") + containsSql(QStringLiteral("m.") + kSeleColumns[sele]);
            values << containsPattern(nameEdit->text());
        }
        // A ticked box without a choice narrows nothing, like the department.
        if (ckCheckBox->isChecked() && !storeBox->text().isEmpty()) {
            // Each condition is followed at once by its value, because placeholders are matched by
            // position. A new filter has to keep text and value in step in the same way.
            sql += QStringLiteral(" and h.store=?");
            values << storeBox->text();
        }
        // A handler counts only together with a department.
        if (departmentCheckBox->isChecked() && !departmentBox->text().isEmpty()) {
            sql += QStringLiteral(" and h.department=?");
            values << departmentBox->text();
            if (!name1Box->text().isEmpty()) {
                sql += QStringLiteral(" and h.name1=?");
                values << name1Box->text();
            }
        }
        return sql;
    };
    // Requisitions come first here and in the union below. Exchanging the two calls without
    // exchanging the selects would bind the values of one source to the other.
    const QString requisitions = source(QStringLiteral("out_name"), QStringLiteral("out_all"), false);
    // Copied before the second call adds to the list; its size later marks where the values of the
    // returns begin.
    const QVariantList requisitionValues = values;
    const QString returns = source(QStringLiteral("turn_name"), QStringLiteral("turn_all"), true);
    // Positions in the select list: 1 is the date, 2 the article code and 14 the remark. A field
    // inserted before the remark shifts the last number.
    const QString order = sortBox->text() == kSortChoices[1] ? QStringLiteral("1,14") : QStringLiteral("1,2");
    // "union all" keeps lines that are equal in every field; a plain union would merge them and
    // make the totals too small. The four texts go in through one arg call, so a percent sign
    // inside a select is not taken for a place marker.
    exec(QStringLiteral("insert into %1(date1,wz_code,wz_name,wz_type,wz_unit,wz_price,wz_num,wz_money,store,code,"
                        "department,name1,explain,remark) %2 union all %3 order by %4")
             .arg(resultName(), requisitions, returns, order),
         values);
    // With returns in the period every amount is its price times quantity.
    const QVariantList returnValues = values.mid(requisitionValues.size());
    // The second select runs alone with its own part of the values: with just a warehouse filter
    // each source binds three, so the returns start at index 3. A null answer means no returns,
    // and the stored amounts stay. Otherwise the update covers requisition rows too, and returns
    // stay negative because their quantity is.
    if (!scalar(QStringLiteral("select 1 from (%1) r limit 1").arg(returns), returnValues).isNull())
        exec(QStringLiteral("update %1 set wz_money=wz_price*wz_num").arg(resultName()));
}

// Sums the whole result table, returns counting against requisitions. The money is rounded to two
// places, the quantity is shown as summed.
void Tout_lszForm::showTotals()
{
    setBox(All_MoneyEdit, number(helpers::round2(resultSum(QStringLiteral("wz_money")))));
    setBox(all_numEdit, number(resultSum(QStringLiteral("wz_num"))));
}

// Describes the print from the current inputs and result. The quantity is copied from its box, so
// showTotals must have run before.
documents::ReportPrint Tout_lszForm::printSpec()
{
    documents::ReportPrint s;
    s.pageCaption = documents::PageCaption::Spaced;
    s.caption = QStringLiteral("领料流水帐");
    s.title = companyName() + QStringLiteral("领料流水账");
    s.titleLines << QStringLiteral("查询日期： 从") + day(DateTimePicker1->date()) + QStringLiteral("  到") +
                        day(DateTimePicker2->date())
                 << QStringLiteral("储存仓库:") + storeBox->text();
    s.columns = {{QStringLiteral("日期"), QStringLiteral("Date1"), 22, ColumnText::Code},
                 {QStringLiteral("商品代码"), QStringLiteral("Wz_code"), 22, ColumnText::Code},
                 {QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 30, ColumnText::Name},
                 {QStringLiteral("规格/型号"), QStringLiteral("Wz_type"), 22, ColumnText::Name},
                 {QStringLiteral("单位"), QStringLiteral("Wz_Unit"), 12, ColumnText::Name},
                 {QStringLiteral("单价"), QStringLiteral("Wz_price"), 18, ColumnText::Code},
                 {QStringLiteral("数量"), QStringLiteral("Wz_num"), 18, ColumnText::Code},
                 {QStringLiteral("金额"), QStringLiteral("Wz_money"), 20, ColumnText::Code},
                 {QStringLiteral("备注"), QStringLiteral("Remark"), 26, ColumnText::Name}};
    // Summed again from the result and rounded to four places, not taken from the two-place box.
    // The figure in digits and the one in words both come from this value.
    const double total = helpers::round4(resultSum(QStringLiteral("wz_money")));
    s.summaryLines << QStringLiteral("小计：") + all_numEdit->text() + QStringLiteral("    ￥") + number(total) +
                          QStringLiteral("元")
                   << QStringLiteral("金额合计(大写)：") + grobalsForm->SmallTOBig(total)
                   << QStringLiteral("打印：") + today() << grobalsForm->get_print_label();
    return s;
}

// Fourteen captions in the order of exportFields, the remark in second place; a change to one list
// needs the same change in the other.
QStringList Tout_lszForm::exportHeader() const
{
    return (QStringLiteral("出仓日期,备注,商品代码,商品名称,规格/型号,计量单位,数量,单价,") +
            QStringLiteral("金额,出仓仓库,进仓单号,部门,经手人,说明"))
        .split(',');
}

// Reads the row by column name, so the order of the result table may change without moving the
// exported fields.
QStringList Tout_lszForm::exportFields(int row) const
{
    QStringList fields;
    for (const char* f : {"date1", "remark", "wz_code", "wz_name", "wz_type", "wz_unit", "wz_num", "wz_price", "wz_money",
                          "store", "code", "department", "name1", "explain"})
        fields << fieldText(resultTable->valueAt(row, QString::fromLatin1(f)));
    return fields;
}

}  // namespace warehouse
