/*
 * Builds and runs the price search for one article. The window gathers dates, article and optional
 * filters into PriceFilters, priceSql turns them with the PriceKind into a single insert, and the
 * result table is reopened to feed the grid and the three figures under it. activate() has to give
 * the result table its name first, since findBitBtnClick does nothing while that is empty. Prices
 * are rounded inside the insert, so the highest, lowest and average are taken from values already
 * rounded to three places.
 */
#include "pricewindow.h"
#include "widgets.h"
#include "worktables.h"

#include "pickers.h"
#include "querywindow.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/rounding.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <cmath>

namespace documents {

namespace {

// The main connection must exist before a handler asks for it, as the pointer is dereferenced
// without a test.
db::Connection& conn() { return *db::Connection::main(); }

}  // namespace

// Scales the value, compares the part above its floor with one half, and divides back. At 0
// decimals 2.5 has floor 2 and a rest of exactly 0.5; 2 is even, so it stays 2, while 3.5 has the
// odd floor 3 and becomes 4. For -2.5 the floor is -3, which is odd, so the result is -2. A null
// expression passes every test by and ends as null.
QString halfEvenSql(const QString& expr, int decimals)
{
    // The factor is written with a fraction, 1000.0 for three decimals, so that the final division
    // is not done on whole numbers and keeps its decimals.
    const QString scale = QString::number(std::pow(10, decimals), 'f', 0) + QStringLiteral(".0");
    const QString x = QStringLiteral("((%1) * %2)").arg(expr, scale);
    const QString f = QStringLiteral("floor%1").arg(x);
    // The text of the expression is pasted in once for each use of the product and its floor, so
    // it must give the same value each time it is evaluated.
    return QStringLiteral("((case when %1 - %2 > 0.5 then %2 + 1 when %1 - %2 < 0.5 then %2 "
                          "when %2 - 2 * floor(%2 / 2) = 0 then %2 else %2 + 1 end) / %3)")
        .arg(x, f, scale);
}

// Writes the statement and its parameters side by side. The values are bound by position, so they
// must be appended in the order in which their question marks stand in the finished text, not in
// the order in which the pieces are built.
PriceSql priceSql(db::Connection& c, const PriceKind& kind, const QString& resultTable, const PriceFilters& f)
{
    PriceSql out;
    // The chosen article's master texts, joined once (the least of each
    // column where the code is stored twice).
    const QString article = QStringLiteral(" left join (select code, min(name) as name, min(shape) as shape, "
                                           "min(units) as units from wzdm where code = ? group by code) wa "
                                           "on wa.code = l.wz_code");
    // Bound first because the article join, with its own question mark, stands before the where
    // clause. The same code is bound again below for the line condition.
    out.values << f.article;
    QString where = QStringLiteral("l.date1 > ? and l.date1 < ? and l.wz_code = ?");
    // The bounds are strict and lie one day outside the range: for 3 to 5 May they are 2 and 6
    // May, so lines dated on the 3rd and on the 5th are both found.
    out.values << f.from.addDays(-1) << f.to.addDays(1) << f.article;
    if (!f.person.isEmpty()) {
        where += QStringLiteral(" and h.name1 = ?");
        out.values << f.person;
    }
    if (!f.department.isEmpty()) {
        where += QStringLiteral(" and h.department = ?");
        out.values << f.department;
    }
    if (!f.partnerName.isEmpty()) {
        // The window holds the partner by name while the headers store a code, so the name is
        // turned back here. Without a match no condition is added and all partners are searched,
        // unlike in headerConditions of the query window, where an unknown name matches nothing.
        const QString code = partnerCode(c, kind.partnerTable, f.partnerName);
        if (!code.isNull()) {
            where += QStringLiteral(" and h.%1 = ?").arg(kind.partnerColumn);
            out.values << code;
        }
    }
    // The marks are filled in two passes, 1 to 9 and then 10 to 12. Text put in by the first pass
    // is scanned again by the second, so the kind's names and price expression must not hold a
    // percent sign followed by a digit. The select list must keep the order of the insert columns.
    // Both master tables are left joined, so a line whose article or partner is not in them is
    // still listed, with empty texts.
    out.sql = QStringLiteral("insert into %1 (Wz_price, Date1, %2, Name1, Department, Wz_name, Wz_type, Wz_unit, code) "
                             "select %3, l.date1, %4, h.name1, h.department, %5, %6, %7, l.code "
                             "from %8 l join %9 h on h.code = l.code%10 where %11 order by l.date1, l.%12")
                  .arg(resultTable, kind.partnerResult, halfEvenSql(kind.priceSql, 3), partnerNameSql(QStringLiteral("pn_")),
                       QStringLiteral("coalesce(wa.name, '')"), QStringLiteral("coalesce(wa.shape, '')"),
                       QStringLiteral("coalesce(wa.units, '')"), kind.lineTable, kind.headerTable)
                  .arg(article +
                           partnerJoinSql(kind.partnerTable, QStringLiteral("h.") + kind.partnerColumn, QStringLiteral("pn_")),
                       where, QString::fromLatin1(db::kRowId));
    return out;
}

// The kind is held by reference and must outlive the window. No table is opened here: the
// constructor only builds the widgets and an unnamed result table, which activate() completes.
PriceWindow::PriceWindow(const PriceKind& kind, QWidget* parent) : ui::Window(parent), kind_(kind)
{
    setCaption(kind.caption);
    DateTimePicker1 = named(new ui::DateEdit(this), QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = named(new ui::DateEdit(this), QStringLiteral("DateTimePicker2"));
    wzmcEdit = named(new QLineEdit(this), QStringLiteral("wzmcEdit"));
    selewzdmBitBtn = button(this, QStringLiteral("选择"), QStringLiteral("selewzdmBitBtn"));
    partnerCheckBox = named(new QCheckBox(kind.partnerLabel, this), kind.partnerPrefix + QStringLiteral("CheckBox"));
    partnerEdit = named(new QLineEdit(this), kind.partnerPrefix + QStringLiteral("Edit"));
    partnerButton = button(this, QStringLiteral("选择"), kind.partnerButton);
    departmentCheckBox = named(new QCheckBox(QStringLiteral("部门"), this), QStringLiteral("departmentCheckBox"));
    departmentBox = named(new ui::ComboBox(this), QStringLiteral("departmentBox"));
    departmentBox->setEditable(false);
    nameCheckBox = named(new QCheckBox(QStringLiteral("经手人"), this), QStringLiteral("nameCheckBox"));
    name1Box = named(new ui::ComboBox(this), QStringLiteral("name1Box"));
    name1Box->setEditable(false);
    max_priceEdit = named(new QLineEdit(this), QStringLiteral("max_priceEdit"));
    min_priceEdit = named(new QLineEdit(this), QStringLiteral("min_priceEdit"));
    average_priceEdit = named(new QLineEdit(this), QStringLiteral("average_priceEdit"));
    findBitBtn = button(this, QStringLiteral("查询"), QStringLiteral("findBitBtn"));
    quitBitBtn = button(this, QStringLiteral("退出"), QStringLiteral("quitBitBtn"));
    bindQuit(quitBitBtn);
    DBGrid1 = named(new ui::DataGrid(this), QStringLiteral("DBGrid1"));
    result = new db::Table(db::Connection::main(), QString(), this);
    result->setFieldDefs({{QStringLiteral("Date1"), QStringLiteral("日期")},
                          {QStringLiteral("Wz_name"), QStringLiteral("商品名称")},
                          {QStringLiteral("Wz_type"), QStringLiteral("规格/型号")},
                          {QStringLiteral("Wz_unit"), QStringLiteral("计量单位")},
                          {QStringLiteral("Wz_price"), QStringLiteral("单价")},
                          {kind.partnerResult, kind.partnerLabel == QStringLiteral("客户") ? QStringLiteral("客户")
                                                                                          : QStringLiteral("供应商")},
                          {QStringLiteral("Department"), QStringLiteral("部门")},
                          {QStringLiteral("Name1"), QStringLiteral("业务员")},
                          {QStringLiteral("code"), QStringLiteral("单号")}});

    auto* top = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("查询日期  从"), this), 0, 0);
    filters->addWidget(DateTimePicker1, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("到"), this), 0, 2);
    filters->addWidget(DateTimePicker2, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("商品代码"), this), 1, 0);
    filters->addWidget(wzmcEdit, 1, 1, 1, 2);
    filters->addWidget(selewzdmBitBtn, 1, 3);
    filters->addWidget(partnerCheckBox, 2, 0);
    filters->addWidget(partnerEdit, 2, 1, 1, 2);
    filters->addWidget(partnerButton, 2, 3);
    filters->addWidget(departmentCheckBox, 3, 0);
    filters->addWidget(departmentBox, 3, 1);
    filters->addWidget(nameCheckBox, 3, 2);
    filters->addWidget(name1Box, 3, 3);
    filters->setColumnStretch(4, 1);
    top->addLayout(filters);
    auto* tools = new QHBoxLayout;
    tools->addWidget(findBitBtn);
    tools->addWidget(quitBitBtn);
    tools->addStretch();
    top->addLayout(tools);
    top->addWidget(DBGrid1, 1);
    auto* sums = new QHBoxLayout;
    // The captions are plain char literals here, hence the decoding from UTF-8.
    for (const auto& [caption, box] : {std::pair{"最高价", max_priceEdit}, std::pair{"最低价", min_priceEdit},
                                       std::pair{"平均价", average_priceEdit}}) {
        sums->addWidget(new QLabel(QString::fromUtf8(caption), this));
        sums->addWidget(box);
    }
    sums->addStretch();
    top->addLayout(sums);
    resize(860, 560);

    connect(findBitBtn, &QPushButton::clicked, this, &PriceWindow::findBitBtnClick);
    connect(selewzdmBitBtn, &QPushButton::clicked, this, &PriceWindow::selewzdmBitBtnClick);
    connect(partnerButton, &QPushButton::clicked, this, &PriceWindow::selectPartner);
    // The two lists are loaded when their box is entered, not when the window opens, so the staff
    // list can follow the department chosen by then.
    connect(departmentBox, &ui::ComboBox::entered, this, &PriceWindow::departmentBoxEnter);
    connect(name1Box, &ui::ComboBox::entered, this, &PriceWindow::name1BoxEnter);
}

