#pragma once
// The material return line dialog: as the requisition line.
#include "out_in.h"

class Tturn_inForm : public Tout_inForm {
    Q_OBJECT
public:
    using Tout_inForm::Tout_inForm;
};
