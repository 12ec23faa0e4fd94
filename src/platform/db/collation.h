#pragma once
#include <QSqlDatabase>
#include <QString>

namespace db {

// Orders text as the catalog does: ASCII letters without regard to case,
// Chinese characters by their GBK codes (pinyin order for common characters).
int compareText(const QString& a, const QString& b);

// Registers that order as the collation "zh" on an open SQLite connection.
void installSqliteCollation(QSqlDatabase& db);

}  // namespace db
