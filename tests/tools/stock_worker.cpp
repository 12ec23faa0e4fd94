// A second workstation for the concurrency tests: changes one article's
// running stock by one, N times, each change in its own save unit, on the
// catalog of the given working folder. Prints how many were refused.
#include "platform/db/connection.h"
#include "schema/catalog.h"
#include "shell/grobals.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: stock_worker DIR CATALOG ARTICLE STORE COUNT\n");
        return 2;
    }
    schema::installCatalogInitializer();
    db::Connection c(QString::fromLocal8Bit(argv[2]));
    c.setWorkDir(QString::fromLocal8Bit(argv[1]));
    db::Connection::setMain(&c);
    TgrobalsForm helpers;
    grobalsForm = &helpers;
    const QString article = QString::fromUtf8(argv[3]);
    const QString store = QString::fromUtf8(argv[4]);
    const int count = QString::fromLatin1(argv[5]).toInt();
    int refused = 0;
    try {
        c.connect();
        for (int i = 0; i < count; ++i) {
            db::SaveUnit unit(c);
            if (!helpers.inserttokc_name_all(article, store, 1))
                unit.fail();
            if (!unit.commit())
                ++refused;
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    std::printf("%d\n", refused);
    return 0;
}
