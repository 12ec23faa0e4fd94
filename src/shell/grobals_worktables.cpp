// Private work tables ("#T" + number) and copying a document's lines into one.
#include "grobals.h"
#include "grobals_sql.h"

#include <QRandomGenerator>

using namespace grobals_sql;

namespace {

bool copyLines(TgrobalsForm& g, const QString& source, const QString& target, const QString& code,
               const QStringList& columns)
{
    try {
        if (!namesOk(g, source, columns) || !namesOk(g, target, columns)) {
            g.error_db(source);
            return false;
        }
        const QString list = columns.join(QLatin1Char(','));
        open(g.ADOQuery1, QStringLiteral("select %1 from %2 where code=?").arg(list, source),
             {bound(source, QStringLiteral("code"), code)});
    } catch (const db::Error&) {
        g.error_db(source);
        return false;
    }

    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("insert into %1(%2) values(%3)").arg(target, columns.join(QLatin1Char(',')), marks.join(','));
    bool ok = true;
    try {
        for (int row = 0; row < g.ADOQuery1->recordCount(); ++row) {
            // Each value goes over as its text, as the server took quoted
            // text: an empty number becomes 0.
            QVariantList values;
            for (int c = 0; c < columns.size(); ++c)
                values << bound(target, columns[c], g.ADOQuery1->valueAt(row, c).asString());
            run(g.ADOQuery2, insert, values);
        }
    } catch (const db::Error&) {
        g.error_db(source);
        ok = false;
    }
    g.ADOQuery1->close();
    g.ADOQuery2->close();
    return ok;
}

}  // namespace

bool TgrobalsForm::tonewtable(const QString& templ, QString& name)
{
    db::Connection& c = connection();
    try {
        if (!namesOk(*this, templ))
            return false;
        // A name already taken on this connection is drawn again rather
        // than failing the window that asked.
        for (int attempt = 0; attempt < 20; ++attempt) {
            const QString candidate = QStringLiteral("#T%1").arg(QRandomGenerator::global()->bounded(1000000));
            if (knownTable(candidate))
                continue;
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

bool TgrobalsForm::alltabletotable1(const QString& source, const QString& target, const QString& code)
{
    return copyLines(*this, source, target, code,
                     {QStringLiteral("code"), QStringLiteral("wz_code"), QStringLiteral("wz_num"),
                      QStringLiteral("remark")});
}

bool TgrobalsForm::alltabletotable2(const QString& source, const QString& target, const QString& code)
{
    return copyLines(*this, source, target, code,
                     {QStringLiteral("code"), QStringLiteral("wz_code"), QStringLiteral("wz_num"),
                      QStringLiteral("wz_price"), QStringLiteral("wz_money"), QStringLiteral("remark")});
}
