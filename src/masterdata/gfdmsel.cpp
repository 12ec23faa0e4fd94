/*
 * Sets the shared partner picker to suppliers; its quick add runs modally and hands back the
 * dialog's result.
 */
#include "gfdmsel.h"

#include "gfdm_add.h"

TgfdmselForm* gfdmselForm = nullptr;

TgfdmselForm::TgfdmselForm(QWidget* parent) : masterdata::PartnerPicker(masterdata::PartnerKind::supplier(), parent) {}

int TgfdmselForm::showQuickAdd()
{
    Tgfdm_addForm add;
    gfdm_addForm = &add;
    const int result = ui::showModal(add);
    gfdm_addForm = nullptr;
    return result;
}
