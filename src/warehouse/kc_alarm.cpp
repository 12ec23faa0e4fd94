/*
 * Lists the stock rows that have reached an alarm point, by way of one result table that is then
 * printed or exported. The three drop-downs must hold a choice, which checkInputs enforces; the
 * search text may stay empty. From these inputs fill composes an SQL insert that tests each stock
 * row against its article's alarm point. For the all-stores summary the rows that pass are summed
 * per article and the sums tested again, so that choice takes a separate path.
 */
#include "kc_alarm.h"

#include "kc_selection.h"

#include "platform/db/number.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "shell/grobals.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using documents::ColumnText;

namespace warehouse {

Tkc_alarmForm* kc_alarmForm = nullptr;

namespace {

// The position counts: fill compares the choice with entry 0 for the upper limit and treats any
// other text as the lower limit.
const QStringList kSeekTypes{QStringLiteral("上限告警"), QStringLiteral("下限告警")};
// Entry 0 adds no condition in fill, entry 1 keeps quantities other than zero and entry 2 keeps
// zero ones. Reordering the list would change what the choices do.
const QStringList kNumTypes{QStringLiteral("数量包含0"), QStringLiteral("数量不包含0"), QStringLiteral("数量为0")};

documents::ReportWindow::Options reportOptions()
{
    documents::ReportWindow::Options o;
    o.caption = QStringLiteral("库存告警表");
    // Closing the print preview runs the opening again: the defaults and a
    // new, empty result.
    o.afterPreview = documents::AfterPreview::OpensAgain;
    o.captionSuffix = ui::CaptionSuffix::None;
    o.tallyButton = documents::TallyButton::Query;
    o.emptyTally = documents::EmptyTally::ReportDecides;
    o.emptyPrint = documents::EmptyResultPrint::Previewed;
    o.exportChoice = documents::Export::Quiet;
    o.quit = documents::Quit::Button;
    o.templateEmptying = documents::TemplateEmptying::CloseOnly;
    o.doneText = documents::DoneText::None;
    o.resultTemplate = QStringLiteral("kc_alarm");
    o.columns = {{QStringLiteral("Code1"), QStringLiteral("商品代码")},  {QStringLiteral("Wz_name"), QStringLiteral("商品名称")},
                 {QStringLiteral("Wz_type"), QStringLiteral("规格/型号")}, {QStringLiteral("Wz_Unit"), QStringLiteral("计量单位")},
                 {QStringLiteral("Num"), QStringLiteral("数量")},          {QStringLiteral("Alarm_num"), QStringLiteral("告警点")},
                 {QStringLiteral("Store"), QStringLiteral("仓库")}};
    return o;
}

// Not editable, because fill and checkInputs compare the text with fixed choices and typed text
// would match none of them.
ui::ComboBox* dropDown(QWidget* parent)
{
    auto* box = new ui::ComboBox(parent);
    box->setEditable(false);
    return box;
}

}  // namespace

Tkc_alarmForm::Tkc_alarmForm(QWidget* parent) : ReportWindow(reportOptions(), parent)
{
    QGridLayout* grid = inputs();
    storeBox = dropDown(this);
    nameEdit = new QLineEdit(this);
    seek_typeBox = dropDown(this);
    num_typeBox = dropDown(this);
    const std::pair<const char*, QWidget*> controls[] = {
        {"仓库名", storeBox}, {"查询商品", nameEdit}, {"查询方式", seek_typeBox}, {"数量形式", num_typeBox}};
    int col = 0;
    // The column advances twice per pair, so labels land in columns 0, 2, 4 and 6 and their
    // controls in 1, 3, 5 and 7.
    for (const auto& [label, control] : controls) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), 0, col++);
        grid->addWidget(control, 0, col++);
    }
    connect(storeBox, &ui::ComboBox::entered, this, &Tkc_alarmForm::storeBoxEnter);
    connect(seek_typeBox, &ui::ComboBox::entered, this, &Tkc_alarmForm::seek_typeBoxEnter);
    connect(num_typeBox, &ui::ComboBox::entered, this, &Tkc_alarmForm::num_typeBoxEnter);
    totalsRow()->addWidget(new QLabel(QStringLiteral("注：如果有商品名称为空，请运行  统计管理-〉库存校验"), this));
}

