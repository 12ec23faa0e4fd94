#pragma once
// The supplier picker that supplier documents open.
#include "partnerpicker.h"

class TgfdmselForm : public masterdata::PartnerPicker {
    Q_OBJECT
public:
    explicit TgfdmselForm(QWidget* parent = nullptr);

protected:
    int showQuickAdd() override;
};

extern TgfdmselForm* gfdmselForm;
