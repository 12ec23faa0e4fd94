#include "dataset.h"

#include "connection.h"
#include "error.h"

#include <QSqlQuery>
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
    const bool was = active_ || !rows_.isEmpty();
    active_ = false;
    names_.clear();
    rows_.clear();
    rids_.clear();
    cur_ = -1;
    eof_ = bof_ = true;
    if (was)
        notifyReset();
}

void Dataset::loadFrom(QSqlQuery& q)
{
    names_.clear();
    rows_.clear();
    rids_.clear();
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
    while (q.next()) {
        QVector<QVariant> row;
        row.reserve(keep.size());
        for (int i : keep)
            row << q.value(i);
        rows_ << row;
        rids_ << (ridColumn >= 0 ? q.value(ridColumn).toLongLong() : -1);
    }
    active_ = true;
    cur_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    notifyReset();
}

void Dataset::first()
{
    beforeScroll();
    setCurrent(rows_.isEmpty() ? -1 : 0);
    bof_ = true;
    eof_ = rows_.isEmpty();
}

void Dataset::last()
{
    beforeScroll();
    setCurrent(int(rows_.size()) - 1);
    eof_ = true;
    bof_ = rows_.isEmpty();
}

void Dataset::next()
{
    beforeScroll();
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
    if (cur_ > 0) {
        setCurrent(cur_ - 1);
        bof_ = eof_ = false;
    } else {
        bof_ = true;
    }
}

void Dataset::moveTo(int index)
{
    if (index < 0 || index >= rows_.size())
        return;
    beforeScroll();
    setCurrent(index);
    bof_ = eof_ = false;
}

void Dataset::setCurrent(int index)
{
    if (index == cur_)
        return;
    cur_ = index;
    if (!frozen_)
        emit currentChanged(cur_);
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
    if (row < 0 || row >= rows_.size() || column < 0)
        return FieldValue();
    if (row == cur_)
        return FieldValue(currentValues().value(column));
    return FieldValue(rows_[row].value(column));
}

void Dataset::enableControls()
{
    if (frozen_ > 0 && --frozen_ == 0) {
        pendingReset_ = false;
        emit reset();
        emit currentChanged(cur_);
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
