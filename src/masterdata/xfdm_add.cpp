/*
 * Binds the shared quick-add window to the customer kind, with no behaviour of its own.
 */
#include "xfdm_add.h"

Txfdm_addForm* xfdm_addForm = nullptr;

Txfdm_addForm::Txfdm_addForm(QWidget* parent) : masterdata::PartnerQuickAdd(masterdata::PartnerKind::customer(), parent) {}
