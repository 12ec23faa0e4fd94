#pragma once
// Every file import of the program, fed one file at a time through the
// window that offers it, as an operator would: every question answered OK,
// the file chosen in the file dialog, the window closed again. Shared by the
// fuzz target and its short run in the suite.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

namespace proof {

// An import: the window's key in the openers and its import button's name.
// A new import is one line in imports().
struct Import {
    QString key;
    QString button;
};
const std::vector<Import>& imports();

// The rows stored before an import, per table: the highest row identity
// and a sum over the rows up to it.
struct StoredRows {
    QHash<QString, qint64> last;
    QHash<QString, QByteArray> sums;
};
StoredRows storedRows(db::Connection& c);
// Tables whose rows stored before were changed or deleted since (new rows
// do not count).
QStringList changedStoredRows(db::Connection& c, const StoredRows& before);

struct ImportRun {
    bool opened = false;           // the window was shown and the button found
    bool fileChosen = false;       // the import reached the file dialog
    QStringList messages;          // every message shown, in order
    int messagesAfterFile = 0;     // messages shown after the file was chosen
};

// Writes the bytes to `file` and runs the import on it. The windows must be
// registered and the program's connection open.
ImportRun runImport(const Import& import, const QByteArray& bytes, const QString& file);

}  // namespace proof

namespace proof {

// Seed files for the imports: the title line each import wants followed by
// hostile lines (invalid GBK, NULs, stray bytes, long lines, many commas,
// quotes, formula-like text, odd numbers), in GBK and in UTF-8.
std::vector<QByteArray> seedFiles();
// A deterministic mutation of a seed, for runs without a fuzzing engine.
QByteArray mutate(const QByteArray& seed, quint32 salt);

}  // namespace proof
