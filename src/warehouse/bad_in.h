#pragma once
// The scrap line editor: the transfer line dialog on the scrap window, but a
// quantity that is no number is told at once, while it is typed.
#include "chg_in.h"

class Tbad_inForm : public Tchg_inForm {
    Q_OBJECT
public:
    explicit Tbad_inForm(documents::LineHost& host, QWidget* parent = nullptr)
        : Tchg_inForm(host, NumberWarning::WhileTyping, documents::LineTarget::InPlace, parent)
    {
    }
};
