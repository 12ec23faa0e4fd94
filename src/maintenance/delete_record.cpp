/*
 * Shows the deletion log to the super user and prints it. The rows live in a table component
 * shared through dm1: activate opens it read-only and binds the grid and navigator, and closing
 * unbinds them and hands the component back closed and writable. Printing relies on that binding,
 * since printForm takes the grid's dataset as proof that the log is being shown here.
 */
#include "delete_record.h"

#include "delete_recordprint.h"

#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/session.h"

#include "platform/db/connection.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/navigator.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Tdelete_recordForm* delete_recordForm = nullptr;

Tdelete_recordForm::~Tdelete_recordForm() = default;

Tdelete_recordForm::Tdelete_recordForm(QWidget* parent) : ui::Window(parent)
{
    setCaption(QStringLiteral("删除单据日志"));
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBNavigator1 = new ui::Navigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    printBitBtn = new QPushButton(QStringLiteral("打印"), this);
    printBitBtn->setObjectName(QStringLiteral("printBitBtn"));
    QuitBitBtn = new QPushButton(QStringLiteral("退出"), this);
    QuitBitBtn->setObjectName(QStringLiteral("QuitBitBtn"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DBNavigator1);
    bottom->addStretch(1);
    bottom->addWidget(printBitBtn);
    bottom->addWidget(QuitBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    resize(1000, 420);

    connect(printBitBtn, &QPushButton::clicked, this, &Tdelete_recordForm::printBitBtnClick);
    bindQuit(QuitBitBtn);
    bindEscape(QuitBitBtn);
}

void Tdelete_recordForm::activate()
{
    db::Table& log = *dm1->delete_mxADOTable;
    if (!session::isSuperUser()) {
        // Nobody else sees the log, on screen or on paper.
        log.close();
        ui::inform(QStringLiteral("你无权查看"));
        return;
    }
    try {
        if (!log.active()) {
            // Set before opening, so the log is never open for editing through this path. A table
            // that is already open is bound as it is.
            log.setReadOnly(true);
            log.open();
        }
    } catch (const db::Error&) {
        grobalsForm->error_db(QStringLiteral("delete_mx"));
        return;
    }
    DBGrid1->setDataset(&log);
    DBNavigator1->setDataset(&log);
}

void Tdelete_recordForm::closing()
{
    // The views let go of the table before it is closed. Read-only is lifted last because the
    // component belongs to dm1, not to this window.
    DBGrid1->setDataset(nullptr);
    DBNavigator1->setDataset(nullptr);
    dm1->delete_mxADOTable->close();
    dm1->delete_mxADOTable->setReadOnly(false);
}

std::unique_ptr<Tdelete_recordprintForm> Tdelete_recordForm::printForm()
{
    // Only what the window shows prints: nothing unless the log is open here.
    db::Table& log = *dm1->delete_mxADOTable;
    // For a user who was refused, activate returned before binding the grid, so the first test
    // fails even if the table is open elsewhere.
    if (DBGrid1->dataset() != &log || !log.active() || log.recordCount() == 0) {
        ui::inform(QStringLiteral("没有记录，无法打印"));
        return nullptr;
    }
    QString company;
    try {
        company = dm1->ADOConnection1->scalar(QStringLiteral("select userunit from userunit")).toString();
    } catch (const db::Error&) {
        // The report is still made after this message; its title is then just 删除单据列表 without the
        // company name.
        grobalsForm->error_db(QStringLiteral("userunit"));
    }
    auto form = std::make_unique<Tdelete_recordprintForm>(&log);
    form->titlename->setText(company + QStringLiteral("删除单据列表"));
    form->print_day->setText(grobalsForm->datetostr2(QDate::currentDate()));
    return form;
}

void Tdelete_recordForm::printBitBtnClick()
{
    if (auto form = printForm())
        form->preview(this);
}
