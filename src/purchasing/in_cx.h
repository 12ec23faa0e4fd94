/*
 * Names the stock-in query's supplier controls and its three total boxes for code that holds the
 * window.
 */
#pragma once
// The stock-in query: stock-in documents of a date range.
#include "documents/querywindow.h"

class Tin_cxForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Tin_cxForm(QWidget* parent = nullptr);

    QCheckBox*& gfmcCheckBox = partnerCheckBox;
    QLineEdit*& gfmcEdit = partnerEdit;
    QPushButton*& selegfdmBitBtn = partnerButton;
    // These have no initial value; the constructor fills them after the base is built.
    QLineEdit* All_MoneyEdit;
    QLineEdit* all_money1Edit;
    QLineEdit* all_numEdit;

    static const documents::QueryKind& description();
};

extern Tin_cxForm* in_cxForm;
