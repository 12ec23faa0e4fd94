/*
 * Recomputes the amounts on purchase, sale and return lines, then brings the document totals into
 * line with the sums of those lines, and on a second button adds columns the catalog may lack. The
 * check runs two static tables in order, kLines before kTotals, inside one save unit, so it is
 * kept or taken back whole. Each step yields an Outcome, and report turns the list into the text
 * of the memo. Afterwards the shared tables that are open are reloaded, whether the check
 * succeeded or not.
 */
#include "database_check.h"

#include "shell/openers.h"

#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/rounding.h"

#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "schema/upgrade.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <vector>

Tdatabase_checkForm* database_checkForm = nullptr;

namespace {

// A line amount: quantity x price x percentage, to the cent, as every
// window computes it.
double lineAmount(double num, double price, double percent)
{
    // The cast on the first factor makes the whole product run in long double, so nothing is cut
    // to double before the helper rounds it.
    return helpers::lineAmount(static_cast<long double>(num) * price * percent);
}

// The kind decides which columns recomputeLines writes and how it reads a zero rate.
enum class LineKind {
    Purchase,  // in_all, togf_all: rate 0 read as 100; wz_money, rate, all_money with tax
    Sale,      // show_all: wz_money at the stored rate
    Return,    // toxf_all: all_money at the stored rate
};

struct LineTable {
    const char* table;
    const char* title;
    LineKind kind;
};

struct TotalStep {
    const char* header;
    const char* column;      // written on the header
    const char* lines;
    const char* lineColumn;  // summed over its lines
    const char* title;
};

// These steps must run before kTotals: in_name, for one, sums the in_all.all_money values that the
// first step here has just rewritten.
const LineTable kLines[] = {
    {"in_all", "进仓单明细", LineKind::Purchase},
    {"show_all", "销售单明细", LineKind::Sale},
    {"togf_all", "进仓退货明细", LineKind::Purchase},
    {"toxf_all", "销售退货明细", LineKind::Return},
};

// A customer return's total sums its lines' wz_money, not the all_money the
// check writes there.
const TotalStep kTotals[] = {
    {"in_name", "all_money", "in_all", "all_money", "进仓单"},
    {"show_name", "wz_money", "show_all", "wz_money", "销售单"},
    {"togf_name", "all_money", "togf_all", "all_money", "进仓退货单"},
    {"toxf_name", "all_money", "toxf_all", "wz_money", "销售退货单"},
};

// A null counts as different even when the computed value is 0, so nulls are replaced by numbers.
// The comparison is exact, with no tolerance.
bool differs(const QVariant& stored, double computed) { return stored.isNull() || stored.toDouble() != computed; }

// The lines whose stored values differ from the recomputed ones, updated by
// their row identity (two lines of one article in one document keep their
// own amounts). Throws db::Error.
int recomputeLines(db::Connection& c, const LineTable& t)
{
    const QString table = QString::fromLatin1(t.table);
    QStringList written;
    // The order of the names must match the order in which the values are built below, as both the
    // comparison and the update pair them by position.
    switch (t.kind) {
    case LineKind::Purchase:
        written = {QStringLiteral("wz_money"), QStringLiteral("rate"), QStringLiteral("all_money")};
        break;
    case LineKind::Sale:
        written = {QStringLiteral("wz_money")};
        break;
    case LineKind::Return:
        written = {QStringLiteral("all_money")};
        break;
    }
    const bool taxed = t.kind == LineKind::Purchase;
    // Result columns are 0 row identity, 1 quantity, 2 price, 3 rate, 4 tax rate, and from 5 on
    // the stored values of the written columns. Untaxed kinds select a constant 0 in place of
    // tax_rate, so the stored values start at 5 for every kind.
    QSqlQuery q = c.run(QStringLiteral("select %1, wz_num, wz_price, rate, %2, %3 from %4")
                            .arg(QLatin1String(db::kRowId), taxed ? QStringLiteral("tax_rate") : QStringLiteral("0"),
                                 written.join(QLatin1String(", ")), table));
    // Changes are gathered first and written after the query is finished, so the table is not
    // updated while it is still being read.
    struct Change {
        QVariant rid;
        QVariantList values;
    };
    std::vector<Change> changes;
    while (q.next()) {
        const double num = q.value(1).toDouble();
        const double price = q.value(2).toDouble();
        const double rate = q.value(3).toDouble();
        QVariantList values;
        if (taxed) {
            // For quantity 2, price 5, rate 0 and tax rate 17, the rate becomes 100 and the
            // products passed on are 2 x 5 x 100 = 1000 for the amount and 2 x 5 x 17 = 170 for
            // the tax. The tax is taken on quantity x price, not on the amount after the rate, and
            // all_money adds the two rounded results.
            const double r = rate == 0 ? 100 : rate;
            const double amount = lineAmount(num, price, r);
            const double tax = lineAmount(num, price, q.value(4).toDouble());
            values = {amount, r, amount + tax};
        } else {
            // A zero rate is taken as it stands here, so such a line gets the amount 0.
            values = {lineAmount(num, price, rate)};
        }
        bool changed = false;
        for (int i = 0; i < values.size(); ++i)
            changed = changed || differs(q.value(5 + i), values[i].toDouble());
        if (changed)
            changes.push_back({q.value(0), values});
    }
    q.finish();
    QStringList sets;
    for (const QString& col : written)
        sets << col + QStringLiteral("=?");
    // The row identity is bound last, after the written values, to match the final placeholder.
    const QString update = QStringLiteral("update %1 SET %2 where %3=?")
                               .arg(table, sets.join(QLatin1String(", ")), QLatin1String(db::kRowId));
    for (const Change& ch : changes)
        c.exec(update, ch.values + QVariantList{ch.rid});
    return int(changes.size());
}

// Each document whose total differs from the sum of its lines gets it; a
// document without lines keeps its total. Throws db::Error.
int recomputeTotals(db::Connection& c, const TotalStep& s)
{
    // Grouping over the lines is what leaves documents without lines alone: their code yields no
    // group, so no update is made for them.
    QSqlQuery q = c.run(QStringLiteral("SELECT code, sum(%1) FROM %2 GROUP BY code")
                            .arg(QLatin1String(s.lineColumn), QLatin1String(s.lines)));
    std::vector<std::pair<QVariant, double>> sums;
    while (q.next())
        sums.emplace_back(q.value(0), q.value(1).toDouble());
    q.finish();
    const QString column = QString::fromLatin1(s.column);
    // The null test is needed because a comparison with null is never true, and such a total would
    // stay empty. Totals that already agree are not touched, so the affected rows add up to the
    // number changed. The sum is bound twice, once to set and once to compare.
    const QString update = QStringLiteral("update %1 SET %2=? where (code=?) and ((%2 is null) or (%2<>?))")
                               .arg(QLatin1String(s.header), column);
    int changed = 0;
    for (const auto& [code, sum] : sums)
        changed += c.exec(update, {sum, code, sum});
    return changed;
}

}  // namespace

