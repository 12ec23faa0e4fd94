/*
 * Sets the shared partner search to the supplier kind.
 */
#include "gfdm_cx.h"

Tgfdm_cxForm* gfdm_cxForm = nullptr;

Tgfdm_cxForm::Tgfdm_cxForm(QWidget* parent) : masterdata::PartnerSearch(masterdata::PartnerKind::supplier(), parent) {}
