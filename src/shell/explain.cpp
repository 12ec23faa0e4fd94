/*
 * Builds the setup guide window: an information icon beside a fixed text, with two buttons below.
 * The constructor joins the strings of lines() into one label, wires the buttons, and sizes and
 * centres the window last.
 */
#include "explain.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TexplainBox* explainBox = nullptr;

const QStringList& TexplainBox::lines()
{
    // Built on the first call and kept, so the returned reference stays valid afterwards. The
    // leading blanks in two entries indent them as continuations of the step above.
    static const QStringList text{
        QStringLiteral("本软件适用于中小型企业和商业，用于管理进货销售库存货和"),
        QStringLiteral("统计，易学易用，使你能够方便地管理你的企业，欢迎你使用"),
        QStringLiteral("该软件来管理你的企业。"),
        QStringLiteral("使用本软件需要输入在主菜单中的<资料管理>"),
        QStringLiteral("1>执行输入《维护管理〉中的《清空数据库〉"),
        QStringLiteral("2>输入《资料管理〉中的《本单位名称〉，《员工资料〉"),
        QStringLiteral("                和《物资代码类>"),
        QStringLiteral("3>在主菜单的《维护管理〉中的《密码维护〉中修改员工"),
        QStringLiteral("                的密码。"),
        QStringLiteral("4> 设置系统维护中的<授权>"),
        QStringLiteral("5> 设置系统维护中的<权限设置>"),
        QStringLiteral("6> 输入《资料管理〉中的其他每一项资料，如＜商品名称＞"),
        QStringLiteral("这样你就可以很轻松地管理你的企业拉，祝你的企业蒸蒸日上，"),
        QStringLiteral("谢谢你的支持！"),
    };
    return text;
}

TexplainBox::TexplainBox(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("初始化"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    body->addWidget(picture, 0, Qt::AlignTop);
    auto* text = new QLabel(lines().join(QLatin1Char('\n')), this);
    // The text holds words in angle brackets, which automatic format detection could take for
    // markup; plain text shows them as written.
    text->setTextFormat(Qt::PlainText);
    body->addWidget(text, 1);
    layout->addLayout(body);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    okBitBtn = new QPushButton(QStringLiteral("确定"), this);
    okBitBtn->setDefault(true);
    quitBitBtn = new QPushButton(QStringLiteral("&退出"), this);
    buttons->addWidget(okBitBtn);
    buttons->addWidget(quitBitBtn);
    layout->addLayout(buttons);
    // Both buttons get the same binding, so confirming does nothing more than quitting.
    bindQuit(okBitBtn);
    bindQuit(quitBitBtn);
    bindEscape(quitBitBtn);
    // Must come before the move, which uses the final size. A 400 x 300 window on a 1920 x 1080
    // area starting at 0,0 goes to 959-199, 539-149, that is 760,390.
    adjustSize();
    if (QScreen* s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}
