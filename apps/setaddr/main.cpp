// setaddr: writes the server's name or address into ip.txt.
#include "companions/setaddr/setaddr.h"
#include "platform/ui/window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::applyLook(app);
    TsetaddrForm window;
    setaddrForm = &window;
    window.show();
    return app.exec();
}
