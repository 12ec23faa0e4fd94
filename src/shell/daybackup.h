#pragma once
// The backup of the catalog written when the main window closes: one file a
// calendar day, named vexra + month + day (vexra0109 on 9 January), in the
// folder database2 under the backup root. The root is the setting
// backup/root of storeman.ini in the working folder, by default
// ~/storeman-backups.
#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace daybackup {

QString root();
// root/database2
QString folder();
// vexraMMDD
QString fileName(const QDate& day);

// Writes a complete copy of the connection's catalog to `file` through the
// dialect: into a temporary file beside it, read back whole, and moved over
// `file` only then, so a failure leaves an older file of that name as it was.
// Creates the folders. Throws db::Error.
void write(db::Connection& c, const QString& file);

// The day's backup: disconnects and connects again (ip.txt is read anew and
// nothing is left open on the catalog), writes the file, and connects again.
// A failure is shown to the user; false then.
bool writeDay(db::Connection& c, const QDate& day = QDate::currentDate());

}  // namespace daybackup
