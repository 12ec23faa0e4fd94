/*
 * Keeps named pointers to the boxes that documents::LineDialog manages and overrides how the
 * amount is worked out.
 */
#pragma once
// The return line dialog: one amount including tax.
#include "documents/linedialog.h"

class Ttogf_inForm : public documents::LineDialog {
    Q_OBJECT
public:
    explicit Ttogf_inForm(documents::LineHost& host, QWidget* parent = nullptr);

    // Set in the constructor body, once the base part exists.
    QLineEdit *wz_codeEdit, *wz_nameEdit, *wz_typeEdit, *wz_unitEdit, *hw_codeEdit, *wz_numEdit, *wz_priceEdit,
        *tax_rateEdit, *wz_moneyEdit, *remarkEdit;

protected:
    void cacu1() override;
};
