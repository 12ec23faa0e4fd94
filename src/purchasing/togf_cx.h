/*
 * Binds the base window's partner controls to further names, so a pointer changed through either
 * name is changed for both.
 */
#pragma once
// The query of returns to suppliers.
#include "documents/querywindow.h"

class Ttogf_cxForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Ttogf_cxForm(QWidget* parent = nullptr);

    QCheckBox*& gfmcCheckBox = partnerCheckBox;
    QLineEdit*& gfmcEdit = partnerEdit;
    QPushButton*& selegfdmBitBtn = partnerButton;

    static const documents::QueryKind& description();
};

extern Ttogf_cxForm* togf_cxForm;
