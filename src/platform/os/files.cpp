#include "files.h"

#include "gbk.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace os {

QString workDir() { return QDir::currentPath(); }

QString workFile(const QString& name) { return QDir(workDir()).filePath(name); }

bool fileExists(const QString& path) { return QFileInfo::exists(path); }

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = fromGbk(f.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString readFirstLine(const QString& path)
{
    const QStringList lines = readLines(path);
    return lines.isEmpty() ? QString() : lines.first();
}

bool writeLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines) {
        bytes += toGbk(l);
        bytes += "\r\n";
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

bool removeFile(const QString& path) { return !QFileInfo::exists(path) || QFile::remove(path); }

}  // namespace os
