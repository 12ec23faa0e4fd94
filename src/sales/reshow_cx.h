#pragma once
// The sales order query: orders of a range, by status.
#include "documents/querywindow.h"

class Treshow_cxForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Treshow_cxForm(QWidget* parent = nullptr);

    QCheckBox*& xfmcCheckBox = partnerCheckBox;
    QLineEdit*& xfmcEdit = partnerEdit;
    QPushButton*& selexfdmBitBtn = partnerButton;
    QLineEdit* All_MoneyEdit;
    static const documents::QueryKind& description();
};

extern Treshow_cxForm* reshow_cxForm;
