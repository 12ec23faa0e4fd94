/*
 * Binds the shared partner picker to customers and runs their quick add modally, passing its
 * dialog result back.
 */
#include "xfdmsel.h"

#include "xfdm_add.h"

TxfdmselForm* xfdmselForm = nullptr;

TxfdmselForm::TxfdmselForm(QWidget* parent) : masterdata::PartnerPicker(masterdata::PartnerKind::customer(), parent) {}

int TxfdmselForm::showQuickAdd()
{
    Txfdm_addForm add;
    // Points to a local object, hence the reset before returning.
    xfdm_addForm = &add;
    const int result = ui::showModal(add);
    xfdm_addForm = nullptr;
    return result;
}
