#pragma once
// The sale on account: a sales document of kind 销售 that takes its lines
// out of the issuing warehouse.
#include "salesform.h"

class TshowForm : public sales::SalesForm {
    Q_OBJECT
public:
    explicit TshowForm(QWidget* parent = nullptr);

    ui::ComboBox* sfkBox;
    QLineEdit* checkcodeEdit;
    ui::ComboBox* sk_departmentBox;
    ui::ComboBox* sk_nameBox;
    ui::ComboBox* reshow_codeBox;
    QLineEdit* fpdmEdit;
    QLineEdit* fphmEdit;
    QPushButton *show_skBitBtn, *gfdm_priceBitBtn, *xfdm_priceBitBtn, *kc_numBitBtn;

protected:
    // The cash sale shares the window with its own kind.
    TshowForm(const documents::Kind& kind, QWidget* parent);
    std::unique_ptr<QDialog> createLineDialog() override;
    // A new document, and the reload after a save, empty the invoice code
    // and number too.
    void editfirst1() override;
    void afterSave() override;
    // A number 查找单号 does not find leaves 删除本单 disabled as well.
    void stateApplied(State s) override;
    // The states that leave 增加商品 and 编辑商品 as they were: a number
    // 查找单号 does not find.
    virtual bool keepsLineButtons(State s) const { return s == State::NotFound; }
};

extern TshowForm* showForm;
