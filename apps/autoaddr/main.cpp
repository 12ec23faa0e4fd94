// autoaddr: writes the servers this machine can see into ip.txt; no window.
#include "companions/autoaddr/autoaddr.h"
#include "platform/ui/window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::applyLook(app);
    TautoaddrForm form;
    autoaddrForm = &form;
    form.FormCreate();
    return 0;
}
