#pragma once
// Colours (the file says 颜色, the window 色号): one value a line, exchanged with a comma-separated file.
#include "listwindow.h"

class TcolorForm : public masterdata::ListWindow {
    Q_OBJECT
public:
    explicit TcolorForm(QWidget* parent = nullptr);
};

extern TcolorForm* colorForm;
