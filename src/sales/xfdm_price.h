#pragma once
// The sales price history of one article, over every sales kind.
#include "documents/pricewindow.h"

class Txfdm_priceForm : public documents::PriceWindow {
    Q_OBJECT
public:
    explicit Txfdm_priceForm(QWidget* parent = nullptr);

    QCheckBox*& xfmcCheckBox = partnerCheckBox;
    QLineEdit*& xfmcEdit = partnerEdit;
    QPushButton*& selexfdmBitBtn = partnerButton;

    static const documents::PriceKind& description();
};

extern Txfdm_priceForm* xfdm_priceForm;
