#pragma once
// The loan line dialog: article, quantity and remark, as a transfer line.
#include "chg_in.h"

class Tloan_inForm : public Tchg_inForm {
    Q_OBJECT
public:
    using Tchg_inForm::Tchg_inForm;
};
