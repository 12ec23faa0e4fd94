#pragma once
// What the sales document windows share beyond the document base: lines
// priced with a discount (and, when taxed, a tax rate), the totals boxes,
// 算折扣, the customer boxes and the print texts of the sales prints.
#include "documents/documentform.h"

namespace sales {

class SalesForm : public documents::DocumentForm {
    Q_OBJECT
public:
    SalesForm(const documents::Kind& kind, bool taxed, QWidget* parent = nullptr);

    QLineEdit* xfmcEdit;           // the customer's full name
    QPushButton* NewxfdmBitBtn;    // 选择
    QLineEdit* wz_MoneyEdit = nullptr;   // 商品金额 (taxed kinds)
    QLineEdit* tax_moneyEdit = nullptr;  // 合计税款 (taxed kinds)
    QLineEdit* all_moneyEdit;            // 合计金额
    QPushButton* cacu_rateBitBtn = nullptr;  // 算折扣, when added

    // The current line's discount in whole percent from its amount.
    void cacu_rateBitBtnClick();

protected:
    void fillArticle(const QString& code) override;
    void lineChanged(const QString& field) override;
    void showTotal(double total) override;
    void printValues(QHash<QString, QString>& values) const override;
    void editfirst() override;
    // After a save the totals read "0".
    void afterSave() override;

    // A header box in the next free place of the header grid, bound to
    // its header column (empty: not stored).
    ui::ComboBox* addCombo(const QString& label, const QString& name, const QString& column);
    QLineEdit* addEdit(const QString& label, const QString& name, const QString& column);
    void addWidget(const QString& label, QWidget* w);
    // Header boxes listing the departments, the payment methods, the
    // employees of the sales department (as the kind lists them).
    void listsDepartments(ui::ComboBox* box);
    void listsPayments(ui::ComboBox* box);
    void listsEmployees(ui::ComboBox* box);
    void addCalcButton();
    // For kinds whose stored document leaves 增加商品 and 编辑商品 as they
    // were (lines may be added for a print, never saved): call from
    // stateApplied.
    void keepLineButtonsWhenSaved(State s);
    // From stateApplied: with `keep`, 增加商品 and 编辑商品 go back to what
    // the last state that set them gave; else this state sets them.
    void keepLineButtons(bool keep);

private:
    bool lineButtons_ = false;
    bool lineButtonsKnown_ = false;
    bool taxed_;
    int free_ = 0;  // next free place of the added header boxes
};

}  // namespace sales
