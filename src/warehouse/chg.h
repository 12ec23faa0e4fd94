#pragma once
// The transfer window: goods move from one warehouse into another.
#include "documents/documentform.h"

namespace warehouse {
const documents::Kind& chgKind();
}

class Tchgform : public documents::DocumentForm {
    Q_OBJECT
public:
    explicit Tchgform(QWidget* parent = nullptr);

    db::Table*& chgADOTable = lines;
    ui::ComboBox*& out_storeBox = storeBox;
    ui::ComboBox* in_storeBox;
    QLineEdit*& All_numEdit = All_MoneyEdit;

    void in_storeBoxEnter();

protected:
    std::unique_ptr<QDialog> createLineDialog() override;
};

extern Tchgform* chgform;
