#include "dbinstall.h"

#include "maintenance/catalog_files.h"
#include "platform/os/files.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTemporaryDir>

TserverForm* serverForm = nullptr;

TserverForm::TserverForm(QWidget* parent) : ui::Window(parent), ADOConnection2(QStringLiteral("vexra"))
{
    setCaption(QStringLiteral("服务器安装程序"));
    auto* layout = new QHBoxLayout(this);
    okBitBtn = new QPushButton(QStringLiteral("安装数据库"), this);
    CancelBitBtn = new QPushButton(QStringLiteral("取消"), this);
    layout->addStretch();
    layout->addWidget(okBitBtn);
    layout->addWidget(CancelBitBtn);
    layout->addStretch();
    resize(320, 100);
    connect(okBitBtn, &QPushButton::clicked, this, &TserverForm::okBitBtnClick);
    bindQuit(CancelBitBtn);
}

QString TserverForm::shippedBackup() { return QDir::current().filePath(QStringLiteral("数据库文件/vexra")); }

void TserverForm::writeShippedBackup(const QString& file)
{
    QTemporaryDir work;
    if (!work.isValid() || !os::writeLines(QDir(work.path()).filePath(QStringLiteral("ip.txt")), {QStringLiteral(".")}))
        throw db::Error(QStringLiteral("cannot make a working folder"));
    db::Connection c(QStringLiteral("vexra"));
    c.setWorkDir(work.path());
    c.connect();  // a new embedded catalog starts with the shipped tables
    maintenance::writeBackup(c, file);
    c.disconnect();
}

void TserverForm::activate()
{
    try {
        cre_vexra(catalog);
        cre_vexra(catalog + QStringLiteral("_temp"));
    } catch (const db::Error& e) {
        ui::warn(e.text(), QStringLiteral("错误"));
    }
}

void TserverForm::cre_vexra(const QString& name)
{
    // ip.txt is read anew (created with "." when missing). A server is
    // reached through its own catalog, as the one to create may be missing.
    const QString ip = os::workFile(QStringLiteral("ip.txt"));
    if (const os::Written w = os::fileExists(ip) ? os::Written{} : os::writeLines(ip, {QStringLiteral(".")}); !w)
        throw db::Error(QStringLiteral("无法写入文件 ") + ip + QStringLiteral("\n") + w.why);
    const bool embedded = db::ServerAddress::parse(os::readFirstLine(ip)).embedded;
    ADOConnection2.disconnect();
    ADOConnection2.setWorkDir(QDir::currentPath());
    ADOConnection2.setCatalog(embedded ? catalog : QStringLiteral("postgres"));
    // Making the catalogs is this program's work, at every try.
    ADOConnection2.setCreateMissing(true);
    ADOConnection2.connect();
    if (!ADOConnection2.catalogExists(name))
        ADOConnection2.createCatalog(name);
}

void TserverForm::okBitBtnClick()
{
    const QString workDir = QDir::currentPath();
    try {
        cre_vexra(catalog);
    } catch (const db::Error& e) {
        ui::warn(e.text(), QStringLiteral("错误"));
        return;
    }
    if (!restore5(shippedBackup()))
        return;
    QDir::setCurrent(workDir);
    ui::inform(QStringLiteral("服务器安装完毕"));
    close();
}

bool TserverForm::restore5(const QString& file)
{
    try {
        maintenance::restoreCatalog(ADOConnection2, catalog, file);
        ADOConnection2.disconnect();
        return true;
    } catch (const db::Error& e) {
        ui::warn(e.text(), QStringLiteral("错误"));
        return false;
    }
}
