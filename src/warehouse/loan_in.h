#pragma once
// The loan line dialog: article, quantity and remark, as a transfer line;
// a quantity that is no number is told at each change and on Enter.
#include "chg_in.h"

class Tloan_inForm : public Tchg_inForm {
    Q_OBJECT
public:
    explicit Tloan_inForm(documents::LineHost& host, QWidget* parent = nullptr)
        : Tchg_inForm(host, NumberWarning::WhileTyping, documents::LineTarget::InPlace, parent)
    {
    }
};
