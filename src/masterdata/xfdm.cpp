/*
 * Runs the shared partner master window for customers and opens their search as a modal window.
 */
#include "xfdm.h"

#include "xfdm_cx.h"

TxfdmForm* xfdmForm = nullptr;

TxfdmForm::TxfdmForm(QWidget* parent) : masterdata::PartnerMaster(masterdata::PartnerKind::customer(), parent) {}

void TxfdmForm::showSearch()
{
    Txfdm_cxForm search;
    // Valid only while the modal search runs, since the window is a local object.
    xfdm_cxForm = &search;
    ui::showModal(search);
    xfdm_cxForm = nullptr;
}
