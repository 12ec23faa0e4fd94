#pragma once
// The customer search window of the customer master.
#include "partnersearch.h"

class Txfdm_cxForm : public masterdata::PartnerSearch {
    Q_OBJECT
public:
    explicit Txfdm_cxForm(QWidget* parent = nullptr);
};

extern Txfdm_cxForm* xfdm_cxForm;
