#pragma once
// Whole-catalog backups and restores of the maintenance windows and the
// installer, on either engine.
#include <QString>

namespace db {
class Connection;
}

namespace maintenance {

// The second catalog of a server, into which another installation's data is
// restored before it is combined: vexra_temp beside vexra.
QString secondCatalog(const db::Connection& c);

// Writes a complete backup of the connection's catalog to `file`, readable
// by its owner only. A failure leaves an older file of that name as it was.
// Throws db::Error.
void writeBackup(db::Connection& c, const QString& file);

// Whether the open connection's catalog is one of this system (the tables
// every catalog of it holds are there and can be read).
bool isCatalogOfThisSystem(db::Connection& c);

// Replaces `catalog` on the connection's server with the backup in `file`:
// the backup is restored into a fresh catalog beside it and checked first:
// read whole, a catalog of this system, holding no table or column this
// release does not know (named in the error). Only then is it put in place,
// in one step. The connection is reconnected when it is on that catalog. On
// failure the catalog is as it was. Throws db::Error.
void restoreCatalog(db::Connection& c, const QString& catalog, const QString& file);

}  // namespace maintenance
