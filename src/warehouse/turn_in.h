#pragma once
// The material return line dialog: as the requisition line.
#include "out_in.h"

#include <QLineEdit>

class Tturn_inForm : public Tout_inForm {
    Q_OBJECT
public:
    // The edited line, its blank one included, or the line 增加 began.
    explicit Tturn_inForm(documents::LineHost& host, QWidget* parent = nullptr)
        : Tout_inForm(host, documents::LineTarget::InPlace, parent)
    {
    }

protected:
    // Opened on a line, the boxes show the line's values alone: the
    // location stays empty until a code is typed.
    void activate() override
    {
        Tout_inForm::activate();
        if (lineShown())
            hw_codeEdit->clear();
    }
};
