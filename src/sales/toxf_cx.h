/*
 * Gives QueryWindow's partner controls customer names through reference members, so either name
 * reaches the same widget pointer and nothing is kept twice.
 */
#pragma once
// The customer return query.
#include "documents/querywindow.h"

class Ttoxf_cxForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Ttoxf_cxForm(QWidget* parent = nullptr);

    QCheckBox*& xfmcCheckBox = partnerCheckBox;
    QLineEdit*& xfmcEdit = partnerEdit;
    QPushButton*& selexfdmBitBtn = partnerButton;

    static const documents::QueryKind& description();
};

extern Ttoxf_cxForm* toxf_cxForm;
