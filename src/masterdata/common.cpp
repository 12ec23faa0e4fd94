/*
 * Shared database and file helpers for the master data windows. Saving and deleting each run as
 * one unit of work that checks first and writes second under a lock, and the whole attempt is
 * handed to db::retryRaces. Outcomes come back as values: a KeyedSave, an Imported or a message
 * text. The import side reads lines from a chosen file and splits them into a fixed number of
 * non-null fields.
 */
#include "common.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/os/csv.h"
#include "platform/os/files.h"
#include "platform/ui/filedialogs.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/openers.h"

#include <QFile>

namespace masterdata {

bool mayChange(const QString& rightsKey) { return openers::hasRight(rightsKey, openers::kEntry); }

bool taken(const QString& table, const QString& column, const QString& value)
{
    // One row is enough to know: a lookup that loads every match (an
    // article's document lines) would cost what the table holds.
    if (!grobalsForm->knownColumns(table, {column}))
        return false;
    // Table and column are spliced into the SQL, as names cannot be bound; the value is bound. A
    // null QString would be bound as NULL, which equals nothing in SQL, so it is turned into an
    // empty text.
    try {
        return db::Connection::main()
                   ->run(QStringLiteral("select 1 from %1 where %2 = ? limit 1").arg(table, column),
                         {value.isNull() ? QStringLiteral("") : value})
                   .next();
    } catch (const db::Error&) {
        grobalsForm->error_db(table);
        return false;
    }
}

bool KeyedSave::told(int written) const
{
    // Empty entries are silent refusals, as importUnlessTaken makes them: nothing is shown, yet
    // the save counts as refused and the error message below is left out.
    for (const QString& m : refused)
        if (!m.isEmpty())
            ui::inform(m);
    if (refused.isEmpty() && !stored)
        ui::inform(written == 0 ? db::kRowGone : kDbError);
    return stored;
}

// The lock comes before the checks, so two stations saving the same new key cannot both find it
// free. Both callbacks belong to the attempt that may be repeated, so they should read their state
// afresh and leave nothing behind outside the database.
KeyedSave saveKeyed(const QString& table, const std::function<QStringList()>& checks,
                    const std::function<bool()>& write)
{
    db::Connection& c = *db::Connection::main();
    const auto attempt = [&]() -> KeyedSave {
        db::SaveUnit unit(c);
        KeyedSave outcome;
        try {
            // The data module names some tables in capitals; the catalog
            // made them in lower case, and the lock names them exactly.
            c.dialect().lockForNumbering(c, table.toLower());
            outcome.refused = checks();
            if (outcome.refused.isEmpty() && !write())
                unit.fail();
        } catch (const db::Error&) {
            unit.fail();
        }
        // An attempt that failed gets here too, with refused empty; unit.fail() has marked it, so
        // stored tells the real result.
        if (outcome.refused.isEmpty())
            outcome.stored = unit.commit();
        return outcome;  // refused: the unit rolls back, nothing was written
    };
    try {
        return db::retryRaces(c, attempt);
    } catch (const db::Error&) {
        // Neither refused nor stored, which told() reports as an error.
        return {};
    }
}

Imported importUnlessTaken(const QString& table, const QList<std::pair<QString, QString>>& keys,
                           const QString& insertSql, const std::function<QVariantList()>& values)
{
    const KeyedSave saved = saveKeyed(
        table,
        [&] {
            // The first taken key ends the search with one null text: enough to make refused
            // non-empty, and nothing for told() to show. With keys code=A1 and name=Bolt and A1
            // already stored, Bolt is not looked up, the insert does not run and the result is
            // Skipped.
            for (const auto& [column, value] : keys)
                if (taken(table, column, value))
                    return QStringList{QString()};
            return QStringList();
        },
        [&] {
            // values() is called here, under the lock and after the keys were found free, so a
            // number worked out in it belongs to this insert.
            db::Connection::main()->exec(insertSql, values());
            return true;
        });
    return !saved.refused.isEmpty() ? Imported::Skipped : saved.stored ? Imported::Stored : Imported::Failed;
}

// Returns an empty text when the row was deleted, otherwise the message to show. The rows are
// locked before refusal() is asked, so they cannot change between the answer and the delete.
QString deleteUnlessUsed(const QString& table, const QString& keyColumn, const QString& key,
                         const std::function<QString()>& refusal)
{
    db::Connection& c = *db::Connection::main();
    const auto attempt = [&]() -> QString {
        db::SaveUnit unit(c);
        QString outcome;
        try {
            bool stored = false;
            // Rows are locked in row id order, so two stations deleting the same key wait for each
            // other instead of deadlocking. The loop reads to the end to fetch each matching row.
            c.withRows(QStringLiteral("select %1 from %2 where %1=? order by %3%4")
                           .arg(keyColumn, table, QString(db::kRowId), c.dialect().forUpdate()),
                       {key}, [&stored](QSqlQuery& q) {
                           while (q.next())
                               stored = true;
                       });
            outcome = stored ? refusal() : db::kRowGone;
            if (outcome.isEmpty() && !grobalsForm->deletefromtable3(table, keyColumn, key))
                unit.fail();
        } catch (const db::Error&) {
            unit.fail();
        }
        const bool committed = unit.commit();
        // A refusal or kRowGone is returned as it is. An empty outcome means success if the commit
        // held, and becomes kDbError if not.
        return !outcome.isEmpty() || committed ? outcome : kDbError;
    };
    try {
        const QString outcome = db::retryRaces(c, attempt);
        return outcome == kDbError && c.lostRace() ? db::kBusy : outcome;
    } catch (const db::Error&) {
        return c.lostRace() ? db::kBusy : kDbError;
    }
}

// For changing an existing row: its own value does not count as a duplicate. A failed query
// answers true, so a value that could not be checked is treated as taken.
bool takenByAnother(const QString& table, const QString& column, const QString& value, qint64 row)
{
    try {
        return db::Connection::main()
                   ->run(QStringLiteral("select 1 from %1 where %2 = ? and _rid <> ? limit 1").arg(table, column),
                         {value.isNull() ? QStringLiteral("") : value, row})
                   .next();
    } catch (const db::Error&) {
        return true;
    }
}

QVariant storedAt(const QString& table, const QString& column, qint64 row)
{
    try {
        const QVariant v =
            db::Connection::main()->scalar(QStringLiteral("select %1 from %2 where _rid=?").arg(column, table), {row});
        // Keeps two cases apart: NULL in the column becomes an empty text, while an invalid value,
        // also returned on an error, means there is nothing to compare with.
        return v.isValid() && v.isNull() ? QVariant(QStringLiteral("")) : v;
    } catch (const db::Error&) {
        return {};
    }
}

bool exportLines(QWidget* parent, const QStringList& lines)
{
    const QString file = ui::saveCsvFile(parent);
    // An empty file name, when none was chosen, counts as success because no write failed.
    return file.isEmpty() || ui::written(file, os::writeLines(file, lines));
}

std::optional<QStringList> importLines(QWidget* parent)
{
    const QString file = ui::openCsvFile(parent);
    if (file.isEmpty())
        return std::nullopt;
    QFile f(file);
    // Opened just to find out whether it can be read, so the user gets a message; os::readCsv then
    // opens it by name. nullopt means no file, which differs from a file without lines.
    if (!f.open(QIODevice::ReadOnly)) {
        ui::inform(QStringLiteral("无法读取文件 %1").arg(file));
        return std::nullopt;
    }
    f.close();
    return os::readCsv(file);
}

void reportSkipped(const QStringList& skipped)
{
    if (skipped.isEmpty())
        return;
    ui::inform(QStringLiteral("以下数据无法导入,已跳过:\n") + skipped.join(QLatin1Char('\n')));
}

namespace {

// Missing and empty fields are stored as empty texts, never NULL.
QStringList notNull(QStringList fields)
{
    for (QString& f : fields)
        if (f.isNull())
            f = QStringLiteral("");
    return fields;
}

// The first `count - 1` values and, where more follow, the rest of the line
// as written (commas included) as the last one.
QStringList withRest(const QString& line, const QList<os::CsvValue>& values, int count)
{
    QStringList fields;
    for (int i = 0; i < count - 1; ++i)
        fields << values[i].text;
    // Needs at least count values. For a,b,c,d and count 3 the last field is cut from the line
    // where the third value starts, giving a | b | c,d. With exactly count values the parsed text
    // is used instead.
    fields << (values.size() == count ? values.last().text : line.mid(values[count - 1].from));
    return fields;
}

}  // namespace

// Short lines are filled up at the end: a,b with count 4 gives a | b | empty | empty.
QStringList splitFields(const QString& line, int count)
{
    const QList<os::CsvValue> values = os::csvValues(line);
    if (values.size() >= count)
        return notNull(withRest(line, values, count));
    QStringList fields;
    for (const os::CsvValue& v : values)
        fields << v.text;
    while (fields.size() < count)
        fields << QString();
    return notNull(fields);
}

// Differs from splitFields in short lines: the last value stays last and the gap opens before it,
// so a,b with count 4 gives a | empty | empty | b. The line must yield at least one value, since
// values.last() is read.
QStringList splitToLast(const QString& line, int count)
{
    const QList<os::CsvValue> values = os::csvValues(line);
    if (values.size() >= count)
        return notNull(withRest(line, values, count));
    QStringList fields;
    for (int i = 0; i < values.size() - 1; ++i)
        fields << values[i].text;
    while (fields.size() < count - 1)
        fields << QString();
    fields << values.last().text;
    return notNull(fields);
}

}  // namespace masterdata
