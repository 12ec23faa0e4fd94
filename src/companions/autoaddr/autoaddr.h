#pragma once
// Writes the servers this machine can see into ip.txt, without a window of
// its own, and says the installation is finished.
#include <QObject>

class TautoaddrForm : public QObject {
public:
    explicit TautoaddrForm(QObject* parent = nullptr);

    // ip.txt: one line per server seen, then an empty line; then
    // "软件安装完毕", whatever was found, unless ip.txt could not be written.
    void FormCreate();
    // False when ip.txt could not be written (the failure was shown).
    bool GetSQLServerListtoip();
};

extern TautoaddrForm* autoaddrForm;
