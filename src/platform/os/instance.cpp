#include "instance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace os {

SingleInstance::SingleInstance(const QString& key, const QString& folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/storeman-") + QString::number(getuid());
    QDir().mkpath(dir);
    QString file = key;
    for (QChar& ch : file)
        if (!ch.isLetterOrNumber())
            ch = QLatin1Char('_');
    path_ = QDir(dir).filePath(file + QStringLiteral(".lock"));

    // Close-on-exec: a browser or helper started from here must not inherit
    // the lock and keep it after we end.
    fd_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        // No lock file possible: do not keep the program from starting.
        held_ = true;
        return;
    }
    int rc;
    do
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    held_ = rc == 0;
    if (!held_) {
        ::close(fd_);
        fd_ = -1;
    }
}

SingleInstance::~SingleInstance()
{
    // The file stays: unlinking it would let a third copy lock a new file
    // while a second still holds the old one.
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace os