// Sets the window up once. A later activation finds the table name filled and returns, so the
// dates, the filters and the last result stay as the user left them.
void PriceWindow::activate()
{
    if (!resultTable_.isEmpty())
        return;
    openReadOnlyWorkTable(kind_.resultTemplate, resultTable_, result, DBGrid1);
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    for (QLineEdit* box : {max_priceEdit, min_priceEdit, average_priceEdit}) {
        box->clear();
        box->setReadOnly(true);
    }
}

// Order matters here: the old figures and rows go first, then the input is checked, then the
// insert runs, and the table is opened again on each path that closed it. The figures come last,
// because they are read from the filled table.
void PriceWindow::findBitBtnClick()
{
    if (resultTable_.isEmpty())
        return;
    db::Connection& c = conn();
    for (QLineEdit* box : {max_priceEdit, min_priceEdit, average_priceEdit})
        box->clear();
    try {
        // The insert only adds rows, so those of the last search have to be deleted or they would
        // be listed and averaged again.
        result->close();
        c.exec(QStringLiteral("delete from %1").arg(resultTable_));
    } catch (const db::Error&) {
    }
    // An article is required. The emptied table is opened before the message, so the grid is not
    // left on a closed table.
    if (wzmcEdit->text().isEmpty()) {
        try {
            result->open();
        } catch (const db::Error&) {
        }
        ui::inform(QStringLiteral("请选择商品"));
        return;
    }
    PriceFilters f;
    f.from = DateTimePicker1->date();
    f.to = DateTimePicker2->date();
    f.article = wzmcEdit->text();
    // A ticked box with an empty text filters nothing, as priceSql adds a condition only for a
    // text that is not empty.
    if (partnerCheckBox->isChecked())
        f.partnerName = partnerEdit->text();
    if (departmentCheckBox->isChecked())
        f.department = departmentBox->text();
    if (nameCheckBox->isChecked())
        f.person = name1Box->text();
    // The failure is remembered instead of returning at once, because the table must be reopened
    // either way. Returning after that keeps an error from being reported a second time as a
    // search without matches.
    bool failed = false;
    try {
        const PriceSql q = priceSql(c, kind_, resultTable_, f);
        c.exec(q.sql, q.values);
    } catch (const db::Error&) {
        grobalsForm->error_db(kind_.lineTable);
        failed = true;
    }
    try {
        result->open();
    } catch (const db::Error&) {
    }
    if (failed)
        return;
    if (result->isEmpty()) {
        ui::inform(QStringLiteral("没有符合条件的记录"));
        return;
    }
    QString text;
    if (grobalsForm->max_price(resultTable_, QStringLiteral("Wz_price"), text))
        max_priceEdit->setText(text);
    if (grobalsForm->min_price(resultTable_, QStringLiteral("Wz_price"), text))
        min_priceEdit->setText(text);
    // The average of prices with three places can have more, so it is rounded again: 1.001, 1.002
    // and 1.002 average 1.00166..., shown as 1.002.
    if (grobalsForm->average_price(resultTable_, QStringLiteral("Wz_price"), text))
        average_priceEdit->setText(db::floatText(helpers::round3(text.toDouble())));
}

