#pragma once
// The sales order: what a customer ordered, stored again under its number
// while it is open; an order marked 已完成 is shown read-only. It moves no
// stock.
#include "salesform.h"

class TreshowForm : public sales::SalesForm {
    Q_OBJECT
public:
    explicit TreshowForm(QWidget* parent = nullptr);

    QLineEdit* xfdmEdit;          // a typed customer code fills 客户
    ui::ComboBox* statusBox;      // 订单状况
    ui::DateEdit* jhDateTimePicker;  // 交货日期
    QPushButton *gfdm_priceBitBtn, *xfdm_priceBitBtn, *kc_numBitBtn;

    void xfdmEditChange();
    void statusBoxEnter();
    // A new order; the day's list stands on its last order, so 上一张单 goes
    // to the one before it.
    void appendBitBtnClick() override;

protected:
    std::unique_ptr<QDialog> createLineDialog() override;
    void afterSave() override;
    void headerShown(const db::Query* header) override;
    // The delivery date to today as well; the header reset leaves it.
    void Forminit() override;
    // A number 查找单号 does not find leaves 删除本单 disabled as well;
    // 增加商品 and 编辑商品 touch only the work table and stay enabled.
    void stateApplied(State s) override;
    void activate() override;

private:
    // A completed order was shown since the last opening, 增加一张单 or
    // number without a stored order: the orders shown after it stay
    // read-only.
    bool completedShown_ = false;
};

extern TreshowForm* reshowForm;
