#include "autoaddr.h"

#include "companions/servers/servers.h"
#include "platform/os/files.h"
#include "platform/ui/messages.h"

TautoaddrForm* autoaddrForm = nullptr;

TautoaddrForm::TautoaddrForm(QObject* parent) : QObject(parent) {}

void TautoaddrForm::FormCreate()
{
    GetSQLServerListtoip();
    ui::inform(QStringLiteral("软件安装完毕"));
}

void TautoaddrForm::GetSQLServerListtoip()
{
    // No error is reported: readers take a file without server lines as an
    // empty server name.
    servers::writeList(os::workFile(QStringLiteral("ip.txt")), servers::announced(), servers::Listing::Addresses);
}
