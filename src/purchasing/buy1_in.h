#pragma once
// The purchase order line dialog: the stock-in line's boxes, written into
// the line in place.
#include "in_in.h"

class Tbuy1_inForm : public Tin_inForm {
    Q_OBJECT
public:
    explicit Tbuy1_inForm(documents::LineHost& host, QWidget* parent = nullptr);
};
