#pragma once
// The material return query: stored returns of a date range.
#include "documents/querywindow.h"

class Tturn_cxForm : public documents::QueryWindow {
    Q_OBJECT
public:
    explicit Tturn_cxForm(QWidget* parent = nullptr);

    static const documents::QueryKind& description();
};

extern Tturn_cxForm* turn_cxForm;
