/*
 * Builds, in one SQL insert, a row per article with the quantity each kind of document moved and
 * the balance left. movementSql turns the list of stockmoves::kinds() into a union of narrow rows
 * and sums them into one column per kind; fill wraps that query with the balance, the master's
 * names and an optional search. The placeholders are bound by position, so the values must be
 * collected in the order they stand in the final text: store, movement branches, search pattern.
 */
#include "kc_mx.h"

#include "shell/stockmoves.h"

#include "kc_selection.h"

#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace warehouse {

Tkc_mxForm* kc_mxForm = nullptr;

namespace {

// One movement column: the line table feeding it, the warehouse column and
// the line type it keeps (none: every line).
const QStringList kSeleChoices{QStringLiteral("商品代码"), QStringLiteral("商品名称"), QStringLiteral("规格/型号")};

documents::ReportWindow::Options reportOptions()
{
    documents::ReportWindow::Options o;
    o.caption = QStringLiteral("库存明细表");
    // Closing the print preview runs the opening again: the defaults and a
    // new, empty result.
    o.afterPreview = documents::AfterPreview::OpensAgain;
    o.captionSuffix = ui::CaptionSuffix::None;
    o.tallyButton = documents::TallyButton::Query;
    o.emptyTally = documents::EmptyTally::NoResultMessage;
    o.emptyPrint = documents::EmptyResultPrint::Previewed;
    o.exportChoice = documents::Export::Quiet;
    o.quit = documents::Quit::Button;
    o.templateEmptying = documents::TemplateEmptying::ActivationAndClose;
    o.doneText = documents::DoneText::Finished;
    o.resultTemplate = QStringLiteral("kc_mx");
    const char* const fields[][2] = {{"Code1", "商品代码"}, {"Wz_name", "商品名称"}, {"Wz_type", "规格/型号"},
                                     {"Wz_unit", "计量单位"}, {"Num", "数量"},       {"In1", "进仓"},
                                     {"Loan_in", "归还"},     {"Turn1", "退料"},     {"Chg_in", "转入"},
                                     {"Toxf", "销售退货"},    {"Check_in", "盘赢"},  {"Show", "销售"},
                                     {"Togf", "进仓退货"},    {"Loan_out", "借出"},  {"Out1", "领料"},
                                     {"Bad1", "报废"},        {"Chg_out", "转出"},   {"Check_out", "盘亏"},
                                     {"Store", "仓库"}};
    // The captions hold Chinese text and must be decoded as UTF-8; the field names are plain
    // ASCII.
    for (const auto& f : fields)
        o.columns << db::FieldDef{QString::fromLatin1(f[0]), QString::fromUtf8(f[1])};
    return o;
}

}  // namespace

Tkc_mxForm::Tkc_mxForm(QWidget* parent) : ReportWindow(reportOptions(), parent)
{
    // A second name for the base window's button; both pointers refer to the same object.
    out_dateBitBtn = out_dataBitBtn;
    QGridLayout* grid = inputs();
    grid->addWidget(new QLabel(QStringLiteral("仓库名"), this), 0, 0);
    storeBox = new ui::ComboBox(this);
    storeBox->setEditable(false);
    grid->addWidget(storeBox, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("查询项目"), this), 0, 2);
    seleBox = new ui::ComboBox(this);
    seleBox->setEditable(false);
    grid->addWidget(seleBox, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("查询商品"), this), 0, 4);
    nameEdit = new QLineEdit(this);
    grid->addWidget(nameEdit, 0, 5);
    WaitPanel = new QLabel(QStringLiteral("正在统计，清稍候．．"), this);
    WaitPanel->setAlignment(Qt::AlignCenter);
    WaitPanel->hide();
    // The panel spans all six columns of the second grid row and stays hidden until fill shows it.
    grid->addWidget(WaitPanel, 1, 0, 1, 6);
    connect(storeBox, &ui::ComboBox::entered, this, &Tkc_mxForm::storeBoxEnter);
    connect(seleBox, &ui::ComboBox::entered, this, &Tkc_mxForm::seleBoxEnter);
}

void Tkc_mxForm::storeBoxEnter() { fillStores(storeBox, {documents::kAllStores}); }

// Entering the box clears the choice. With none chosen, fill finds no matching index and ignores
// the search text.
void Tkc_mxForm::seleBoxEnter()
{
    seleBox->setItems(kSeleChoices);
    seleBox->setCurrentIndex(-1);
}

