// Statement helpers: updates, inserts, deletes and emptying tables.
#include "grobals.h"
#include "grobals_sql.h"
#include "rounding.h"

#include "platform/ui/messages.h"

using namespace grobals_sql;

namespace {

// "update T SET F=? where (K1=?) and ..." with every value bound for its
// column; the keys come in (column, value) pairs.
bool updateRows(TgrobalsForm& g, const QString& table, const QString& column, const QVariant& value,
                const QList<QPair<QString, QVariant>>& keys)
{
    // The changed column and the key columns go through one check, because all of them are spliced
    // into the SQL as text.
    QStringList names{column};
    for (const auto& k : keys)
        names << k.first;
    try {
        if (!namesOk(g, table, names)) {
            g.error_db(table);
            return false;
        }
        QString sql = QStringLiteral("update %1 SET %2=?").arg(table, column);
        // The values must follow the order of the question marks: the new value first, then the
        // keys in list order. With two keys the text ends in "SET F=? where (K1=?) and (K2=?)" and
        // three values are bound.
        QVariantList values{bound(table, column, value)};
        QStringList conditions;
        for (const auto& k : keys) {
            conditions << QStringLiteral("(%1=?)").arg(k.first);
            values << bound(table, k.first, k.second);
        }
        // An empty key list leaves the where clause out, so the statement changes every row of the
        // table. renew1 relies on this.
        if (!conditions.isEmpty())
            sql += QLatin1String(" where ") + conditions.join(QLatin1String(" and "));
        run(g.ADOQuery1, sql, values);
        // True means the statement ran; the number of rows it matched is not looked at, so a key
        // that matches nothing also gives true.
        return true;
    } catch (const db::Error&) {
        g.error_db(table);
        return false;
    }
}

}  // namespace

// Sets the column to one value in the whole table, as it passes no keys.
bool TgrobalsForm::renew1(const QString& table, const QString& column, const QString& value)
{
    return updateRows(*this, table, column, value, {});
}

bool TgrobalsForm::update2(const QString& table, const QString& column, const QString& value,
                           const QString& keyColumn, const QString& keyValue)
{
    return updateRows(*this, table, column, value, {{keyColumn, keyValue}});
}

bool TgrobalsForm::update21(const QString& table, const QString& column, double value, const QString& keyColumn,
                            const QString& keyValue)
{
    // A currency value holds four decimals.
    return updateRows(*this, table, column, helpers::round4(value), {{keyColumn, keyValue}});
}

bool TgrobalsForm::update22(const QString& table, const QString& column, double value, const QString& keyColumn,
                            const QString& keyValue)
{
    // Unlike update21, the value is handed on without rounding to four decimals first.
    return updateRows(*this, table, column, value, {{keyColumn, keyValue}});
}

bool TgrobalsForm::update23(const QString& table, const QString& column, const QDate& value,
                            const QString& keyColumn, const QString& keyValue)
{
    return updateRows(*this, table, column, value, {{keyColumn, keyValue}});
}

bool TgrobalsForm::update33(const QString& table, const QString& column, double value, const QString& keyColumn1,
                            const QString& keyValue1, const QString& keyColumn2, const QString& keyValue2)
{
    return updateRows(*this, table, column, value, {{keyColumn1, keyValue1}, {keyColumn2, keyValue2}});
}

// A row changes only if all three keys match; the third is a number and is bound for its own
// column like the text keys.
bool TgrobalsForm::update34(const QString& table, const QString& column, double value, const QString& keyColumn1,
                            const QString& keyValue1, const QString& keyColumn2, const QString& keyValue2,
                            const QString& keyColumn3, double keyValue3)
{
    return updateRows(*this, table, column, value,
                      {{keyColumn1, keyValue1}, {keyColumn2, keyValue2}, {keyColumn3, keyValue3}});
}

bool TgrobalsForm::inserttocode(db::Table*, const QString& table, const QString& column, const QString& value)
{
    try {
        if (!namesOk(*this, table, {column})) {
            error_db(table);
            return false;
        }
        // Only this one column is given a value; the others get whatever the table itself supplies
        // for a new row.
        run(ADOQuery1, QStringLiteral("insert into %1(%2) values(?)").arg(table, column),
            {bound(table, column, value)});
        return true;
    } catch (const db::Error&) {
        // run closes the query only after a successful exec, so a failed insert has to close it
        // here.
        ADOQuery1->close();
        error_db(table);
        return false;
    }
}

// Deletes all rows holding the value, not just one, and returns true as well when there were none.
bool TgrobalsForm::deletefromtable3(const QString& table, const QString& column, const QString& value)
{
    try {
        if (!namesOk(*this, table, {column})) {
            error_db(table);
            return false;
        }
        run(ADOQuery1, QStringLiteral("delete from %1 where %2=?").arg(table, column), {bound(table, column, value)});
        return true;
    } catch (const db::Error&) {
        error_db(table);
        return false;
    }
}

