#pragma once
// Creating a fresh catalog from the table definitions.
namespace db {
class Connection;
}

namespace schema {

// Creates every table, its indexes and the shipped rows on an open, empty
// catalog, in one transaction.
void createTables(db::Connection& c);
// Makes new embedded catalogs (and catalogs created through the connection)
// start with the shipped tables.
void installCatalogInitializer();

}  // namespace schema
