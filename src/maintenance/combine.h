#pragma once
// Combining another installation's data: master rows whose key the catalog
// lacks, and documents, payments and receipts of a date range whose number
// it lacks, copied from the second catalog through a second connection.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace maintenance {

struct CombineTable {
    const char* table;
    const char* key;
    const char* dateColumn;  // nullptr: master rows, copied whatever their age
};

// The seventeen steps, two tables each, in their order.
const std::vector<std::vector<CombineTable>>& combineSteps();

// Copies the rows of `from`'s table whose key `to`'s table lacks (and whose
// date lies in [first, last] for documents). A key present in `to` keeps
// every row of that key out; a row without key is never copied. Both tables
// must have the same columns in the same order. All of the table or nothing.
// The rows copied; throws db::Error.
int combineTable(db::Connection& to, db::Connection& from, const CombineTable& t, const QDate& first,
                 const QDate& last);

// The whole run over the steps, in one unit. `failed` is told each table
// whose copy failed; a table missing or unlike in either catalog copies
// nothing and the run goes on, a write that fails ends it with nothing of
// it stored (false). `stepDone` after each step.
bool combineAll(db::Connection& to, db::Connection* from, const QDate& first, const QDate& last,
                const std::function<void(const QString& table)>& failed, const std::function<void()>& stepDone);

}  // namespace maintenance
