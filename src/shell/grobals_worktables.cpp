// Private work tables ("#T" + number) and copying a document's lines into one.
#include "grobals.h"
#include "grobals_sql.h"

#include <QRandomGenerator>

using namespace grobals_sql;

namespace {

// One statement copies the document's lines in table order. Each value
// arrives as the server took the quoted text of the source column: an empty
// number as 0, an empty text as ''.
bool copyLines(TgrobalsForm& g, const QString& source, const QString& target, const QString& code,
               const QStringList& columns)
{
    try {
        // Both tables need the same columns, as one list names them on the insert side and the
        // select side. The callers include code in it, which also covers the column in the where
        // clause.
        if (!namesOk(g, source, columns) || !namesOk(g, target, columns)) {
            g.error_db(source);
            return false;
        }
        g.ADOQuery1->close();
        db::Connection& c = connection();
        QStringList values;
        for (const QString& column : columns) {
            // The type comes from the target, because that is where the value must fit. Names are
            // compared without regard to case, and Text stands if no column matches.
            db::ColumnType type = db::ColumnType::Text;
            for (const db::ColumnInfo& info : c.columns(target))
                if (info.name.compare(column, Qt::CaseInsensitive) == 0)
                    type = info.type;
            if (type == db::ColumnType::Int || type == db::ColumnType::Float)
                values << QStringLiteral("coalesce(%1,0)").arg(column);
            else if (type == db::ColumnType::Text)
                values << QStringLiteral("coalesce(%1,'')").arg(column);
            else
                values << column;
        }
        // A source without row ids is copied without an order by clause, and the order of its
        // lines is then up to the database.
        const QString order =
            c.hasRowId(source) ? QStringLiteral(" order by ") + QLatin1String(db::kRowId) : QString();
        // Insert pairs the two column lists by position, so values must be built in the order of
        // columns. Rows already in the target stay, and a code without lines copies nothing yet
        // still returns true.
        run(g.ADOQuery2,
            QStringLiteral("insert into %1(%2) select %3 from %4 where code=?%5")
                .arg(target, columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')), source, order),
            {bound(source, QStringLiteral("code"), code)});
        return true;
    } catch (const db::Error&) {
        g.ADOQuery2->close();
        g.error_db(source);
        return false;
    }
}

}  // namespace

// Makes a work table from templ and returns its name through name, which is written only on
// success.
bool TgrobalsForm::tonewtable(const QString& templ, QString& name)
{
    db::Connection& c = connection();
    try {
        if (!namesOk(*this, templ))
            return false;
        // A name already taken on this connection is drawn again rather
        // than failing the window that asked.
        for (int attempt = 0; attempt < 20; ++attempt) {
            // Draws a name from #T0 to #T999999; after twenty taken names in a row the function
            // gives up and returns false.
            const QString candidate = QStringLiteral("#T%1").arg(QRandomGenerator::global()->bounded(1000000));
            if (knownTable(candidate))
                continue;
            // Only a taken name leads to another draw. A failed creation cleans up and ends the
            // call at once.
            try {
                newfileADOQuery->close();
                c.dialect().createWorkTable(c, candidate, templ);
            } catch (const db::Error&) {
                // Leave no half-made copy behind.
                c.forgetColumns(candidate);
                if (knownTable(candidate)) {
                    try {
                        c.exec(QStringLiteral("drop table %1").arg(candidate));
                    } catch (const db::Error&) {
                    }
                }
                c.forgetColumns(candidate);
                return false;
            }
            name = candidate;
            return true;
        }
    } catch (const db::Error&) {
    }
    return false;
}

// Copies no price or amount, so it also works where the tables lack wz_price and wz_money.
bool TgrobalsForm::alltabletotable1(const QString& source, const QString& target, const QString& code)
{
    return copyLines(*this, source, target, code,
                     {QStringLiteral("code"), QStringLiteral("wz_code"), QStringLiteral("wz_num"),
                      QStringLiteral("remark")});
}

// Takes price and amount along as well; if either table lacks one of these columns, the check
// fails and nothing is copied.
bool TgrobalsForm::alltabletotable2(const QString& source, const QString& target, const QString& code)
{
    return copyLines(*this, source, target, code,
                     {QStringLiteral("code"), QStringLiteral("wz_code"), QStringLiteral("wz_num"),
                      QStringLiteral("wz_price"), QStringLiteral("wz_money"), QStringLiteral("remark")});
}
