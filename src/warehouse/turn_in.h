#pragma once
// The material return line dialog: as the requisition line.
#include "out_in.h"

class Tturn_inForm : public Tout_inForm {
    Q_OBJECT
public:
    // The edited line, its blank one included, or the line 增加 began.
    explicit Tturn_inForm(documents::LineHost& host, QWidget* parent = nullptr)
        : Tout_inForm(host, documents::LineTarget::InPlace, parent)
    {
    }
};
