/*
 * Keeps a window of rows and a cursor into it, and turns absolute row numbers into window
 * positions: absolute = base() + local. The window grows by a page at either edge, or is replaced
 * when the cursor jumps far. Const readers may fetch as well, so whatever shifts the rows must
 * shift `cur_` and a known `base_` with them. `atHead_` and `atTail_` tell whether an edge of the
 * table was reached; with both set nothing is fetched and the count is the window's size. Views
 * hear of changes through signals, held back while `frozen_` is above zero.
 */
#include "dataset.h"

#include "connection.h"
#include "error.h"

#include <QSqlQuery>
#include <QMetaMethod>
#include <QSqlRecord>

namespace db {

Dataset::Dataset(Connection* c, QObject* parent) : QObject(parent), conn_(c ? c : Connection::main())
{
    if (conn_)
        conn_->attach(this);
}

Dataset::~Dataset()
{
    if (conn_)
        conn_->detach(this);
}

void Dataset::setConnection(Connection* c)
{
    if (c == conn_)
        return;
    // Closed while the old connection is still in place: the rows and their identities came from
    // it and mean nothing on the new one.
    close();
    if (conn_)
        conn_->detach(this);
    conn_ = c;
    if (conn_)
        conn_->attach(this);
}

Connection& Dataset::conn() const
{
    // Made before the program's connection existed: bind to it now.
    if (!conn_ && Connection::main()) {
        auto* self = const_cast<Dataset*>(this);
        self->conn_ = Connection::main();
        self->conn_->attach(self);
    }
    if (!conn_)
        throw Error(QStringLiteral("the dataset has no connection"));
    return *conn_;
}

void Dataset::close()
{
    // Taken before the fields are cleared, so closing a dataset already closed and empty sends no
    // reset.
    const bool was = active_ || !rows_.isEmpty();
    active_ = false;
    names_.clear();
    rows_.clear();
    rids_.clear();
    peek_.clear();
    misplaced_.clear();
    base_ = 0;
    atHead_ = atTail_ = true;
    count_ = -1;
    cur_ = -1;
    eof_ = bof_ = true;
    if (was)
        notifyReset();
}

void Dataset::loadFrom(QSqlQuery& q)
{
    names_.clear();
    const QSqlRecord rec = q.record();
    int ridColumn = -1;
    QVector<int> keep;
    for (int i = 0; i < rec.count(); ++i) {
        if (rec.fieldName(i).compare(QLatin1String(kRowId), Qt::CaseInsensitive) == 0 && ridColumn < 0) {
            ridColumn = i;
            continue;
        }
        names_ << rec.fieldName(i);
        keep << i;
    }
    Page all;
    while (q.next()) {
        QVector<QVariant> row;
        row.reserve(keep.size());
        for (int i : keep)
            row << q.value(i);
        all.rows << row;
        all.rids << (ridColumn >= 0 ? q.value(ridColumn).toLongLong() : -1);
    }
    active_ = true;
    setWindow(std::move(all), 0, true, true);
    // Set directly, not through setCurrent(), so loading sends one reset and no currentChanged.
    cur_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    notifyReset();
}

// --- the window -----------------------------------------------------------

Dataset::Page Dataset::fetchBeside(qint64, Edge, int) const { return {}; }
Dataset::Page Dataset::fetchHead(int) const { return {}; }
Dataset::Page Dataset::fetchTail(int) const { return {}; }
Dataset::Page Dataset::fetchAt(qint64, int) const { return {}; }
qint64 Dataset::countAll() const { return rows_.size(); }
qint64 Dataset::countBefore(qint64) const { return 0; }

// Leaves `cur_` alone: the caller must set the cursor to fit the new rows. A `base` of -1 means
// unknown, and base() works it out when first needed; at the head it is 0 whatever was passed.
void Dataset::setWindow(Page page, qint64 base, bool atHead, bool atTail)
{
    fetched_ += page.rows.size();
    rows_ = std::move(page.rows);
    rids_ = std::move(page.rids);
    base_ = atHead ? 0 : base;
    atHead_ = atHead;
    atTail_ = atTail;
    peek_.clear();
}

qint64 Dataset::edgeRid(Edge edge) const
{
    // The window's first or last row as the engine orders it: rows this
    // dataset inserted mid-window stand elsewhere in table order.
    const int n = int(rids_.size());
    for (int k = 0; k < n; ++k) {
        const int i = edge == Edge::After ? n - 1 - k : k;
        if (rids_[i] >= 0 && !misplaced_.contains(rids_[i]))
            return rids_[i];
    }
    return -1;
}

int Dataset::extendAfter() const
{
    if (atTail_)
        return 0;
    const qint64 edge = edgeRid(Edge::After);
    Page p = edge < 0 ? fetchHead(kPage) : fetchBeside(edge, Edge::After, kPage);
    // Judged on the page as fetched, before misplaced rows are skipped: a page of 100 with 3
    // skipped adds 97 rows but is not the end.
    const bool end = p.rows.size() < kPage;
    fetched_ += p.rows.size();
    int added = 0;
    for (int i = 0; i < p.rows.size(); ++i) {
        if (misplaced_.contains(p.rids[i]))
            continue;
        rows_ << p.rows[i];
        rids_ << p.rids[i];
        ++added;
    }
    atTail_ = end;
    // Keep the window bounded: drop rows far before the cursor.
    const int over = int(rows_.size()) - kWindowCap;
    // Rows go only when a page stays before the cursor. With 4100 rows `over` is 100, so the
    // cursor must be at 200 or later; at 3999 it becomes 3899 while a known base rises by 100, so
    // its absolute number is unchanged.
    if (over > 0 && cur_ >= over + kPage) {
        rows_.remove(0, over);
        rids_.remove(0, over);
        cur_ -= over;
        if (base_ >= 0)
            base_ += over;
        atHead_ = false;
    }
    return added;
}

int Dataset::extendBefore() const
{
    if (atHead_)
        return 0;
    const qint64 edge = edgeRid(Edge::Before);
    Page p = edge < 0 ? Page{} : fetchBeside(edge, Edge::Before, kPage);
    fetched_ += p.rows.size();
    const int added = int(p.rows.size());
    rows_ = p.rows + rows_;
    rids_ = p.rids + rids_;
    // The old rows now stand `added` places further on; the cursor follows and a known base drops
    // by as much.
    if (cur_ >= 0)
        cur_ += added;
    if (base_ >= 0)
        base_ = qMax<qint64>(0, base_ - added);
    atHead_ = added < kPage;
    if (atHead_)
        base_ = 0;
    const int over = int(rows_.size()) - kWindowCap;
    // Mirrors the trim in extendAfter(): 4100 rows lose their last 100 only if the cursor is below
    // 3900. The front stays put, so neither `cur_` nor `base_` changes.
    if (over > 0 && cur_ < int(rows_.size()) - over - kPage) {
        rows_.resize(rows_.size() - over);
        rids_.resize(rids_.size() - over);
        atTail_ = false;
    }
    return added;
}

qint64 Dataset::base() const
{
    // Worked out on demand, since it can cost a count. After last() on 1250 stored rows the window
    // holds 100, so the base is 1250 - 100 = 1150. With neither edge reached, the rows before the
    // window are counted instead.
    if (base_ < 0) {
        if (atHead_)
            base_ = 0;
        else if (atTail_)
            base_ = recordCount() - rows_.size();
        else
            base_ = countBefore(edgeRid(Edge::Before));
    }
    return base_;
}

int Dataset::recordCount() const
{
    if (!active_)
        return 0;
    if (wholeTable())
        return int(rows_.size());
    if (count_ < 0)
        count_ = countAll();
    // A new row of the window not yet stored counts too.
    return int(count_ + rids_.count(-1));
}

void Dataset::rowAdded(int local)
{
    Q_UNUSED(local);
    if (count_ >= 0)
        ++count_;
    peek_.clear();
}

void Dataset::rowDropped(int local)
{
    Q_UNUSED(local);
    if (count_ >= 0)
        --count_;
    peek_.clear();
}

// With base 0 and 100 rows, row 250 is reached by two fetches, while row 300 is two pages past the
// end and gives -1. Fetching can move the cursor and the base, so local indexes taken before the
// call may no longer hold.
int Dataset::localIndex(qint64 row, bool fetchNear) const
{
    if (row < 0)
        return -1;
    if (wholeTable())
        return row < rows_.size() ? int(row) : -1;
    qint64 at = row - base();
    if (at >= 0 && at < rows_.size())
        return int(at);
    if (!fetchNear)
        return -1;
    // Next to the window: grow it, as a cursor or a scrolling view would.
    while (at >= rows_.size() && at < rows_.size() + 2 * kPage && !atTail_) {
        if (extendAfter() == 0 && atTail_)
            break;
        at = row - base();
    }
    while (at < 0 && at >= -2 * kPage && !atHead_) {
        if (extendBefore() == 0)
            break;
        at = row - base();
    }
    return at >= 0 && at < rows_.size() ? int(at) : -1;
}

int Dataset::currentIndex() const
{
    if (cur_ < 0)
        return -1;
    return int(base() + cur_);
}

qint64 Dataset::rowIdAt(int row) const
{
    const int i = localIndex(row, true);
    return i < 0 ? -1 : rids_[i];
}

// --- navigation -----------------------------------------------------------

void Dataset::first()
{
    // Comes before the window is tested, because posting an edit may change it.
    beforeScroll();
    if (!atHead_) {
        setWindow(fetchHead(kPage), 0, true, false);
        atTail_ = rows_.size() < kPage;
        // Makes setCurrent() see a change: the old index may equal the new one though it meant
        // another row.
        cur_ = -1;
        notifyReset();
    }
    setCurrent(rows_.isEmpty() ? -1 : 0);
    bof_ = true;
    eof_ = rows_.isEmpty();
}

void Dataset::last()
{
    beforeScroll();
    if (!atTail_) {
        Page p = fetchTail(kPage);
        const bool whole = p.rows.size() < kPage;
        setWindow(std::move(p), -1, whole, true);
        cur_ = -1;
        notifyReset();
    }
    setCurrent(int(rows_.size()) - 1);
    eof_ = true;
    bof_ = rows_.isEmpty();
}

void Dataset::next()
{
    beforeScroll();
    // The fetch can also trim the front and lower `cur_`, so the test below reads both again. On
    // the last row the cursor stays and only eof is raised, one step after that row was reached.
    if (cur_ + 1 >= rows_.size())
        extendAfter();
    if (cur_ + 1 < rows_.size()) {
        setCurrent(cur_ + 1);
        bof_ = eof_ = false;
    } else {
        eof_ = true;
    }
}

void Dataset::prior()
{
    beforeScroll();
    if (cur_ == 0)
        extendBefore();
    if (cur_ > 0) {
        setCurrent(cur_ - 1);
        bof_ = eof_ = false;
    } else {
        bof_ = true;
    }
}

void Dataset::moveTo(int index)
{
    if (index < 0)
        return;
    int local = localIndex(index, true);
    if (local < 0) {
        if (index >= recordCount())
            return;
        beforeScroll();
        // Far away: the window moves there.
        Page p = fetchAt(index, kPage);
        if (p.rows.isEmpty())
            return;
        // From 950 of 1000 rows the page holds 50, and 950 + 50 reaches the count, so the window
        // is known to end the table.
        const bool tail = index + p.rows.size() >= recordCount();
        setWindow(std::move(p), index, index == 0, tail);
        cur_ = -1;
        local = 0;
        notifyReset();
    } else {
        beforeScroll();
        // Posting may have changed the window (a dropped blank row).
        local = localIndex(index, true);
        if (local < 0)
            return;
    }
    setCurrent(local);
    bof_ = eof_ = false;
}

void Dataset::setCurrent(int index)
{
    if (index == cur_)
        return;
    cur_ = index;
    // currentIndex() may have to count rows to find the base; without a listener that cost is
    // spared.
    if (!frozen_ && isSignalConnected(QMetaMethod::fromSignal(&Dataset::currentChanged)))
        emit currentChanged(currentIndex());
}

int Dataset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QVector<QVariant>& Dataset::currentValues() const
{
    if (cur_ < 0 || cur_ >= rows_.size())
        throw Error(QStringLiteral("no current row"));
    return rows_[cur_];
}

FieldValue Dataset::field(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("field '%1' not found").arg(name));
    return field(i);
}

