#include "query.h"

#include "connection.h"
#include "sqltext.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

Query::Query(Connection* c, QObject* parent) : Dataset(c, parent) {}

Query::Query(const QString& sql, const QVariantList& values, Connection* c) : Dataset(c), sql_(sql), values_(values) {}

void Query::setSql(const QString& sql)
{
    close();
    sql_ = sql;
    values_.clear();
}

void Query::open()
{
    close();
    Connection& c = conn();
    c.ensureConnected();
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    bool ok = q.prepare(sqltext::prepare(sql_, c));
    if (ok) {
        for (const QVariant& v : values_)
            q.addBindValue(c.normalize(v));
        ok = q.exec();
    }
    if (!ok) {
        const QSqlError e = q.lastError();
        throw Error(e.databaseText().isEmpty() ? e.text() : e.databaseText().trimmed());
    }
    loadFrom(q);
}

int Query::exec()
{
    close();
    return conn().exec(sql_, values_);
}

}  // namespace db
