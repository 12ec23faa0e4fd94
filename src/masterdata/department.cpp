/*
 * Keeps the department list on top of the shared record window, with a name box and a short-code
 * box bound to the table. Typing a name fills in the short code through the pinyin helper, and the
 * checks test both before a save. The name is the key column, so its box is locked once the row is
 * stored.
 */
#include "department.h"

#include "common.h"

#include "platform/os/gbk.h"
#include "shell/dm1.h"
#include "shell/grobals.h"
#include "shell/pinyin.h"

TdepartmentForm* departmentForm = nullptr;

namespace {
const QString kTable = QStringLiteral("department");
}

TdepartmentForm::TdepartmentForm(QWidget* parent)
    : masterdata::RecordWindow({.caption = QStringLiteral("部门资料"),
                                .captionSuffix = ui::CaptionSuffix::ProductName,
                                .rightsKey = kTable,
                                .table = dm1->departmentADOTable,
                                .keyColumn = QStringLiteral("Department"),
                                .parts = masterdata::Navigation | masterdata::AddButton | masterdata::SaveButton |
                                         masterdata::DeleteButton | masterdata::Grid,
                                .navigationEnds = masterdata::NavigationEnds::LastTellsToo,
                                .gridColumns = {{QStringLiteral("Department"), QStringLiteral("部门"), 32},
                                                {QStringLiteral("short"), QStringLiteral("简称"), 20}}},
                               parent)
{
    departmentEdit = addEdit(QStringLiteral("部门"), "departmentEdit", QStringLiteral("Department"));
    shortEdit = addEdit(QStringLiteral("简称"), "shortEdit", QStringLiteral("short"));
    lockWhenStored(departmentEdit, QStringLiteral("Department"));
    // Qt emits textChanged for setText as well as for typing, so filling the name from a stored
    // row also rewrites the short code. Whatever loads a row has to set the short box after the
    // name box, and a code typed by hand is lost on the next change of the name.
    connect(departmentEdit, &QLineEdit::textChanged, this,
            [this](const QString& name) { shortEdit->setText(helpers::get_pinyin(name, 0)); });
}

void TdepartmentForm::activate()
{
    grobalsForm->imefirst(departmentEdit);
    RecordWindow::activate();
}

QStringList TdepartmentForm::checks()
{
    const QString name = departmentEdit->text();
    const QString shortCode = shortEdit->text();
    QStringList failures;
    // The name chain gives one message at most, while the two short-code tests below run
    // regardless, so a save can be refused for up to three reasons at once.
    if (name.isEmpty())
        failures << QStringLiteral("部门不能为空");
    else if (shortCode.isEmpty())
        failures << QStringLiteral("简称不能为空");
    else if (masterdata::taken(kTable, QStringLiteral("Department"), name))
        failures << QStringLiteral("部门重复,请重新输入部门");
    if (masterdata::taken(kTable, QStringLiteral("short"), shortCode))
        failures << QStringLiteral("简称重复,请重新输入简称");
    // The limit counts GBK bytes, not characters: two Chinese characters take 4 and pass, three
    // take 6 and are refused.
    if (os::gbkLength(shortCode) > 4)
        failures << QStringLiteral("简称不能超过4个字节");
    return failures;
}
