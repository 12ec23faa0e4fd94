#pragma once
// The requisition line dialog: article, quantity and price with the amount,
// written into the line in place.
#include "documents/linedialog.h"

class Tout_inForm : public documents::LineDialog {
    Q_OBJECT
public:
    explicit Tout_inForm(documents::LineHost& host, QWidget* parent = nullptr);

    QLineEdit *wz_codeEdit, *wz_nameEdit, *wz_typeEdit, *wz_unitEdit, *hw_codeEdit, *wz_numEdit, *wz_priceEdit,
        *wz_moneyEdit, *remarkEdit;

protected:
    Tout_inForm(documents::LineHost& host, documents::LineTarget target, QWidget* parent);
    void cacu1() override;
};
