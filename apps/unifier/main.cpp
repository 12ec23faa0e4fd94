// unifier: the combine window on its own, for the operator of the last login
// of storeman in the same working folder, once the password is confirmed.
#include "companions/unifier/unifier_secu.h"
#include "maintenance/unifier_window.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "schema/catalog.h"
#include "shell/dm1.h"
#include "shell/grobals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::applyLook(app);
    schema::installCatalogInitializer();

    TunifierForm window;
    unifierForm = &window;
    Tdm1 data;
    dm1 = &data;
    try {
        data.ADOConnection1->connect();
    } catch (const db::Error& e) {
        ui::warn(e.text(), QStringLiteral("错误"));
        return 1;
    }
    TgrobalsForm helpers;
    grobalsForm = &helpers;
    window.confirmOperator = unifier::confirmOperator;
    window.show();
    return app.exec();
}
