/*
 * Sets up a ListWindow over dm1's sfk table with four text columns and 存盘 as the caption of its OK
 * button. The table pointer is read during construction, so dm1 has to exist before this form is
 * created.
 */
#include "sfk.h"

#include "shell/dm1.h"

TsfkForm* sfkForm = nullptr;

TsfkForm::TsfkForm(QWidget* parent)
    : masterdata::ListWindow({.caption = QStringLiteral("收付款方式"),
                              .rightsKey = QStringLiteral("sfk"),
                              .table = dm1->sfkADOTable,
                              .columns = {{QStringLiteral("Sfk_name"), QStringLiteral("名称"), 16},
                                          {QStringLiteral("Bank_name"), QStringLiteral("资金方式"), 16},
                                          {QStringLiteral("Bank_code"), QStringLiteral("资金账号"), 20},
                                          {QStringLiteral("Beizhu"), QStringLiteral("备注"), 24}},
                              .okCaption = QStringLiteral("存盘")},
                             parent)
{
}
