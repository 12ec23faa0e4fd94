#pragma once
// 功能限制: whether an outbound document may take out more than the stock.
#include "platform/ui/window.h"

class QPushButton;
class QRadioButton;

class Tfunction_limitedForm : public ui::Window {
    Q_OBJECT
public:
    explicit Tfunction_limitedForm(QWidget* parent = nullptr);

    QRadioButton* can_outRadioButton;      // 出仓数量多于库存数量可以出仓
    QRadioButton* can_not_outRadioButton;  // 出仓数量多于库存数量不可以出仓
    QPushButton* okBitBtn;                 // 存盘
    QPushButton* quitBitBtn;               // 退出

    void okBitBtnClick() { ok1(); }
    // Stores the choice: "Y" or "N" in the can_out row, made when missing.
    bool ok1();

protected:
    void activate() override;
    void closing() override;
};

extern Tfunction_limitedForm* function_limitedForm;
