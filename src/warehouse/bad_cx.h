#pragma once
// The scrap query: stored scrap documents of a date range.
#include "documents/querywindow.h"

class Tbad_cxForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Tbad_cxForm(QWidget* parent = nullptr);

    static const documents::QueryKind& description();
};

extern Tbad_cxForm* bad_cxForm;
