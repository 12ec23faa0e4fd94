#pragma once
// The transfer window: goods move from one warehouse into another.
#include "documents/documentform.h"

namespace warehouse {
const documents::Kind& chgKind();
}

class Tchgform : public documents::DocumentForm {
    Q_OBJECT
public:
    explicit Tchgform(QWidget* parent = nullptr);

    db::Table*& chgADOTable = lines;
    ui::ComboBox*& out_storeBox = storeBox;
    ui::ComboBox* in_storeBox;
    QLineEdit* in_codeEdit;  // 由进仓单号导入
    QLineEdit*& All_numEdit = All_MoneyEdit;

    void in_storeBoxEnter();
    // Every change of the import box: the lines of that stock-in, when it has any.
    void in_codeEditChange();
    void editfirst() override;
    void Forminit() override;

protected:
    std::unique_ptr<QDialog> createLineDialog() override;
    // The picker shows the receiving warehouse's stock.
    QString pickerStore() const override { return in_storeBox->text(); }
    // A stored transfer's lines are read-only in the grid; a number 查找单号
    // does not find leaves 删除本单 disabled as well.
    void stateApplied(State s) override;
};

extern Tchgform* chgform;
