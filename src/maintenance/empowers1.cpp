#include "empowers1.h"

#include "shell/dm1.h"
#include "shell/grobals.h"

#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

Tempower1Form* empower1Form = nullptr;

namespace {

const QString kEntry = QStringLiteral("录入");
const QString kQuery = QStringLiteral("查询");

struct Tab {
    const char* menu1;
    const char* caption;
};
const Tab kTabs[] = {{"base", "基本资料"}, {"in", "进仓管理"},     {"show", "销售单"},
                     {"ck_zj2", "仓库/资金管理"}, {"tj", "统计管理"}, {"Maintenance", "维护管理"}};

void reopen(db::Table* t)
{
    try {
        t->close();
        t->open();
    } catch (const db::Error&) {
        // Its next reader opens it again.
    }
}

}  // namespace

Tempower1Form::Tempower1Form(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("操作员及授权维护"));
    empowers_tempADOTable = new db::Table(dm1->ADOConnection1, QString(), this);
    empowers_tempADOTable->setReadOnly(true);
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("Code"), QStringLiteral("工号"), 8},
                         {QStringLiteral("Name"), QStringLiteral("姓名"), 8},
                         {QStringLiteral("Empowers"), QStringLiteral("权限"), 10}});
    DBGrid1->setDataset(empowers_tempADOTable);
    DBGrid1->installEventFilter(this);

    inPageControl = new QTabWidget(this);
    inPageControl->setObjectName(QStringLiteral("inPageControl"));
    QWidget** sheets[] = {&baseTabSheet, &inTabSheet, &showTabSheet, &ck_zjTabSheet, &tjTabSheet, &maintainTabSheet};
    const char* sheetNames[] = {"baseTabSheet", "inTabSheet", "showTabSheet",
                                "ck_zjTabSheet", "tjTabSheet", "maintainTabSheet"};
    QHash<QString, QGridLayout*> grids;
    for (int i = 0; i < 6; ++i) {
        QWidget* sheet = new QWidget(inPageControl);
        sheet->setObjectName(QString::fromLatin1(sheetNames[i]));
        *sheets[i] = sheet;
        auto* grid = new QGridLayout(sheet);
        grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        grid->setHorizontalSpacing(18);
        grids.insert(QString::fromLatin1(kTabs[i].menu1), grid);
        inPageControl->addTab(sheet, QString::fromUtf8(kTabs[i].caption));
    }
