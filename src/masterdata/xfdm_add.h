#pragma once
// Quick add of a customer from the customer picker.
#include "partneradd.h"

class Txfdm_addForm : public masterdata::PartnerQuickAdd {
    Q_OBJECT
public:
    explicit Txfdm_addForm(QWidget* parent = nullptr);
};

extern Txfdm_addForm* xfdm_addForm;
