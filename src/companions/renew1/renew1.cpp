/*
 * Replaces a program file in the working folder with a newer one that the user picks. Opening the
 * window starts update1(), which asks for consent, takes the chosen file, finds the file of the
 * same name in the working folder and hands both paths to replaceFile(). The reminder label is
 * hidden meanwhile and comes back only after a successful copy.
 */
#include "renew1.h"

#include "platform/os/files.h"
#include "platform/ui/filedialogs.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

Trenew1Form* renew1Form = nullptr;

Trenew1Form::Trenew1Form(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("软件更新"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("注：软件更新完毕后，请运行软件中的《系统维护》中的《数据校验及升级〉"), this);
    layout->addWidget(Label1);
    resize(520, 120);
}

void Trenew1Form::activate() { update1(); }

os::Written Trenew1Form::replaceFile(const QString& source, const QString& target)
{
    return os::copyWholeFile(source, target);
}

void Trenew1Form::update1()
{
    if (!ui::confirm(QStringLiteral("确定要更新吗?如果要更新,请先关闭主程序")))
        return;
    Label1->hide();
    ui::inform(QStringLiteral("请选择更新文件(解压后的exe文件)"));
    // Taken before the dialog opens, because the dialog may move the working folder while the
    // target is looked up in this one. It is set back afterwards, also when nothing was chosen.
    const QString programDir = QDir::currentPath();
    // Programs here carry no extension: every file may be chosen.
    const QString chosen = ui::openFile(this, QStringLiteral("打开"), {QStringLiteral("exe file (*)")});
    QDir::setCurrent(programDir);
    if (chosen.isEmpty())
        return;
    const QFileInfo source(chosen);
    const QFileInfo target(QDir(programDir).filePath(source.fileName()));
    // The name must already exist here as a file. Comparing canonical paths also catches the
    // target itself chosen through a link, which would otherwise be copied onto itself.
    if (!target.isFile() || target.canonicalFilePath() == source.canonicalFilePath()) {
        ui::inform(QStringLiteral("更新文件选择错误，请重新选择"));
        return;
    }
    if (const os::Written w = replaceFile(source.absoluteFilePath(), target.absoluteFilePath()); !w) {
        ui::warn(QStringLiteral("软件更新失败，原来的文件没有改变\n") + target.absoluteFilePath() + QStringLiteral("\n") +
                     w.why,
                 QStringLiteral("操作提示"));
        return;
    }
    ui::inform(QStringLiteral("软件更新完毕"));
    Label1->show();
}
