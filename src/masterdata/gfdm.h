/*
 * Declares the partner master for suppliers, which overrides the search step with its own window.
 */
#pragma once
// The supplier master window.
#include "partnermaster.h"

class TgfdmForm : public masterdata::PartnerMaster {
    Q_OBJECT
public:
    explicit TgfdmForm(QWidget* parent = nullptr);

protected:
    void showSearch() override;
};

extern TgfdmForm* gfdmForm;
