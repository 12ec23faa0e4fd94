#pragma once
// Regions: one value a line, exchanged with a comma-separated file.
#include "listwindow.h"

class TregionForm : public masterdata::ListWindow {
    Q_OBJECT
public:
    explicit TregionForm(QWidget* parent = nullptr);
};

extern TregionForm* regionForm;
