#pragma once
#include <QSqlDatabase>
#include <QString>

namespace db {

// Orders text as the catalog does: letters without regard to case (every
// letter, as PostgreSQL's citext), Chinese characters by their GBK codes
// (pinyin order for common characters).
int compareText(const QString& a, const QString& b);

// The SQLite names of that order, and of the order of catalogs made before,
// which folded ASCII case only (kept for their tables until remade).
inline constexpr const char* kTextCollation = "zh_nocase";
inline constexpr const char* kAsciiTextCollation = "zh";

// Registers both orders, an upper() of every letter and folds_to_plain()
// (the text holds a letter outside ASCII whose upper case holds a character
// that LIKE's fold of ASCII case takes as it is, as ß's SS) on an open SQLite
// connection.
void installSqliteCollation(QSqlDatabase& db);

}  // namespace db
