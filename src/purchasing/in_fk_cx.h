#pragma once
// The supplier payment query: one list row per document paid.
#include "documents/querywindow.h"

class Tin_fk_cxForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Tin_fk_cxForm(QWidget* parent = nullptr);

    QCheckBox*& gfmcCheckBox = partnerCheckBox;
    QLineEdit*& gfmcEdit = partnerEdit;
    QPushButton*& selegfdmBitBtn = partnerButton;
    QLineEdit* all_moneyEdit;
    QLineEdit* fk_moneyEdit;

    static const documents::QueryKind& description();
};

extern Tin_fk_cxForm* in_fk_cxForm;
