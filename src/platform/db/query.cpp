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
    conn().withRows(sql_, values_, [this](QSqlQuery& q) { loadFrom(q); });
}

int Query::exec()
{
    close();
    return conn().exec(sql_, values_);
}

}  // namespace db