void Tkc_alarmForm::storeBoxEnter() { fillStores(storeBox, {kAllSummary, kAllDetail}); }

// Index -1 leaves the box blank after the list is loaded. Entering the box again therefore drops
// an earlier choice, and checkInputs asks for a new one.
void Tkc_alarmForm::seek_typeBoxEnter()
{
    seek_typeBox->setItems(kSeekTypes);
    seek_typeBox->setCurrentIndex(-1);
}

void Tkc_alarmForm::num_typeBoxEnter()
{
    num_typeBox->setItems(kNumTypes);
    num_typeBox->setCurrentIndex(-1);
}

// Reports one missing choice per attempt, the first in the order query type, store, quantity form.
// A blank search text is accepted, as it means no search.
bool Tkc_alarmForm::checkInputs()
{
    const char* missing = seek_typeBox->text().isEmpty()  ? "查询方式不能为空"
                          : storeBox->text().isEmpty()    ? "仓库名不能为空"
                          : num_typeBox->text().isEmpty() ? "数量形式不能为空"
                                                          : nullptr;
    if (missing)
        ui::inform(QString::fromUtf8(missing));
    return !missing;
}

void Tkc_alarmForm::fill()
{
    // A true answer ends the fill before any row is inserted.
    if (carriedStock())
        return;
    const bool upper = seek_typeBox->text() == kSeekTypes[0];
    const QString point = upper ? QStringLiteral("alarm_point_hight") : QStringLiteral("alarm_point");
    // The article's alarm point, 0 when the master lacks the article; the
    // test a row must pass to stay.
    const QString alarm = QStringLiteral("coalesce(m.%1,0)").arg(point);
    // Quantities compare as decimals: a stock summed to 0.30000000000000004
    // is at an alarm point of 0.3, one summed to 1e-17 is empty.
    auto passes = [&](const QString& t) {
        // The tests include the limit itself. With an upper point of 100, a stock of 100 passes
        // and 99 does not; with a lower point of 10, a stock of 10 passes, 11 does not, and 0 is
        // left out by the second condition. In SQL "not" binds tighter than "and", so it negates
        // just the comparison.
        const QString num = t + QStringLiteral(".num"), point = t + QStringLiteral(".alarm_num");
        return upper ? QStringLiteral("not ") + db::exceedsSql(point, num)
                     : QStringLiteral("not %1 and %2").arg(db::exceedsSql(num, point), db::nonZeroSql(num));
    };
    // This condition starts with "and" because it is appended to a query that already ends in a
    // where clause. It applies to the final quantity, which in the summary is the sum and not the
    // single warehouse row.
    QString form;
    if (num_typeBox->text() == kNumTypes[1])
        form = QStringLiteral(" and ") + db::nonZeroSql(QStringLiteral("t.num"));
    else if (num_typeBox->text() == kNumTypes[2])
        form = QStringLiteral(" and not ") + db::nonZeroSql(QStringLiteral("t.num"));

    const QString store = storeBox->text();
    const QString search = nameEdit->text();
    const QStringList searched{QStringLiteral("k.code1"), QStringLiteral("k.wz_name"), QStringLiteral("k.wz_type")};
    const Statement rows = stockRows(store, search, searched);
    // The inner select gives the alarm point its name alarm_num, so that the outer where can test
    // it; a where clause cannot use a name made in its own select. The texts go in through a
    // single arg call, which does not look for placeholders inside text it has just inserted.
    const QString kept = QStringLiteral("select t.* from (select s.code1,s.wz_name,s.wz_type,s.wz_unit,s.num,%1 as alarm_num,"
                                        "s.store from (%2) s%4) t where %3")
                             .arg(alarm, rows.sql, passes(QStringLiteral("t")), articleJoin(QStringLiteral("s.code1")));
    // A single warehouse and the detail choice keep one row per stock row, ordered by store and
    // then by code.
    if (store != kAllSummary) {
        exec(QStringLiteral("insert into %1(code1,wz_name,wz_type,wz_unit,num,alarm_num,store) %2%3 order by %4,%5")
                 .arg(resultName(), kept, form, textOrder(QStringLiteral("t.store")), textOrder(QStringLiteral("t.code1"))),
             rows.values);
        return;
    }
    // The kept rows summed per article, named from the master, searched
    // again and tested again as sums.
    QVariantList values = rows.values;
    // The sum covers just the rows that passed by themselves. With a lower point of 10, warehouses
    // holding 6 and 7 both pass, but their sum of 13 exceeds the point and the article drops out.
    // With an upper point of 100, warehouses holding 120, 130 and 40 give 250, since the 40 was
    // left out before.
    QString summed = QStringLiteral("select t.* from (select g.code1,%1 as wz_name,%2 as wz_type,%3 as wz_unit,g.n as num,"
                                    "%4 as alarm_num from (select k.code1,sum(k.num) as n from (%5) k group by k.code1) g%7) t "
                                    "where %6")
                         .arg(articleField(QStringLiteral("name")), articleField(QStringLiteral("shape")),
                              articleField(QStringLiteral("units")), alarm, kept, passes(QStringLiteral("t")),
                              articleJoin(QStringLiteral("g.code1")));
    // The names now come from the article master and may differ from those in the stock rows, so
    // the text must match here too. Each column adds one condition and one value; the values go
    // after those of the inner query because their placeholders stand later in the text.
    if (!search.isEmpty()) {
        QStringList any;
        for (const char* c : {"t.code1", "t.wz_name", "t.wz_type"}) {
            any << containsSql(QString::fromLatin1(c));
            values << containsPattern(search);
        }
        summed += QStringLiteral(" and (") + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    exec(QStringLiteral("insert into %1(code1,wz_name,wz_type,wz_unit,num,alarm_num) %2%3 order by %4")
             .arg(resultName(), summed, form, textOrder(QStringLiteral("t.code1"))),
         values);
    // The insert above names no store, as a sum belongs to no single warehouse. printSpec later
    // reads this text from the first row.
    exec(QStringLiteral("update %1 set store=?").arg(resultName()), {documents::kAllStores});
}

void Tkc_alarmForm::afterTally(bool) { ui::inform(kTallied); }

documents::ReportPrint Tkc_alarmForm::printSpec()
{
    documents::ReportPrint s;
    s.pageCaption = documents::PageCaption::Spaced;
    s.caption = QStringLiteral("库存告警表");
    s.title = companyName() + s.caption;
    // Without rows there is no row 0 to read, so the store name stays empty.
    const QString store = rows() > 0 ? resultTable->valueAt(0, QStringLiteral("store")).asString() : QString();
    s.titleLines << QStringLiteral("仓库名称:") + store << QStringLiteral("打印日期：") + today();
    s.columns = {{QStringLiteral("商品代码"), QStringLiteral("Code1"), 30, ColumnText::Code},
                 {QStringLiteral("商品名称"), QStringLiteral("Wz_name"), 40, ColumnText::Name},
                 {QStringLiteral("商品规格"), QStringLiteral("Wz_type"), 34, ColumnText::Name},
                 {QStringLiteral("计量单位"), QStringLiteral("Wz_Unit"), 24, ColumnText::Name},
                 {QStringLiteral("库存数量"), QStringLiteral("Num"), 30, ColumnText::Code},
                 {QStringLiteral("告警点"), QStringLiteral("Alarm_num"), 30, ColumnText::Code}};
    s.summaryLines << QStringLiteral("仓管：            会计：") << grobalsForm->get_print_label();
    return s;
}

QStringList Tkc_alarmForm::exportHeader() const
{
    return QStringLiteral("商品代码,商品名称,规格/型号,计量单位,数量,告警点,仓库").split(',');
}

// The values follow the order of exportHeader: six from the result row, then the store choice. A
// change to one list needs the same change in the other.
QStringList Tkc_alarmForm::exportFields(int row) const
{
    QStringList fields;
    for (const char* f : {"code1", "wz_name", "wz_type", "wz_unit", "num", "alarm_num"})
        fields << fieldText(resultTable->valueAt(row, QString::fromLatin1(f)));
    return fields << storeBox->text();
}

}  // namespace warehouse
