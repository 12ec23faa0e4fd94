/*
 * Carries a login from the first connection to the catalog up to the main window. Activation
 * connects, upgrades the catalog, reopens the shared tables and fills the operator box. Confirming
 * checks the choices and the password, records the operator and then runs an opener held in a
 * file-wide variable. The order matters: the session learns the operator's name only after the
 * password has passed and the working files are written, and before the opener runs. A plain close
 * and a forced end both set terminated_.
 */
#include "secu_k7.h"

#include "dm1.h"
#include "grobals.h"
#include "password.h"
#include "session.h"
#include "platform/os/files.h"
#include "platform/os/inputmethod.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "schema/upgrade.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>
#include <vector>

Tsecu_k7Form* secu_k7Form = nullptr;

namespace {

// Belongs to the class as a whole because its setter is static, so it can be set before a login
// window exists; a later call replaces the earlier opener. While it is empty, a correct login
// leaves the window open.
std::function<void()> g_mainWindow;

// Company name of a new catalog until the operator enters the real one.
const QString kDefaultCompany = QStringLiteral("本单位");

}  // namespace

void Tsecu_k7Form::setMainWindowOpener(std::function<void()> opener) { g_mainWindow = std::move(opener); }

Tsecu_k7Form::Tsecu_k7Form(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("用户注册"));
    nameBox = new ui::ComboBox(this);
    nameBox->setObjectName(QStringLiteral("nameBox"));
    nameBox->setEditable(false);
    SecuEdit = new QLineEdit(this);
    SecuEdit->setObjectName(QStringLiteral("SecuEdit"));
    ui::maskPassword(SecuEdit);
    ComboBox1 = new ui::ComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    YesBitBtn = new QPushButton(QStringLiteral("确定"), this);
    YesBitBtn->setObjectName(QStringLiteral("YesBitBtn"));
    YesBitBtn->setDefault(true);
    // Enter confirms here, from any box, instead of moving the focus on.
    for (QWidget* w : std::initializer_list<QWidget*>{nameBox, SecuEdit, ComboBox1, YesBitBtn})
        ui::Window::keepEnter(w);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("操作员"), this), 0, 0);
    grid->addWidget(nameBox, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("密码"), this), 1, 0);
    grid->addWidget(SecuEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("输入法"), this), 2, 0);
    grid->addWidget(ComboBox1, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("注：初始操作员为超级用户   初始密码为空"), this), 3, 0, 1, 2);
    grid->addWidget(YesBitBtn, 4, 1, Qt::AlignRight);
    setTabOrder(nameBox, SecuEdit);
    setTabOrder(SecuEdit, ComboBox1);
    setTabOrder(ComboBox1, YesBitBtn);
    nameBox->setMinimumWidth(180);

    connect(nameBox, &ui::ComboBox::entered, this, &Tsecu_k7Form::fillOperators);
    connect(ComboBox1, &ui::ComboBox::changed, this, &Tsecu_k7Form::ComboBox1Change);
    connect(YesBitBtn, &QPushButton::clicked, this, &Tsecu_k7Form::YesBitBtnClick);
}

void Tsecu_k7Form::activate()
{
    grobalsForm->SetSysDateFormat();
    ComboBox1->setItems(ComboBox1->items() + os::inputMethods());
    attempts = 1;
    db::Connection& c = *dm1->ADOConnection1;
    try {
        c.connect();
    } catch (const db::Error&) {
        // Without a catalog no operator can be offered or checked, so both boxes are locked. A
        // later activation that connects unlocks them again below.
        nameBox->setEnabled(false);
        SecuEdit->setEnabled(false);
        ui::inform(QStringLiteral("请输入正确的服务器ip地址"));
        return;
    }
    // Runs before the tables are opened below, so that they are opened on the upgraded columns.
    const QStringList unfinished = schema::addfield(c);
    // The catalog is used as it stands; what stops the upgrade is the
    // operator's to settle, never merged or dropped here.
    if (!unfinished.isEmpty())
        ui::inform(QStringLiteral("数据库升级未能完成,以下数据仅字母大小写不同或无法转换,请修改后重新登录:\n") +
                   unfinished.join(QLatin1Char('\n')));
    try {
        nameBox->setEnabled(true);
        SecuEdit->setEnabled(true);
        dm1->userunitADOTable->open();
        for (db::Table* t : {dm1->baseADOTable, dm1->nameADOTable, dm1->rmbADOTable, dm1->in_allADOTable,
                             dm1->out_allADOTable, dm1->show_allADOTable}) {
            t->close();
            t->open();
        }
        // An empty userunit means a new catalog. The UPDATE needs no WHERE because the row just
        // inserted is the only one. No password is stored here, in keeping with the note on the
        // window that the first password is empty.
        if (c.scalar(QStringLiteral("SELECT count(*) FROM userunit")).toInt() == 0) {
            c.exec(QStringLiteral("INSERT INTO userunit (userunit) VALUES (?)"), {kDefaultCompany});
            c.exec(QStringLiteral("UPDATE userunit SET superuser = ?"), {session::kSuperUser});
        }
        // The first row may just have been written past this table object, and fillOperators reads
        // the super user's name from it, so it is opened anew.
        dm1->userunitADOTable->close();
        dm1->userunitADOTable->open();
        // The operator box holds the focus when the window opens: entering it
        // fills it.
        fillOperators();
    } catch (const db::Error&) {
        nameBox->setEnabled(false);
        SecuEdit->setEnabled(false);
        ui::inform(QStringLiteral("请输入正确的服务器ip地址"));
    }
}

