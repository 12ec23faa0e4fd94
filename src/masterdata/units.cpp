/*
 * Sets up a ListWindow over dm1's units table, its single column doubling as the exchange column.
 * Unlike the region list, it asks for no new row when empty.
 */
#include "units.h"

#include "shell/dm1.h"

TunitsForm* unitsForm = nullptr;

TunitsForm::TunitsForm(QWidget* parent)
    : masterdata::ListWindow(
          {.caption = QStringLiteral("计量单位"),
           .rightsKey = QStringLiteral("units"),
           .table = dm1->unitsADOTable,
           .columns = {{QStringLiteral("units"), QStringLiteral("计量单位"), 20}},
           .navigator = true,
           .exchangeColumn = QStringLiteral("units"),
           .exchangeTitle = QStringLiteral("计量单位"),
           .newRowWhenEmpty = false},
          parent)
{
}
