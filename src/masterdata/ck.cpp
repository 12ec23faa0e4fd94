/*
 * Sets up the warehouse record window: the base class gets the table, its key column, the buttons
 * and the grid, and this class adds two edit boxes and the checks on them. dm1 must exist before
 * the form is built, because the constructor takes its table from there.
 */
#include "ck.h"

#include "common.h"

#include "shell/dm1.h"
#include "shell/grobals.h"

TckForm* ckForm = nullptr;

namespace {
const QString kTable = QStringLiteral("ck");
}

TckForm::TckForm(QWidget* parent)
    : masterdata::RecordWindow({.caption = QStringLiteral("仓库资料"),
                                .captionSuffix = ui::CaptionSuffix::ProductName,
                                .rightsKey = kTable,
                                .table = dm1->ckADOTable,
                                .keyColumn = QStringLiteral("storename"),
                                .parts = masterdata::Navigation | masterdata::AddButton | masterdata::SaveButton |
                                         masterdata::DeleteButton | masterdata::Grid,
                                .navigationEnds = masterdata::NavigationEnds::LastTellsToo,
                                .gridColumns = {{QStringLiteral("storename"), QStringLiteral("仓库名"), 24},
                                                {QStringLiteral("storeplace"), QStringLiteral("位置"), 30}}},
                               parent)
{
    ckEdit = addEdit(QStringLiteral("仓库名称"), "ckEdit", QStringLiteral("storename"));
    placeEdit = addEdit(QStringLiteral("位置"), "placeEdit", QStringLiteral("storeplace"));
    // Enter (as Tab) in the last box goes on to 存盘.
    setTabOrder(placeEdit, saveBitBtn);
}

void TckForm::activate()
{
    grobalsForm->imefirst(placeEdit);
    RecordWindow::activate();
}

QStringList TckForm::checks()
{
    // The name gets one message at most, empty or duplicate, while the place is checked on its
    // own, so both can fail at once. An empty place is compared like any other value and is
    // refused if a stored row already has an empty text there.
    QStringList failures;
    if (ckEdit->text().isEmpty())
        failures << QStringLiteral("仓库名不能为空");
    else if (masterdata::taken(kTable, QStringLiteral("storename"), ckEdit->text()))
        failures << QStringLiteral("仓库名重复,请重新输入仓库名");
    if (masterdata::taken(kTable, QStringLiteral("storeplace"), placeEdit->text()))
        failures << QStringLiteral("位置重复,请重新输入位置");
    return failures;
}
