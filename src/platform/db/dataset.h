#pragma once
// Rows with a cursor: what queries and table datasets share. A dataset holds
// a window of its rows; a table fetches more as the cursor or a view moves
// (a query holds all its rows). Row numbers are absolute. The hidden row
// identity is kept apart and never listed as a field.
#include "value.h"

#include <QObject>
#include <QStringList>
#include <QHash>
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

    // Rows in all (a count by SQL for a table not wholly fetched).
    int recordCount() const;
    bool isEmpty() const { return rows_.isEmpty(); }
    // 1-based number of the current row; 0 when there is none.
    int recNo() const { return cur_ < 0 ? 0 : currentIndex() + 1; }
    int currentIndex() const;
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
    qint64 rowIdAt(int row) const;
    // Rows read from the engine since opening (what the dataset cost).
    qint64 rowsFetched() const { return fetched_; }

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

    // Paging hooks of a dataset whose window is not all of its rows. Each
    // returns the rows in table order with their identities.
    struct Page {
        QVector<QVector<QVariant>> rows;
        QVector<qint64> rids;
    };
    enum class Edge { After, Before };
    virtual Page fetchBeside(qint64 rid, Edge edge, int limit) const;
    virtual Page fetchHead(int limit) const;
    virtual Page fetchTail(int limit) const;
    virtual Page fetchAt(qint64 offset, int limit) const;
    virtual qint64 countAll() const;
    virtual qint64 countBefore(qint64 rid) const;

    static constexpr int kPage = 100;
    static constexpr int kWindowCap = 40 * kPage;

    // Window bookkeeping for the paging dataset.
    void setWindow(Page page, qint64 base, bool atHead, bool atTail);
    int extendAfter() const;   // rows added after the window
    int extendBefore() const;  // rows added before it (the cursor shifts)
    qint64 base() const;       // absolute number of the window's first row
    // Local index in the window of absolute row `row`, fetching next to the
    // window when it is near; -1 when it is elsewhere.
    int localIndex(qint64 row, bool fetchNear) const;
    bool wholeTable() const { return atHead_ && atTail_; }
    void rowAdded(int local);    // a row this dataset inserted
    void rowDropped(int local);  // a row this dataset deleted or dropped
    qint64 edgeRid(Edge edge) const;
    void watchRows(QVector<qint64> misplaced) { misplaced_ = std::move(misplaced); }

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
    // The window; `cur_` indexes it. Mutable: reading a row may fetch.
    mutable QVector<QVector<QVariant>> rows_;
    mutable QVector<qint64> rids_;
    mutable qint64 base_ = 0;      // -1 while unknown
    mutable bool atHead_ = true;   // the window starts at the first row
    mutable bool atTail_ = true;   // the window ends at the last row
    mutable qint64 count_ = -1;    // stored rows, -1 while uncounted
    mutable qint64 fetched_ = 0;
    // Rows this dataset inserted before other rows: the engine orders them
    // last, so fetching past the window must not show them twice.
    QVector<qint64> misplaced_;
    // Far rows a view asked for, by page, without moving the window.
    mutable QHash<qint64, Page> peek_;
    mutable int cur_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    int frozen_ = 0;
    bool pendingReset_ = false;
};

}  // namespace db