// The picker may return several codes, but the search takes one article, so the first is used.
// When nothing was chosen, value(0) gives an empty string and the box is cleared.
void PriceWindow::selewzdmBitBtnClick()
{
    const QStringList codes = pickArticles(QString());
    wzmcEdit->setText(codes.value(0));
}

// Puts the partner's name, not the picked code, into the box; the search looks the code up again
// from that name. When nothing is picked, or no name is found, the box stays as it was.
void PriceWindow::selectPartner()
{
    const QString code = kind_.partnerTable == QLatin1String("xfdm") ? pickCustomer() : pickSupplier();
    if (code.isEmpty())
        return;
    try {
        // The first partner whose code begins with the picked one, the
        // picked text taken literally.
        const auto [condition, value] = conn().dialect().startsWith(QStringLiteral("code"), code, true);
        const QVariant name = conn().scalar(QStringLiteral("select unitname from %1 where %2 order by %3")
                                                .arg(kind_.partnerTable, condition, QString(db::kRowId)),
                                            {value});
        if (name.isNull())
            return;
        partnerEdit->setText(name.toString());
        // From here on the name can be changed only by picking again, since nothing in this class
        // makes the box editable afterwards.
        partnerEdit->setReadOnly(true);
    } catch (const db::Error&) {
    }
}

void PriceWindow::departmentBoxEnter()
{
    grobalsForm->select11(dm1->departmentADOTable, QStringLiteral("department"), departmentBox);
}

// Reads the department box whether or not its check box is ticked. With no department, or when the
// query fails, the earlier list of names stays.
void PriceWindow::name1BoxEnter()
{
    const QString department = departmentBox->text();
    if (department.isEmpty())
        return;
    QStringList names;
    try {
        names = departmentStaff(conn(), department);
    } catch (const db::Error&) {
        return;
    }
    name1Box->setItems(names);
}

}  // namespace documents
