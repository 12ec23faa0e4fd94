/*
 * Binds the shared search window to the customer kind, with no behaviour of its own.
 */
#include "xfdm_cx.h"

Txfdm_cxForm* xfdm_cxForm = nullptr;

Txfdm_cxForm::Txfdm_cxForm(QWidget* parent) : masterdata::PartnerSearch(masterdata::PartnerKind::customer(), parent) {}
