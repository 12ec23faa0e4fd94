#pragma once
// Brings a catalog made from an older shipped database up to the tables and
// columns the program uses. There is no version number: every step looks at
// the catalog and adds only what is missing, so a run on an up-to-date
// catalog changes nothing. The login runs it each time it is shown.
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace schema {

// Runs every step in order. Call it outside a transaction: each step stands
// on its own, and one that fails does not stop the next. Returns what could
// not be done and why (the rows that stop it), for the operator; empty when
// the catalog is up to date.
QStringList addfield(db::Connection& c);

// The tables and columns of the catalog that this release does not know,
// neither from its table definitions nor as what its upgrade makes of an
// older catalog: "table" or "table.column", one each.
QStringList unknownParts(db::Connection& c);

// Creates the lookup indexes of the shipped tables that a catalog lacks.
// Before kc_name_all gets its unique (code1, store) index, rows of one
// article and warehouse are merged into the first of them, quantities
// summed (a missing quantity counts 0); the merge is logged. A code key
// (articles, partners, categories, warehouses) is not made while two rows
// hold one code: those rows are returned, one line per code, and the
// lookup index stays as it was.
QStringList addindexes(db::Connection& c);

// Remakes the tables a catalog made before keeps without the guarantee that
// a deleted row's identity is never given to another row (nor text compared
// without the case of every letter). Text comparisons stay as they were
// while two codes of articles, partners or warehouses, or two rows of a
// unique key, differ only in the case of a letter outside a-z: those rows,
// and any table that could not be remade, are returned.
QStringList rowIdentities(db::Connection& c);

// The kinds of step. Each swallows its own failure; a step on a missing
// table does nothing. Widths are those the windows know from the table
// definitions: text columns carry none in the database.
void addfield_str(db::Connection& c, const QString& table, const QString& column, int width);
void addfield_float(db::Connection& c, const QString& table, const QString& column, int size);
void addfield_date(db::Connection& c, const QString& table, const QString& column);
void chgfield_str(db::Connection& c, const QString& table, const QString& column, int width);
// Creates `table` as a copy of `source`, rows included, when there is no
// table of that name.
void tonewtable1(db::Connection& c, const QString& source, const QString& table);

}  // namespace schema
