/*
 * Holds a window of one table's rows and writes changes to the current row back by its _rid. rows_
 * and rids_ run in parallel, so a row and its identity are inserted and removed together. An edit
 * works on buffer_, with the touched columns noted in modified_, until post stores it or cancel
 * drops it. settle picks between these two and runs before the cursor moves, a new row starts or
 * the rows are reloaded. The page and count queries follow _rid order, which lets a position be
 * computed as a count of smaller identities.
 */
#include "table.h"

#include "connection.h"
#include "sqltext.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace db {

Table::Table(Connection* c, const QString& tableName, QObject* parent) : Dataset(c, parent), table_(tableName) {}

void Table::setTableName(const QString& name)
{
    // Setting the same name again keeps the dataset open. A new name closes it, drops a pending
    // edit and waits for open; field definitions, handlers and the read-only flag carry over.
    if (name == table_)
        return;
    close();
    table_ = name;
}

void Table::open()
{
    if (active_)
        return;
    load();
}

// Quoted for use in SQL text. table_ itself stays raw, the form passed to hasRowId, columns and
// coerce.
QString Table::target() const { return sqltext::quoteWorkTables(table_); }

Dataset::Page Table::select(const QString& tail, const QVariantList& values, bool reversed) const
{
    Page page;
    conn().withRows(QStringLiteral("SELECT * FROM %1 %2").arg(target(), tail), values, [&](QSqlQuery& q) {
        // Columns are found by name, so a row comes out in names_ order whatever order the engine
        // returns, and the identity goes to rids instead of among the values. names_ must
        // therefore be filled before the first select.
        const QSqlRecord rec = q.record();
        const int rid = rec.indexOf(QLatin1String(kRowId));
        QVector<int> keep;
        for (const QString& n : names_)
            keep << rec.indexOf(n);
        while (q.next()) {
            QVector<QVariant> row;
            row.reserve(keep.size());
            for (int i : keep)
                row << q.value(i);
            page.rows << row;
            page.rids << q.value(rid).toLongLong();
        }
    });
    // For queries that read downwards to get the rows nearest the end: the page is handed back in
    // ascending order, rows and identities alike.
    if (reversed) {
        std::reverse(page.rows.begin(), page.rows.end());
        std::reverse(page.rids.begin(), page.rids.end());
    }
    return page;
}

Dataset::Page Table::fetchBeside(qint64 rid, Edge edge, int limit) const
{
    // Going backwards needs DESC so that LIMIT keeps the nearest rows. With identities 1 to 9, rid
    // 7 and limit 3, the query gives 6, 5, 4 and the page holds 4, 5, 6.
    return edge == Edge::After
               ? select(QStringLiteral("WHERE _rid > ? ORDER BY _rid LIMIT ?"), {rid, limit})
               : select(QStringLiteral("WHERE _rid < ? ORDER BY _rid DESC LIMIT ?"), {rid, limit}, true);
}

Dataset::Page Table::fetchHead(int limit) const { return select(QStringLiteral("ORDER BY _rid LIMIT ?"), {limit}); }

Dataset::Page Table::fetchTail(int limit) const
{
    return select(QStringLiteral("ORDER BY _rid DESC LIMIT ?"), {limit}, true);
}

Dataset::Page Table::fetchAt(qint64 offset, int limit) const
{
    return select(QStringLiteral("ORDER BY _rid LIMIT ? OFFSET ?"), {limit, offset});
}

qint64 Table::countAll() const { return conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + target()).toLongLong(); }

// The number of smaller identities is also the zero-based position of that row in table order.
qint64 Table::countBefore(qint64 rid) const
{
    return conn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE _rid < ?").arg(target()), {rid}).toLongLong();
}

// Starts over from the first row and forgets any pending edit, so callers that want the edit kept
// call settle first. An empty table name throws before any state is touched.
void Table::load()
{
    if (table_.isEmpty())
        throw Error(QStringLiteral("no table name"));
    Connection& c = conn();
    state_ = DatasetState::Browse;
    buffer_.clear();
    modified_.clear();
    misplaced_.clear();
    count_ = -1;
    if (!c.hasRowId(table_)) {
        // A table of another program: no identity to page by.
        QSqlQuery q = c.run(QStringLiteral("SELECT * FROM ") + table_);
        loadFrom(q);
        return;
    }
    // Must be complete before fetchHead, because select picks its columns by these names.
    names_.clear();
    for (const ColumnInfo& col : c.columns(table_))
        names_ << col.name;
    active_ = true;
    Page head = fetchHead(kPage);
    // Fewer rows than asked for means the table ended inside this page. A table of exactly kPage
    // rows still counts as possibly longer.
    const bool whole = head.rows.size() < kPage;
    setWindow(std::move(head), 0, true, whole);
    cur_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    notifyReset();
}

