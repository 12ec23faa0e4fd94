#pragma once
// The loan line dialog: article, quantity and remark, as a transfer line;
// a quantity that is no number is told at each change and on Enter.
#include "chg_in.h"

#include <QLineEdit>

class Tloan_inForm : public Tchg_inForm {
    Q_OBJECT
public:
    explicit Tloan_inForm(documents::LineHost& host, QWidget* parent = nullptr)
        : Tchg_inForm(host, NumberWarning::WhileTyping, documents::LineTarget::InPlace, parent)
    {
    }

protected:
    // Opened on a line, the boxes show the line's values alone: the
    // location stays empty until a code is typed.
    void activate() override
    {
        Tchg_inForm::activate();
        if (lineShown())
            hw_codeEdit->clear();
    }
};
