#pragma once
// Statements of the layer itself, run as written (no rewriting).
#include "error.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace db::raw {

inline QSqlQuery run(const QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(d);
    q.setForwardOnly(true);
    bool ok;
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        ok = ok && q.exec();
    }
    if (!ok) {
        QString why = q.lastError().databaseText();
        throw Error(why.isEmpty() ? q.lastError().text() : why);
    }
    return q;
}

}  // namespace db::raw
