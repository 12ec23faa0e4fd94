#pragma once
// The stocktake line dialog: article, quantity and cost price with the
// amount, as a requisition line.
#include "out_in.h"

class Tcheck_inForm : public Tout_inForm {
    Q_OBJECT
public:
    // As the material return's line dialog.
    explicit Tcheck_inForm(documents::LineHost& host, QWidget* parent = nullptr)
        : Tout_inForm(host, documents::LineTarget::InPlace, parent)
    {
    }
};