bool Table::openAtRow(qint64 rid, int rows)
{
    // Asks for this row or the next higher one. If the row was deleted, the first identity
    // returned differs and the old window is left untouched. On success bof_ and eof_ are left to
    // the caller.
    Page p = select(QStringLiteral("WHERE _rid >= ? ORDER BY _rid LIMIT ?"), {rid, rows});
    if (p.rids.isEmpty() || p.rids.first() != rid)
        return false;
    const bool tail = p.rows.size() < rows;
    setWindow(std::move(p), -1, false, tail);
    cur_ = 0;
    return true;
}

void Table::close()
{
    // A new row left blank is dropped; anything typed stays unsaved, as on
    // any close.
    state_ = DatasetState::Inactive;
    buffer_.clear();
    modified_.clear();
    Dataset::close();
}

void Table::refresh()
{
    if (!active_)
        return open();
    // Comes before the identity is read, because a new row has rid -1 until post stores it. If
    // post throws, nothing has been reloaded yet.
    settle();
    const qint64 rid = cur_ >= 0 ? rids_[cur_] : -1;
    const int oldIndex = cur_ >= 0 ? currentIndex() : -1;
    disableControls();
    load();
    // load left the cursor on the first row. The old row is looked for in the first page, then by
    // a window opened at its identity; if it is gone, the old position is used, cut to the last
    // row. From index 40 in a table that now has 30 rows the cursor goes to 29.
    if (rid >= 0 && !(cur_ >= 0 && rids_[cur_] == rid)) {
        const int at = rids_.indexOf(rid);
        if (at >= 0)
            cur_ = at;
        else if (openAtRow(rid, kPage))
            extendBefore();  // its neighbours too, for a view
        else if (oldIndex > 0)
            moveTo(qMin(oldIndex, recordCount() - 1));
    }
    enableControls();
}

void Table::discardEditsAndReopen()
{
    if (!active_)
        return open();
    const int oldIndex = cur_ >= 0 ? currentIndex() : -1;
    state_ = DatasetState::Browse;
    buffer_.clear();
    modified_.clear();
    disableControls();
    load();
    if (oldIndex > 0 && recordCount() > 0)
        moveTo(qMin(oldIndex, recordCount() - 1));
    enableControls();
}

QList<FieldDef> Table::fieldDefs() const
{
    if (!fieldDefs_.isEmpty())
        return fieldDefs_;
    QList<FieldDef> all;
    for (const QString& n : names_)
        all << FieldDef{n, n};
    return all;
}

// The first call stores the default list, so the caller can change the entry through the pointer.
// From then on the list is fixed and no longer follows names_. The pointer goes stale when
// setFieldDefs replaces the list. While names_ is empty too, the result is null.
FieldDef* Table::fieldDef(const QString& name)
{
    if (fieldDefs_.isEmpty())
        fieldDefs_ = fieldDefs();
    for (FieldDef& d : fieldDefs_)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// Keys are in lower case because setField looks them up that way. A second handler for the same
// field replaces the first.
void Table::onFieldChange(const QString& field, ChangeHandler handler) { handlers_.insert(field.toLower(), std::move(handler)); }

void Table::requireWritable() const
{
    if (!active_)
        throw Error(QStringLiteral("the dataset %1 is closed").arg(table_));
    if (readOnly_)
        throw Error(QStringLiteral("the dataset %1 is read-only").arg(table_));
}

void Table::edit()
{
    requireWritable();
    if (editing())
        return;
    if (rows_.isEmpty())
        return append();
    // rows_ keeps the stored values until post, so cancelling an edit needs no more than clearing
    // the buffer.
    buffer_ = rows_[cur_];
    modified_.clear();
    state_ = DatasetState::Edit;
}

void Table::newRow(int at)
{
    QVector<QVariant> blank(names_.size());
    rows_.insert(at, blank);
    // -1 stands in until post puts the engine's identity here.
    rids_.insert(at, -1);
    peek_.clear();
    buffer_ = blank;
    modified_.clear();
    state_ = DatasetState::Insert;
    cur_ = at;
    bof_ = eof_ = false;
    notifyRowInserted(currentIndex());
    if (!frozen_)
        emit currentChanged(currentIndex());
}

void Table::settleBeforeNewRow()
{
    // Checked first, so a closed or read-only dataset throws before a pending edit is posted.
    requireWritable();
    settle();
}

void Table::append()
{
    settleBeforeNewRow();
    // A new row stands after every stored one: bring the window to the end.
    if (!atTail_)
        last();
    newRow(int(rows_.size()));
}

void Table::insert()
{
    settleBeforeNewRow();
    // The row is shown before the current one, but its identity is given when it is stored, so
    // post may list it in misplaced_.
    newRow(cur_ < 0 ? 0 : cur_);
}

const QVector<QVariant>& Table::currentValues() const
{
    if (editing())
        return buffer_;
    return Dataset::currentValues();
}

void Table::setField(const QString& name, const QVariant& value)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("field '%1' not found in %2").arg(name, table_));
    setField(i, value);
}

