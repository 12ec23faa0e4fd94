#pragma once
// Supplier payments against the supplier's open stock-in documents.
#include "documents/settlementwindow.h"

class Tin_fkForm : public documents::SettlementWindow {
    Q_OBJECT
public:
    explicit Tin_fkForm(QWidget* parent = nullptr);

    QLineEdit*& gfmcEdit = partnerEdit;

    static const documents::SettlementKind& description();
};

extern Tin_fkForm* in_fkForm;
