#pragma once
// The sales order's line dialog: the sales line dialog without the price mode.
#include "show_in.h"

class Treshow_inForm : public Tshow_inForm {
    Q_OBJECT
public:
    explicit Treshow_inForm(documents::LineHost& host, QWidget* parent = nullptr);
};
