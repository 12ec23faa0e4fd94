// Lookups, sums, input tests and filling pick-list boxes.
#include "grobals.h"
#include "grobals_sql.h"
#include "rounding.h"

#include "platform/db/dialect.h"
#include "platform/db/number.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <cmath>
#include <optional>

using namespace grobals_sql;

namespace {

// How many rows count as a hit: ExactlyOne turns duplicates into a miss, AtLeastOne accepts them.
enum class Want { AtLeastOne, ExactlyOne };

// "select * from T where (F1=?) and ..." opened in the query; the rows stay.
// The catalog compares text without regard to case, so equality here is
// already the case-blind comparison the upper() forms asked for.
bool lookup(TgrobalsForm& g, db::Query* q, const QString& table, const QList<QPair<QString, QString>>& pairs,
            Want want, const QString& errorTable)
{
    // Table and column names become part of the statement text, so they are collected for namesOk.
    // The values travel apart from it as parameters.
    QStringList columns;
    for (const auto& p : pairs)
        columns << p.first;
    try {
        // A null query or an unknown name is reported through error_db like a failed statement.
        // The caller sees false in these cases as well as for a plain miss.
        if (!q || !namesOk(g, table, columns)) {
            g.error_db(errorTable);
            return false;
        }
        QStringList conditions;
        QVariantList values;
        // Conditions and values grow in step, so the nth question mark takes the nth value. Two
        // pairs a and b give "(a=?) and (b=?)".
        for (const auto& p : pairs) {
            conditions << QStringLiteral("(%1=?)").arg(p.first);
            values << bound(table, p.first, p.second);
        }
        open(q, QStringLiteral("select * from %1 where %2").arg(table, conditions.join(QLatin1String(" and "))),
             values);
    } catch (const db::Error&) {
        g.error_db(errorTable);
        return false;
    }
    // With two matching rows, AtLeastOne gives true and ExactlyOne gives false. The query stays
    // open either way, so the caller can read the rows even after a false.
    const int n = q->recordCount();
    return want == Want::ExactlyOne ? n == 1 : n >= 1;
}

// One aggregate of the table through the query, which is closed afterwards;
// nothing when the statement fails.
std::optional<double> aggregate(TgrobalsForm& g, db::Query* q, const QString& table, const QString& expr,
                                const QStringList& columns)
{
    // The expression is put into the statement as it stands; columns lists the names used in it,
    // so that they can be checked beforehand.
    try {
        if (!namesOk(g, table, columns))
            return std::nullopt;
        open(q, QStringLiteral("select %1 as total from %2").arg(expr, table));
        // The value is taken out before the query is closed, because closing gives up the row.
        const double v = q->field(0).asDouble();
        q->close();
        return v;
    } catch (const db::Error&) {
        q->close();
        return std::nullopt;
    }
}

}  // namespace

// On a hit the rows are left in ADOQuery1, where they last until the next method that uses that
// query.
bool TgrobalsForm::seek11(const QString& table, const QString& column, const QString& value)
{
    return lookup(*this, ADOQuery1, table, {{column, value}}, Want::AtLeastOne, table);
}

// A value held by two rows gives false, the same answer as a value held by none.
bool TgrobalsForm::seek21(const QString& table, const QString& column, const QString& value)
{
    return lookup(*this, ADOQuery1, table, {{column, value}}, Want::ExactlyOne, table);
}

// Both conditions must hold in the same row, and just one row may meet them.
bool TgrobalsForm::seek22(const QString& table, const QString& column1, const QString& value1,
                          const QString& column2, const QString& value2)
{
    return lookup(*this, ADOQuery1, table, {{column1, value1}, {column2, value2}}, Want::ExactlyOne, table);
}

bool TgrobalsForm::seek12(const QString& table, const QString& column, const QString& value)
{
    return lookup(*this, ADOQuery1, table, {{column, value}}, Want::AtLeastOne, table);
}

// Unlike seek21 it accepts several matching rows, so it behaves as seek11 does.
bool TgrobalsForm::seek_upper21(const QString& table, const QString& column, const QString& value)
{
    return lookup(*this, ADOQuery1, table, {{column, value}}, Want::AtLeastOne, table);
}

// The rows stay in the caller's query, so an earlier result in ADOQuery1 is not disturbed.
bool TgrobalsForm::seek12_1(db::Query* query, const QString& table, const QString& column, const QString& value)
{
    return lookup(*this, query, table, {{column, value}}, Want::AtLeastOne, table);
}

