#pragma once
// The about box: product name, version and the maker's links.
#include "platform/ui/window.h"

class TAbout_k7Box : public ui::Window {
    Q_OBJECT
public:
    explicit TAbout_k7Box(QWidget* parent = nullptr);
};

extern TAbout_k7Box* About_k7Box;
