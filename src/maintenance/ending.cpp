#include "ending.h"

#include "shell/menu_k7.h"
#include "shell/secu_k7.h"

#include <QCoreApplication>

namespace maintenance {
namespace {

EndHandler& handler()
{
    static EndHandler h;
    return h;
}

}  // namespace

void endProgram(Ending how)
{
    if (handler()) {
        handler()(how);
        return;
    }
    if (how == Ending::CloseMainWindow) {
        // The main window shows the caller modally: it goes once the caller
        // has gone, and its closing steps end the program.
        if (menu_k7Form)
            menu_k7Form->close();
        return;
    }
    // Leaves every modal loop, so the main window's closing steps (the
    // day's backup of the catalog just replaced) do not run.
    if (secu_k7Form)
        secu_k7Form->close();
    QCoreApplication::exit(0);
}

EndHandler setEndHandler(EndHandler h)
{
    EndHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

}  // namespace maintenance
