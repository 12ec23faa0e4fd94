#pragma once
// The sales document query: sales, cash and retail documents of a range.
#include "documents/querywindow.h"

class Tshow_cxForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Tshow_cxForm(QWidget* parent = nullptr);

    QCheckBox*& xfmcCheckBox = partnerCheckBox;
    QLineEdit*& xfmcEdit = partnerEdit;
    QPushButton*& selexfdmBitBtn = partnerButton;
    QLineEdit* All_MoneyEdit;
    QLineEdit* all_money1Edit;
    QLineEdit* all_numEdit;
    static const documents::QueryKind& description();
};

extern Tshow_cxForm* show_cxForm;
