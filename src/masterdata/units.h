#pragma once
// Measuring units: one value a line, exchanged with a comma-separated file.
#include "listwindow.h"

class TunitsForm : public masterdata::ListWindow {
    Q_OBJECT
public:
    explicit TunitsForm(QWidget* parent = nullptr);
};

extern TunitsForm* unitsForm;
