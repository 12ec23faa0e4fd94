#pragma once
// The stock-in line dialog: one line through plain boxes.
#include "documents/linedialog.h"

class Tin_inForm : public documents::LineDialog {
    Q_OBJECT
public:
    explicit Tin_inForm(documents::LineHost& host, QWidget* parent = nullptr);

    QLineEdit *wz_codeEdit, *wz_nameEdit, *wz_typeEdit, *wz_unitEdit, *hw_codeEdit, *wz_numEdit, *wz_priceEdit,
        *tax_rateEdit, *wz_moneyEdit, *tax_moneyEdit, *all_moneyEdit, *remarkEdit;

protected:
    // The boxes of a line with tax; with locationColumn the location is
    // written to the line's hw_code.
    static QList<documents::LineBox> taxBoxes(bool locationColumn);
    Tin_inForm(documents::LineHost& host, const QList<documents::LineBox>& boxes, documents::LineTarget target,
               documents::RefusedStore refused, QWidget* parent);
    void cacu1() override;
};
