#pragma once
// Every file import of the program, fed one file at a time through the
// window that offers it, as an operator would: every question answered OK,
// the file chosen in the file dialog, the window closed again. Shared by the
// fuzz target and its short run in the suite.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace proof {

// An import: the window's key in the openers and its import button's name.
struct Import {
    QString key;
    QString button;
    QByteArray sample;  // what the window's own export wrote (at least its title line)
    // The import closes every file it reads with a message (when it does
    // not, only a file it refuses must get one).
    bool closesWithMessage = false;
    // Fields of the sample's title line that a first line must contain for
    // an import that does not close with a message to take the file (it
    // then ends without a word).
    QStringList marks;
};
// Every registered window that has an import button, found by opening each
// once; a window whose import button has another name is one line in the
// list of names.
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

// Runs the import on each file in turn (written to `file`), in one opening
// of the window while it stays open; `done` gets each file's run. The
// windows must be registered and the program's connection open.
void runImports(const Import& import, const std::vector<QByteArray>& files, const QString& file,
                const std::function<void(size_t index, const ImportRun& run)>& done);
ImportRun runImport(const Import& import, const QByteArray& bytes, const QString& file);
// The run ended as it must: a message after the file was read when the
// import closes every file with one or when the file's first line holds
// none of the import's title marks (a refused file).
bool endedWithItsMessage(const Import& import, const QByteArray& bytes, const ImportRun& run);

}  // namespace proof

namespace proof {

// Seed files for an import: the title line of its own export followed by
// its exported lines and hostile lines (invalid GBK, NULs, stray bytes, long
// lines, many commas, quotes, formula-like text, odd numbers), in GBK and in
// UTF-8; with `eachLine` also one file per line.
std::vector<QByteArray> seedFiles(const Import& import, bool eachLine = false);
// A deterministic mutation of a seed, for runs without a fuzzing engine.
QByteArray mutate(const QByteArray& seed, quint32 salt);

}  // namespace proof