#define STOREMAN_RIGHTS_MAKE(tab, key, box, caption)                                                                 \
    box = new QCheckBox(QStringLiteral(caption), this);                                                              \
    box->setObjectName(QStringLiteral(#box));                                                                        \
    boxes_.push_back({QStringLiteral(#tab), QStringLiteral(#key), box});
    STOREMAN_RIGHTS_BOXES(STOREMAN_RIGHTS_MAKE)
#undef STOREMAN_RIGHTS_MAKE
    // Three columns per sheet, in write order down the columns' rows.
    QHash<QString, int> placed;
    for (const Box& b : boxes_) {
        const int n = placed[b.menu1]++;
        grids.value(b.menu1)->addWidget(b.box, n / 3, n % 3);
    }

    okBitBtn = new QPushButton(QStringLiteral("存盘"), this);
    okBitBtn->setObjectName(QStringLiteral("okBitBtn"));
    quitBitBtn = new QPushButton(QStringLiteral("退出"), this);
    quitBitBtn->setObjectName(QStringLiteral("quitBitBtn"));
    allBitBtn = new QPushButton(QStringLiteral("全部选中"), this);
    allBitBtn->setObjectName(QStringLiteral("allBitBtn"));
    noallBitBtn = new QPushButton(QStringLiteral("全部不选中"), this);
    noallBitBtn->setObjectName(QStringLiteral("noallBitBtn"));

    auto* right = new QVBoxLayout;
    right->addWidget(inPageControl, 1);
    right->addWidget(new QLabel(QStringLiteral("注:全部选中是全部选项都选中,  全部不选中是全部选项都不选"), this));
    right->addWidget(new QLabel(QStringLiteral("注:按<存盘>键才能保存权限设置"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {allBitBtn, noallBitBtn, okBitBtn, quitBitBtn})
        buttons->addWidget(b);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(right, 1);
    DBGrid1->setMinimumWidth(260);
    resize(960, 520);

    // Any move to another row shows that row's rights: ticks never stay on
    // screen for a row they were not read for.
    connect(empowers_tempADOTable, &db::Dataset::currentChanged, this, &Tempower1Form::dbtocheckbox);
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, &Tempower1Form::DBGrid1CellClick);
    connect(allBitBtn, &QPushButton::clicked, this, &Tempower1Form::allBitBtnClick);
    connect(noallBitBtn, &QPushButton::clicked, this, &Tempower1Form::noallBitBtnClick);
    connect(okBitBtn, &QPushButton::clicked, this, &Tempower1Form::okBitBtnClick);
    bindQuit(quitBitBtn);
    bindEscape(quitBitBtn);
}

Tempower1Form::~Tempower1Form()
{
    DBGrid1->setDataset(nullptr);
    empowers_tempADOTable->close();
    if (!workTable_.isEmpty()) {
        try {
            dm1->ADOConnection1->exec(QStringLiteral("drop table %1").arg(workTable_));
        } catch (const db::Error&) {
            // It goes with the connection anyway.
        }
    }
}

QCheckBox* Tempower1Form::boxOf(const QString& key) const
{
    for (const Box& b : boxes_)
        if (b.key.compare(key, Qt::CaseInsensitive) == 0)
            return b.box;
    return nullptr;
}

bool Tempower1Form::eventFilter(QObject* watched, QEvent* e)
{
    // Entering from another control of the window; focus coming back from a
    // message box (or another window) is no entering.
    if (watched == DBGrid1 && e->type() == QEvent::FocusIn) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            DBGrid1Enter();
    }
    return ui::Window::eventFilter(watched, e);
}

void Tempower1Form::activate()
{
    // The list is this window's own: another workstation's rights window
    // cannot empty it.
    if (workTable_.isEmpty() && !grobalsForm->tonewtable(QStringLiteral("empowers_temp"), workTable_))
        workTable_.clear();
    for (db::Table* t : {dm1->nameADOTable, dm1->userunitADOTable, dm1->empowersADOTable})
        reopen(t);
    toempower_temp();
    if (empowers_tempADOTable->active() && !empowers_tempADOTable->isEmpty())
        empowers_tempADOTable->first();
    dbtocheckbox();
}

bool Tempower1Form::toempower_temp()
{
    db::Table& list = *empowers_tempADOTable;
    list.close();
    if (workTable_.isEmpty())
        return false;
    db::Connection& c = *dm1->ADOConnection1;
    try {
        db::Query people(QStringLiteral("select code, name from name where empowers=?"), {QStringLiteral("是")}, &c);
        people.open();
        db::Transaction tx(c);
        c.exec(QStringLiteral("delete from %1").arg(workTable_));
        const QString insert = QStringLiteral("insert into %1(Code, Name, Empowers) values(?, ?, ?)").arg(workTable_);
        for (int r = 0; r < people.recordCount(); ++r) {
            const QString code = people.valueAt(r, 0).asString();
            const QString name = people.valueAt(r, 1).asString();
            c.exec(insert, {code, name, kEntry});
            c.exec(insert, {code, name, kQuery});
        }
        tx.commit();
    } catch (const db::Error&) {
        grobalsForm->error_db(QStringLiteral("name"));
    }
    try {
        list.setTableName(workTable_);
        list.open();
    } catch (const db::Error&) {
        return false;
    }
    return true;
}

void Tempower1Form::checkboxfirst()
{
    for (const Box& b : boxes_)
        b.box->setChecked(false);
}

void Tempower1Form::dbtocheckbox()
{
    checkboxfirst();
    db::Table& list = *empowers_tempADOTable;
    if (!list.active() || list.currentIndex() < 0)
        return;
    try {
        const QStringList keys = seek2(list.field(QStringLiteral("Name")).asString(),
                                       list.field(QStringLiteral("Empowers")).asString());
        for (const QString& key : keys)
            if (QCheckBox* box = boxOf(key))  // a key without a box is passed over
                box->setChecked(true);
    } catch (const db::Error&) {
        checkboxfirst();
        ui::inform(QStringLiteral("数据重复,恢复原来数据库"));
    }
}

QStringList Tempower1Form::seek2(const QString& name, const QString& right)
{
    db::Query rights(QStringLiteral("select menu2 from empowers where (name=?) and (empowers=?)"), {name, right},
                     dm1->ADOConnection1);
    rights.open();
    QStringList keys;
    for (int r = 0; r < rights.recordCount(); ++r)
        keys << rights.valueAt(r, 0).asString();
    return keys;
}

void Tempower1Form::clear_db2(const QString& name, const QString& right)
{
    dm1->ADOConnection1->exec(QStringLiteral("delete from empowers where (name=?) and (empowers=?)"), {name, right});
}

void Tempower1Form::inserttoempower(const QString& code, const QString& name, const Box& box, const QString& right)
{
    dm1->ADOConnection1->exec(
        QStringLiteral("insert into empowers(code,name,menu1,menu2,empowers) values(?,?,?,?,?)"),
        {code, name, box.menu1, box.key, right});
}

void Tempower1Form::totempowers(const QString& code, const QString& name, const QString& right)
{
    for (const Box& b : boxes_)
        if (b.box->isChecked())
            inserttoempower(code, name, b, right);
}

void Tempower1Form::allBitBtnClick()
{
    for (const Box& b : boxes_)
        b.box->setChecked(true);
}

void Tempower1Form::noallBitBtnClick() { checkboxfirst(); }

bool Tempower1Form::okBitBtnClick()
{
    db::Table& list = *empowers_tempADOTable;
    // Without an employee there is nobody to give the rights to.
    if (!list.active() || list.currentIndex() < 0) {
        ui::inform(QStringLiteral("请选择操作员"));
        return false;
    }
    const QString code = list.field(QStringLiteral("Code")).asString();
    const QString name = list.field(QStringLiteral("Name")).asString();
    const QString right = list.field(QStringLiteral("Empowers")).asString();
    db::Connection& c = *dm1->ADOConnection1;
    bool saved;
    {
        // clear_db2, then totempowers: the old rows go only when the new
        // ones land, so no (name, key, right) is ever doubled or lost.
        db::SaveUnit unit(c);
        try {
            clear_db2(name, right);
            totempowers(code, name, right);
        } catch (const db::Error&) {
            unit.fail();
        }
        saved = unit.commit();
    }
    if (!saved) {
        grobalsForm->error_db(QStringLiteral("empowers"));
        ui::inform(QStringLiteral("恢复原来数据库"));
    }
    reopen(dm1->empowersADOTable);
    return saved;
}
