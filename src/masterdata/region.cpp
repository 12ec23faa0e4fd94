/*
 * Sets up a ListWindow over dm1's region table with one column that is also the exchange column.
 * dm1 must exist first, because the constructor reads its table pointer.
 */
#include "region.h"

#include "shell/dm1.h"

TregionForm* regionForm = nullptr;

TregionForm::TregionForm(QWidget* parent)
    : masterdata::ListWindow(
          {.caption = QStringLiteral("地区 "),
           .rightsKey = QStringLiteral("region"),
           .table = dm1->regionADOTable,
           .columns = {{QStringLiteral("region"), QStringLiteral("地区"), 20}},
           .navigator = true,
           .exchangeColumn = QStringLiteral("region"),
           .exchangeTitle = QStringLiteral("地区"),
           .newRowWhenEmpty = true},
          parent)
{
}
