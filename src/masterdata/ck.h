#pragma once
// Warehouses: documents and the running stock name a warehouse by its name.
#include "recordwindow.h"

class TckForm : public masterdata::RecordWindow {
    Q_OBJECT
public:
    explicit TckForm(QWidget* parent = nullptr);

    QLineEdit* ckEdit;
    QLineEdit* placeEdit;

protected:
    void activate() override;
    QStringList checks() override;
};

extern TckForm* ckForm;
