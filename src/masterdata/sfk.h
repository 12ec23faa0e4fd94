#pragma once
// Payment and receipt methods, read by the payment and receipt windows.
#include "listwindow.h"

class TsfkForm : public masterdata::ListWindow {
    Q_OBJECT
public:
    explicit TsfkForm(QWidget* parent = nullptr);
};

extern TsfkForm* sfkForm;
