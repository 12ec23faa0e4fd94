#include "daybackup.h"

#include "platform/db/connection.h"
#include "platform/os/files.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QDateTime>
#include <cstdio>
#include <sys/stat.h>

namespace daybackup {

QString root()
{
    QSettings ini(os::workFile(QStringLiteral("storeman.ini")), QSettings::IniFormat);
    const QString configured = ini.value(QStringLiteral("backup/root")).toString().trimmed();
    return configured.isEmpty() ? QDir(QDir::homePath()).filePath(QStringLiteral("storeman-backups")) : configured;
}

QString folder() { return QDir(root()).filePath(QStringLiteral("database2")); }

QString fileName(const QDate& day) { return QStringLiteral("vexra") + day.toString(QStringLiteral("MMdd")); }

namespace {

// Files created while it lives are readable by their owner only: the copy
// holds the operators' passwords. The dump tool inherits it as well.
class OwnerOnly {
public:
    OwnerOnly() : old_(::umask(077)) {}
    ~OwnerOnly() { ::umask(old_); }
    OwnerOnly(const OwnerOnly&) = delete;
    OwnerOnly& operator=(const OwnerOnly&) = delete;

private:
    mode_t old_;
};

// The ".part" of a day's backup that a killed backup left behind; one still
// being written by a running backup has been touched within the last minutes.
void removeStaleParts(const QDir& folder)
{
    const QDateTime stale = QDateTime::currentDateTime().addSecs(-15 * 60);
    const QFileInfoList parts =
        folder.entryInfoList({QStringLiteral("vexra[0-9][0-9][0-9][0-9].part")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& part : parts)
        if (part.lastModified() < stale)
            QFile::remove(part.absoluteFilePath());
}

}  // namespace

void write(db::Connection& c, const QString& file)
{
    const QFileInfo target(file);
    if (!QDir().mkpath(target.absolutePath()))
        throw db::Error(QStringLiteral("无法建立文件夹 ") + QDir::toNativeSeparators(target.absolutePath()));
    removeStaleParts(target.absoluteDir());
    const QString part = target.absoluteFilePath() + QStringLiteral(".part");
    QFile::remove(part);
    try {
        OwnerOnly ownerOnly;
        c.dialect().backup(c, part);
        // Read back whole before it takes the place of the older file.
        c.dialect().checkBackup(c, part);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    // Whatever mode the engine gave it, the copy is its owner's alone.
    QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner);
    // rename(2) replaces the older file of the same name in one step.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) !=
        0) {
        QFile::remove(part);
        throw db::Error(QStringLiteral("无法写入备份文件 ") + QDir::toNativeSeparators(target.absoluteFilePath()));
    }
}

bool writeDay(db::Connection& c, const QDate& day)
{
    try {
        c.disconnect();
        c.connect();
        write(c, QDir(folder()).filePath(fileName(day)));
        c.disconnect();
        c.connect();
        return true;
    } catch (const db::Error& e) {
        ui::warn(QStringLiteral("数据备份失败:") + e.text(), QStringLiteral("操作提示"));
        return false;
    }
}

}  // namespace daybackup
