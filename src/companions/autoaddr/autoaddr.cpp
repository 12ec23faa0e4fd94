#include "autoaddr.h"

#include "companions/servers/servers.h"
#include "platform/os/files.h"
#include "platform/ui/messages.h"

TautoaddrForm* autoaddrForm = nullptr;

TautoaddrForm::TautoaddrForm(QObject* parent) : QObject(parent) {}

void TautoaddrForm::FormCreate()
{
    if (GetSQLServerListtoip())
        ui::inform(QStringLiteral("软件安装完毕"));
}

bool TautoaddrForm::GetSQLServerListtoip()
{
    // A failed listing is not reported: readers take a file without server
    // lines as an empty server name. A failed write is.
    const QString file = os::workFile(QStringLiteral("ip.txt"));
    return ui::written(file, servers::writeList(file, servers::announced(), servers::Listing::Addresses));
}
