/*
 * Replaces the connected catalog or the second one with a backup file the operator picks, then
 * ends the program. Both buttons meet in restoreClick, whose flag selects restore5 or restore3;
 * these differ just in the catalog name they give restoreInto. A database error there becomes a
 * warning and a false result, which keeps the window open.
 */
#include "restore_k7.h"

#include "catalog_files.h"
#include "ending.h"

#include "platform/ui/filedialogs.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/openers.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Trestore_k7Form* restore_k7Form = nullptr;

Trestore_k7Form::Trestore_k7Form(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("数据恢复"));
    auto* layout = new QVBoxLayout(this);
    restoreLabel = new QLabel(QStringLiteral("正在恢复数据  请稍候"), this);
    okBitBtn = new QPushButton(QStringLiteral("恢复vexra"), this);
    BitBtn1 = new QPushButton(QStringLiteral("恢复vexra_temp"), this);
    layout->addWidget(restoreLabel, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okBitBtn);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    resize(360, 140);
    connect(okBitBtn, &QPushButton::clicked, this, &Trestore_k7Form::okBitBtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Trestore_k7Form::BitBtn1Click);
}

// Sets the buttons by right and probes the server before a file is chosen, so a connection error
// is shown early. The error does not disable the buttons.
void Trestore_k7Form::activate()
{
    restoreLabel->hide();
    // Replacing a catalog takes "录入"; "查询" only opens the window.
    const bool entry = openers::hasRight(QStringLiteral("restore"), openers::kEntry);
    okBitBtn->setEnabled(entry);
    BitBtn1->setEnabled(entry);
    try {
        dm1->ADOConnection1->ensureConnected();
        // The restore goes to the server ip.txt names now: a connection of
        // its own reads the file anew (making it with "." when it is
        // missing), and a server that cannot be reached is told at once.
        const auto server = dm1->ADOConnection1->sibling(dm1->ADOConnection1->catalog());
        server->connect();
        // The second connection serves as a probe; the restore itself is given the main
        // connection.
        server->disconnect();
    } catch (const db::Error& e) {
        ui::warn(e.text(), QStringLiteral("错误"));
    }
}

void Trestore_k7Form::okBitBtnClick() { restoreClick(false); }

void Trestore_k7Form::BitBtn1Click() { restoreClick(true); }

// The right is tested again at the click. An empty file name skips the restore but still closes
// the window and ends the program, as a successful restore does.
void Trestore_k7Form::restoreClick(bool second)
{
    if (!openers::hasRight(QStringLiteral("restore"), openers::kEntry))
        return;
    // Remembered before the file dialog opens and put back on both ways out after it.
    const QString workDir = QDir::currentPath();
    const QString file = ui::openFile(this);
    if (!file.isEmpty()) {
        restoreLabel->show();
        if (!(second ? restore3(file) : restore5(file))) {
            // The window and the program stay open for another try.
            QDir::setCurrent(workDir);
            return;
        }
        restoreLabel->hide();
        ui::inform(QStringLiteral("数据库已还原成功"));
    }
    okBitBtn->setEnabled(true);
    BitBtn1->setEnabled(true);
    QDir::setCurrent(workDir);
    close();
    maintenance::endProgram(maintenance::Ending::EndAtOnce);
}

bool Trestore_k7Form::restore5(const QString& file) { return restoreInto(dm1->ADOConnection1->catalog(), file); }

bool Trestore_k7Form::restore3(const QString& file)
{
    return restoreInto(maintenance::secondCatalog(*dm1->ADOConnection1), file);
}

// The waiting label is hidden before the warning, so it does not show behind a message about a
// finished attempt.
bool Trestore_k7Form::restoreInto(const QString& catalog, const QString& file)
{
    try {
        maintenance::restoreCatalog(*dm1->ADOConnection1, catalog, file);
        return true;
    } catch (const db::Error& e) {
        restoreLabel->hide();
        ui::warn(QStringLiteral("数据恢复失败,原来的数据库没有改变:") + e.text(), QStringLiteral("操作提示"));
        return false;
    }
}
