#pragma once
// The scrap window: goods written off in one warehouse.
#include "documents/documentform.h"

namespace warehouse {
const documents::Kind& badKind();
}

class TbadForm : public documents::DocumentForm {
    Q_OBJECT
public:
    explicit TbadForm(QWidget* parent = nullptr);

    db::Table*& badADOTable = lines;
    QLineEdit*& All_numEdit = All_MoneyEdit;

protected:
    std::unique_ptr<QDialog> createLineDialog() override;
    // The window opens only on filled-in master lists: an empty one is
    // shown for entry instead.
    bool readyToSetUp() override;
    // 增加商品 proposes the department's next number of the date.
    void lineAdded() override;
    // A stored scrap document's lines are read-only in the grid; a number
    // 查找单号 does not find leaves 删除本单 disabled as well.
    void stateApplied(State s) override;
};

extern TbadForm* badForm;
