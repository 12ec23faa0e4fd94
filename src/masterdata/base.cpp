#include "base.h"

#include "shell/dm1.h"

TbaseForm* baseForm = nullptr;

// The lists no window edits (sex, sk_type, jh_status) come with the
// catalog and stay out of the grid.
TbaseForm::TbaseForm(QWidget* parent)
    : masterdata::ListWindow({.caption = QStringLiteral("选择项目"),
                              .rightsKey = QStringLiteral("base"),
                              .table = dm1->baseADOTable,
                              .columns = {{QStringLiteral("Experience"), QStringLiteral("学历"), 12},
                                          {QStringLiteral("DutyCall"), QStringLiteral("职称"), 12},
                                          {QStringLiteral("Area"), QStringLiteral("区域"), 12},
                                          {QStringLiteral("Fp_type"), QStringLiteral("发票类型"), 12},
                                          {QStringLiteral("Fk_type"), QStringLiteral("付款类型"), 12}}},
                             parent)
{
}
