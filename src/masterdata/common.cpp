#include "common.h"

#include "platform/db/connection.h"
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
        return v.isValid() && v.isNull() ? QVariant(QStringLiteral("")) : v;
    } catch (const db::Error&) {
        return {};
    }
}

bool exportLines(QWidget* parent, const QStringList& lines)
{
    const QString file = ui::saveCsvFile(parent);
    if (file.isEmpty())
        return false;
    if (!os::writeLines(file, lines)) {
        ui::inform(QStringLiteral("无法写入文件 %1").arg(file));
        return false;
    }
    return true;
}

std::optional<QStringList> importLines(QWidget* parent)
{
    const QString file = ui::openCsvFile(parent);
    if (file.isEmpty())
        return std::nullopt;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        ui::inform(QStringLiteral("无法读取文件 %1").arg(file));
        return std::nullopt;
    }
    f.close();
    return os::readLines(file);
}

void reportSkipped(const QStringList& skipped)
{
    if (skipped.isEmpty())
        return;
    ui::inform(QStringLiteral("以下数据无法导入,已跳过:\n") + skipped.join(QLatin1Char('\n')));
}

QStringList splitFields(const QString& line, int count)
{
    QStringList fields;
    QString rest = line;
    for (int i = 0; i < count - 1; ++i) {
        const int comma = rest.indexOf(QLatin1Char(','));
        if (comma < 0) {
            fields << rest;
            rest.clear();
            for (++i; i < count; ++i)
                fields << QString();
            break;
        }
        fields << rest.left(comma);
        rest = rest.mid(comma + 1);
    }
    if (fields.size() < count)
        fields << rest;
    // Missing and empty fields are stored as empty texts, never NULL.
    for (QString& f : fields)
        if (f.isNull())
            f = QStringLiteral("");
    return fields;
}

QStringList splitToLast(const QString& line, int count)
{
    QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() >= count) {
        const QString rest = fields.mid(count - 1).join(QLatin1Char(','));
        fields = fields.mid(0, count - 1);
        fields << rest;
    } else {
        const QString last = fields.takeLast();
        while (fields.size() < count - 1)
            fields << QString();
        fields << last;
    }
    for (QString& f : fields)
        if (f.isNull())
            f = QStringLiteral("");
    return fields;
}

}  // namespace masterdata
