// installkit: starts the set-up steps of a new installation.
#include "companions/installkit/installkit.h"
#include "platform/ui/window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::applyLook(app);
    TinstallkitForm window;
    installkitForm = &window;
    window.show();
    return app.exec();
}
