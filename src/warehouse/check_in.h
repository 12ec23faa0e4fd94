#pragma once
// The stocktake line dialog: article, quantity and cost price with the
// amount, as the material return's line dialog.
#include "turn_in.h"

class Tcheck_inForm : public Tturn_inForm {
    Q_OBJECT
public:
    explicit Tcheck_inForm(documents::LineHost& host, QWidget* parent = nullptr) : Tturn_inForm(host, parent) {}
};
