// Writes the shipped backup that dbinstall restores. Used by the build.
#include "companions/dbinstall/dbinstall.h"
#include "schema/catalog.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shipped_backup FILE\n");
        return 2;
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    schema::installCatalogInitializer();
    try {
        TserverForm::writeShippedBackup(target);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", e.text().toLocal8Bit().constData());
        return 1;
    }
    // Shipped with the programs: every user of the installation reads it.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return 0;
}
