#pragma once
// Small text files of the working folder: GBK, one value a line, CR LF.
#include <QString>
#include <QStringList>

namespace os {

// The working folder: the process's current directory.
QString workDir();
// Path of a file name inside the working folder.
QString workFile(const QString& name);

bool fileExists(const QString& path);
// First line as read (no trimming); empty when the file is missing or empty.
QString readFirstLine(const QString& path);
// All lines; an empty list when the file is missing.
QStringList readLines(const QString& path);
// What became of a write: true when the file holds all of it; otherwise
// why not (the system's reason) and the file is as it was before.
struct Written {
    QString why;
    explicit operator bool() const { return why.isEmpty(); }
};

// Who may read a file that did not exist before; a file that did keeps its
// own permissions.
enum class NewFile { Shared, OwnerOnly };

// Replaces the file with the bytes, whole or not at all: they go to a side
// file in the same folder, every write checked, synced and closed, which is
// then renamed over the old file. On any failure the side file is removed
// and the old file (or its absence) stays.
Written writeWholeFile(const QString& path, const QByteArray& bytes, NewFile mode = NewFile::Shared);
// Replaces the file with the lines, each ended by CR LF, as writeWholeFile.
Written writeLines(const QString& path, const QStringList& lines, NewFile mode = NewFile::Shared);
// False when the text holds a character that ends or breaks a line for a
// reader of some kind (CR, LF, VT, FF, NEL, the Unicode line and paragraph
// separators) or a NUL.
bool isOneLine(const QString& text);
// A file of exactly one line: the text as given. Text that is not one line
// is refused and nothing is written.
Written writeLine(const QString& path, const QString& text);
// Replaces `to` with a copy of `from`, as writeWholeFile.
Written copyWholeFile(const QString& from, const QString& to);
bool removeFile(const QString& path);

}  // namespace os