// index must be a valid position in names_; the overload taking a name checks this, here it is
// assumed. On a table without rows, edit starts a new one.
void Table::setField(int index, const QVariant& value)
{
    if (!editing())
        edit();
    buffer_[index] = value;
    modified_.insert(index);
    notifyRowChanged(currentIndex());
    const QString key = names_[index].toLower();
    auto h = handlers_.find(key);
    // A handler that sets its own field, directly or through another field's handler, changes the
    // value without being entered again. If A's handler sets B and B's sets A, the chain stops at
    // the second A.
    if (h != handlers_.end() && !running_.contains(key)) {
        running_.insert(key);
        try {
            h.value()(*this);
        } catch (...) {
            // Cleared on a throw too, or this field's handler would stay blocked for later
            // changes. The new value remains in the buffer.
            running_.remove(key);
            throw;
        }
        running_.remove(key);
    }
}

// Converts the touched fields, sends one statement and then moves the buffer into rows_. A throw
// from conversion or from the engine comes before the buffer is cleared, so the row stays in edit
// and can be corrected.
void Table::post()
{
    if (!editing())
        return;
    Connection& c = conn();
    QStringList cols;
    QVariantList values;
    // A set has no fixed order. Sorting gives the same columns the same statement text: fields 4
    // and 1 are written as 1, 4.
    QList<int> order = modified_.values();
    std::sort(order.begin(), order.end());
    for (int i : order) {
        cols << names_[i];
        values << c.coerce(table_, names_[i], buffer_[i]);
    }
    const QString target = sqltext::quoteWorkTables(table_);
    if (state_ == DatasetState::Insert) {
        QString sql;
        // A blank new row posted directly is stored with the column defaults, whereas settle would
        // drop it.
        if (cols.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING _rid").arg(target);
        } else {
            QStringList marks;
            for (int k = 0; k < cols.size(); ++k)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING _rid")
                      .arg(target, cols.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
        }
        rids_[cur_] = c.scalar(sql, values).toLongLong();
        rowAdded(cur_);
        // Stored last in table order: shown here until the next open.
        if (!(atTail_ && cur_ == rows_.size() - 1))
            misplaced_ << rids_[cur_];
    } else if (!cols.isEmpty()) {
        QStringList sets;
        for (const QString& col : cols)
            sets << col + QStringLiteral(" = ?");
        // Goes last to match the final placeholder, the one for _rid. The copy back into the
        // buffer below counts by order, so it does not reach this extra value.
        values << rids_[cur_];
        if (c.exec(QStringLiteral("UPDATE %1 SET %2 WHERE _rid = ?").arg(target, sets.join(QLatin1String(", "))), values) == 0) {
            // Deleted meanwhile: nothing to write it over, and it is no
            // longer shown.
            dropCurrent();
            throw RowGone();
        }
    }
    // Keep what the engine stored, so reads match a fresh open.
    for (int k = 0; k < order.size(); ++k)
        buffer_[order[k]] = values[k];
    rows_[cur_] = buffer_;
    buffer_.clear();
    modified_.clear();
    state_ = DatasetState::Browse;
    notifyRowChanged(currentIndex());
}

void Table::cancel()
{
    if (!editing())
        return;
    const bool inserting = state_ == DatasetState::Insert;
    state_ = DatasetState::Browse;
    buffer_.clear();
    modified_.clear();
    if (inserting) {
        const int at = cur_;
        // Taken while cur_ still points at the row; the views are told this position after the row
        // is gone.
        const int absolute = currentIndex();
        rows_.removeAt(at);
        rids_.removeAt(at);
        cur_ = -1;
        notifyRowRemoved(absolute);
        settleAfterRemoval(at);
    } else {
        notifyRowChanged(currentIndex());
    }
}

void Table::settleAfterRemoval(int at)
{
    if (rows_.isEmpty()) {
        // The window held only that row: look beside it.
        if (!atTail_)
            extendAfter();
        if (rows_.isEmpty() && !atHead_)
            extendBefore();
    }
    // The cursor lands on the row that moved up into the gap, or on the new last one: after
    // removing index 4 of 5 rows, min(4, 3) gives 3.
    setCurrent(rows_.isEmpty() ? -1 : qMin(at, int(rows_.size()) - 1));
    eof_ = bof_ = rows_.isEmpty();
}

void Table::remove()
{
    requireWritable();
    // A new row was never stored, so there is nothing to delete and the hook is not asked.
    if (state_ == DatasetState::Insert)
        return cancel();
    if (cur_ < 0)
        throw Error(QStringLiteral("no current row in %1").arg(table_));
    // Done before the hook runs, so the hook sees the stored values and not the typed ones.
    if (editing())
        cancel();
    if (beforeDelete_ && !beforeDelete_(*this))
        return;
    const bool gone = conn().exec(QStringLiteral("DELETE FROM %1 WHERE _rid = ?").arg(target()), {rids_[cur_]}) == 0;
    // Leaves the window whether or not this statement deleted it. RowGone follows afterwards, when
    // the cursor already stands on a neighbour.
    dropCurrent();
    if (gone)
        throw RowGone();
}

void Table::dropCurrent()
{
    state_ = DatasetState::Browse;
    buffer_.clear();
    modified_.clear();
    const int at = cur_;
    const int absolute = currentIndex();
    // Needs the identity, so it comes before the row is taken out of rids_.
    misplaced_.removeAll(rids_[at]);
    rows_.removeAt(at);
    rids_.removeAt(at);
    rowDropped(at);
    cur_ = -1;
    notifyRowRemoved(absolute);
    settleAfterRemoval(at);
}

void Table::settle()
{
    // Tested first because a blank new row also counts as editing and would otherwise be posted.
    if (blankNewRow())
        cancel();
    else if (editing())
        post();
}

void Table::beforeScroll() { settle(); }

// Builds one condition per field and takes the lowest matching _rid, or searches the rows held
// when the table has no identity. An unknown field throws; an empty field list finds nothing.
bool Table::locate(const QStringList& fields, const QVariantList& values, LocateOptions opts)
{
    if (fields.isEmpty())
        return false;
    Connection& c = conn();
    QStringList conditions;
    QVariantList bound;
    for (int k = 0; k < fields.size(); ++k) {
        const int i = fieldIndex(fields[k]);
        if (i < 0)
            throw Error(QStringLiteral("field '%1' not found in %2").arg(fields[k], table_));
        const QString& name = names_[i];
        // A value missing from a shorter list reads as null and so asks for IS NULL. With
        // partialKey it becomes an empty prefix instead.
        const QVariant want = values.value(k);
        if (opts.partialKey) {
            const auto [condition, pattern] = c.dialect().startsWith(name, FieldValue(want).asString(),
                                                                     opts.caseInsensitive);
            conditions << condition;
            bound << pattern;
        } else if (want.isNull()) {
            conditions << name + QStringLiteral(" IS NULL");
        } else {
            conditions << c.dialect().equalsSql(name, opts.caseInsensitive);
            bound << c.coerce(table_, name, want);
        }
    }
    if (!c.hasRowId(table_)) {
        // No identity: search the rows held.
        for (int r = 0; r < rows_.size(); ++r) {
            // Both sides are compared as text, where NULL and an empty string are equal. The field
            // names were checked while the conditions were built, so the index is valid.
            bool match = true;
            for (int k = 0; k < fields.size() && match; ++k) {
                const QString have = FieldValue(rows_[r][fieldIndex(fields[k])]).asString();
                const QString want = FieldValue(values.value(k)).asString();
                const Qt::CaseSensitivity cs = opts.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                match = opts.partialKey ? have.startsWith(want, cs) : have.compare(want, cs) == 0;
            }
            if (match) {
                beforeScroll();
                setCurrent(r);
                bof_ = eof_ = false;
                return true;
            }
        }
        return false;
    }
    // The pending edit is stored before the query, so the search sees the typed values. It is
    // settled even if no row is found.
    beforeScroll();
    const QVariant found = c.scalar(QStringLiteral("SELECT _rid FROM %1 WHERE %2 ORDER BY _rid LIMIT 1")
                                        .arg(target(), conditions.join(QStringLiteral(" AND "))),
                                    bound);
    if (!found.isValid() || found.isNull())
        return false;
    const qint64 rid = found.toLongLong();
    const int at = rids_.indexOf(rid);
    if (at >= 0) {
        setCurrent(at);
    } else {
        // The row may vanish between the two statements; then openAtRow refuses, the old window
        // stays and the result is false.
        disableControls();
        // A few rows: the cursor or a view fetches more as it moves.
        if (!openAtRow(rid, 8)) {
            enableControls();
            return false;
        }
        notifyReset();
        enableControls();
    }
    bof_ = eof_ = false;
    return true;
}

}  // namespace db
