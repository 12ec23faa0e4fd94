#pragma once
// Customer receipts against the customer's open sales documents.
#include "documents/settlementwindow.h"

class Tshow_skForm : public documents::SettlementWindow {
    Q_OBJECT
public:
    explicit Tshow_skForm(QWidget* parent = nullptr);

    QLineEdit*& xfmcEdit = partnerEdit;

    static const documents::SettlementKind& description();
};

extern Tshow_skForm* show_skForm;
