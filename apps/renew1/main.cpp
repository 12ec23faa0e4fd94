// renew1: replaces a program file of this folder with a newer one.
#include "companions/renew1/renew1.h"
#include "platform/ui/window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::applyLook(app);
    Trenew1Form window;
    renew1Form = &window;
    window.show();
    return app.exec();
}
