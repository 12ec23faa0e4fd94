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
// Replaces the file with the lines, each ended by CR LF. Returns false on an
// input or output error.
bool writeLines(const QString& path, const QStringList& lines);
bool removeFile(const QString& path);

}  // namespace os
