#pragma once
// The customer return's line dialog: quantity, price and discount give the
// amount; returns carry no tax.
#include "documents/linedialog.h"

class Ttoxf_inForm : public documents::LineDialog {
    Q_OBJECT
public:
    explicit Ttoxf_inForm(documents::LineHost& host, QWidget* parent = nullptr);

    QLineEdit *wz_codeEdit, *wz_nameEdit, *wz_typeEdit, *wz_unitEdit, *hw_codeEdit, *wz_numEdit, *wz_priceEdit,
        *rateEdit, *wz_moneyEdit, *remarkEdit;

protected:
    void cacu1() override;
    // Enter or Down in an empty code box chooses the article with 查找.
    bool eventFilter(QObject* watched, QEvent* e) override;
};
