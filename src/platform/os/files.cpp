/*
 * Reads and replaces small GBK text files and copies files of any bytes. The reading side decodes
 * a whole file and splits it into lines; the writing side encodes its lines and ends, like the
 * copy, in writeWholeFile, the one place that touches the disk for writing. An empty Written is
 * success, so each step there returns or records the first error's text.
 */
#include "files.h"

#include "gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty rest; the CRs go here and the rest below.
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // Only one empty end is dropped, so blank lines before it survive; an empty file gives an
    // empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString readFirstLine(const QString& path)
{
    const QStringList lines = readLines(path);
    return lines.isEmpty() ? QString() : lines.first();
}

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

mode_t currentUmask()
{
    // The mask can be read only by setting another, so the old one is put back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

}  // namespace

Written writeWholeFile(const QString& path, const QByteArray& bytes, NewFile mode)
{
    // A link is followed, so the file it names is replaced, not the link.
    QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    // The rename below needs write permission on the folder alone and would replace a read-only
    // file, hence the test of the file itself.
    const QByteArray targetName = QFile::encodeName(target);
    // A file its owner made read-only stays as it is.
    if (::access(targetName.constData(), F_OK) == 0 && ::access(targetName.constData(), W_OK) != 0)
        return {systemReason(errno)};
    // The side file shares the target's folder because a rename cannot cross file systems.
    QByteArray side = targetName + ".new-XXXXXX";
    const int fd = ::mkostemp(side.data(), O_CLOEXEC);
    if (fd < 0)
        return {systemReason(errno)};
    int error = 0;
    struct stat old {};
    const mode_t permissions = ::stat(targetName.constData(), &old) == 0 ? old.st_mode & 07777
                               : mode == NewFile::OwnerOnly            ? mode_t(0600)
                                                                       : mode_t(0666 & ~currentUmask());
    // mkostemp creates the file as 0600, so the mode is set explicitly; a new shared file under
    // umask 022 gets 0644.
    if (::fchmod(fd, permissions) != 0)
        error = errno;
    // A short write continues from `done` and an interrupted one is retried; a write of zero bytes
    // counts as an error, or the loop could spin.
    for (qsizetype done = 0; error == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR)
            error = errno;
        else if (n == 0)
            error = EIO;
    }
    // The data is synced before the rename, so that after a crash the name does not lead to a file
    // whose contents were not yet stored.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(side.constData(), targetName.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(side.constData());
        return {systemReason(error)};
    }
    // The rename itself reaches the disk with its folder.
    const int folder = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

Written writeLines(const QString& path, const QStringList& lines, NewFile mode)
{
    QByteArray bytes;
    for (const QString& l : lines) {
        bytes += toGbk(l);
        bytes += "\r\n";
    }
    return writeWholeFile(path, bytes, mode);
}

bool isOneLine(const QString& text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0x0000:
        case 0x000A:
        case 0x000B:
        case 0x000C:
        case 0x000D:
        case 0x0085:
        case 0x2028:
        case 0x2029:
            return false;
        default:
            break;
        }
    }
    return true;
}

Written writeLine(const QString& path, const QString& text)
{
    // Empty text passes: the file then holds just CR LF and reads back as one empty line.
    if (!isOneLine(text))
        return {QStringLiteral("内容含有换行符，不能写成一行")};
    return writeLines(path, {text});
}

Written copyWholeFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return {source.errorString()};
    // The source is read whole before `to` is touched, so a read error changes nothing.
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return {source.errorString()};
    return writeWholeFile(to, bytes);
}

// A file that is already gone counts as removed.
bool removeFile(const QString& path) { return !QFileInfo::exists(path) || QFile::remove(path); }

}  // namespace os
