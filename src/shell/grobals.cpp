#include "grobals.h"

#include "dm1.h"
#include "schema/tables.h"

#include <QRegularExpression>

TgrobalsForm* grobalsForm = nullptr;

TgrobalsForm::TgrobalsForm(QObject* parent) : QObject(parent)
{
    db::Connection* c = db::Connection::main();
    ADOQuery1 = new db::Query(c, this);
    ADOQuery2 = new db::Query(c, this);
    ADOQuery3 = new db::Query(c, this);
    deleteADOQuery = new db::Query(c, this);
    countADOQuery = new db::Query(c, this);
    newfileADOQuery = new db::Query(c, this);
    ADOTable1 = new db::Table(c, QString(), this);
    ADOTable2 = new db::Table(c, QString(), this);
    in_allADOTable = new db::Table(c, QStringLiteral("IN_ALL"), this);
}

TgrobalsForm::~TgrobalsForm()
{
    if (grobalsForm == this)
        grobalsForm = nullptr;
}

namespace {

// A bare identifier ("#T" work tables included): nothing that could end or
// extend a statement, whatever the catalog holds.
bool plainName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^#?[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

}  // namespace

bool TgrobalsForm::knownTable(const QString& table) const
{
    db::Connection* c = db::Connection::main();
    if (!c || !plainName(table))
        return false;
    try {
        // Only the shipped tables and the connection's own work tables: never
        // a relation of the server or the engine (pg_authid, sqlite_master ...),
        // whatever the search path finds.
        if (!table.startsWith(QLatin1Char('#')) && !schema::find(table))
            return false;
        return !c->columns(table).isEmpty();
    } catch (const db::Error&) {
        return false;
    }
}

bool TgrobalsForm::knownColumns(const QString& table, const QStringList& columns) const
{
    if (!knownTable(table))
        return false;
    db::Connection* c = db::Connection::main();
    for (const QString& col : columns)
        if (!plainName(col) || !c->hasColumn(table, col))
            return false;
    return true;
}
