/*
 * Configures the generic list window for the one-column colour table; dm1 must exist first, and an
 * empty table gets no new row on its own.
 */
#include "color.h"

#include "shell/dm1.h"

TcolorForm* colorForm = nullptr;

TcolorForm::TcolorForm(QWidget* parent)
    : masterdata::ListWindow(
          {.caption = QStringLiteral("色号"),
           .rightsKey = QStringLiteral("color"),
           .table = dm1->colorADOTable,
           .columns = {{QStringLiteral("color"), QStringLiteral("色号"), 20}},
           .navigator = true,
           .exchangeColumn = QStringLiteral("color"),
           .exchangeTitle = QStringLiteral("颜色"),
           .newRowWhenEmpty = false},
          parent)
{
}
