#include "installkit.h"

#include "companions/servers/servers.h"
#include "platform/os/files.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

TinstallkitForm* installkitForm = nullptr;

TinstallkitForm::Steps TinstallkitForm::Steps::load()
{
    Steps s;
    QSettings ini(os::workFile(QStringLiteral("installkit.ini")), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("steps"));
    s.package = ini.value(QStringLiteral("package"), s.package).toString();
    s.settings = ini.value(QStringLiteral("settings"), s.settings).toString();
    s.setupFolder = ini.value(QStringLiteral("setupFolder"), s.setupFolder).toString();
    s.setup = ini.value(QStringLiteral("setup"), s.setup).toString();
    s.setupWait = ini.value(QStringLiteral("setupWait"), s.setupWait).toInt();
    s.attach = ini.value(QStringLiteral("attach"), s.attach).toString();
    s.attachWait = ini.value(QStringLiteral("attachWait"), s.attachWait).toInt();
    s.client = ini.value(QStringLiteral("client"), s.client).toString();
    return s;
}

TinstallkitForm::TinstallkitForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("Zarvel软件安装"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Zarvel进销存软件安装"), this);
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    heading->setFont(f);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    all_setupSpeedButton1 = new QPushButton(QStringLiteral("网络版安装"), this);
    clientSpeedButton = new QPushButton(QStringLiteral("客户端安装"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all_setupSpeedButton1);
    buttons->addWidget(clientSpeedButton);
    layout->addLayout(buttons);
    Label2 = new QLabel(this);
    layout->addWidget(Label2);
    resize(420, 180);
    connect(all_setupSpeedButton1, &QPushButton::clicked, this, &TinstallkitForm::all_setupSpeedButton1Click);
    connect(clientSpeedButton, &QPushButton::clicked, this, &TinstallkitForm::clientSpeedButtonClick);

    // The outcome of a start is not tested: the set-up programs run on their
    // own, in the working folder.
    start = [](const QString& program) {
        QProcess::startDetached(QDir::current().absoluteFilePath(program), {}, QDir::currentPath());
    };
    // The window keeps painting while it waits, but takes no clicks.
    wait = [this](int ms) {
        setEnabled(false);
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        setEnabled(true);
    };
}

void TinstallkitForm::activate() { Label2->clear(); }

void TinstallkitForm::all_setupSpeedButton1Click()
{
    const Steps s = Steps::load();
    Label2->setText(QStringLiteral("正在安装，请耐心等待..."));
    start(s.package);
    if (ui::confirm(QStringLiteral("是否继续?"))) {
        ui::inform(QStringLiteral("安装时间较长，请耐心等待..."));
        const QDir folder(QDir::current().absoluteFilePath(s.setupFolder));
        QDir().mkpath(folder.path());
        // A missing settings file goes unnoticed, as a missing set-up does;
        // a copy that fails keeps the older one and says so.
        const QString settings = folder.filePath(QStringLiteral("setup.ini"));
        if (os::fileExists(s.settings))
            ui::written(settings, os::copyWholeFile(s.settings, settings));
        start(folder.filePath(s.setup));
        wait(s.setupWait);
        ui::inform(QStringLiteral("SQL安装完成"));
        if (ui::confirm(QStringLiteral("是否进行附加数据库操作?初次安装请选择确定，注：如果附加会覆盖原来的数据库")))
            start(s.attach);
        wait(s.attachWait);
        start(s.client);
        GetSQLServerList();
        ui::inform(QStringLiteral("数据库安装完成"));
    }
    Label2->clear();
}

void TinstallkitForm::clientSpeedButtonClick() { start(Steps::load().client); }

void TinstallkitForm::GetSQLServerList()
{
    const QString file = os::workFile(QStringLiteral("ip1.txt"));
    ui::written(file, servers::writeList(file, servers::announced(), servers::Listing::AsListed));
}
