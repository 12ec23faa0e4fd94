/*
 * Edits the own company's data, held as a single row, with plain boxes and no navigation.
 * Activation reopens the table, creates the first row where the operator may do so, and fills the
 * boxes. Saving replaces the row and updates the title in userunit in one unit, then reopens the
 * table.
 */
#include "mycompany.h"

#include "common.h"

#include "platform/db/connection.h"
#include "platform/ui/messages.h"
#include "shell/dm1.h"
#include "shell/grobals.h"

TmycompanyForm* mycompanyForm = nullptr;

TmycompanyForm::TmycompanyForm(QWidget* parent)
    : masterdata::RecordWindow({.caption = QStringLiteral("公司信息"),
                                .captionSuffix = ui::CaptionSuffix::None,
                                .rightsKey = QStringLiteral("mycompany"),
                                .table = dm1->mycompanyADOTable,
                                .parts = masterdata::SaveButton | masterdata::RefreshButton,
                                .boxColumns = 1},
                               parent)
{
    // The last argument of each addEdit ties the box to its column, so a new company field needs
    // both a box here and that column in the table.
    unitnameEdit = addEdit(QStringLiteral("公司名称"), "unitnameEdit", QStringLiteral("unitname"));
    telEdit = addEdit(QStringLiteral("电话"), "telEdit", QStringLiteral("tel"));
    faxEdit = addEdit(QStringLiteral("传真"), "faxEdit", QStringLiteral("fax"));
    addressEdit = addEdit(QStringLiteral("地址"), "addressEdit", QStringLiteral("address"));
    postEdit = addEdit(QStringLiteral("邮编"), "postEdit", QStringLiteral("post"));
    emailEdit = addEdit(QStringLiteral("电子邮箱"), "emailEdit", QStringLiteral("email"));
    unitnetEdit = addEdit(QStringLiteral("单位网址"), "unitnetEdit", QStringLiteral("unitnet"));
    banknameEdit = addEdit(QStringLiteral("开户银行1"), "banknameEdit", QStringLiteral("bankname"));
    bankcodeEdit = addEdit(QStringLiteral("银行账号1"), "bankcodeEdit", QStringLiteral("bankcode"));
    bankname2Edit = addEdit(QStringLiteral("开户银行2"), "bankname2Edit", QStringLiteral("bankname2"));
    bankcode2Edit = addEdit(QStringLiteral("银行账号2"), "bankcode2Edit", QStringLiteral("bankcode2"));
    taxcodeEdit = addEdit(QStringLiteral("纳税号"), "taxcodeEdit", QStringLiteral("taxcode"));
    // 刷新 reopens the table; what the boxes hold stays.
    connect(refreshBitBtn, &QPushButton::clicked, this, [this] { reopen(); });
    resize(420, 480);
}

void TmycompanyForm::activate()
{
    mayChange_ = masterdata::mayChange(spec_.rightsKey);
    saveBitBtn->setEnabled(mayChange_);
    // The table is read before the emptiness test, so a row made at another workstation since the
    // last opening is found and no second one is inserted.
    reopen();
    // The first row is made by an operator who may change the data; one who
    // may only look sees empty boxes and writes nothing.
    if (table()->isEmpty() && mayChange_) {
        try {
            table()->connection()->exec(QStringLiteral("insert into mycompany(unitname) values(?)"),
                                        {QStringLiteral("zudov")});
        } catch (const db::Error&) {
            ui::inform(masterdata::kDbError);
        }
        // The insert went past the table component, which sees the new row only after reopening.
        reopen();
    }
    // Clearing first matters when the table is still empty, for instance after a failed insert: no
    // text of an earlier showing is left.
    clearBoxes();
    table()->first();
    showRow();
}

bool TmycompanyForm::saveBitBtnClick()
{
    if (!mayChange_)
        return false;
    db::Connection& c = *table()->connection();
    db::SaveUnit unit(c);
    try {
        // Deleting all rows and inserting one leaves a single row whether there were none, one or
        // several before. The delete is undone with the rest when a later step fails.
        c.exec(QStringLiteral("delete from mycompany"));
        if (!insertRow(valuesToStore()))
            unit.fail();
        c.exec(QStringLiteral("update userunit set userunit=?"), {unitnameEdit->text()});
    } catch (const db::Error&) {
        unit.fail();
    }
    // A failed insert only marks the unit, and the update after it still runs; commit() then
    // returns false and nothing of the three steps is kept. The boxes keep their text for another
    // try.
    if (!unit.commit()) {
        ui::inform(masterdata::kDbError);
        return false;
    }
    reopen();
    return true;
}
