#pragma once
// The sales journal: every sales and customer-return line of a range.
#include "documents/querywindow.h"

class Tshow_lszForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Tshow_lszForm(QWidget* parent = nullptr);

    QCheckBox*& xfmcCheckBox = partnerCheckBox;
    QLineEdit*& xfmcEdit = partnerEdit;
    QPushButton*& selexfdmBitBtn = partnerButton;
    QLineEdit* All_MoneyEdit;
    QLineEdit* all_numEdit;
    static const documents::QueryKind& description();
};

extern Tshow_lszForm* show_lszForm;
