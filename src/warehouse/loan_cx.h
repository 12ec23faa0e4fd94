#pragma once
// The loan query: stored loans and returns of a date range, by kind.
#include "documents/querywindow.h"

class Tloan_cxForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Tloan_cxForm(QWidget* parent = nullptr);

    static const documents::QueryKind& description();
};

extern Tloan_cxForm* loan_cxForm;
