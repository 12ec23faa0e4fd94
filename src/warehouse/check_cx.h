#pragma once
// The stocktake query: stored gains and losses of a date range, by kind.
#include "documents/querywindow.h"

class Tcheck_cxForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Tcheck_cxForm(QWidget* parent = nullptr);

    static const documents::QueryKind& description();
};

extern Tcheck_cxForm* check_cxForm;
