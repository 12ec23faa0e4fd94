#pragma once
// The scrap line editor: the transfer line dialog on the scrap window.
#include "chg_in.h"

class Tbad_inForm : public Tchg_inForm {
    Q_OBJECT
public:
    using Tchg_inForm::Tchg_inForm;
};
