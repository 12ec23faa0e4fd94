/*
 * Rewrites SQL text before it is sent and recognises simple selects by pattern, without a full
 * parser. In prepare, quoteWorkTables runs first, the connection's dialect then adjusts the LIKEs,
 * and plainSelectTable decides whether a row order can be appended. The keyword searches run on
 * the blanked lower-case copy from skeleton, and the offsets found there are applied to the
 * original text.
 */
#include "sqltext.h"

#include "connection.h"

#include <QRegularExpression>

namespace db::sqltext {
namespace {

bool identChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#'); }

// The statement in lower case with string literals blanked, so keywords can
// be searched without matching quoted values.
QString skeleton(const QString& sql)
{
    QString out = sql.toLower();
    bool inString = false;
    // Blanking swaps character for character instead of cutting, so offsets after a literal still
    // fit the original. A doubled quote flips the flag twice, which keeps 'it''s' inside the
    // string.
    for (int i = 0; i < out.size(); ++i) {
        if (out[i] == QLatin1Char('\'')) {
            inString = !inString;
            continue;
        }
        if (inString)
            out[i] = QLatin1Char('x');
    }
    return out;
}

}  // namespace

QString quoteWorkTables(const QString& sql)
{
    if (!sql.contains(QLatin1String("#T"), Qt::CaseInsensitive))
        return sql;
    QString out;
    out.reserve(sql.size() + 8);
    bool inString = false;
    bool inIdent = false;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Either quote sign is an ordinary character inside the other kind of quotes, so a
        // work-table name already in double quotes is not quoted again.
        if (c == QLatin1Char('\'') && !inIdent)
            inString = !inString;
        else if (c == QLatin1Char('"') && !inString)
            inIdent = !inIdent;
        if (!inString && !inIdent && c == QLatin1Char('#') && i + 1 < sql.size() &&
            (sql[i + 1] == QLatin1Char('T') || sql[i + 1] == QLatin1Char('t')) && (i == 0 || !identChar(sql[i - 1]))) {
            int j = i + 2;
            while (j < sql.size() && sql[j].isDigit())
                ++j;
            // At least one digit must follow and the name must end there: #T12 becomes "#T12",
            // while #T, #Temp and #T1a stay as written.
            if (j > i + 2 && (j == sql.size() || !identChar(sql[j]))) {
                out += QLatin1Char('"') + sql.mid(i, j - i) + QLatin1Char('"');
                i = j - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString plainSelectTable(const QString& sql)
{
    static const QRegularExpression plain(
        QStringLiteral(R"(^\s*select\s+(.*?)\s+from\s+("[^"]+"|[a-z_#][\w#]*)\s*(where\s+.*)?;?\s*$)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString s = skeleton(sql);
    const auto m = plain.match(s);
    if (!m.hasMatch())
        return {};
    // A parenthesis in the column list refuses aggregates such as count(*), and with them any
    // other call.
    const QString list = m.captured(1);
    if (list.contains(QLatin1Char('(')) || list.contains(QLatin1String("distinct")) || list.contains(QLatin1String(" into ")))
        return {};
    // Anything after the where clause that is not a plain condition.
    static const QRegularExpression tail(QStringLiteral(R"(\b(order\s+by|group\s+by|having|union|limit|offset|join|for\s+update)\b)"));
    if (tail.match(m.captured(3)).hasMatch())
        return {};
    // Cut from the original, not the skeleton, so the name keeps its case and its quotes if it had
    // them.
    const int start = m.capturedStart(2);
    return sql.mid(start, m.capturedLength(2));
}

QString withLikeEscapeOff(const QString& sql)
{
    static const QRegularExpression like(QStringLiteral(R"(\blike\s+(\?|'x*')(?!\s*escape\b))"));
    const QString s = skeleton(sql);
    if (!s.contains(QLatin1String("like")))
        return sql;
    QString out = sql;
    int shift = 0;
    for (auto it = like.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        // The match offsets belong to the unchanged skeleton, so shift adds the length of the
        // clauses already inserted further left.
        const int end = m.capturedEnd(1) + shift;
        const QString add = QStringLiteral(" ESCAPE ''");
        out.insert(end, add);
        shift += add.size();
    }
    return out;
}

QString prepare(const QString& sql, Connection& c)
{
    QString text = c.dialect().plainLikes(quoteWorkTables(sql));
    QString table = plainSelectTable(text);
    if (table.isEmpty())
        return text;
    if (table.startsWith(QLatin1Char('"')))
        table = table.mid(1, table.size() - 2);
    try {
        if (c.hasRowId(table)) {
            // ORDER BY has to come before the end of the statement, so a closing semicolon and the
            // blanks around it go first.
            while (text.endsWith(QLatin1Char(';')) || text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\n')))
                text.chop(1);
            text += QLatin1String(" ORDER BY ") + QLatin1String(kRowId);
        }
    } catch (const Error&) {
        // Unknown table: let the engine report it.
    }
    return text;
}

}  // namespace db::sqltext
