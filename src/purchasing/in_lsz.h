#pragma once
// The purchase journal: every stock-in and return line of a date range.
#include "documents/querywindow.h"

class Tin_lszForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Tin_lszForm(QWidget* parent = nullptr);

    QCheckBox*& gfmcCheckBox = partnerCheckBox;
    QLineEdit*& gfmcEdit = partnerEdit;
    QPushButton*& selegfdmBitBtn = partnerButton;
    QLineEdit* All_MoneyEdit;
    QLineEdit* all_numEdit;

    static const documents::QueryKind& description();
};

extern Tin_lszForm* in_lszForm;
