#pragma once
// The requisition window: goods a department draws from one warehouse,
// priced at the average purchase price.
#include "documents/documentform.h"

namespace warehouse {
const documents::Kind& outKind();
}

class Toutform : public documents::DocumentForm {
    Q_OBJECT
public:
    explicit Toutform(QWidget* parent = nullptr);

    db::Table*& outADOTable = lines;
    QLineEdit*& all_moneyEdit = All_MoneyEdit;
    QLineEdit* All_numEdit;
    QPushButton* print3BitBtn;
    QPushButton* tjBitBtn;
    QPushButton* kc_numBitBtn;

    // 增加一张单: the quantity total too reads "0" where the kind says so.
    void appendBitBtnClick() override;
    // 打印: the A4 print; 打印3: the short one.
    void printBitBtnClick() override;
    void print3BitBtnClick();
    // 统计: the totals, then the first line priced again.
    void tjBitBtnClick();
    // 库存数量: the stock quantity report, under the query right on it.
    void kc_numBitBtnClick();

protected:
    // A kind priced as requisitions are (material returns); prices and
    // amounts rounded as the kind keeps them.
    Toutform(const documents::Kind& kind, double (*priceRound)(double), int moneyDecimals, QWidget* parent);
    std::unique_ptr<QDialog> createLineDialog() override;
    // A quantity prices the line at the average purchase price; a typed
    // price is kept and gives the amount.
    void lineChanged(const QString& field) override;
    void lineScanned(const QString& code) override;
    void showTotal(double total) override;
    // The quantity total reads "0" with the header emptied.
    void editfirst() override;
    // The quantity total reads "0" with the money total where the kind says so.
    void afterSave() override;
    void printValues(QHash<QString, QString>& values) const override;
    // A number 查找单号 does not find leaves 删除本单 disabled as well.
    void stateApplied(State s) override;

private:
    // The lines of the article at its average purchase price.
    void priceAtAverage(const QString& code, double quantity);
    double (*priceRound_)(double);
    int moneyDecimals_;
};

extern Toutform* outform;
