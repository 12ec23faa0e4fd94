#pragma once
// The stocktake line dialog: article, quantity and cost price with the
// amount, as a requisition line.
#include "out_in.h"

class Tcheck_inForm : public Tout_inForm {
    Q_OBJECT
public:
    using Tout_inForm::Tout_inForm;
};
