#pragma once
// The customer receipt query: one list row per document received against.
#include "documents/querywindow.h"

class Tshow_sk_cxForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Tshow_sk_cxForm(QWidget* parent = nullptr);

    QCheckBox*& xfmcCheckBox = partnerCheckBox;
    QLineEdit*& xfmcEdit = partnerEdit;
    QPushButton*& selexfdmBitBtn = partnerButton;
    QLineEdit* all_moneyEdit;
    QLineEdit* sk_moneyEdit;
    static const documents::QueryKind& description();
};

extern Tshow_sk_cxForm* show_sk_cxForm;
