// dbinstall: puts the system's catalogs on the server named in ip.txt (or in
// the embedded folder) from the shipped backup.
#include "companions/dbinstall/dbinstall.h"
#include "platform/ui/window.h"
#include "schema/catalog.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::applyLook(app);
    schema::installCatalogInitializer();
    TserverForm window;
    serverForm = &window;
    window.show();
    return app.exec();
}
