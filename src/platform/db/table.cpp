#include "table.h"

#include "connection.h"
#include "sqltext.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

Table::Table(Connection* c, const QString& tableName, QObject* parent) : Dataset(c, parent), table_(tableName) {}

void Table::setTableName(const QString& name)
{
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

void Table::load()
{
    if (table_.isEmpty())
        throw Error(QStringLiteral("no table name"));
    // A plain select: the layer reads it in table order.
    QSqlQuery q = conn().run(QStringLiteral("SELECT * FROM ") + table_);
    state_ = DatasetState::Browse;
    buffer_.clear();
    modified_.clear();
    loadFrom(q);
}

void Table::close()
{
    state_ = DatasetState::Inactive;
    buffer_.clear();
    modified_.clear();
    Dataset::close();
}

void Table::refresh()
{
    if (!active_)
        return open();
    if (editing())
        post();
    const qint64 rid = rowIdAt(cur_);
    const int oldIndex = cur_;
    disableControls();
    load();
    const int at = rids_.indexOf(rid);
    if (at >= 0)
        setCurrent(at);
    else if (!rows_.isEmpty())
        setCurrent(qBound(0, oldIndex, int(rows_.size()) - 1));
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

FieldDef* Table::fieldDef(const QString& name)
{
    if (fieldDefs_.isEmpty())
        fieldDefs_ = fieldDefs();
    for (FieldDef& d : fieldDefs_)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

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
    buffer_ = rows_[cur_];
    modified_.clear();
    state_ = DatasetState::Edit;
}

void Table::newRow(int at)
{
    requireWritable();
    if (editing())
        post();
    QVector<QVariant> blank(names_.size());
    rows_.insert(at, blank);
    rids_.insert(at, -1);
    buffer_ = blank;
    modified_.clear();
    state_ = DatasetState::Insert;
    cur_ = at;
    bof_ = eof_ = false;
    notifyRowInserted(at);
    if (!frozen_)
        emit currentChanged(cur_);
}

void Table::append() { newRow(int(rows_.size())); }

void Table::insert() { newRow(cur_ < 0 ? 0 : cur_); }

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

void Table::setField(int index, const QVariant& value)
{
    if (!editing())
        edit();
    buffer_[index] = value;
    modified_.insert(index);
    notifyRowChanged(cur_);
    const QString key = names_[index].toLower();
    auto h = handlers_.find(key);
    if (h != handlers_.end() && !running_.contains(key)) {
        running_.insert(key);
        try {
            h.value()(*this);
        } catch (...) {
            running_.remove(key);
            throw;
        }
        running_.remove(key);
    }
}

void Table::post()
{
    if (!editing())
        return;
    Connection& c = conn();
    QStringList cols;
    QVariantList values;
    QList<int> order = modified_.values();
    std::sort(order.begin(), order.end());
    for (int i : order) {
        cols << names_[i];
        values << c.coerce(table_, names_[i], buffer_[i]);
    }
    const QString target = sqltext::quoteWorkTables(table_);
    if (state_ == DatasetState::Insert) {
        QString sql;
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
    } else if (!cols.isEmpty()) {
        QStringList sets;
        for (const QString& col : cols)
            sets << col + QStringLiteral(" = ?");
        values << rids_[cur_];
        c.exec(QStringLiteral("UPDATE %1 SET %2 WHERE _rid = ?").arg(target, sets.join(QLatin1String(", "))), values);
    }
    // Keep what the engine stored, so reads match a fresh open.
    for (int k = 0; k < order.size(); ++k)
        buffer_[order[k]] = values[k];
    rows_[cur_] = buffer_;
    buffer_.clear();
    modified_.clear();
    state_ = DatasetState::Browse;
    notifyRowChanged(cur_);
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
        rows_.removeAt(at);
        rids_.removeAt(at);
        notifyRowRemoved(at);
        setCurrent(rows_.isEmpty() ? -1 : qMin(at, int(rows_.size()) - 1));
        eof_ = bof_ = rows_.isEmpty();
    } else {
        notifyRowChanged(cur_);
    }
}

void Table::remove()
{
    requireWritable();
    if (state_ == DatasetState::Insert)
        return cancel();
    if (cur_ < 0)
        throw Error(QStringLiteral("no current row in %1").arg(table_));
    if (editing())
        cancel();
    if (beforeDelete_ && !beforeDelete_(*this))
        return;
    conn().exec(QStringLiteral("DELETE FROM %1 WHERE _rid = ?").arg(sqltext::quoteWorkTables(table_)), {rids_[cur_]});
    const int at = cur_;
    rows_.removeAt(at);
    rids_.removeAt(at);
    cur_ = -1;
    notifyRowRemoved(at);
    setCurrent(rows_.isEmpty() ? -1 : qMin(at, int(rows_.size()) - 1));
    eof_ = bof_ = rows_.isEmpty();
    if (!rows_.isEmpty())
        eof_ = false;
}

void Table::beforeScroll()
{
    if (editing())
        post();
}

bool Table::locate(const QStringList& fields, const QVariantList& values, LocateOptions opts)
{
    QVector<int> idx;
    for (const QString& f : fields) {
        const int i = fieldIndex(f);
        if (i < 0)
            throw Error(QStringLiteral("field '%1' not found in %2").arg(f, table_));
        idx << i;
    }
    const Qt::CaseSensitivity cs = opts.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0; r < rows_.size(); ++r) {
        bool match = true;
        for (int k = 0; k < idx.size() && match; ++k) {
            const QString have = FieldValue(rows_[r][idx[k]]).asString();
            const QString want = FieldValue(values.value(k)).asString();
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

}  // namespace db
