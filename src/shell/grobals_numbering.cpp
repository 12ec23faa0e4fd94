// Document numbers and the codes of partners, categories and articles.
// Numbers are text: the highest is the last in the catalog's text order
// (which ignores case), never a numeric maximum.
#include "grobals.h"
#include "grobals_sql.h"

#include <QComboBox>
#include <QSqlQuery>

using namespace grobals_sql;

namespace {

bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// YYMMDD of the date.
QString dayPart(const QDate& date)
{
    return QStringLiteral("%1%2%3")
        .arg(QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')).mid(2, 2))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

bool codeExists(const QString& table, const QString& code)
{
    return connection()
               .scalar(QStringLiteral("select count(*) from %1 where code=?").arg(table),
                       {bound(table, QStringLiteral("code"), code)})
               .toLongLong() > 0;
}

// "C" + five digits, either case of the letter.
bool isPartnerCode(const QString& code)
{
    return code.size() == 6 && (code[0] == QLatin1Char('C') || code[0] == QLatin1Char('c')) && allDigits(code.mid(1));
}

}  // namespace

bool TgrobalsForm::cac_codefirst(QComboBox* department, QString& number, const QDate& date)
{
    if (!date.isValid())
        return false;
    QString shortCode;
    if (department && !department->currentText().isEmpty()) {
        try {
            // A box that names no department gives no prefix.
            shortCode = connection()
                            .scalar(QStringLiteral("select short from department where department=?"),
                                    {department->currentText()})
                            .toString()
                            .trimmed();
        } catch (const db::Error&) {
            return false;
        }
    }
    const QString day = dayPart(date) + QStringLiteral("0001");
    number = shortCode.isEmpty() ? day : shortCode.toUpper() + QLatin1Char('-') + day;
    return true;
}

bool TgrobalsForm::cac_codefirst1(QString& number, const QDate& date)
{
    if (!date.isValid())
        return false;
    number = dayPart(date) + QStringLiteral("0001");
    return true;
}

bool TgrobalsForm::codenext_table(const QString& table, const QString& department, const QDate& date,
                                  QString& number)
{
    QString last;
    try {
        if (!date.isValid() ||
            !namesOk(*this, table, {QStringLiteral("code"), QStringLiteral("date1"), QStringLiteral("department")}))
            return false;
        open(ADOQuery1,
             QStringLiteral("select code from %1 where (date1=?) and (department=?) order by code").arg(table),
             {bound(table, QStringLiteral("date1"), date), bound(table, QStringLiteral("department"), department)});
        if (!ADOQuery1->isEmpty()) {
            ADOQuery1->last();
            last = ADOQuery1->field(0).asString();
        }
        ADOQuery1->close();
    } catch (const db::Error&) {
        ADOQuery1->close();
        return false;
    }
    if (last.isEmpty())
        return false;
    return codenext(last, number);
}

bool TgrobalsForm::codenext(const QString& number, QString& next)
{
    if (number.isEmpty()) {
        next.clear();
        return true;
    }
    const QString counter = number.right(4);
    const QString prefix = number.left(number.size() - counter.size());
    if (!allDigits(counter))
        return false;
    // Past 9999 the counter simply grows a digit.
    next = prefix + QStringLiteral("%1").arg(counter.toLongLong() + 1, 4, 10, QLatin1Char('0'));
    return true;
}

bool TgrobalsForm::codenext_gxfdm(db::Table* component, const QString& table, QString& code)
{
    try {
        if (!namesOk(*this, table, {QStringLiteral("code")}))
            return false;
        if (!codeExists(table, QStringLiteral("C00001"))) {
            code = QStringLiteral("C00001");
            return true;
        }
        // Every candidate lies in this range of the code index (either case of
        // the letter compares equal); codes of other shapes in it are passed over.
        const db::Dialect& dialect = connection().dialect();
        const QString column = QStringLiteral("code");
        const QString last = QStringLiteral("C99999");
        const auto [range, bounds] = dialect.textRangeSql(column, QStringLiteral("C00000"), last, true);
        // The window's component is left open, as walking it once did; its
        // natural order is the table order the statement below reads.
        if (component && !component->active())
            component->open();
        // Start from the last partner code in table order...
        int n = 1;
        {
            QSqlQuery q = connection().run(
                QStringLiteral("select code from %1 where %2 order by %3 desc").arg(table, range, QLatin1String(db::kRowId)),
                bounds);
            while (q.next()) {
                const QString c = q.value(0).toString();
                if (isPartnerCode(c)) {
                    n = c.mid(1).toInt();
                    break;
                }
            }
        }
        // ... and count up through the run of taken codes that follows it.
        const auto [from, fromBounds] =
            dialect.textRangeSql(column, QStringLiteral("C%1").arg(n, 5, 10, QLatin1Char('0')), last, true);
        QSqlQuery q = connection().run(QStringLiteral("select code from %1 where %2 order by %3")
                                           .arg(table, from, dialect.textPageOrderSql(column)),
                                       fromBounds);
        while (q.next()) {
            const QString c = q.value(0).toString();
            if (!isPartnerCode(c))
                continue;
            const int taken = c.mid(1).toInt();
            if (taken > n)
                break;
            if (taken == n)
                ++n;
        }
        if (n > 99999)
            return false;
        code = QStringLiteral("C%1").arg(n, 5, 10, QLatin1Char('0'));
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

bool TgrobalsForm::codenext_wzdm(db::Table*, const QString& table, const QString& prefix, QString& code)
{
    const QString given = prefix.isEmpty() ? QStringLiteral("C") : prefix;
    // Only the letters a to z change case.
    QString upper = given;
    for (QChar& ch : upper)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 'a' + 'A');
    try {
        if (!namesOk(*this, table, {QStringLiteral("code")}))
            return false;
        const QString first = given + QStringLiteral("-00001");
        if (!codeExists(table, first)) {
            code = first;
            return true;
        }
        // The codes that are exactly PREFIX "-" and digits, the prefix matched
        // as text: they lie in [PREFIX-, PREFIX.) of the code index ('.'
        // follows '-' in both engines' text order).
        const QString head = given + QLatin1Char('-');
        const auto [range, bounds] = connection().dialect().textRangeSql(
            QStringLiteral("code"), bound(table, QStringLiteral("code"), head),
            bound(table, QStringLiteral("code"), given + QLatin1Char('.')), false);
        QSqlQuery q = connection().run(QStringLiteral("select code from %1 where %2").arg(table, range), bounds);
        qint64 highest = 0;
        while (q.next()) {
            const QString c = q.value(0).toString();
            if (!c.startsWith(head, Qt::CaseInsensitive))
                continue;
            const QString tail = c.mid(head.size());
            if (!allDigits(tail))
                continue;
            bool fits = false;
            const qint64 value = tail.toLongLong(&fits);
            highest = qMax(highest, fits ? value : qint64(100000));
        }
        // Counted on past any code that is taken.
        for (qint64 next = highest + 1; next <= 99999; ++next) {
            const QString candidate = upper + QLatin1Char('-') + QStringLiteral("%1").arg(next, 5, 10, QLatin1Char('0'));
            if (!codeExists(table, candidate)) {
                code = candidate;
                return true;
            }
        }
        code.clear();
    } catch (const db::Error&) {
    }
    return false;
}
