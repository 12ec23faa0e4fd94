/*
 * Takes a server name or address from the user and stores it as the one line of ip.txt. activate()
 * fills the box, and the confirm button runs setaddr(), which refuses an empty text, writes it and
 * reports success only if the write went through.
 */
#include "setaddr.h"

#include "platform/os/files.h"
#include "platform/ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TsetaddrForm* setaddrForm = nullptr;

TsetaddrForm::TsetaddrForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("修改ip地址或服务器名"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请输入服务器名或者IP地址"), this));
    ipEdit = new QLineEdit(this);
    layout->addWidget(ipEdit);
    YesBitBtn = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1 = new QPushButton(QStringLiteral("退出"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(YesBitBtn);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    connect(YesBitBtn, &QPushButton::clicked, this, &TsetaddrForm::setaddr);
    bindQuit(BitBtn1);
}

// The box shows a dot and not what ip.txt holds, so confirming without typing writes the dot.
void TsetaddrForm::activate() { ipEdit->setText(QStringLiteral(".")); }

void TsetaddrForm::setaddr()
{
    // Only an empty box is refused; blanks are written as typed.
    const QString text = ipEdit->text();
    if (text.isEmpty()) {
        ui::inform(QStringLiteral("ip地址不能为空"));
        return;
    }
    // Every program reads the first line only: text of more lines is refused.
    const QString file = os::workFile(QStringLiteral("ip.txt"));
    // The result of the write passes through ui::written(); false ends the step here, so the
    // success message cannot follow a failed write.
    if (!ui::written(file, os::writeLine(file, text)))
        return;
    ui::inform(QStringLiteral("ip地址修改完毕"));
}
