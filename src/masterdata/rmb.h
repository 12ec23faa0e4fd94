#pragma once
// Currencies with their rates; 存盘 marks the default currency.
#include "listwindow.h"

#include "platform/ui/controls.h"

class TrmbForm : public masterdata::ListWindow {
    Q_OBJECT
public:
    explicit TrmbForm(QWidget* parent = nullptr);

    ui::ComboBox* rmbBox;

protected:
    void beforeSave() override;
};

extern TrmbForm* rmbForm;
