// TEMPORARY stub until the table data lands.
#include "tables.h"
namespace schema {
const std::vector<Table>& tables() { static std::vector<Table> t{{"units", {{"units", Type::Text, 10}}, {}}}; return t; }
const Table* find(const QString&) { return nullptr; }
const std::vector<SeedRow>& seedRows() { static std::vector<SeedRow> r; return r; }
}
