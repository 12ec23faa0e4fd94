/*
 * Binds the shared partner master to customers and overrides only how their search opens.
 */
#pragma once
// The customer master window.
#include "partnermaster.h"

class TxfdmForm : public masterdata::PartnerMaster {
    Q_OBJECT
public:
    explicit TxfdmForm(QWidget* parent = nullptr);

protected:
    void showSearch() override;
};

extern TxfdmForm* xfdmForm;
