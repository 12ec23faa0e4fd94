/*
 * Sets the shared partner master to suppliers and runs its search modally, the global pointer
 * being valid only meanwhile.
 */
#include "gfdm.h"

#include "gfdm_cx.h"

TgfdmForm* gfdmForm = nullptr;

TgfdmForm::TgfdmForm(QWidget* parent) : masterdata::PartnerMaster(masterdata::PartnerKind::supplier(), parent) {}

void TgfdmForm::showSearch()
{
    Tgfdm_cxForm search;
    gfdm_cxForm = &search;
    ui::showModal(search);
    gfdm_cxForm = nullptr;
}
