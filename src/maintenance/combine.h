#pragma once
// Combining another installation's data: master rows whose key the catalog
// lacks, and documents, payments and receipts of a date range whose number
// it lacks, copied from the second catalog through a second connection.
#include <QDate>
#include <QString>
#include <QStringList>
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
// must have the same columns (by name). All of the table or nothing.
// The rows copied; throws db::Error.
int combineTable(db::Connection& to, db::Connection& from, const CombineTable& t, const QDate& first,
                 const QDate& last);

// What keeps the second catalog from being combined, one line per table of
// the steps that is missing on either side or whose columns differ (named);
// empty when every table agrees. Throws db::Error.
QStringList combineDifferences(db::Connection& to, db::Connection& from);

enum class Combined {
    Yes,
    NoSecondCatalog,
    Unlike,   // another release's catalog: `differences` names what differs
    Refused,  // a row could not be copied or read: nothing was kept
    Busy,     // it lost its race with other workstations every time it ran
};

struct CombineOutcome {
    Combined result = Combined::Refused;
    QStringList differences;
};

// The whole run over the steps, all of it or nothing: the second catalog's
// tables and columns are checked before anything is copied, and any table
// that fails takes every table copied before it back. `stepDone` after each
// step.
CombineOutcome combineAll(db::Connection& to, db::Connection* from, const QDate& first, const QDate& last,
                          const std::function<void()>& stepDone);

}  // namespace maintenance