bool TgrobalsForm::deletefromtable4(const QString& table, const QString& column1, const QString& value1,
                                    const QString& column2, double value2)
{
    try {
        if (!namesOk(*this, table, {column1, column2})) {
            error_db(table);
            return false;
        }
        // The values stand in the order of the two conditions, and a row goes only when both hold.
        run(ADOQuery1, QStringLiteral("delete from %1 where (%2=?) and (%3=?)").arg(table, column1, column2),
            {bound(table, column1, value1), bound(table, column2, value2)});
        return true;
    } catch (const db::Error&) {
        error_db(table);
        return false;
    }
}

bool TgrobalsForm::deletefromtable5(const QString& table, const QString& column, const QString& otherColumn)
{
    // The condition is a second column of the table, never an expression.
    try {
        if (namesOk(*this, table, {column, otherColumn})) {
            // No value is bound because both sides are column names, and both were checked above.
            // A row with null in either column is not equal in SQL and stays.
            run(ADOQuery1, QStringLiteral("delete from %1 where %2=%3").arg(table, column, otherColumn));
            return true;
        }
    } catch (const db::Error&) {
    }
    // Reached both when the names fail the check and when the statement throws, so either way the
    // user sees the message and the caller gets false.
    ui::inform(QStringLiteral("恢复原来数据库"));
    error_db(table);
    return false;
}

bool TgrobalsForm::del_money_equ_0(const QString& table, const QString& column)
{
    try {
        if (namesOk(*this, table, {column})) {
            // Null does not equal 0 in SQL, so rows without an amount are kept.
            run(ADOQuery1, QStringLiteral("delete from %1 where %2=0").arg(table, column));
            return true;
        }
    } catch (const db::Error&) {
    }
    ui::inform(QStringLiteral("操作错误,恢复原来数据库"));
    error_db(table);
    return false;
}

bool TgrobalsForm::cal_price(const QString& table)
{
    try {
        if (!namesOk(*this, table, {QStringLiteral("wz_price"), QStringLiteral("wz_money"), QStringLiteral("wz_num")})) {
            error_db(table);
            return false;
        }
        // The condition keeps the division away from zero quantities: money 30 and quantity 5 give
        // a price of 6. Rows with quantity 0 are left to the next statement, and rows with a null
        // quantity match neither and keep their price.
        run(ADOQuery1, QStringLiteral("update %1 SET wz_price=wz_money/wz_num where wz_num<>0").arg(table));
        run(ADOQuery1, QStringLiteral("update %1 SET wz_price=0 where wz_num=0").arg(table));
        return true;
    } catch (const db::Error&) {
        error_db(table);
        return false;
    }
}

bool TgrobalsForm::moneyed_equ_0(db::Table* component)
{
    if (!component)
        return false;
    try {
        if (!component->active())
            component->open();
        // A table without the column is refused before the cursor moves.
        if (!component->hasField(QStringLiteral("moneyed")))
            return false;
        component->first();
        while (!component->eof()) {
            // Only empty values become 0; amounts already entered are left alone. Each change is
            // posted before the cursor moves on.
            if (component->field(QStringLiteral("moneyed")).asString().isEmpty()) {
                component->setField(QStringLiteral("moneyed"), 0.0);
                component->post();
            }
            component->next();
        }
        return true;
    } catch (const db::Error&) {
        // Drops the edit that failed so the component is not left in the middle of it; rows posted
        // earlier in the walk keep their 0.
        if (component->editing())
            component->cancel();
        return false;
    }
}

bool TgrobalsForm::db_clear(db::Table* component, const QString& table)
{
    if (!component)
        return false;
    component->close();
    // The component is pointed at the table before the name check, so after a refusal it is closed
    // but already carries the new name.
    component->setTableName(table);
    try {
        if (!namesOk(*this, table))
            return false;
        run(deleteADOQuery, connection().dialect().emptyTableSql(table));
        component->close();
        // Opening again makes the component show the emptied table; on failure it stays closed.
        component->open();
        return true;
    } catch (const db::Error&) {
        deleteADOQuery->close();
        component->close();
        return false;
    }
}

// Leaves the component closed and naming the table, ready for a later open; a null component is
// ignored.
void TgrobalsForm::close_db1(db::Table* component, const QString& table)
{
    if (!component)
        return;
    component->setTableName(table);
    component->close();
}

// The common failure step of these helpers: ADOTable2 ends up closed and set to the table
// concerned. It shows no message and does not open the table, so callers that want to tell the
// user do so themselves.
void TgrobalsForm::error_db(const QString& table)
{
    ADOTable2->close();
    ADOTable2->setTableName(table);
}
