#pragma once
// The transfer query: stored transfers of a date range, by either warehouse.
#include "documents/querywindow.h"

class Tchg_cxForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Tchg_cxForm(QWidget* parent = nullptr);

    static const documents::QueryKind& description();
};

extern Tchg_cxForm* chg_cxForm;
