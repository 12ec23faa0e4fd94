/*
 * Asks for the password of the operator named in name.txt and, when it matches, makes that
 * operator the session's. confirmOperator() reads the name, shows the form modally and then checks
 * what was typed; the form itself only collects the text. The answer has three states: none when
 * the file is absent, false for a cancel or a mismatch, true on success.
 */
#include "unifier_secu.h"

#include "platform/os/files.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "shell/secu_k7.h"
#include "shell/session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TunifierSecuForm::TunifierSecuForm(const QString& operatorName, QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("操作员确认"));
    auto* layout = new QGridLayout(this);
    nameLabel = new QLabel(operatorName, this);
    SecuEdit = new QLineEdit(this);
    ui::maskPassword(SecuEdit);
    YesBitBtn = new QPushButton(QStringLiteral("确定"), this);
    CancelBitBtn = new QPushButton(QStringLiteral("取消"), this);
    YesBitBtn->setDefault(true);
    layout->addWidget(new QLabel(QStringLiteral("操作员"), this), 0, 0);
    layout->addWidget(nameLabel, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("密码"), this), 1, 0);
    layout->addWidget(SecuEdit, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(YesBitBtn);
    buttons->addWidget(CancelBitBtn);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // Accepting closes the form without a check. confirmOperator() compares the password
    // afterwards, so a wrong one ends the attempt and does not return to the form.
    connect(YesBitBtn, &QPushButton::clicked, this, &QDialog::accept);
    bindQuit(CancelBitBtn);
}

namespace unifier {

std::optional<bool> confirmOperator()
{
    const QString file = os::workFile(QStringLiteral("name.txt"));
    if (!os::fileExists(file)) {
        ui::warn(QStringLiteral("无法读取文件 ") + file, QStringLiteral("错误"));
        return std::nullopt;
    }
    const QString who = os::readFirstLine(file).trimmed();
    // The form lives until the function returns, so SecuEdit can still be read after showModal().
    TunifierSecuForm form(who);
    if (ui::showModal(form) != QDialog::Accepted)
        return false;
    // The empty name is tested first, so a blank first line never reaches checksecu().
    if (who.isEmpty() || !Tsecu_k7Form::checksecu(who, form.SecuEdit->text())) {
        ui::inform(QStringLiteral("密码错误,无权使用"));
        return false;
    }
    // Set only after the check, so a cancelled or failed attempt leaves the session's operator as
    // it was.
    session::setOperatorName(who);
    return true;
}

}  // namespace unifier
