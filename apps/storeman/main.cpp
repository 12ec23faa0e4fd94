// storeman: the login window is the main window; closing it ends the program.
#include "maintenance/register.h"
#include "masterdata/register.h"
#include "platform/os/instance.h"
#include "platform/ui/window.h"
#include "purchasing/register.h"
#include "sales/register.h"
#include "schema/catalog.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/secu_k7.h"
#include "shell/startup.h"
#include "statistics/registration.h"
#include "warehouse/register_documents.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::applyLook(app);
    schema::installCatalogInitializer();

    // The long-lived objects, in their order: the login window first, the
    // helper library near the end, the data module last.
    Tsecu_k7Form login;
    secu_k7Form = &login;
    TgrobalsForm helpers;
    grobalsForm = &helpers;
    Tdm1 data;
    dm1 = &data;
    shell::registerWindows();
    masterdata::registerWindows();
    purchasing::registerWindows();
    sales::registerWindows();
    warehouse::registerDocumentWindows();
    maintenance::registerWindows();
    statistics::registerWindows();

    QApplication::setApplicationName(QStringLiteral("Program Run Once Test"));
    os::SingleInstance guard(QStringLiteral("Program Run Once Test"));
    if (shell::refuseSecondCopy(guard))
        return 0;
    login.show();
    return app.exec();
}
