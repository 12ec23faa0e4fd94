#pragma once
// The requisition query: stored requisitions of a date range.
#include "documents/querywindow.h"

class Tout_cxForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Tout_cxForm(QWidget* parent = nullptr);

    static const documents::QueryKind& description();
};

extern Tout_cxForm* out_cxForm;
