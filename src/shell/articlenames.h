#pragma once
// The article master's names, specifications and units into a work table.
#include <QString>

namespace helpers {

// seekwzdm11 for every row of the table past the row identity, in one
// statement; a failure goes to error_db. False when it failed.
bool namesFromMaster(const QString& table, const QString& keyColumn, qint64 afterRowId = -1);

}  // namespace helpers
