#pragma once
// The stock-in window: goods received into one warehouse from one supplier.
#include "documents/documentform.h"

class TinForm : public documents::DocumentForm {
    Q_OBJECT
public:
    explicit TinForm(QWidget* parent = nullptr);

    // The kind's own names for the shared controls.
    QLineEdit*& gfmcEdit = partnerEdit;
    QPushButton*& selegfdmBitBtn = partnerButton;
    ui::ComboBox*& buy1_codeBox = orderBox;
    db::Table*& inADOTable = lines;
    QPushButton* in_fkBitBtn;
    QPushButton* gfdm_priceBitBtn;

    // Every stored line's all_money from quantity, price and tax rate, run
    // when the window closes.
    void update_all_money();

protected:
    void closing() override;
    std::unique_ptr<QDialog> createLineDialog() override;
};

extern TinForm* inForm;

namespace purchasing {
// The side buttons both stock-in windows carry: 进仓付款 and 进货单价查询.
void connectStockInButtons(QPushButton* in_fkBitBtn, QPushButton* gfdm_priceBitBtn);
}  // namespace purchasing