void Tsecu_k7Form::fillOperators()
{
    QStringList names;
    try {
        db::Table& people = *dm1->nameADOTable;
        if (!people.active())
            people.open();
        db::Table& unit = *dm1->userunitADOTable;
        if (!unit.active())
            unit.open();
        names << unit.field(QStringLiteral("superuser")).asString();
        for (int r = 0; r < people.recordCount(); ++r)
            if (people.valueAt(r, QStringLiteral("empowers")).asString() == QStringLiteral("是"))
                names << people.valueAt(r, QStringLiteral("name")).asString();
    } catch (const db::Error&) {
        // Not connected: the list stays empty.
    }
    // The choice is kept by name, not by position, because the new list may have shifted. A name
    // that is no longer offered gives index -1, which leaves nothing chosen.
    const QString current = nameBox->currentText();
    nameBox->setItems(names);
    nameBox->setCurrentIndex(int(names.indexOf(current)));
}

void Tsecu_k7Form::ComboBox1Change()
{
    const QString text = ComboBox1->text();
    if (!text.isEmpty())
        os::activateInputMethod(text);
    // An empty choice switches no input method but is still written to the file.
    const QString file = os::workFile(QStringLiteral("ime.txt"));
    ui::written(file, os::writeLine(file, text));
}

bool Tsecu_k7Form::checksecu(const QString& who, const QString& typed)
{
    // Only whom the login offers: the super user, or an employee whose
    // login flag is "是" now, not merely when the list was filled.
    // The name must stand on exactly one row.
    const bool super = who == session::kSuperUser;
    // Either lookup leaves its row in the shared ADOQuery1, from which the flag and then the
    // password are read. No other lookup may come between, and the && keeps both reads from
    // happening when no row was found.
    const bool found =
        super ? grobalsForm->seek21(QStringLiteral("userunit"), QStringLiteral("superuser"), who)
              : grobalsForm->seek21(QStringLiteral("name"), QStringLiteral("name"), who) &&
                    grobalsForm->ADOQuery1->field(QStringLiteral("empowers")).asString() == QStringLiteral("是");
    return found && password::verify(typed, grobalsForm->ADOQuery1->field(QStringLiteral("secu")).asString());
}

// Each failed check returns with the window still open. Only a wrong password counts as a try; a
// missing input method or operator leaves attempts alone.
void Tsecu_k7Form::YesBitBtnClick()
{
    if (ComboBox1->text().isEmpty()) {
        ui::inform(QStringLiteral("请选择输入法"));
        return;
    }
    const QString who = nameBox->currentText();
    if (who.isEmpty()) {
        ui::inform(QStringLiteral("请选择操作员"));
        return;
    }
    if (!checksecu(who, SecuEdit->text())) {
        // The count starts at 1 and is raised before the comparison, so wrong passwords give 2, 3
        // and 4, and the third one ends the program.
        ++attempts;
        ui::inform(QStringLiteral("密码错误,无权使用"));
        if (attempts > 3)
            terminateProgram();
        // Also needed after terminateProgram, since exit only asks the event loop to stop and
        // control comes back here.
        return;
    }
    grobalsForm->renew1(QStringLiteral("userunit"), QStringLiteral("username"), who);
    dm1->userunitADOTable->close();
    dm1->userunitADOTable->open();
    const QString function = os::workFile(QStringLiteral("function.txt"));
    const std::vector<std::pair<QString, QString>> files{
        {os::workFile(QStringLiteral("name.txt")), who},
        {os::workFile(QStringLiteral("code.txt")), QString()},
        {os::workFile(QStringLiteral("ck.txt")), QString()},
    };
    // A failed write stops the login at this point, with no operator set in the session and no
    // main window opened.
    for (const auto& [file, line] : files)
        if (!ui::written(file, os::writeLine(file, line)))
            return;
    // Created only when missing, so settings already kept in the file survive the next login.
    if (!os::fileExists(function) &&
        !ui::written(function, os::writeLines(function, {QStringLiteral("in_fk=0"), QStringLiteral("show=0"),
                                                         QStringLiteral("show_sk=0")})))
        return;
    session::setOperatorName(who);
    SecuEdit->clear();
    if (g_mainWindow) {
        hide();
        g_mainWindow();
        // Closing the main window ends the program.
        terminateProgram();
    }
}

void Tsecu_k7Form::keyPressEvent(QKeyEvent* e)
{
    // Goes through the button's click, so Enter and the mouse take the same path through the
    // checks.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && YesBitBtn->isEnabled()) {
        e->accept();
        YesBitBtn->click();
        return;
    }
    ui::Window::keyPressEvent(e);
}

void Tsecu_k7Form::terminateProgram()
{
    terminated_ = true;
    close();
    QCoreApplication::exit(0);
}

void Tsecu_k7Form::closing() { terminated_ = true; }