// Hiding the panel here too removes one left visible by a fill that did not reach its last line.
void Tkc_mxForm::setDefaults()
{
    tjLabel->clear();
    WaitPanel->hide();
}

QString Tkc_mxForm::movementSql(const QString& store, QVariantList& values)
{
    // Narrow rows (code, kind, quantity) sort cheaper than one column per
    // kind; the kinds are spread into their columns while summing.
    QStringList branches, sums{QStringLiteral("u.code1")};
    // The number ties a branch to its sum: the branch writes it as k, and the filter below picks
    // the rows that carry it.
    int kind = 0;
    // The kinds and their columns are the stock verification's too.
    for (const stockmoves::Kind& m : stockmoves::kinds()) {
        // The condition 1=1 holds for every line and lets the optional conditions below be added
        // with "and", whichever of them apply.
        QString branch =
            QStringLiteral("select l.wz_code as code1,%1 as k,%2 as n from %3 l where 1=1").arg(kind).arg(m.quantity, m.table);
        // Within a branch the type comes before the store, both in the text and in the values.
        // Swapping one without the other would bind them to the wrong columns.
        if (!m.type1.isEmpty()) {
            branch += QStringLiteral(" and l.type1=?");
            values << m.type1;
        }
        if (!store.isEmpty()) {
            // The column name goes into the text, since SQL cannot bind a name; the store itself
            // is bound. The column is taken from the kind, so tables may name theirs differently.
            branch += QStringLiteral(" and l.%1=?").arg(m.storeColumn);
            values << store;
        }
        branches << branch;
        // For one article with rows of kind 0 holding 10 and 5 and a row of kind 2 holding 3, the
        // columns come out as 15, null and 3. A sum over no rows is null, not 0.
        sums << QStringLiteral("sum(u.n) filter (where u.k=%1) as %2").arg(kind).arg(m.column);
        ++kind;
    }
    // "union all" keeps equal rows. Two lines with the same article, kind and quantity must both
    // count, and a plain union would merge them into one.
    return QStringLiteral("select %1 from (%2) u group by u.code1")
        .arg(sums.join(','), branches.join(QStringLiteral(" union all ")));
}

QString Tkc_mxForm::balanceSql(const QString& alias) { return stockmoves::balanceSql(alias); }

void Tkc_mxForm::fill()
{
    if (carriedStock())
        return;
    const QString store = storeBox->text();
    // The store is checked before the panel is shown, so this early return leaves no waiting text
    // behind.
    if (store.isEmpty()) {
        ui::inform(kStoreMissing);
        return;
    }
    WaitPanel->show();
    // The warehouse the rows were computed for goes in with them.
    QVariantList values{store};
    // For all stores an empty name is passed, which makes movementSql add no store condition. The
    // values already begin with the store, as its placeholder opens the final select; movementSql
    // appends its own after it.
    const QString sums = movementSql(store == documents::kAllStores ? QString() : store, values);
    QStringList columns;
    for (const stockmoves::Kind& m : stockmoves::kinds())
        columns << m.column;
    // Joining with ",b." puts the alias before every column but the first, which gets it from the
    // leading text: in1 and turn1 become b.in1,b.turn1.
    const QString b = QStringLiteral("b.") + columns.join(QStringLiteral(",b."));
    // The balance is summed once and then rounded.
    QString sql = QStringLiteral("select cast(? as text) as store,b.code1,%1 as wz_name,%2 as wz_type,%3 as wz_unit,%4 as num,%5,"
                                 "case when b.in1 is not null then 0 end as last_num from "
                                 "(select g.*,%6 as bal from (%7) g) b%8")
                      .arg(articleField(QStringLiteral("name")), articleField(QStringLiteral("shape")),
                           articleField(QStringLiteral("units")), roundSql(QStringLiteral("b.bal"), 3), b,
                           balanceSql(QStringLiteral("g")), sums, articleJoin(QStringLiteral("b.code1")));
    // The filter keeps the rows whose chosen column contains the text.
    const int sele = kSeleChoices.indexOf(seleBox->text());
    // The search needs both a chosen field and a text; if either is missing, all articles stay.
    if (sele >= 0 && !nameEdit->text().isEmpty()) {
        // This list runs parallel to kSeleChoices, so index 1, the article name, gives wz_name.
        // The query is then wrapped because a where clause could not use the names made in its own
        // select. The pattern is appended last, as its placeholder stands last.
        const QString column = QStringList{QStringLiteral("code1"), QStringLiteral("wz_name"), QStringLiteral("wz_type")}[sele];
        sql = QStringLiteral("select * from (%1) x where %2").arg(sql, containsSql(QStringLiteral("x.") + column));
        values << containsPattern(nameEdit->text());
    }
    // The movement columns of the insert come from the same list as those of the select, which
    // keeps both in step. last_num becomes 0 where in1 has a value and null elsewhere.
    exec(QStringLiteral("insert into %1(store,code1,wz_name,wz_type,wz_unit,num,%2,last_num) %3 order by %4")
             .arg(resultName(), columns.join(','), sql, textOrder(QStringLiteral("code1"))),
         values);
    WaitPanel->hide();
}

