#pragma once
// Rows held in memory with a cursor: what queries and table datasets share.
// The hidden row identity is kept apart and never listed as a field.
#include "value.h"

#include <QObject>
#include <QStringList>
#include <QVector>

class QSqlQuery;

namespace db {

class Connection;

class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(Connection* c, QObject* parent = nullptr);
    ~Dataset() override;

    Connection* connection() const { return conn_; }
    void setConnection(Connection* c);
    void forgetConnection() { conn_ = nullptr; }

    bool active() const { return active_; }
    virtual void close();

    int recordCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    // 1-based number of the current row; 0 when there is none.
    int recNo() const { return cur_ < 0 ? 0 : cur_ + 1; }
    int currentIndex() const { return cur_; }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    void first();
    void last();
    void next();
    void prior();
    // Makes row `index` (0-based) current.
    void moveTo(int index);

    QStringList fieldNames() const { return names_; }
    // First field of that name, without regard to case; -1 when none.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // Field of the current row (the edit buffer while editing). Throws Error
    // for an unknown field or when there is no current row.
    FieldValue field(const QString& name) const;
    FieldValue field(int index) const;
    // Value of any row without moving the cursor.
    FieldValue valueAt(int row, const QString& name) const;
    FieldValue valueAt(int row, int column) const;
    qint64 rowIdAt(int row) const { return rids_.value(row, -1); }

    // Stops notifying views during bulk changes; views refresh once at the
    // end.
    void disableControls() { ++frozen_; }
    void enableControls();
    bool controlsDisabled() const { return frozen_ > 0; }

signals:
    void reset();               // opened, closed, reloaded
    void rowChanged(int row);   // one row's values
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentChanged(int row);

protected:
    // Navigation hook: a table posts a pending edit before the cursor moves.
    virtual void beforeScroll() {}
    virtual const QVector<QVariant>& currentValues() const;
    void setCurrent(int index);
    void notifyReset();
    void notifyRowChanged(int row);
    void notifyRowInserted(int row);
    void notifyRowRemoved(int row);
    void loadFrom(QSqlQuery& q);
    Connection& conn() const;

    Connection* conn_ = nullptr;
    bool active_ = false;
    QStringList names_;
    QVector<QVector<QVariant>> rows_;
    QVector<qint64> rids_;
    int cur_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    int frozen_ = 0;
    bool pendingReset_ = false;
};

}  // namespace db
