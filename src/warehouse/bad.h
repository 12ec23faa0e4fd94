#pragma once
// The scrap window: goods written off in one warehouse.
#include "documents/documentform.h"

namespace warehouse {
const documents::Kind& badKind();
}

class TbadForm : public documents::DocumentForm {
    Q_OBJECT
public:
    explicit TbadForm(QWidget* parent = nullptr);

    db::Table*& badADOTable = lines;
    QLineEdit*& All_numEdit = All_MoneyEdit;

protected:
    std::unique_ptr<QDialog> createLineDialog() override;
};

extern TbadForm* badForm;
