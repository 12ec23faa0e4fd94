#pragma once
// Zarvel软件安装: starts the set-up steps of a new installation in their
// order, with their questions and waits, and writes the servers it can see
// into ip1.txt. The steps are named in installkit.ini of the working folder.
#include "platform/ui/window.h"

#include <functional>

class QLabel;
class QPushButton;

class TinstallkitForm : public ui::Window {
    Q_OBJECT
public:
    explicit TinstallkitForm(QWidget* parent = nullptr);

    QPushButton* all_setupSpeedButton1;  // 网络版安装
    QPushButton* clientSpeedButton;      // 客户端安装
    QLabel* Label2;                      // status

    // The steps, from [steps] of installkit.ini, with these defaults.
    struct Steps {
        QString package = QStringLiteral("install-engine.sh");  // the engine's packages
        QString settings = QStringLiteral("setup.ini");         // copied into setupFolder
        QString setupFolder = QStringLiteral("engine-setup");   // made by the package
        QString setup = QStringLiteral("setup.sh");             // in setupFolder
        int setupWait = 180000;                                 // ms
        QString attach = QStringLiteral("dbinstall");           // puts the catalog on the server
        int attachWait = 20000;                                 // ms
        QString client = QStringLiteral("install-client.sh");   // the client programs
        static Steps load();
    };

    void all_setupSpeedButton1Click();
    void clientSpeedButtonClick();
    // ip1.txt: the servers seen, then an empty line.
    void GetSQLServerList();

    // How a step is started and waited for; tests replace them.
    std::function<void(const QString& program)> start;
    std::function<void(int ms)> wait;

protected:
    void activate() override;
};

extern TinstallkitForm* installkitForm;
