#pragma once
// The customer return with its refund: goods back into the receiving
// warehouse, optionally against the sales document they were sold on.
#include "salesform.h"

class TtoxfForm : public sales::SalesForm {
    Q_OBJECT
public:
    explicit TtoxfForm(QWidget* parent = nullptr);

    QLineEdit* xfdmEdit;          // a typed customer code fills 客户
    ui::ComboBox* show_codeBox;   // 由销售单号导入

    void xfdmEditChange();
    void show_codeBoxEnter();
    void show_codeBoxChange();

protected:
    std::unique_ptr<QDialog> createLineDialog() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The lines of a stored number show their amounts recomputed from price,
    // quantity and discount, unrounded (the total still rounds to cents).
    void headerShown(const db::Query* header) override;
    // A number 查找单号 does not find leaves a new return, editable under the
    // operator's entry right.
    void stateApplied(State s) override;
};

extern TtoxfForm* toxfForm;