documents::ReportPrint Tkc_mxForm::printSpec()
{
    documents::ReportPrint s;
    s.caption = QStringLiteral("仓库明细单");
    s.landscape = true;
    s.title = companyName() + QStringLiteral("库存明细表");
    // The warehouse the rows were computed for.
    const QString store = rows() > 0 ? resultTable->valueAt(0, QStringLiteral("store")).asString() : QString();
    s.titleLines << QStringLiteral("仓库名：") + store << QStringLiteral("打印日期：") + today();
    // Titles with their result fields, in print order. This is the order of the export and differs
    // from that of the result columns.
    const char* const cols[][2] = {{"商品代码", "code1"},  {"商品名称", "Wz_name"}, {"商品规格", "Wz_type"},
                                   {"单位", "wz_unit"},    {"库存量", "Num"},       {"进仓", "In1"},
                                   {"借入", "Loan_in"},    {"退料", "Turn1"},       {"转入", "Chg_in"},
                                   {"销售退货", "Toxf"},   {"盘赢", "Check_in"},    {"销售", "Show"},
                                   {"领料", "Out1"},       {"借出", "Loan_out"},    {"进货退货", "Togf"},
                                   {"报废", "Bad1"},       {"转仓转出", "Chg_out"}, {"盘亏", "Check_out"}};
    for (const auto& c : cols) {
        const QString field = QString::fromLatin1(c[1]);
        const QString title = QString::fromUtf8(c[0]);
        // The length is taken from the decoded title, so it counts characters and not bytes: two
        // characters give width 12, four give 16. The name, code and type columns then override
        // this, with field names compared in the exact spelling of the table above.
        double width = title.size() > 3 ? 16 : 12;
        if (field == QLatin1String("Wz_name"))
            width = 28;
        else if (field == QLatin1String("code1") || field == QLatin1String("Wz_type"))
            width = 21;
        const bool name = field == QLatin1String("Wz_name") || field == QLatin1String("Wz_type");
        s.columns << documents::PrintColumn{title, field, width,
                                            name ? documents::ColumnText::Name : documents::ColumnText::Code};
    }
    s.summaryLines << QStringLiteral("累计库存数量：") + number(resultSum(QStringLiteral("num")))
                   << QStringLiteral("打印：            会计：            仓管：") << grobalsForm->get_print_label();
    s.pageCaption = documents::PageCaption::Colon;
    return s;
}

QStringList Tkc_mxForm::exportHeader() const
{
    // The first piece must end with a comma, or its last title and the first of the second piece
    // would merge. The 18 titles match the 18 values of exportFields in order.
    return (QStringLiteral("商品代码,商品名称,商品规格,计量单位,库存量,进仓,借入,退料,转仓转入,销售退货,盘赢,") +
            QStringLiteral("销售,领料,借出,进货退货,报废,转仓转出,盘亏"))
        .split(',');
}

QStringList Tkc_mxForm::exportFields(int row) const
{
    QStringList fields;
    for (const char* f : {"code1", "wz_name", "wz_type", "wz_unit", "num", "in1", "loan_in", "turn1", "chg_in", "toxf",
                          "check_in", "show", "out1", "loan_out", "togf", "bad1", "chg_out", "check_out"})
        fields << fieldText(resultTable->valueAt(row, QString::fromLatin1(f)));
    return fields;
}

}  // namespace warehouse
