#pragma once
// A statement with bound values: opened for rows, or executed.
#include "dataset.h"

#include <QVariantList>

namespace db {

class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(Connection* c = nullptr, QObject* parent = nullptr);
    Query(const QString& sql, const QVariantList& values, Connection* c = nullptr);

    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    // Values for the '?' marks, in order.
    void setValues(const QVariantList& values) { values_ = values; }
    void addValue(const QVariant& v) { values_ << v; }
    const QVariantList& values() const { return values_; }

    // Runs the statement and holds its rows, on the first. Throws Error.
    void open();
    // Runs a statement that returns no rows; the rows affected.
    int exec();

private:
    QString sql_;
    QVariantList values_;
};

}  // namespace db