Tdatabase_checkForm::Tdatabase_checkForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("数据校验及升级"));
    tjLabel = new QLabel(QStringLiteral("正在运行，请稍候..."), this);
    tjLabel->setObjectName(QStringLiteral("tjLabel"));
    database_checkBitBtn = new QPushButton(QStringLiteral("数据校验"), this);
    database_checkBitBtn->setObjectName(QStringLiteral("database_checkBitBtn"));
    updateBitBtn = new QPushButton(QStringLiteral("升级"), this);
    updateBitBtn->setObjectName(QStringLiteral("updateBitBtn"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 5);
    ProgressBar1->setValue(0);
    reportMemo = new QPlainTextEdit(this);
    reportMemo->setObjectName(QStringLiteral("reportMemo"));
    reportMemo->setReadOnly(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(database_checkBitBtn);
    buttons->addWidget(updateBitBtn);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tjLabel);
    layout->addWidget(ProgressBar1);
    layout->addWidget(reportMemo, 1);
    layout->addLayout(buttons);
    resize(420, 320);

    connect(database_checkBitBtn, &QPushButton::clicked, this, &Tdatabase_checkForm::database_checkBitBtnClick);
    connect(updateBitBtn, &QPushButton::clicked, this, &Tdatabase_checkForm::updateBitBtnClick);
}

void Tdatabase_checkForm::activate()
{
    // Sets the buttons as the window opens; the click handlers ask for the right again.
    // database_check1 and addfield do not ask, so another caller has to.
    const bool entry = openers::hasRight(QStringLiteral("database_check"), openers::kEntry);
    database_checkBitBtn->setEnabled(entry);
    updateBitBtn->setEnabled(entry);
}

void Tdatabase_checkForm::database_checkBitBtnClick()
{
    if (openers::hasRight(QStringLiteral("database_check"), openers::kEntry))
        database_check1();
}

void Tdatabase_checkForm::updateBitBtnClick()
{
    if (openers::hasRight(QStringLiteral("database_check"), openers::kEntry))
        addfield();
}

