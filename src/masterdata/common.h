#pragma once
// What every master-data window shares: the right to change a list, the
// comma-separated exchange files and the uniqueness test.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace masterdata {

inline const QString kDbError = QStringLiteral("数据库出错,恢复原来数据库");
inline const QString kBadFormat = QStringLiteral("你导入的文件的格式不正确");
inline const QString kConfirmDelete = QStringLiteral("确定要删除吗?");

// The super user, or an operator holding "录入" on the key.
bool mayChange(const QString& rightsKey);

// At least one row of the table has the column equal to the value (an
// existing duplicate counts as taken), compared as the catalog compares.
// The table and column are the program's own names.
bool taken(const QString& table, const QString& column, const QString& value);
// The same, leaving out the row with that identity: the row a window shows,
// whose key box may be given a key (a row stored without one). A failed
// lookup counts as taken.
bool takenByAnother(const QString& table, const QString& column, const QString& value, qint64 row);
// A column of the row with that identity, as stored (NULL as an empty text);
// null when the row is gone.
QVariant storedAt(const QString& table, const QString& column, qint64 row);

// A save that tests keys of the table (a new row, or a key typed into the row
// shown): the checks and the write in one unit that keeps every other
// writer of the table out from the first check to the end. Of two
// workstations saving one key at once the later one waits, and its checks
// then find the other's row, as a save after the other's would. `checks`
// gives the failures' messages (nothing is written when there is one, an
// empty message included); `write` stores, false when it failed. Neither
// may show anything: the unit holds the table meanwhile.
struct KeyedSave {
    QStringList refused;  // the checks' messages; nothing was written
    bool stored = false;  // false with nothing refused: the unit failed
    // Shows why nothing was stored: each refusal (an empty one says
    // nothing), else that the row is gone (the write wrote `written` 0
    // rows) or kDbError. True when it was stored.
    bool told(int written = -1) const;
};
KeyedSave saveKeyed(const QString& table, const std::function<QStringList()>& checks,
                    const std::function<bool()>& write);

// One imported row: inserted by the statement unless a row of the table
// already holds one of the keys (column, value), the tests and the insert
// as one (see saveKeyed). The values are made for the insert (a db::Error
// thrown there fails it).
enum class Imported { Stored, Skipped, Failed };
Imported importUnlessTaken(const QString& table, const QList<std::pair<QString, QString>>& keys,
                           const QString& insertSql, const std::function<QVariantList()>& values);

// Deletes the rows whose `keyColumn` holds `key` in one unit with the test
// that they are not in use (`refusal`: its message, empty when free). The
// row is held first: a document saving with it at another workstation is
// waited for and then counted, one saving later finds it gone. Returns the
// refusal, db::kRowGone when no such row is stored, kDbError when the unit
// failed, db::kBusy when it kept losing races; empty when deleted.
QString deleteUnlessUsed(const QString& table, const QString& keyColumn, const QString& key,
                         const std::function<QString()>& refusal);

// Asks for a file in the save dialog and writes the lines (GBK, CR LF); a
// line of values is made with os::csvLine.
// False when the file could not be written (then the failure was shown and
// any older file is as it was); a cancelled choice is no failure.
bool exportLines(QWidget* parent, const QStringList& lines);

// Asks for a file in the open dialog and reads its records (GBK, CR LF; a
// line break inside a quoted value stays in the value).
// Empty when cancelled or unreadable (then the error was shown).
std::optional<QStringList> importLines(QWidget* parent);

// Lines that could not be stored: one message naming them, or nothing.
void reportSkipped(const QStringList& skipped);

// Splits a record into `count` values, quoted or bare; past the first
// `count - 1` the last field takes the rest of the line as written, commas
// included; missing fields are empty.
QStringList splitFields(const QString& line, int count);

// Splits a record into `count` values, quoted or bare: with m + 1 values of
// fewer than `count`, fields 1..m are the first m values, the fields still
// to come are empty and the last one takes the last value; with more, the
// last field takes the rest of the line as written, commas included.
QStringList splitToLast(const QString& line, int count);

}  // namespace masterdata
