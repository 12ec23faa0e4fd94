#pragma once
// The customer picker that customer documents open.
#include "partnerpicker.h"

class TxfdmselForm : public masterdata::PartnerPicker {
    Q_OBJECT
public:
    explicit TxfdmselForm(QWidget* parent = nullptr);

protected:
    int showQuickAdd() override;
};

extern TxfdmselForm* xfdmselForm;
