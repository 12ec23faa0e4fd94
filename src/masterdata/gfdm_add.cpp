/*
 * Sets the shared partner quick add to the supplier kind.
 */
#include "gfdm_add.h"

Tgfdm_addForm* gfdm_addForm = nullptr;

Tgfdm_addForm::Tgfdm_addForm(QWidget* parent) : masterdata::PartnerQuickAdd(masterdata::PartnerKind::supplier(), parent) {}