void Tdatabase_checkForm::step()
{
    // The bar stops at its maximum, however many steps follow. Events are processed so that it
    // repaints during the long run, but user input is held back: a click handled here could start
    // a second check inside the open save unit.
    ProgressBar1->setValue(std::min(ProgressBar1->value() + 1, ProgressBar1->maximum()));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QList<Tdatabase_checkForm::Outcome> Tdatabase_checkForm::database_check1()
{
    tjLabel->setText(QStringLiteral("正在数据校验"));
    reportMemo->clear();
    ProgressBar1->setRange(0, 5);
    ProgressBar1->setValue(0);
    step();
    db::Connection& c = *dm1->ADOConnection1;
    // One unit: a line rewritten under a total left as it was is worse than
    // nothing done, so a step that fails takes every step back.
    QList<Outcome> outcomes;
    QString failedTable;
    {
        db::SaveUnit unit(c);
        // Runs one step and records its count. After the first failure the remaining steps are
        // skipped, because the unit is lost anyway, while the progress still advances for each. A
        // step that throws adds no outcome, since work() is evaluated before the append.
        const auto run = [&](const QString& table, auto&& work) {
            if (failedTable.isEmpty()) {
                try {
                    outcomes << Outcome{table, work()};
                } catch (const db::Error&) {
                    unit.fail();
                    failedTable = table;
                }
            }
            step();
        };
        for (const LineTable& t : kLines)
            run(QString::fromLatin1(t.table), [&] { return recomputeLines(c, t); });
        for (const TotalStep& s : kTotals)
            run(QString::fromLatin1(s.header), [&] { return recomputeTotals(c, s); });
        // commit comes first in the condition so that it is called after a failed step too. A
        // commit that fails though every step went through belongs to no table; it is booked on
        // the last header, toxf_name, so that failedTable is set and the failure path runs.
        if (!unit.commit() && failedTable.isEmpty())
            failedTable = QString::fromLatin1(kTotals[std::size(kTotals) - 1].header);
    }
    if (!failedTable.isEmpty()) {
        grobalsForm->error_db(failedTable);
        // The counts gathered so far describe changes that were taken back. The list is rebuilt
        // with every table at 0 and the failed one marked, so the report still has a line for
        // each.
        outcomes.clear();
        for (const LineTable& t : kLines)
            outcomes << Outcome{QString::fromLatin1(t.table), 0, QString::fromLatin1(t.table) == failedTable};
        for (const TotalStep& s : kTotals)
            outcomes << Outcome{QString::fromLatin1(s.header), 0, QString::fromLatin1(s.header) == failedTable};
    }
    // The shared components that are open show the new amounts.
    for (db::Table* t : {dm1->in_allADOTable, dm1->in_nameADOTable, dm1->show_allADOTable, dm1->show_nameADOTable,
                         dm1->togf_nameADOTable, dm1->togf_allADOTable, dm1->toxf_nameADOTable,
                         dm1->toxf_allADOTable}) {
        // A closed table is left closed; its next opening reads the new amounts anyway.
        if (!t->active())
            continue;
        try {
            t->close();
            t->open();
        } catch (const db::Error&) {
            // Its next reader opens it again.
        }
    }
    report(outcomes);
    if (!failedTable.isEmpty()) {
        tjLabel->clear();
        ui::inform(QStringLiteral("数据库出错,恢复原来数据库"));
        return outcomes;
    }
    tjLabel->setText(QStringLiteral("数据校验完毕"));
    return outcomes;
}

void Tdatabase_checkForm::report(const QList<Outcome>& outcomes)
{
    QStringList lines;
    auto titleOf = [](const QString& table) {
        for (const LineTable& t : kLines)
            if (table == QLatin1String(t.table))
                return QString::fromUtf8(t.title);
        for (const TotalStep& s : kTotals)
            if (table == QLatin1String(s.header))
                return QString::fromUtf8(s.title);
        return table;
    };
    // One failure changes the wording of every line: the failed table reads as an error, the
    // others as not modified, because the whole unit was taken back. Counts appear only when no
    // outcome failed.
    bool failed = false;
    for (const Outcome& o : outcomes)
        failed = failed || o.failed;
    for (const Outcome& o : outcomes)
        lines << QStringLiteral("%1(%2): ").arg(titleOf(o.table), o.table) +
                     (o.failed ? QStringLiteral("出错,未修改")
                      : failed ? QStringLiteral("未修改")
                               : QStringLiteral("修改 %1 行").arg(o.changed));
    reportMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

void Tdatabase_checkForm::addfield()
{
    db::Connection& c = *dm1->ADOConnection1;
    // Another workstation may have added them meanwhile.
    for (const char* t : {"show_name", "show_alltemp", "in_alltemp"})
        c.forgetColumns(QString::fromLatin1(t));
    // Each table given a column here must also be in the list above, or its remembered columns may
    // be out of date when the helper looks at them.
    schema::addfield_float(c, QStringLiteral("show_name"), QStringLiteral("wz_money"), 8);
    schema::addfield_float(c, QStringLiteral("show_alltemp"), QStringLiteral("all_money"), 8);
    schema::addfield_str(c, QStringLiteral("in_alltemp"), QStringLiteral("gfdm"), 16);
    schema::addfield_str(c, QStringLiteral("show_alltemp"), QStringLiteral("xfdm"), 16);
    ui::inform(QStringLiteral("数据库修改完毕"));
}
