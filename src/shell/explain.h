#pragma once
// The setup guide: how to prepare a new catalog, in fixed lines.
#include "platform/ui/window.h"

class QPushButton;

class TexplainBox : public ui::Window {
    Q_OBJECT
public:
    explicit TexplainBox(QWidget* parent = nullptr);
    static const QStringList& lines();

    QPushButton* okBitBtn;
    QPushButton* quitBitBtn;
};

extern TexplainBox* explainBox;
