/*
 * Shows a fixed list of notes in an editable text box. The list is built once and shared; the
 * constructor joins it into text for its own editor, so typing changes that window alone and never
 * the list.
 */
#include "remarks.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TremarksForm* remarksForm = nullptr;

const QStringList& TremarksForm::lines()
{
    // Empty entries are deliberate content: after the join each one becomes a blank line between
    // sections.
    static const QStringList text{
        QStringLiteral("可以用enter 键移动光标  每次修改数据时，必须存盘"),
        QStringLiteral("导入导出数据是cvs格式,可以用excel和txt文件阅读"),
        QStringLiteral("导出导入的步骤是: 先导出到excel表，根据导出的格式做好数据再导入数据"),
        QString(),
        QStringLiteral("商品资料："),
        QStringLiteral(" "),
        QStringLiteral("  1.参考进价指进货单中默认进货价格,  参考售价指销售单中默认销售价格, 销售折扣指销售单中的默认折扣值"),
        QStringLiteral("  2.进货税率指进仓单中默认税率,  库存告警点指该商品库存少于多少时需要进货 "),
        QStringLiteral("  3.商品代码和商品名称必须唯一,不得相同  查找只是对商品代码和商品名称的模糊查找"),
        QString(),
        QStringLiteral("供应商资料和客户资料："),
        QString(),
        QStringLiteral("  1.代码和全称必须唯一,不得相同"),
        QStringLiteral("  2.发邮件指发邮件到该客户,   上网址指上该客户的单位网址"),
        QStringLiteral("  3.查找只适用于代码和全称的模糊查找"),
        QString(),
        QStringLiteral("员工资料："),
        QString(),
        QStringLiteral("  1.工号和姓名必须唯一,不得相同"),
        QStringLiteral("  2.发邮件指发邮件到该员工邮箱"),
        QStringLiteral("  3.查找只适用于工号和姓名的模糊查找"),
        QString(),
    };
    return text;
}

TremarksForm::TremarksForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("说明"));
    auto* layout = new QVBoxLayout(this);
    // The window is the editor's parent, so Qt deletes the editor with it and Memo1 must not be
    // deleted separately.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setPlainText(lines().join(QLatin1Char('\n')));
    ui::Window::keepEnter(Memo1);
    layout->addWidget(Memo1);
    resize(720, 460);
}
