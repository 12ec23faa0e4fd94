/*
 * Lets the logged-in operator replace the own password. Opening the window reloads the shared
 * people tables and empties the entries; the confirm button compares the two new entries and, when
 * they agree, runs the change. That change finds the operator's row, checks the old password
 * against the stored hash, and writes the new hash in one save unit. The row travels through the
 * scratch query of grobalsForm, so it must be read before that query is used again.
 */
#include "chg_passw.h"

#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/password.h"
#include "shell/session.h"

#include "platform/ui/controls.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tchg_passwForm* chg_passwForm = nullptr;

namespace {

const QString kDbError = QStringLiteral("数据库出错,恢复原来数据库");

// Each table has its own try, so a failure on the first does not keep the second from being
// reopened.
void reopenPeople()
{
    for (db::Table* t : {dm1->nameADOTable, dm1->userunitADOTable}) {
        try {
            t->close();
            t->open();
        } catch (const db::Error&) {
            // The next reader opens it again.
        }
    }
}

QLineEdit* maskedEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    ui::maskPassword(e);
    return e;
}

}  // namespace

Tchg_passwForm::Tchg_passwForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("修改口令"));
    nameLabel = new QLabel(this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    oldpasswEdit = maskedEdit(this, "oldpasswEdit");
    newpasswEdit = maskedEdit(this, "newpasswEdit");
    newpasswEdit1 = maskedEdit(this, "newpasswEdit1");
    yesBitBtn = new QPushButton(QStringLiteral("确定"), this);
    yesBitBtn->setObjectName(QStringLiteral("yesBitBtn"));
    cancelBitBtn = new QPushButton(QStringLiteral("取消"), this);
    cancelBitBtn->setObjectName(QStringLiteral("cancelBitBtn"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("用户名称："), this), 0, 0);
    grid->addWidget(nameLabel, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("旧密码"), this), 1, 0);
    grid->addWidget(oldpasswEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("新密码"), this), 2, 0);
    grid->addWidget(newpasswEdit, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("确认新密码"), this), 3, 0);
    grid->addWidget(newpasswEdit1, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(yesBitBtn);
    buttons->addWidget(cancelBitBtn);
    grid->addLayout(buttons, 4, 0, 1, 2);
    oldpasswEdit->setMinimumWidth(180);

    connect(yesBitBtn, &QPushButton::clicked, this, &Tchg_passwForm::yesBitBtnClick);
    bindQuit(cancelBitBtn);
    bindEscape(cancelBitBtn);
}

void Tchg_passwForm::activate()
{
    reopenPeople();
    // Whose password changes: the operator logged in here.
    nameLabel->setText(session::operatorName());
    oldpasswEdit->clear();
    newpasswEdit->clear();
    newpasswEdit1->clear();
    oldpasswEdit->setFocus();
}

// The window closes on both branches, also after a wrong old password; what happened is told by
// the messages alone, and chg_secu's result is not used here.
void Tchg_passwForm::yesBitBtnClick()
{
    if (newpasswEdit->text() != newpasswEdit1->text())
        ui::inform(QStringLiteral("新口令确定不一致"));
    else
        chg_secu();
    accept();
}

bool Tchg_passwForm::seek1(const QString& table, const QString& key)
{
    return grobalsForm->seek21(table, key, session::operatorName());
}

bool Tchg_passwForm::chg_secu()
{
    const QString who = session::operatorName();
    // A super user's row is matched by userunit.superuser, anyone else's by name.name; an ordinary
    // operator therefore gets "update name SET secu=? where name=?".
    const bool super = session::isSuperUser();
    const QString table = super ? QStringLiteral("userunit") : QStringLiteral("name");
    const QString key = super ? QStringLiteral("superuser") : QStringLiteral("name");

    // Exactly one row to compare with and to change: none (or two of the
    // same name) is a failure, never a success that changed nothing.
    if (!seek1(table, key)) {
        ui::inform(kDbError);
        return false;
    }
    // Copied out before the query is closed, since the row is gone afterwards.
    const QString stored = grobalsForm->ADOQuery1->field(QStringLiteral("secu")).asString();
    grobalsForm->ADOQuery1->close();
    if (!password::verify(oldpasswEdit->text(), stored)) {
        ui::inform(QStringLiteral("口令不对，请检查"));
        return false;
    }
    db::Connection& c = *dm1->ADOConnection1;
    // Hashed before the save unit opens, so the transaction does not wait for it.
    const QString secu = password::hash(newpasswEdit->text());
    bool stored1 = false;
    {
        db::SaveUnit unit(c);
        try {
            // Table and column names cannot be bound, so they are put into the text from the
            // constants above; hash and operator are bound. Any count but 1 fails the unit: 0 when
            // the row vanished since it was read, 2 when the name is there twice.
            if (c.exec(QStringLiteral("update %1 SET secu=? where %2=?").arg(table, key), {secu, who}) != 1)
                unit.fail();
        } catch (const db::Error&) {
            unit.fail();
        }
        stored1 = unit.commit();
    }
    if (!stored1)
        grobalsForm->error_db(table);
    ui::inform(stored1 ? QStringLiteral("口令修改成功") : kDbError);
    reopenPeople();
    return stored1;
}
