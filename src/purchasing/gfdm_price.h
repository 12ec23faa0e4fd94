/*
 * Gives the shared price window the supplier's own control names and a description that can be
 * read without a window.
 */
#pragma once
// The purchase price history of one article.
#include "documents/pricewindow.h"

class Tgfdm_priceForm : public documents::PriceWindow {
    Q_OBJECT
public:
    explicit Tgfdm_priceForm(QWidget* parent = nullptr);

    // A reference to the base's pointer, not a copy.
    QCheckBox*& gfmcCheckBox = partnerCheckBox;
    QLineEdit*& gfmcEdit = partnerEdit;
    QPushButton*& selegfdmBitBtn = partnerButton;

    static const documents::PriceKind& description();
};

extern Tgfdm_priceForm* gfdm_priceForm;
