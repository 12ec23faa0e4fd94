#pragma once
// The supplier search window of the supplier master.
#include "partnersearch.h"

class Tgfdm_cxForm : public masterdata::PartnerSearch {
    Q_OBJECT
public:
    explicit Tgfdm_cxForm(QWidget* parent = nullptr);
};

extern Tgfdm_cxForm* gfdm_cxForm;
