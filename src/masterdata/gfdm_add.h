#pragma once
// Quick add of a supplier from the supplier picker.
#include "partneradd.h"

class Tgfdm_addForm : public masterdata::PartnerQuickAdd {
    Q_OBJECT
public:
    explicit Tgfdm_addForm(QWidget* parent = nullptr);
};

extern Tgfdm_addForm* gfdm_addForm;