// Looks for the value inside the column instead of comparing the whole text. Both sides are put in
// upper case so that letter case does not decide, and the backslash is declared as the escape
// character for the pattern.
bool TgrobalsForm::seek1(const QString& table, const QString& column, const QString& value)
{
    try {
        if (!namesOk(*this, table, {column})) {
            error_db(table);
            return false;
        }
        open(ADOQuery1, QStringLiteral("select * from %1 where upper(%2) like ? escape '\\'").arg(table, column),
             {db::Dialect::containsPattern(value.toUpper())});
    } catch (const db::Error&) {
        error_db(table);
        return false;
    }
    return ADOQuery1->recordCount() >= 1;
}

// The operator, the key and the right must meet in one row of empowers. If the same grant is
// stored twice, the answer is false.
bool TgrobalsForm::seek3(const QString& operatorName, const QString& key, const QString& right)
{
    return lookup(*this, ADOQuery1, QStringLiteral("empowers"),
                  {{QStringLiteral("name"), operatorName}, {QStringLiteral("menu2"), key},
                   {QStringLiteral("empowers"), right}},
                  Want::ExactlyOne, QStringLiteral("empowers"));
}

double TgrobalsForm::All_num1(const QString& table) { return All_num2(table, QStringLiteral("wz_num")); }

// A failure is reported and then gives 0, so the number alone does not tell a failed sum from a
// sum of zero.
double TgrobalsForm::All_num2(const QString& table, const QString& column)
{
    const auto v = aggregate(*this, ADOQuery1, table, QStringLiteral("sum(%1)").arg(column), {column});
    if (!v) {
        error_db(table);
        return 0;
    }
    return *v;
}

// Differs from All_num2 in passing the sum through round4.
double TgrobalsForm::All_money1(const QString& table, const QString& column)
{
    const auto v = aggregate(*this, ADOQuery1, table, QStringLiteral("sum(%1)").arg(column), {column});
    if (!v) {
        error_db(table);
        return 0;
    }
    return helpers::round4(*v);
}

// On failure the caller's component is closed and 0 returned, without the error_db report that the
// other sums make.
double TgrobalsForm::tj_money1(db::Table* component, const QString& table)
{
    const auto v = aggregate(*this, ADOQuery1, table, QStringLiteral("sum(wz_money)"), {QStringLiteral("wz_money")});
    if (!v) {
        if (component)
            component->close();
        return 0;
    }
    return *v;
}

// count(code) leaves out rows whose code is null, so the result can be lower than the number of
// rows. It has its own query, which keeps rows left in ADOQuery1 by a seek.
int TgrobalsForm::all_num(const QString& table)
{
    const auto v = aggregate(*this, countADOQuery, table, QStringLiteral("count(code)"), {QStringLiteral("code")});
    if (!v) {
        ui::inform(QStringLiteral("恢复原来数据库"));
        return 0;
    }
    return int(*v);
}

// The text must convert as a whole and fit an int: "12" passes, while "", "12.5" and "3000000000"
// do not.
bool TgrobalsForm::isint(const QString& text) const
{
    bool ok = false;
    text.toInt(&ok, 10);
    return ok;
}

// A number the program can store: the whole text converts and stays within
// the bound.
bool TgrobalsForm::isfloat(const QString& text) const { return db::readNumber(text).has_value(); }

// Whatever can fail is done before the box is cleared, so a false result leaves the box as it was.
bool TgrobalsForm::select11(db::Table* component, const QString& column, QComboBox* box)
{
    if (!component || !box)
        return false;
    try {
        readAnew(*component);
    } catch (const db::Error&) {
        return false;
    }
    const int field = component->fieldIndex(column);
    if (field < 0)
        return false;

    // Refilling is not the operator choosing: the box's change handlers
    // must not run.
    const QSignalBlocker blockBox(box);
    // A box that cannot be edited has no line edit; the blocker accepts the null pointer and does
    // nothing.
    const QSignalBlocker blockEdit(box->lineEdit());
    // Read before clear, which also wipes the edit text; it is both the filter and the text to put
    // back.
    const QString text = box->currentText();
    box->clear();
    for (int row = 0; row < component->recordCount(); ++row) {
        const QString value = component->valueAt(row, field).asString();
        // An empty box lists the values that are not empty. With "ab" typed, "XABY" is listed and
        // "XAY" is not. Repeated values are added as often as they occur.
        if (text.isEmpty() ? !value.isEmpty() : value.contains(text, Qt::CaseInsensitive))
            box->addItem(value);
    }
    // An editable box gets its text back even if no item equals it. A fixed one can show just its
    // items, so a text not found leaves it without a selection.
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(box->findText(text));
    return true;
}