FieldValue Dataset::field(int index) const
{
    if (!active_)
        throw Error(QStringLiteral("the dataset is closed"));
    if (cur_ < 0 && rows_.isEmpty())
        return FieldValue();  // an empty dataset reads as NULL
    return FieldValue(currentValues().value(index));
}

FieldValue Dataset::valueAt(int row, const QString& name) const { return valueAt(row, fieldIndex(name)); }

FieldValue Dataset::valueAt(int row, int column) const
{
    if (row < 0 || column < 0 || !active_)
        return FieldValue();
    const int local = localIndex(row, true);
    if (local >= 0) {
        if (local == cur_)
            return FieldValue(currentValues().value(column));
        return FieldValue(rows_[local].value(column));
    }
    if (row >= recordCount())
        return FieldValue();
    // A view looking far from the cursor: pages of their own.
    const qint64 page = row / kPage;
    // Row 5230 falls on page 52, fetched from offset 5200, and stands at 30 in it. The cache is
    // emptied outright once it holds 17 pages, which bounds its size.
    auto it = peek_.find(page);
    if (it == peek_.end()) {
        if (peek_.size() > 16)
            peek_.clear();
        it = peek_.insert(page, fetchAt(page * kPage, kPage));
        fetched_ += it->rows.size();
    }
    const int i = int(row - page * kPage);
    return i < it->rows.size() ? FieldValue(it->rows[i].value(column)) : FieldValue();
}

void Dataset::enableControls()
{
    // Calls nest: the one that brings the count to zero notifies, and a surplus call does nothing.
    // Row signals suppressed meanwhile are not replayed, so views get a reset and must read
    // everything again.
    if (frozen_ > 0 && --frozen_ == 0) {
        pendingReset_ = false;
        emit reset();
        if (isSignalConnected(QMetaMethod::fromSignal(&Dataset::currentChanged)))
            emit currentChanged(currentIndex());
    }
}

void Dataset::notifyReset()
{
    if (frozen_)
        pendingReset_ = true;
    else
        emit reset();
}

void Dataset::notifyRowChanged(int row)
{
    if (!frozen_)
        emit rowChanged(row);
}

void Dataset::notifyRowInserted(int row)
{
    if (!frozen_)
        emit rowInserted(row);
}

void Dataset::notifyRowRemoved(int row)
{
    if (!frozen_)
        emit rowRemoved(row);
}

}  // namespace db
