#pragma once
// The purchase order query: orders of a date range, by status.
#include "documents/querywindow.h"

class Tbuy1_cxForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Tbuy1_cxForm(QWidget* parent = nullptr);

    QCheckBox*& gfmcCheckBox = partnerCheckBox;
    QLineEdit*& gfmcEdit = partnerEdit;
    QPushButton*& selegfdmBitBtn = partnerButton;
    QLineEdit* All_MoneyEdit;

    static const documents::QueryKind& description();
};

extern Tbuy1_cxForm* buy1_cxForm;
