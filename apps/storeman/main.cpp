#include "platform/db/connection.h"
#include "schema/catalog.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    schema::installCatalogInitializer();
    db::Connection c;
    try {
        c.connect();
        std::printf("storeman: connected to %s\n",
                    qPrintable(c.engine() == db::Engine::Sqlite ? c.catalogFile(c.catalog())
                                                                : c.address().host + QStringLiteral("/") + c.catalog()));
        return 0;
    } catch (const db::Error& e) {
        std::printf("storeman: cannot connect: %s\n", qPrintable(e.text()));
        return 1;
    }
}
