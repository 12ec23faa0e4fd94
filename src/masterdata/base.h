#pragma once
// The selection lists: each column an independent pick list of other windows.
#include "listwindow.h"

class TbaseForm : public masterdata::ListWindow {
    Q_OBJECT
public:
    explicit TbaseForm(QWidget* parent = nullptr);
};

extern TbaseForm* baseForm;
